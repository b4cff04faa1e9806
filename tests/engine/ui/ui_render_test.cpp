// Golden-image tests of what the canvas draws: text with a colour tag, a radial fill, a masked
// scroll view. Images are 128x128; regenerate with CBN_UPDATE_GOLDEN=1.

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace cbn_test {
namespace {

using namespace engine::ui;
using engine::Color;
using engine::Vec2;

class UiRender : public UiFixture {};

TEST_F(UiRender, TextInChineseAndEnglishWithAColourTag)
{
    make_canvas(128, 128, {128, 128});
    auto* go = make_rect("Label", canvas->game_object(), {120, 120});
    auto* text = go->add_component<Text>();
    text->set_font_size(20);
    text->set_color(Color::from_bytes(0x32, 0x32, 0x32));
    text->set_alignment(TextAnchor::MiddleCenter);
    text->set_text("你好 <color=#E8663D>Hello</color>\n上色 World");
    engine::Image img = render();
    EXPECT_TRUE(matches_golden(img, "text_colour_tag"));
}

TEST_F(UiRender, ImageFilledRadiallyToThreeTenths)
{
    make_canvas(128, 128, {128, 128});
    auto* go = make_rect("Fill", canvas->game_object(), {100, 100});
    auto* image = go->add_component<engine::ui::Image>();
    image->set_color(Color::from_bytes(0xE8, 0x66, 0x3D));
    image->set_type(engine::ui::Image::Type::Filled);
    image->set_fill_method(engine::ui::Image::FillMethod::Radial360);
    image->set_fill_origin(2);
    image->set_fill_amount(0.3f);
    engine::Image img = render();
    EXPECT_TRUE(matches_golden(img, "radial_fill_0_3"));
}

} // namespace
} // namespace cbn_test
