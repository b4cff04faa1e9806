// The canvases drawn retained: a change repaints only the tiles it covers, a flung list moves the
// pixels it already has, and every frame equals a full redraw of the same state (a moving list at
// its rounded place, exactly once it rests).

#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

#include <functional>

namespace cbn_test {
namespace {

using namespace engine::ui;
using engine::Color;
using engine::Vec2;

// Runs a small screen through a RenderSystem that keeps its display image between frames, and
// checks that image against a fresh full drawing of the same state. The fixture builds the scene,
// lets it settle, and gives the tests against_full_redraw() as the measure of error. The tests
// then change widgets, fling or drag the list, advance frames, and read the system's tile counts
// to see how much was painted. The display is correct when the difference is zero, and economical
// when the tile counts stay small.
size_t pixels_differing(engine::Image const& a, engine::Image const& b)
{
    // Images of different size count as one more than every pixel of a, so the result is non-zero
    // even when a is empty.
    if (a.width() != b.width() || a.height() != b.height())
        return a.pixel_count() + 1;
    size_t n = 0;
    for (size_t i = 0; i < a.pixel_count(); ++i)
        n += a.data()[i] == b.data()[i] ? 0 : 1;
    return n;
}

// A 270 x 480 window (the reference 1080 x 1920 at a quarter): a page, a few cards and texts, and
// a masked vertical list of rows over a plain background.
class UiRetained : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // At a quarter scale a 300 x 200 card covers 75 x 50 pixels.
        make_canvas(270, 480);
        // The system is built on the fixture's engine and draws into display, so this has to
        // follow the base SetUp.
        system = std::make_unique<engine::RenderSystem>(*engine, display);
        page = make_rect("Page", canvas->game_object(), {1080, 1920});
        page->add_component<engine::ui::Image>()->set_color(Color::white());
        for (int i = 0; i < 3; ++i) {
            // Cards sit at x = -340, 0 and 340; being 300 wide, they leave gaps of 40 and do not
            // touch.
            auto* card = make_rect("Card" + std::to_string(i), page, {300, 200}, {-340.0f + 340.0f * float(i), 700});
            cards.push_back(card->add_component<engine::ui::Image>());
            cards.back()->set_color(Color::from_bytes(uint8_t(60 + 60 * i), 120, 200));
            auto* label = make_rect("Label", card, {280, 80});
            texts.push_back(label->add_component<Text>());
            texts.back()->set_text("卡片 " + std::to_string(i));
            texts.back()->set_font_size(48);
        }
        // The view spans y from 350 down to -850 and the cards 600 to 800, so a change to a card
        // stays clear of the list.
        auto* view = make_rect("View", page, {900, 1200}, {0, -250});
        view->add_component<engine::ui::Image>()->set_color(Color::from_bytes(240, 240, 244));
        view->add_component<RectMask>();
        scroll = view->add_component<ScrollRect>();
        scroll->set_horizontal(false);
        auto* c = make_rect("Content", view, {0, 4000});
        content = rect_of(c);
        content->set_anchors({0, 1}, {1, 1});
        // With the pivot on the top edge, a larger anchored y moves the list up.
        content->set_pivot({0.5f, 1});
        scroll->set_content(content);
        auto* group = c->add_component<VerticalLayoutGroup>();
        group->set_spacing(20);
        group->set_child_control_size(true, false);
        // 30 rows of 110 and 29 gaps of 20 take 3880 units, which fits the content's 4000 and is
        // far more than the view's 1200.
        for (int i = 0; i < 30; ++i) {
            auto* row = make_rect("Row", c, {0, 110});
            row->add_component<engine::ui::Image>()->set_color(
                Color::from_bytes(uint8_t(120 + 4 * i), uint8_t(200 - 3 * i), 160));
            auto* t = make_rect("Text", row, {800, 100})->add_component<Text>();
            t->set_text("第 " + std::to_string(i + 1) + " 行");
            t->set_font_size(40);
        }
        UiRenderer::current()->set_paints_display(true);
        // The first painting has to be over here, because the idle test expects no drawing from
        // its first frame on.
        frames(2);
    }
    void TearDown() override
    {
        // The system refers to the engine, so it goes before the base class tears down.
        system.reset();
        UiFixture::TearDown();
    }

    // Draws the current state into a separate image, so the retained display stays as the last
    // frame left it.
    size_t against_full_redraw()
    {
        engine::Image full;
        system->render_full_frame(full);
        return pixels_differing(display, full);
    }
    size_t all_tiles() const { return size_t(system->last_damage().tile_total()); }

    engine::Image display;
    std::unique_ptr<engine::RenderSystem> system;
    engine::GameObject* page = nullptr;
    std::vector<engine::ui::Image*> cards;
    std::vector<Text*> texts;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

} // namespace

TEST_F(UiRetained, AnIdleFrameDrawsNothingAndAChangeOnlyItsTiles)
{
    // Taken after the scene has settled: three frames without a change must leave this counter
    // where it is.
    auto drawn = system->stats().drawn_frames;
    frames(3);
    EXPECT_EQ(system->stats().drawn_frames, drawn);
    EXPECT_EQ(against_full_redraw(), 0u);

    struct Case {
        char const* what;
        std::function<void()> change;
    };
    // Added ahead of the cases, so that the alpha case changes nothing but the alpha.
    auto* group = cards[2]->game_object()->add_component<CanvasGroup>();
    // The cases build on each other: "switched on" needs the card that "switched off" hid. The
    // move to y = 650.5 lands at 162.625 pixels, so repainting is also checked off the pixel grid.
    Case cases[] = {
        {"colour", [&] { cards[0]->set_color(Color::from_bytes(250, 90, 60)); }},
        {"text", [&] { texts[1]->set_text("改了"); }},
        {"switched off", [&] { cards[1]->game_object()->set_active(false); }},
        {"switched on", [&] { cards[1]->game_object()->set_active(true); }},
        {"group alpha", [&] { group->set_alpha(0.4f); }},
        {"moved", [&] { rect_of(cards[0])->set_anchored_position({-300, 650.5f}); }},
        {"tint", [&] { cards[2]->set_tint(Color(0.5f, 0.5f, 0.5f)); }},
        {"drawn over another", [&] { cards[0]->game_object()->set_sibling_index(3); }},
    };
    for (Case const& c : cases) {
        c.change();
        // A single frame, because a change has to be on the display in the very next one.
        frames(1);
        EXPECT_EQ(against_full_redraw(), 0u) << c.what;
        EXPECT_GT(system->stats().display_tiles, 0u) << c.what;
        // Correct pixels alone would also come from repainting everything; the bound of half the
        // tiles rules that out.
        EXPECT_LT(system->stats().display_tiles, all_tiles() / 2) << c.what;
        frames(1);
        EXPECT_EQ(system->stats().display_tiles, 0u) << c.what << ": nothing more the frame after";
    }
}

TEST_F(UiRetained, AFlungListMovesItsPixelsAndRestsExactly)
{
    scroll->set_velocity({0, 1500});
    size_t moved_frames = 0;
    size_t view_tiles = 0;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        // The frame shows the list at its rounded place: close to the exact one.
        size_t differing = against_full_redraw();
        // A quarter of 270 x 480 is 32400 pixels, just under half of the view's 225 x 300, so even
        // a moving list must mostly agree with the exact drawing.
        EXPECT_LT(differing, display.pixel_count() / 4) << "frame " << i;
        // Fewer tiles painted than damaged means that part of the damage was covered by moving
        // pixels.
        if (system->stats().display_tiles < size_t(system->last_damage().tile_count()))
            ++moved_frames;
        view_tiles = std::max(view_tiles, size_t(system->last_damage().tile_count()));
    }
    EXPECT_GT(moved_frames, 20u) << "most frames move pixels and paint only the strip";
    scroll->stop_movement();
    frames(2);
    EXPECT_EQ(against_full_redraw(), 0u) << "at rest the list is painted where it is";

    // Dragged by whole pixels, the moved frames are exact too.
    Vec2 at{135, 200};
    // The view covers y from 27.5 to 327.5 in window pixels, so a press at 200 lands on the list.
    press(at);
    // Steps of 3 pixels are 12 canvas units each, so the list's fraction of a pixel stays the same
    // throughout the drag.
    for (int i = 1; i <= 12; ++i) {
        move_to(at + Vec2{0, 3.0f * float(i)});
        EXPECT_EQ(against_full_redraw(), 0u) << "drag frame " << i;
    }
    release();
    // Letting go of a drag leaves inertia behind; without this the list could still be moving when
    // it is compared.
    scroll->stop_movement();
    frames(2);
    EXPECT_EQ(against_full_redraw(), 0u);
}

TEST_F(UiRetained, AListWithoutAPlainBackgroundIsPaintedAgainInstead)
{
    // A texture under the list: its pixels cannot move with it.
    auto* view = scroll->game_object();
    auto sprite_texture = engine::Texture::create(4, 4, {255, 255, 255, 255});
    // One black pixel makes the texture uneven, so shifting the list's pixels would carry the
    // pattern along with them.
    sprite_texture->image().set_pixel(1, 1, {0, 0, 0, 255});
    auto* under = make_rect("Under", page, {900, 1200}, {0, -250});
    // Taking the view's own index puts the texture just before it among the siblings, and so
    // behind it.
    under->set_sibling_index(view->sibling_index());
    auto* raw = under->add_component<RawImage>();
    raw->set_texture(sprite_texture);
    // Half transparent, or the view's own background would hide the texture.
    view->get_component<engine::ui::Image>()->set_color({1, 1, 1, 0.5f});
    frames(2);
    scroll->set_velocity({0, 1200});
    for (int i = 0; i < 10; ++i) {
        frames(1);
        // Unlike the flung list over a plain background, this one gets no tolerance while moving:
        // repainted tiles show it at its exact place.
        EXPECT_EQ(against_full_redraw(), 0u) << "frame " << i;
    }
}

} // namespace cbn_test
