#pragma once
// Font: a FreeType face and its glyph caches. The default font is WenQuanYi Micro Hei (Chinese
// and Latin), found with fontconfig or given by a file path in the environment (CBN_FONT) or the
// settings ("font"); the icon font is FontAwesome (CBN_ICON_FONT, "icon_font"), whose glyphs are
// addressed by code point. A font may have fallbacks: a
// code point missing from it is taken from the first fallback that has it, drawn into the same
// glyph atlas, so a text mixing both fonts still draws with one texture.
//
// Sizes are in pixels. One GlyphCache per pixel size keeps an alpha atlas (white, coverage in
// alpha) that grows as glyphs are added; its generation changes when existing uvs move.
// Main thread only.

#include "engine/core/Result.h"
#include "engine/render/Texture.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::ui {

class Font;

struct GlyphInfo {
    bool present = false; // the font (or a fallback) has the code point
    float advance = 0;    // pixels
    int width = 0, height = 0;
    int bearing_x = 0, bearing_y = 0; // from the pen on the baseline to the bitmap's top left
    int atlas_x = 0, atlas_y = 0;     // top-left pixel in the atlas, rows top first
    Rect uv;
};

struct FontMetrics {
    float ascender = 0;  // pixels above the baseline
    float descender = 0; // pixels below the baseline (positive)
    float line_height = 0;
};

class GlyphCache {
public:
    GlyphCache(Font& font, int pixel_size);
    GlyphInfo const& glyph(char32_t code_point, bool bold = false);
    std::shared_ptr<Texture> const& texture() const { return m_texture; }
    uint64_t generation() const { return m_generation; }
    int pixel_size() const { return m_size; }

private:
    bool place(int w, int h, int& x, int& y);
    void grow();
    void set_uv(GlyphInfo& g) const;

    Font& m_font;
    int m_size;
    std::shared_ptr<Texture> m_texture;
    std::unordered_map<uint64_t, GlyphInfo> m_glyphs;
    int m_shelf_x = 1, m_shelf_y = 1, m_shelf_h = 0;
    uint64_t m_generation = 1;
};

class Font {
public:
    ~Font();
    static Result<std::shared_ptr<Font>> load(std::filesystem::path const& path, int face_index = 0);
    // Loaded once per process; null (and one logged error) when no font can be found.
    static std::shared_ptr<Font> default_font();
    static std::shared_ptr<Font> icon_font();
    // A font file by fontconfig pattern ("WenQuanYi Micro Hei", "FontAwesome").
    static Result<std::filesystem::path> find(std::string const& pattern, int* face_index = nullptr);

    std::string const& family() const { return m_family; }
    bool has_glyph(char32_t code_point) const;
    void add_fallback(std::shared_ptr<Font> font);

    FontMetrics metrics(int pixel_size);
    GlyphCache& cache(int pixel_size);

private:
    friend class GlyphCache;
    Font() = default;
    // The face that has the code point (this one or a fallback), with its glyph index.
    Font* face_for(char32_t code_point, unsigned& glyph_index);
    void set_size(int pixel_size);

    void* m_face = nullptr; // FT_Face
    std::vector<uint8_t> m_data;
    std::string m_family;
    int m_current_size = -1;
    std::vector<std::shared_ptr<Font>> m_fallbacks;
    std::map<int, std::unique_ptr<GlyphCache>> m_caches;
    std::map<int, FontMetrics> m_metrics;
};

} // namespace engine::ui
