#pragma once
// The main sprite atlas of the app package, drawn at build time from a source list
// (assets/ui/atlasmain.sa.json): FontAwesome icons in white, rounded text badges in the
// WenQuanYi font, and plain white shapes for cards and dots.

#include "engine/core/Result.h"
#include "engine/render/Image.h"
#include "engine/storage/Storage.h"

#include <string>
#include <string_view>
#include <vector>

namespace tools::samplecontent {

struct IconSpec {
    enum class Kind { Icon, Badge, Rounded, Circle, Rect };
    std::string name;
    Kind kind = Kind::Icon;
    char32_t glyph = 0; // icons
    std::string text;   // badges
    engine::Color32 colour{255, 255, 255, 255};
    int size = 96;  // pixels: icons square, badges high
    int radius = 0; // rounded shapes
};

struct IconList {
    std::string atlas = "SpriteAtlasMain";
    std::vector<IconSpec> items;
};

engine::Result<IconList> read_icon_list(std::string_view json_text);
engine::Result<engine::Image> render_icon(IconSpec const& spec);
// The bundle bytes of "ui/atlasmain.sa".
engine::Result<engine::Bytes> build_icon_atlas(IconList const& list);

} // namespace tools::samplecontent
