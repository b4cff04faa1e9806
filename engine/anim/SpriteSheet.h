#pragma once
// SpriteSheet: reads a sprite sheet (engine/anim/README.md), a PNG with a JSON list of the named
// rectangles in it, into a SpriteAtlas. Skeletons and particle effects name their sprites in
// one. Anything malformed is refused with an error that reads "SpriteSheet: ...".

#include "engine/core/Result.h"
#include "engine/ui/Sprite.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace engine::anim {

class SpriteSheet {
public:
    static constexpr size_t kMaxBytes = 1u << 20; // the JSON document
    static constexpr size_t kMaxSprites = 4096;

    // `folder` holds the image the document names.
    [[nodiscard]] static Result<std::shared_ptr<ui::SpriteAtlas>> read(std::string_view json,
                                                                       std::filesystem::path const& folder);
    [[nodiscard]] static Result<std::shared_ptr<ui::SpriteAtlas>> read_file(std::filesystem::path const& path);
};

} // namespace engine::anim
