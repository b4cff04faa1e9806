// The story dialog box as drawn at the phone reference and at half of it: a backdrop picture,
// two portraits on the panel, the name plate and a two-language line. Pictures go to
// <build>/screenshots/anim for a look by eye.

#include "tests/engine/anim/FlowchartFixture.h"

#include "engine/ui/Sprite.h"

#include <cmath>

namespace cbn_test {
namespace {

using engine::anim::StoryLayer;
using engine::anim::StorySlot;

// A standing figure: a round head over a rounded body, on a clear background.
std::shared_ptr<engine::ui::Sprite> figure(engine::Color32 colour, std::string name)
{
    int w = 260, h = 440;
    engine::Image img(w, h, {0, 0, 0, 0});
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float dx = float(x) - w / 2.0f, head_dy = float(y) - 80;
            bool head = dx * dx + head_dy * head_dy < 70 * 70;
            bool body = y > 160 && std::abs(dx) < 110 - std::max(0, 200 - y) * 0.4f;
            if (head)
                img.set_pixel(x, y, {255, 224, 196, 255});
            else if (body)
                img.set_pixel(x, y, colour);
        }
    }
    return engine::ui::Sprite::from_texture(engine::Texture::from_image(std::move(img)), std::move(name));
}

// A meadow under a sky, as a scene backdrop.
std::shared_ptr<engine::ui::Sprite> meadow()
{
    int w = 270, h = 480;
    engine::Image img(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float t = float(y) / float(h);
            bool grass = y > h * 0.62f + 12 * std::sin(float(x) / 30.0f);
            engine::Color32 c = grass ? engine::Color32{uint8_t(110 - 30 * t), uint8_t(190 - 40 * t), 90, 255}
                                      : engine::Color32{uint8_t(150 + 80 * t), uint8_t(200 + 40 * t), 250, 255};
            img.set_pixel(x, y, c);
        }
    }
    return engine::ui::Sprite::from_texture(engine::Texture::from_image(std::move(img)), "meadow");
}

class DialogBoxLook : public FlowchartFixture {
protected:
    static void expect_inside(engine::Rect inner, engine::Rect outer, char const* what)
    {
        EXPECT_GE(inner.x, outer.x - 0.5f) << what;
        EXPECT_GE(inner.y, outer.y - 0.5f) << what;
        EXPECT_LE(inner.x + inner.width, outer.x + outer.width + 0.5f) << what;
        EXPECT_LE(inner.y + inner.height, outer.y + outer.height + 0.5f) << what;
    }
};

TEST_F(DialogBoxLook, SceneFitsOnSmallAndLargePhones)
{
    auto mia = figure({255, 138, 61, 255}, "mia");
    auto fox = figure({90, 140, 220, 255}, "fox");
    auto backdrop = meadow();
    box->set_sprite_source([&](std::string const& name) -> std::shared_ptr<engine::ui::Sprite> {
        return name == "mia" ? mia : name == "fox" ? fox : name == "meadow" ? backdrop : nullptr;
    });
    load(R"({"blocks": {"Scene": [
        {"cmd": "show", "layer": "picture", "sprite": "meadow", "slot": "full"},
        {"cmd": "show", "sprite": "fox", "slot": "right"},
        {"cmd": "say", "speaker": "小狐狸", "portrait": "mia", "slot": "left",
         "text": "今天我们一起去森林里涂色吧！The forest is waiting for its colours, and so am I."}]}})");

    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(w);
        input.screen_width = w;
        input.screen_height = h;
        frames(1);
        ASSERT_TRUE(start("Scene"));
        seconds(0.2f);
        EXPECT_TRUE(box->is_revealing()) << "a long line takes a while";
        box->tap();
        frames(2);

        engine::Rect screen{0, 0, float(w), float(h)};
        engine::Rect panel = rect_of(box->panel())->world_rect();
        expect_inside(panel, screen, "panel");
        expect_inside(rect_of(box->body())->world_rect(), panel, "body");
        expect_inside(rect_of(box->name_plate())->world_rect(), screen, "name plate");
        expect_inside(rect_of(box->next_mark())->world_rect(), panel, "next mark");
        // Every line of the text fits in the body: nothing is cut.
        float line_height = box->body()->lines().empty() ? 0 : box->body()->lines()[0].height;
        EXPECT_GE(box->body()->lines().size(), 2u);
        EXPECT_LE(float(box->body()->lines().size()) * line_height, rect_of(box->body())->size().y + 0.5f);
        EXPECT_EQ(box->revealed_characters(), box->line_characters());

        engine::Image shot = render();
        write_png(shot, binary_dir() / "screenshots" / "anim"
                            / ("dialog_box_" + std::to_string(w) + "x" + std::to_string(h) + ".png"));
        // The panel is white where there is no text.
        engine::Color32 inside =
            shot.pixel(int(panel.x + 12 * float(w) / 1080), h - int(panel.y + 12 * float(w) / 1080));
        EXPECT_GT(inside.r, 240);
        EXPECT_GT(inside.b, 240);

        flow->stop_all();
        box->clear();
        frames(1);
    }
}

} // namespace
} // namespace cbn_test
