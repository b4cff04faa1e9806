/*
 * Finds font files, opens them with FreeType and renders glyphs on demand into one alpha atlas per
 * font and pixel size. Font::cache() hands out the GlyphCache for a size; its glyph() asks the
 * font which face has the character, sets that face's size, renders, reserves atlas room and
 * stores the result. All sizes of a font share one face, which holds a single size at a time, so
 * set_size() has to come before metrics are read or a glyph is loaded. Growing an atlas changes
 * the uvs of glyphs already handed out and raises m_generation.
 */
#include "engine/ui/Font.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>

namespace engine::ui {

// [SECTION] FreeType and fontconfig
// [SECTION] Font
// [SECTION] GlyphCache

// [SECTION] FreeType and fontconfig

namespace {

FT_Library library()
{
    // Started once, on first use. A failed start is remembered as null, so it is logged once and
    // every later load reports an error.
    static FT_Library s_library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) {
            Log::error("Font: FreeType could not start");
            return FT_Library(nullptr);
        }
        return lib;
    }();
    return s_library;
}

FT_Face face_of(void* p) { return static_cast<FT_Face>(p); }

constexpr int kAtlasWidth = 1024;
// The height doubles from here to the maximum: 256, 512, 1024, 2048, 4096. The width stays fixed.
constexpr int kAtlasStart = 256;
constexpr int kAtlasMax = 4096;

} // namespace

Result<std::filesystem::path> Font::find(std::string const& pattern, int* face_index)
{
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config)
        return make_error("Font: fontconfig could not start");
    FcPattern* pat = FcNameParse(reinterpret_cast<FcChar8 const*>(pattern.c_str()));
    // Both substitutions must be applied before FcFontMatch, which expects a pattern completed by
    // the configuration and the defaults.
    FcConfigSubstitute(config, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pat, &result);
    std::filesystem::path path;
    std::string family;
    if (match) {
        FcChar8* file = nullptr;
        FcChar8* fam = nullptr;
        int index = 0;
        // The returned strings belong to the match pattern, so they are copied before it is
        // destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            path = reinterpret_cast<char const*>(file);
        if (FcPatternGetString(match, FC_FAMILY, 0, &fam) == FcResultMatch)
            family = reinterpret_cast<char const*>(fam);
        // face_index is written only when the match carries an index, so callers should give it a
        // starting value.
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch && face_index)
            *face_index = index;
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    FcConfigDestroy(config);
    if (path.empty())
        return make_error("Font: no font matches " + pattern);
    // fontconfig always answers something; make sure it is the family asked for.
    std::string want = pattern.substr(0, pattern.find(':'));
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        return s;
    };
    // A case-insensitive substring test on the part before the first colon: asking for
    // "dejavu:bold" accepts a family called "DejaVu Sans", but not an unrelated substitute.
    if (lower(family).find(lower(want)) == std::string::npos)
        return make_error("Font: no font of family " + want + " (closest: " + family + ")");
    return path;
}

// [SECTION] Font

Font::~Font()
{
    // The caches hold a reference to this font, so they go before its face is closed.
    m_caches.clear();
    if (m_face)
        FT_Done_Face(face_of(m_face));
}

Result<std::shared_ptr<Font>> Font::load(std::filesystem::path const& path, int face_index)
{
    FT_Library lib = library();
    if (!lib)
        return make_error("Font: FreeType is not available");
    FT_Face face = nullptr;
    if (FT_New_Face(lib, path.c_str(), face_index, &face) != 0 || !face)
        return make_error("Font: cannot load " + path.string());
    std::shared_ptr<Font> font(new Font());
    // From here the font owns the face, and its destructor closes it.
    font->m_face = face;
    font->m_family = face->family_name ? face->family_name : path.filename().string();
    return font;
}

namespace {

// The first candidate that loads: a configured path, then fontconfig's match, then the Debian
// package's file. A configured path that fails is logged and passed over.
std::shared_ptr<Font> load_first(char const* env_key, char const* setting_key, char const* family,
                                 std::initializer_list<char const*> package_files, char const* missing)
{
    // The order of insertion is the order of preference. Nothing is opened while collecting; a
    // fontconfig miss or an absent package file adds no candidate and logs nothing here.
    std::vector<std::pair<std::filesystem::path, int>> candidates;
    if (char const* env = std::getenv(env_key); env && *env)
        candidates.emplace_back(env, 0);
    if (auto p = Settings::instance().get_string(setting_key); !p.empty())
        candidates.emplace_back(p, 0);
    int index = 0;
    if (auto found = Font::find(family, &index))
        candidates.emplace_back(found.value(), index);
    for (char const* f : package_files)
        if (std::filesystem::exists(f))
            candidates.emplace_back(f, 0);
    for (auto const& [path, face] : candidates) {
        auto font = Font::load(path, face);
        if (font)
            return font.release_value();
        Log::error(font.error().message);
    }
    Log::error(missing);
    return nullptr;
}

} // namespace

std::shared_ptr<Font> Font::icon_font()
{
    // The outcome is kept for the rest of the process, null included, so later changes to the
    // environment or settings have no effect.
    static std::shared_ptr<Font> s_font =
        load_first("CBN_ICON_FONT", "icon_font", "FontAwesome",
                   {"/usr/share/fonts/opentype/font-awesome/FontAwesome.otf",
                    "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf"},
                   "Font: no icon font found (install fonts-font-awesome or set CBN_ICON_FONT)");
    return s_font;
}

std::shared_ptr<Font> Font::default_font()
{
    static std::shared_ptr<Font> s_font = [] {
        auto f =
            load_first("CBN_FONT", "font", "WenQuanYi Micro Hei", {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"},
                       "Font: no text font found (install fonts-wqy-microhei or set CBN_FONT)");
        // Icons are attached inside the one-time initialiser, so the fallback is added once.
        // Without an icon font, the text font is still returned.
        if (f)
            if (auto icons = icon_font())
                f->add_fallback(icons);
        return f;
    }();
    return s_font;
}

bool Font::has_glyph(char32_t code_point) const
{
    // Index 0 is FreeType's missing glyph. Only this font's own face is asked, so a character that
    // a fallback could supply still gives false.
    return m_face && FT_Get_Char_Index(face_of(m_face), FT_ULong(code_point)) != 0;
}

void Font::add_fallback(std::shared_ptr<Font> font)
{
    // A null font is ignored, and so is the font itself, which would only repeat a lookup that had
    // already failed.
    if (font && font.get() != this)
        m_fallbacks.push_back(std::move(font));
}

void Font::set_size(int pixel_size)
{
    if (m_current_size == pixel_size)
        return;
    // A width of 0 tells FreeType to use the height for both.
    FT_Set_Pixel_Sizes(face_of(m_face), 0, FT_UInt(pixel_size));
    m_current_size = pixel_size;
}

Font* Font::face_for(char32_t code_point, unsigned& glyph_index)
{
    glyph_index = FT_Get_Char_Index(face_of(m_face), FT_ULong(code_point));
    if (glyph_index != 0)
        return this;
    // Fallbacks are tried in the order added, and only their own faces are searched, not the
    // fallbacks they have in turn. If none has the character, this font is returned with index 0,
    // and its missing-glyph shape gets drawn.
    for (auto& f : m_fallbacks) {
        glyph_index = FT_Get_Char_Index(face_of(f->m_face), FT_ULong(code_point));
        if (glyph_index != 0)
            return f.get();
    }
    glyph_index = 0;
    return this;
}

FontMetrics Font::metrics(int pixel_size)
{
    pixel_size = std::max(1, pixel_size);
    auto it = m_metrics.find(pixel_size);
    if (it != m_metrics.end())
        return it->second;
    set_size(pixel_size);
    FT_Size_Metrics const& m = face_of(m_face)->size->metrics;
    // FreeType gives these in 1/64 pixel, with the descender negative below the baseline. An
    // ascender of 1216 becomes 19 pixels, and a descender of -320 becomes 5.
    FontMetrics fm{m.ascender / 64.0f, -m.descender / 64.0f, m.height / 64.0f};
    if (fm.line_height <= 0)
        fm.line_height = fm.ascender + fm.descender;
    m_metrics[pixel_size] = fm;
    return fm;
}

GlyphCache& Font::cache(int pixel_size)
{
    pixel_size = std::max(1, pixel_size);
    auto& slot = m_caches[pixel_size];
    // Held by pointer, so a returned reference stays valid when caches for other sizes are added.
    if (!slot)
        slot = std::make_unique<GlyphCache>(*this, pixel_size);
    return *slot;
}

// [SECTION] GlyphCache

GlyphCache::GlyphCache(Font& font, int pixel_size) : m_font(font), m_size(pixel_size)
{
    std::vector<uint8_t> zero(size_t(kAtlasWidth) * kAtlasStart, 0);
    m_texture = Texture::from_alpha(kAtlasWidth, kAtlasStart, zero);
    m_texture->set_name(font.family() + " " + std::to_string(pixel_size) + "px");
    // New glyphs go where nothing is drawn yet, and a taller atlas moves the uvs of every glyph.
    m_texture->set_grows_only(true);
}

bool GlyphCache::place(int w, int h, int& x, int& y)
{
    int width = m_texture->width(), height = m_texture->height();
    // Glyphs fill rows from left to right with a one-pixel gap, so neighbours do not touch. At x
    // 1000 a glyph 30 wide needs 1031 of 1024 pixels, so a new row opens below the tallest glyph
    // of the last one.
    if (m_shelf_x + w + 1 > width) {
        m_shelf_x = 1;
        m_shelf_y += m_shelf_h + 1;
        m_shelf_h = 0;
    }
    // Too little height can be cured by grow(); the row position is kept, so the next attempt
    // continues there. A glyph wider than the atlas fails at any height.
    if (m_shelf_y + h + 1 > height || w + 2 > width)
        return false;
    x = m_shelf_x;
    y = m_shelf_y;
    m_shelf_x += w + 1;
    m_shelf_h = std::max(m_shelf_h, h);
    return true;
}

void GlyphCache::grow()
{
    m_texture->resize_alpha(m_texture->width(), m_texture->height() * 2);
    // Uvs are fractions of the size: recompute those already handed out.
    for (auto& [key, g] : m_glyphs)
        set_uv(g);
    // Tells holders of copied uvs that their values are out of date.
    ++m_generation;
}

void GlyphCache::set_uv(GlyphInfo& g) const
{
    // A glyph 20 high at row 1 of a 256-row atlas has its lower edge at (256 - 1 - 20) / 256,
    // about 0.918. At 512 rows the same pixels give about 0.959, which is why growth has to
    // recompute it.
    float tw = float(m_texture->width()), th = float(m_texture->height());
    // Rows are stored top first; uvs count from the bottom.
    g.uv = {g.atlas_x / tw, (th - g.atlas_y - g.height) / th, g.width / tw, g.height / th};
}

GlyphInfo const& GlyphCache::glyph(char32_t code_point, bool bold)
{
    // The lowest bit carries the weight, so 'A' (65) is stored under 130 when regular and 131 when
    // bold.
    uint64_t key = (uint64_t(code_point) << 1) | (bold ? 1u : 0u);
    auto it = m_glyphs.find(key);
    if (it != m_glyphs.end())
        return it->second;
    GlyphInfo info;
    unsigned index = 0;
    Font* f = m_font.face_for(code_point, index);
    // Failures are stored as well, here and below, so a glyph that cannot be produced is not tried
    // again on each request.
    if (!f->m_face)
        return m_glyphs[key] = info;
    // The chosen face may be a fallback's, and caches of other sizes share it, so its size is set
    // before each load.
    f->set_size(m_size);
    FT_Face face = face_of(f->m_face);
    info.present = index != 0;
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0)
        return m_glyphs[key] = info;
    // Must come between loading and rendering, while the slot still holds an outline to thicken.
    // The advance is read afterwards and so includes the added weight.
    if (bold)
        FT_GlyphSlot_Embolden(face->glyph);
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return m_glyphs[key] = info;
    FT_GlyphSlot slot = face->glyph;
    FT_Bitmap const& bm = slot->bitmap;
    info.advance = slot->advance.x / 64.0f;
    info.width = int(bm.width);
    info.height = int(bm.rows);
    info.bearing_x = slot->bitmap_left;
    info.bearing_y = slot->bitmap_top;
    // A space has no pixels: it keeps its advance and takes no atlas room.
    if (info.width > 0 && info.height > 0) {
        int x = 0, y = 0;
        int tries = 0;
        while (!place(info.width, info.height, x, y)) {
            // Ends the loop for a glyph that growth cannot help. Its size becomes zero but its
            // advance stays, so the text around it keeps its spacing.
            if (m_texture->height() >= kAtlasMax || ++tries > 8) {
                Log::error("Font: glyph atlas is full");
                info.width = info.height = 0;
                return m_glyphs[key] = info;
            }
            grow();
        }
        // Fetched only after any growth, because resizing may replace the pixel storage.
        uint8_t* atlas = m_texture->alpha_pixels();
        size_t stride = size_t(m_texture->width());
        // Copied row by row because the rows of the bitmap lie pitch bytes apart, which can differ
        // from its width, while atlas rows lie stride bytes apart.
        for (int r = 0; r < info.height; ++r)
            std::copy_n(bm.buffer + r * bm.pitch, info.width, atlas + size_t(y + r) * stride + size_t(x));
        info.atlas_x = x;
        info.atlas_y = y;
        set_uv(info);
    }
    return m_glyphs[key] = info;
}

} // namespace engine::ui
