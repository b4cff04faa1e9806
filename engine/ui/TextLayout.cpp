/*
 * Turns UTF-8 text with simple colour and bold tags into positioned glyph quads, and measures text
 * without building them. prepare() makes one item per code point with its style and advance,
 * break_lines() groups the items into lines, and layout_text() places them. Measuring uses the
 * same first two steps, so its sizes agree with the layout. Tags stay in the list as items of no
 * width, which keeps the indices of items, characters and vertex groups equal to the code point
 * indices. Widths and pen positions are in pixels and are divided by the scale on output.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

// [SECTION] UTF-8
// [SECTION] Rich text
// [SECTION] Line breaking and placement

// [SECTION] UTF-8

std::u32string decode_utf8(std::string_view s)
{
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        // The lead byte tells how many continuation bytes follow, each adding six bits. For C3 A9,
        // the lead gives 3 and the result is (3 << 6) | 0x29 = 0xE9.
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0;
        int extra = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            // The length test comes first, so a sequence cut off by the end of the string is not
            // read past it.
            if (i + size_t(k) >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        if (!ok) {
            // Only the lead byte is consumed on failure, so decoding picks up again at the next
            // byte: C3 41 gives U+FFFD and then 'A'.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

std::string encode_utf8(std::u32string_view text)
{
    std::string out;
    for (char32_t cp : text) {
        // The number of bytes grows with the value. For example, 0x20AC takes three: E2, 82, AC.
        if (cp < 0x80) {
            out.push_back(char(cp));
        } else if (cp < 0x800) {
            out.push_back(char(0xC0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(char(0xE0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (cp >> 18)));
            out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

// [SECTION] Rich text

namespace {

struct NamedColor {
    char const* name;
    uint32_t rgba;
};

// Colours are packed with red in the top byte and alpha in the lowest. Names are compared exactly,
// so they must be written in lower case.
constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00ffffff},   {"black", 0x000000ff},     {"blue", 0x0000ffff},    {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},   {"darkblue", 0x0000a0ff},  {"fuchsia", 0xff00ffff}, {"green", 0x008000ff},
    {"grey", 0x808080ff},   {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},    {"magenta", 0xff00ffff},
    {"maroon", 0x800000ff}, {"navy", 0x000080ff},      {"olive", 0x808000ff},   {"orange", 0xffa500ff},
    {"purple", 0x800080ff}, {"red", 0xff0000ff},       {"silver", 0xc0c0c0ff},  {"teal", 0x008080ff},
    {"white", 0xffffffff},  {"yellow", 0xffff00ff},
};

int hex_digit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

struct Style {
    Color32 color;
    bool bold = false;
};

// A tag starting at text[i] ('<'); its length and what it does, or 0 when it is not a tag.
struct Tag {
    size_t length = 0;
    enum class Kind { Color, EndColor, Bold, EndBold } kind = Kind::Color;
    Color color;
};

Tag parse_tag(std::u32string_view text, size_t i)
{
    Tag tag;
    size_t end = text.find(U'>', i);
    // The limit on the distance to '>' keeps a stray '<' from taking in a long stretch of text. A
    // length of 0 makes the caller treat the '<' as an ordinary character.
    if (end == std::u32string_view::npos || end - i > 40)
        return tag;
    std::string body;
    for (size_t k = i + 1; k < end; ++k) {
        // A wider code point would be cut down by the cast to char and might then match a tag name
        // by accident.
        if (text[k] > 0x7F)
            return tag;
        body.push_back(char(text[k]));
    }
    if (body == "b") {
        tag.kind = Tag::Kind::Bold;
    } else if (body == "/b") {
        tag.kind = Tag::Kind::EndBold;
    } else if (body == "/color") {
        tag.kind = Tag::Kind::EndColor;
    } else if (body.rfind("color=", 0) == 0) {
        std::string value = body.substr(6);
        // The colour may be in matching single or double quotes. The size test stops a lone quote
        // from counting as both ends.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        // With an unknown colour the length stays 0, so the tag appears as literal text.
        if (!parse_rich_color(value, tag.color))
            return tag;
        tag.kind = Tag::Kind::Color;
    } else {
        return tag;
    }
    // The length includes both brackets: "<b>" has end - i = 2 and length 3.
    tag.length = end - i + 1;
    return tag;
}

bool is_cjk(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF)
           || (c >= 0x3000 && c <= 0x303F) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Characters a line may not begin with.
bool no_break_before(char32_t c)
{
    static constexpr char32_t kClosers[] = {U'，', U'。', U'！', U'？', U'、', U'；', U'：', U'）', U'」',
                                            U'』', U'】', U'》', U'”',  U'’',  U'…',  U',',  U'.',  U'!',
                                            U'?',  U';',  U':',  U')',  U']',  U'}',  U'%'};
    return std::find(std::begin(kClosers), std::end(kClosers), c) != std::end(kClosers);
}

// The ideographic space 0x3000 counts as a space here and also lies in the is_cjk() range.
bool is_space(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

} // namespace

bool parse_rich_color(std::string_view value, Color& out)
{
    if (!value.empty() && value[0] == '#') {
        std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8)
            return false;
        // Six digits leave alpha at 255; eight digits set it. "#ff8000" becomes 255, 128, 0, 255.
        // On failure, out is left untouched.
        uint8_t c[4] = {0, 0, 0, 255};
        for (size_t k = 0; k < hex.size() / 2; ++k) {
            int hi = hex_digit(hex[2 * k]), lo = hex_digit(hex[2 * k + 1]);
            if (hi < 0 || lo < 0)
                return false;
            c[k] = uint8_t(hi * 16 + lo);
        }
        out = Color::from_bytes(c[0], c[1], c[2], c[3]);
        return true;
    }
    for (auto const& n : kNamedColors) {
        if (value == n.name) {
            out =
                Color::from_bytes(uint8_t(n.rgba >> 24), uint8_t(n.rgba >> 16), uint8_t(n.rgba >> 8), uint8_t(n.rgba));
            return true;
        }
    }
    return false;
}

// [SECTION] Line breaking and placement

namespace {

// One code point of the text, whether drawn or not. The defaults of no glyph and no advance suit
// tags and line ends.
struct Item {
    char32_t cp = 0;
    bool tag = false;
    Style style;
    float advance = 0; // pixels
    GlyphInfo const* glyph = nullptr;
};

struct Line {
    size_t begin = 0, end = 0; // items [begin, end)
    float width = 0;           // pixels, trailing spaces excluded
};

struct Prepared {
    std::vector<Item> items;
    GlyphCache* cache = nullptr;
    FontMetrics metrics;
    int pixel_size = 1;
};

void prepare(std::u32string_view text, TextSettings const& s, Prepared& p)
{
    // Glyphs are made at a whole pixel size of at least 1: font size 14 at scale 1.5 gives 21.
    p.pixel_size = std::max(1, int(std::lround(s.font_size * s.scale)));
    p.items.clear();
    p.items.reserve(text.size());
    if (!s.font)
        return;
    p.cache = &s.font->cache(p.pixel_size);
    p.metrics = s.font->metrics(p.pixel_size);
    Color32 base = Color32::from(s.color);
    // A stack of open colour tags. The innermost one applies, and closing it brings back the one
    // around it.
    std::vector<Color32> colors;
    int bold_depth = s.style == FontStyle::Bold ? 1 : 0;
    for (size_t i = 0; i < text.size();) {
        if (s.rich_text && text[i] == U'<') {
            Tag tag = parse_tag(text, i);
            if (tag.length > 0) {
                switch (tag.kind) {
                case Tag::Kind::Color: {
                    Color32 c = Color32::from(tag.color);
                    // The label's own alpha still counts inside a colour tag, so fading the label
                    // fades tagged text too: 128 over a base of 128 gives 64.
                    c.a = uint8_t(c.a * base.a / 255);
                    colors.push_back(c);
                    break;
                }
                case Tag::Kind::EndColor:
                    // An unmatched closing tag is ignored.
                    if (!colors.empty())
                        colors.pop_back();
                    break;
                case Tag::Kind::Bold:
                    ++bold_depth;
                    break;
                case Tag::Kind::EndBold:
                    bold_depth = std::max(0, bold_depth - 1);
                    break;
                }
                // One item per character of the tag keeps the item indices in step with the text.
                for (size_t k = 0; k < tag.length; ++k)
                    p.items.push_back({text[i + k], true, {}, 0, nullptr});
                i += tag.length;
                continue;
            }
        }
        Item item;
        item.cp = text[i];
        item.style.color = colors.empty() ? base : colors.back();
        item.style.bold = bold_depth > 0;
        // Line ends get neither glyph nor advance; break_lines() acts on the newline and skips the
        // carriage return.
        if (item.cp != U'\n' && item.cp != U'\r') {
            // A tab is a space glyph with four times the advance, not a jump to a tab stop.
            if (item.cp == U'\t') {
                item.glyph = &p.cache->glyph(U' ', item.style.bold);
                item.advance = item.glyph->advance * 4;
            } else {
                item.glyph = &p.cache->glyph(item.cp, item.style.bold);
                item.advance = item.glyph->advance;
            }
        }
        p.items.push_back(item);
        ++i;
    }
}

// Greedy line breaking in a single pass: items are added until one does not fit, then the line
// ends at the last break opportunity, or before that item if there was none. Each line starts
// where the one before ended, so together the lines cover all items. Empty text gives no lines at
// all.
void break_lines(Prepared const& p, float limit, bool wrap, std::vector<Line>& lines)
{
    lines.clear();
    auto const& items = p.items;
    size_t n = items.size();
    if (n == 0)
        return;
    // Remembers the width at the last visible item, so spaces at the end of a line do not shift
    // centred or right-aligned text.
    auto visible_width = [&](size_t begin, size_t end) {
        float w = 0, trailing_end = 0;
        for (size_t k = begin; k < end; ++k) {
            w += items[k].advance;
            if (!items[k].tag && !is_space(items[k].cp) && items[k].cp != U'\n')
                trailing_end = w;
        }
        return trailing_end;
    };
    auto next_visible = [&](size_t k) {
        while (k < n && items[k].tag)
            ++k;
        return k;
    };
    Line line;
    float pen = 0;
    size_t break_at = 0; // where the next line would start at the last opportunity
    bool has_break = false;
    // Closes the current line at end and opens the next one there. The pen is not reset here;
    // callers do that, as they may have items to carry over.
    auto finish = [&](size_t end) {
        line.end = end;
        line.width = visible_width(line.begin, end);
        lines.push_back(line);
        line = Line{};
        line.begin = end;
        has_break = false;
    };
    for (size_t i = 0; i < n; ++i) {
        Item const& it = items[i];
        if (it.tag || it.cp == U'\r')
            continue;
        if (it.cp == U'\n') {
            // The newline belongs to the line it ends. Text that ends in a newline therefore gets
            // one more, empty line from the final finish().
            finish(i + 1);
            pen = 0;
            continue;
        }
        bool space = is_space(it.cp);
        // Spaces do not start a new line, they hang past the limit. Requiring pen > 0 keeps an
        // item wider than the limit from leaving an empty line before it. The small tolerance
        // absorbs rounding in the summed advances.
        if (wrap && !space && pen > 0 && pen + it.advance > limit + 0.01f) {
            // With 10 px per character and a limit of 50, "ab cdefg" overflows at 'e'. The break
            // after the space is at 3, so the first line is "ab " with a width of 20.
            size_t next = has_break && break_at > line.begin ? break_at : i;
            if (next == i && no_break_before(it.cp)) {
                // Carry the previous character along with the closing mark.
                size_t j = i;
                while (j > line.begin && items[j - 1].tag)
                    --j;
                // The previous character moves down only if something remains on the line before
                // it.
                if (j > line.begin + 1)
                    next = j - 1;
            }
            finish(next);
            pen = 0;
            // Items between the break and the current one are already on the new line, so their
            // advances must be counted again. In the example above, 'c' and 'd' make the pen 20
            // before 'e' is added.
            for (size_t k = next; k < i; ++k)
                pen += items[k].advance;
        }
        pen += it.advance;
        if (space) {
            break_at = i + 1;
            has_break = true;
        } else {
            // Tags are skipped, so markup between two characters does not hide what the next
            // visible one is.
            size_t k = next_visible(i + 1);
            // CJK text has no spaces to break at, so a break is allowed on either side of such a
            // character, unless the next one may not begin a line.
            bool cjk_edge = is_cjk(it.cp) || (k < n && is_cjk(items[k].cp));
            if (cjk_edge && (k >= n || !no_break_before(items[k].cp))) {
                break_at = i + 1;
                has_break = true;
            }
        }
    }
    finish(n);
}

} // namespace

void layout_text(std::u32string_view text, TextSettings const& s, TextLayoutResult& out)
{
    out.vertices.clear();
    out.indices.clear();
    out.characters.clear();
    out.lines.clear();
    out.width = out.height = 0;
    // The working buffers keep their capacity from call to call, and each thread has its own.
    thread_local Prepared p;
    prepare(text, s, p);
    out.pixel_size = p.pixel_size;
    // Texture and generation are read after prepare() has requested the glyphs, so they match the
    // uvs used below.
    out.texture = p.cache ? p.cache->texture() : nullptr;
    out.generation = p.cache ? p.cache->generation() : 0;
    float scale = s.scale > 0 ? s.scale : 1;
    Rect r = s.rect;
    float limit = r.width * scale;
    thread_local std::vector<Line> lines;
    break_lines(p, limit, s.horizontal_wrap == HorizontalWrap::Wrap, lines);

    // Whole-pixel line heights keep every baseline at the same position relative to the pixel
    // grid.
    float line_h = std::round(p.metrics.line_height * s.line_spacing);
    float ascender = std::round(p.metrics.ascender);
    float total_h = line_h * float(lines.size());
    size_t shown = lines.size();
    if (s.vertical_wrap == VerticalWrap::Truncate) {
        shown = 0;
        // Only lines that fit completely are shown, with half a pixel of tolerance. Lines of 20 px
        // in a height of 50 give two, since 60 is too much.
        while (shown < lines.size() && line_h * float(shown + 1) <= r.height * scale + 0.5f)
            ++shown;
        total_h = line_h * float(shown);
    }
    int align = int(s.alignment);
    // Relies on the alignment values running in rows of three: 5 gives column 2, factor 1 (right),
    // and row 1, factor 0.5 (middle).
    float h_align = float(align % 3) * 0.5f;
    float v_align = float(align / 3) * 0.5f;
    // Negative when the text is taller than the rectangle: 80 px in 60 px, centred, starts at -10
    // and overflows equally at both ends.
    float top = std::round((r.height * scale - total_h) * v_align); // pixels down from the rect top

    // Pixel y counts down from the top of the rectangle while local y goes up, hence the
    // subtraction.
    auto to_local = [&](float px, float py) { return Vec2{r.x + px / scale, r.y_max() - py / scale}; };

    out.vertices.resize(p.items.size() * 4);
    // The extra entry holds the cursor position after the last character, so it exists even for
    // empty text.
    out.characters.resize(p.items.size() + 1);
    float widest = 0;
    size_t item_index = 0;
    Vec2 end_cursor = to_local(std::round(limit * h_align), top);
    for (size_t li = 0; li < lines.size(); ++li) {
        Line const& line = lines[li];
        bool visible_line = li < shown;
        float line_top = top + line_h * float(li);
        float x = std::round((limit - line.width) * h_align);
        float baseline = line_top + ascender;
        widest = std::max(widest, line.width);
        // Lines cut off by truncation are missing from out.lines, yet their characters still get
        // positions below.
        if (visible_line)
            out.lines.push_back({int(line.begin), line_h / scale, to_local(0, line_top).y});
        for (size_t k = line.begin; k < line.end; ++k) {
            Item const& it = p.items[k];
            Vec2 cursor = to_local(x, line_top);
            out.characters[k] = {cursor, it.advance / scale};
            UiVertex* v = &out.vertices[k * 4];
            GlyphInfo const* g = it.glyph;
            if (visible_line && g && g->width > 0 && g->height > 0) {
                // The glyph is snapped to a whole pixel while x keeps its fraction, so rounding
                // errors do not add up along the line.
                float gx = std::round(x) + float(g->bearing_x);
                float gy = baseline - float(g->bearing_y);
                Vec2 tl = to_local(gx, gy);
                Vec2 br = to_local(gx + float(g->width), gy + float(g->height));
                // The corners run bottom left, top left, top right, bottom right, and two
                // triangles share the diagonal.
                uint32_t base = uint32_t(k * 4);
                v[0] = {{tl.x, br.y}, {g->uv.x, g->uv.y}, it.style.color};
                v[1] = {{tl.x, tl.y}, {g->uv.x, g->uv.y_max()}, it.style.color};
                v[2] = {{br.x, tl.y}, {g->uv.x_max(), g->uv.y_max()}, it.style.color};
                v[3] = {{br.x, br.y}, {g->uv.x_max(), g->uv.y}, it.style.color};
                out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
            } else {
                // Items with nothing to draw collapse to a point and add no indices, so item k
                // still owns vertices 4k to 4k + 3.
                Vec2 at = to_local(x, baseline);
                for (int q = 0; q < 4; ++q)
                    v[q] = {at, {0, 0}, it.style.color};
            }
            x += it.advance;
            end_cursor = to_local(x, line_top);
        }
        item_index = line.end;
    }
    // Items past the last line end (none normally) keep the end cursor.
    for (size_t k = item_index; k < p.items.size(); ++k) {
        out.characters[k] = {end_cursor, 0};
        for (int q = 0; q < 4; ++q)
            out.vertices[k * 4 + q] = {end_cursor, {0, 0}, {}};
    }
    out.characters[p.items.size()] = {end_cursor, 0};
    out.width = widest / scale;
    out.height = total_h / scale;
}

float text_preferred_width(std::u32string_view text, TextSettings const& s)
{
    thread_local Prepared p;
    prepare(text, s, p);
    thread_local std::vector<Line> lines;
    // Without wrapping the limit is not used; only newlines separate lines.
    break_lines(p, 0, false, lines);
    float widest = 0;
    for (auto const& l : lines)
        widest = std::max(widest, l.width);
    float scale = s.scale > 0 ? s.scale : 1;
    // Rounding up in pixels keeps the text from wrapping in a rectangle of exactly this width:
    // 100.3 px at scale 2 gives 101 / 2 = 50.5.
    return std::ceil(widest) / scale;
}

float text_preferred_height(std::u32string_view text, TextSettings const& s)
{
    thread_local Prepared p;
    prepare(text, s, p);
    thread_local std::vector<Line> lines;
    float scale = s.scale > 0 ? s.scale : 1;
    break_lines(p, s.rect.width * scale, s.horizontal_wrap == HorizontalWrap::Wrap, lines);
    // Must round as layout_text() does, or the reported height would drift from the drawn one with
    // each line. Truncation is not applied here, so this is the height of all lines; empty text
    // gives 0.
    float line_h = std::round(p.metrics.line_height * s.line_spacing);
    return line_h * float(lines.size()) / scale;
}

} // namespace engine::ui
