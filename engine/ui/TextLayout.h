#pragma once
// Text layout: turns a UTF-8 text into glyph quads inside a rectangle, the way the engine's
// usual canvas text does it, so that code reading its layout (links, underlines) sees the same
// numbers:
// - every code point of the text, rich-text tags included, owns four vertices; tags, spaces and
//   line breaks get four vertices at the pen position with no area;
// - characters() has one entry per code point plus a final one at the end cursor; a cursor
//   position is the pen's x and the top of its line;
// - lines() give each line's first character, height and top.
// Rich text: <color=#RRGGBB>, <color=#RRGGBBAA> or a colour name, and <b>, each closed by its
// end tag; anything else stays literal text. Wrapping breaks after spaces and around Chinese
// characters, never before closing punctuation.
//
// Layout runs in window pixels (font size x scale) so glyphs land on whole pixels; the output
// is in the rectangle's local units.

#include "engine/ui/Font.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiMesh.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

enum class HorizontalWrap { Wrap, Overflow };
enum class VerticalWrap { Truncate, Overflow };
enum class FontStyle { Normal, Bold };

struct TextSettings {
    std::shared_ptr<Font> font;
    float font_size = 40; // canvas units
    float scale = 1;      // window pixels per canvas unit
    Color color = Color::white();
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool rich_text = true;
    HorizontalWrap horizontal_wrap = HorizontalWrap::Wrap;
    VerticalWrap vertical_wrap = VerticalWrap::Overflow;
    float line_spacing = 1;
    FontStyle style = FontStyle::Normal;
    Rect rect; // local rectangle
};

struct TextCharInfo {
    Vec2 cursor_pos; // local units: pen x, top of the line
    float char_width = 0;
};

struct TextLineInfo {
    int start_char_idx = 0;
    float height = 0; // local units
    float top_y = 0;  // local units
};

struct TextLayoutResult {
    std::vector<UiVertex> vertices; // four per code point
    std::vector<uint32_t> indices;  // triangles of the visible glyphs only
    std::vector<TextCharInfo> characters;
    std::vector<TextLineInfo> lines;
    float width = 0;  // widest line, local units
    float height = 0; // all lines, local units
    std::shared_ptr<Texture> texture;
    uint64_t generation = 0;
    int pixel_size = 0;
};

std::u32string decode_utf8(std::string_view text);
std::string encode_utf8(std::u32string_view text);
// A colour by rich-text value ("#RRGGBB", "#RRGGBBAA" or a name); false when unknown.
bool parse_rich_color(std::string_view value, Color& out);

void layout_text(std::u32string_view text, TextSettings const& settings, TextLayoutResult& out);
// The width of the widest line with no wrapping, and the height with wrapping at rect width.
float text_preferred_width(std::u32string_view text, TextSettings const& settings);
float text_preferred_height(std::u32string_view text, TextSettings const& settings);

} // namespace engine::ui
