#pragma once
// The sprite-atlas bundle writer: packs each atlas's images into one texture and writes the
// bundle that the app's ResourceBundle opens ("ui/atlasmain.sa").

#include "engine/core/Result.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Sprite.h"

#include <string>
#include <vector>

namespace tools::package {

struct AtlasSource {
    std::string name; // "SpriteAtlasMain"
    std::vector<engine::ui::SpriteAtlas::Entry> sprites;
};

engine::Result<engine::Bytes> write_atlas_bundle(std::vector<AtlasSource> const& atlases);

} // namespace tools::package
