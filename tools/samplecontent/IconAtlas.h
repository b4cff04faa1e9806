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

namespace engine::ui {
class Font;
}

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

// Coverage of a rounded rectangle (0..w, 0..h, corner radius r) at a pixel centre, anti-aliased
// over one pixel.
float rounded_coverage(float x, float y, float w, float h, float r);
// Draws the glyphs of `text` in `colour` over `image` at `px` pixels, centred on the image or on
// `centre` (pixels, origin top left); false when the font lacks a glyph.
bool draw_text(engine::Image& image, engine::ui::Font& font, std::u32string const& text, int px,
               engine::Color32 colour);
bool draw_text_at(engine::Image& image, engine::ui::Font& font, std::u32string const& text, int px,
                  engine::Color32 colour, engine::Vec2 centre);

engine::Result<IconList> read_icon_list(std::string_view json_text);
engine::Result<engine::Image> render_icon(IconSpec const& spec);
// The bundle bytes of "ui/atlasmain.sa".
engine::Result<engine::Bytes> build_icon_atlas(IconList const& list);

} // namespace tools::samplecontent
