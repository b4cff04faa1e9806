// Text layout as code that reads it (links, underlines) relies on, and the image kinds.

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGradient.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace cbn_test {
namespace {

using namespace engine::ui;
using engine::Vec2;

// Lays out short labels and images and reads back their lines, cursor positions and meshes. Tests
// make labels through label(), which gives each one its own object on a 1080 x 1920 canvas.
// Indices count code points, not bytes, with tag characters included. Local y grows upwards, so
// later lines have smaller values.
class UiText : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        make_canvas(1080, 1920);
    }
    Text* label(std::string content, Vec2 size, TextAnchor align = TextAnchor::UpperLeft)
    {
        auto* t = make_rect("Label", canvas->game_object(), size)->add_component<Text>();
        t->set_font_size(40);
        t->set_alignment(align);
        t->set_text(std::move(content));
        return t;
    }
};

TEST_F(UiText, EveryCodePointOwnsFourVerticesTagsIncluded)
{
    Text* t = label("ab<color=#FF0000>中d</color>", {600, 100});
    size_t code_points = decode_utf8(t->text()).size();
    // Two letters, 15 characters of opening tag, two tagged characters and 8 of closing tag: the
    // tag fills indices 2 to 16, and the red glyphs are 17 and 18.
    EXPECT_EQ(code_points, 27u);
    EXPECT_EQ(t->text_vertices().size(), 4 * code_points);
    // The extra entry is the cursor position after the last character.
    EXPECT_EQ(t->characters().size(), code_points + 1);
    // Four glyphs are drawn; the tag characters have no area.
    UiMesh const& mesh = t->mesh();
    // Six indices are the two triangles of one glyph's quad.
    EXPECT_EQ(mesh.indices.size(), 4u * 6);
    auto const& v = t->text_vertices();
    // Vertices 8 and 10 are opposite corners of the quad for "<"; where they coincide the quad has
    // no area.
    EXPECT_EQ(v[4 * 2].position, v[4 * 2 + 2].position);
    // The tagged glyphs are red, the others keep the text colour.
    EXPECT_EQ(v[4 * 17].color, (engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(v[0].color, (engine::Color32{255, 255, 255, 255}));
    // The cursor advances over visible glyphs only.
    EXPECT_FLOAT_EQ(t->characters()[3].cursor_pos.x, t->characters()[17].cursor_pos.x);
    EXPECT_GT(t->characters()[18].cursor_pos.x, t->characters()[17].cursor_pos.x);

    Text* literal = label("<foo>", {600, 100});
    // An unknown tag is plain text, so all five characters are drawn.
    EXPECT_EQ(literal->mesh().indices.size(), 5u * 6);
}

TEST_F(UiText, WrapsAtSpacesAndBetweenChineseCharactersKeepingClosersOnTheLine)
{
    Text* latin = label("one two three four", {200, 100});
    ASSERT_GE(latin->lines().size(), 2u);
    EXPECT_EQ(latin->lines()[1].start_char_idx, 8); // "three" begins the second line
    for (size_t i = 1; i < latin->lines().size(); ++i)
        EXPECT_LT(latin->lines()[i].top_y, latin->lines()[i - 1].top_y);

    // Four characters fit a line; the comma may not begin one, so "界" moves down with it.
    float w = label("你", {1000, 100})->preferred_width();
    // The spare unit keeps rounding from pushing the fourth character off the line.
    Text* han = label("你好世界，上色", {w * 4 + 1, 100});
    ASSERT_EQ(han->lines().size(), 2u);
    EXPECT_EQ(han->lines()[1].start_char_idx, 3);

    Text* lines = label("a\nb\n", {600, 300});
    // The newline at the end opens a third, empty line, which counts towards the height too.
    EXPECT_EQ(lines->lines().size(), 3u);
    EXPECT_FLOAT_EQ(lines->preferred_height(), 3 * lines->lines()[0].height);
}

TEST_F(UiText, AlignmentPlacesLinesInTheRectangle)
{
    struct Case {
        TextAnchor align;
        float x, y; // expected centre of the glyphs, as fractions of the rectangle from its left and top
    } cases[] = {{TextAnchor::UpperLeft, 0, 0},
                 {TextAnchor::MiddleCenter, 0.5f, 0.5f},
                 {TextAnchor::LowerRight, 1, 1},
                 {TextAnchor::UpperRight, 1, 0}};
    for (auto const& c : cases) {
        Text* t = label("Hi", {600, 300}, c.align);
        engine::Rect r = rect_of(t)->rect();
        // The bounds start inverted, so the first vertex replaces all four.
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (auto const& v : t->mesh().vertices) {
            x0 = std::min(x0, v.position.x);
            x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y);
            y1 = std::max(y1, v.position.y);
        }
        float fx = ((x0 + x1) / 2 - r.x) / r.width;
        // Measured down from the top edge, because the rectangle's y grows upwards while the
        // expected fractions count from the top.
        float fy = (r.y_max() - (y0 + y1) / 2) / r.height;
        // Aligned text has its centre half its own size in from the edge, so the tolerance allows
        // 72 units across and 45 down.
        EXPECT_NEAR(fx, c.x, 0.12f) << int(c.align);
        EXPECT_NEAR(fy, c.y, 0.15f) << int(c.align);
        engine::destroy(t->game_object());
    }
}

TEST_F(UiText, ImagesReportNativeSizesAndFillAndTint)
{
    auto tex = engine::Texture::create(64, 32, {255, 255, 255, 255});
    auto sprite = Sprite::from_texture(tex, "bar", {8, 8, 8, 8});
    auto* img = make_rect("Img", canvas->game_object(), {10, 10})->add_component<engine::ui::Image>();
    img->set_sprite(sprite);
    img->set_native_size();
    // The 10 x 10 rectangle takes the size of the 64 x 32 texture.
    EXPECT_EQ(rect_of(img)->size(), (Vec2{64, 32}));
    EXPECT_FLOAT_EQ(img->preferred_width(), 64);
    img->set_type(engine::ui::Image::Type::Sliced);
    // A sliced image can shrink to its borders, 8 + 8 = 16.
    EXPECT_FLOAT_EQ(img->preferred_width(), 16);
    // The borders cut the sprite into nine quads.
    EXPECT_EQ(img->mesh().indices.size(), 9u * 6);

    img->set_type(engine::ui::Image::Type::Filled);
    img->set_fill_method(engine::ui::Image::FillMethod::Horizontal);
    // Origin 1 fills from the right: the image spans -32 to 32, and a quarter of 64 is 16, so the
    // left edge of the fill is at 16.
    img->set_fill_origin(1);
    img->set_fill_amount(0.25f);
    float x0 = 1e9f;
    for (auto const& v : img->mesh().vertices)
        x0 = std::min(x0, v.position.x);
    EXPECT_FLOAT_EQ(x0, 32 - 16);

    auto* gradient = img->game_object()->add_component<UIGradient>();
    gradient->set_colors(engine::Color::white(), engine::Color::black());
    // Back to the full image, whose vertices lie on the top and bottom edges only, where the
    // gradient is pure white or pure black.
    img->set_fill_amount(1);
    for (auto const& v : img->mesh().vertices)
        EXPECT_EQ(v.color.r, v.position.y > 0 ? 255 : 0);

    SpriteAtlas atlas;
    atlas.add(sprite);
    EXPECT_EQ(atlas.get("bar"), sprite);
    EXPECT_EQ(atlas.get("nope"), nullptr);
    // A missing name gives null and also logs an error, which is looked up here.
    EXPECT_TRUE(engine::Log::has_error_containing("SpriteAtlas: no sprite named nope"));
}

} // namespace
} // namespace cbn_test
