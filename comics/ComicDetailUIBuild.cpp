// ComicDetailUI, building the screen: the strip template (made per episode), the level template,
// the title bar with the back button, the bar of the two toggles below the strip, the
// current-level marker and the notice of a layout that could not be had.

#include "comics/ComicDetailUI.h"

#include "app/Language.h"
#include "app/UILook.h"
#include "screens/ToggleBtn.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;

namespace {

constexpr float kTitleHeight = 150;
constexpr float kBarHeight = 186;

// Called through scrollRectPrefab whenever a strip is needed, so each call yields a fresh view
// under the given parent. Content starts 1080 wide and 0 high, hung from the top centre; whoever
// adds the levels must also give it its height, otherwise there is nothing to scroll.
GameObject* strip_template(GameObject* parent)
{
    GameObject* view = ui_stretch("ScrollView", parent);
    view->add_component<ui::Image>()->set_color(UILook::Soft());
    // Clips the levels to the view, since the content grows far taller than the screen.
    view->add_component<RectMask>();
    auto* scroll = view->add_component<ScrollRect>();
    scroll->set_horizontal(false);
    scroll->set_movement_type(MovementType::Elastic);
    GameObject* content = ui_rect("Content", view, {{1080, 0}, {}, {0.5f, 1}, {0.5f, 1}});
    scroll->set_content(rect_of(content));
    return view;
}

// Puts the Button and the ToggleBtn on the same object and links them by hand through btn; x is
// the offset from the middle of the bar.
ToggleBtn* toggle(GameObject* bar, char const* name, float x, char32_t icon)
{
    ui::Image* face = ui_image(name, bar, {{132, 132}, {x, 0}}, UILook::Soft(), circle_sprite(132));
    // The icon covers the whole face, so it must not take raycasts or it would catch the taps
    // meant for the button beneath.
    ui_icon("Icon", face->game_object(), {{132, 132}}, icon, 60, UILook::TextDark())->set_raycast_target(false);
    auto* b = face->game_object()->add_component<Button>();
    b->set_target_graphic(face);
    auto* t = face->game_object()->add_component<ToggleBtn>();
    t->btn = b;
    return t;
}

} // namespace

ComicDetailUI* ComicDetailUI::Create(GameObject* parent)
{
    GameObject* root = ui_stretch("ComicDetailUI", parent);
    root->add_component<ui::Image>()->set_color(UILook::Soft());
    auto* page = root->add_component<ComicDetailUI>();
    page->theRectTransform = rect_of(root);
    // Both templates are stored as functions, so no strip and no level is built here; that happens
    // when they are called.
    page->scrollRectPrefab = strip_template;
    page->levelPrefab = [](GameObject* p) { return LevelOne::Build(p); };

    // The title bar lies over the strip's top.
    GameObject* bar = ui_rect("Title", root, {{0, kTitleHeight}, {}, {0.5f, 1}, {0.5f, 1}});
    // Stretching the anchors from the left to the right edge changes what the size delta means: 0
    // is now "as wide as the parent", not zero width, while the height stays at 150. Hence the
    // delta is set again after the anchors.
    rect_of(bar)->set_anchors({0, 1}, {1, 1});
    rect_of(bar)->set_size_delta({0, kTitleHeight});
    bar->add_component<ui::Image>()->set_color(Color{1, 1, 1, 0.92f});
    Text* title = ui_text("titleTxt", bar, {{760, 80}}, "", 48, UILook::TextDark());
    title->set_font_style(FontStyle::Bold);
    title->set_raycast_target(false);
    page->titleTxt = title;
    // 40 is the margin and 60 half of the 120 face, so the button spans 40 to 160 from the bar's
    // left edge.
    ui::Image* back_face =
        ui_image("btnBack", bar, {{120, 120}, {40 + 60, 0}, {0, 0.5f}}, UILook::Soft(), circle_sprite(120));
    ui_icon("Icon", back_face->game_object(), {{120, 120}, {-4, 0}}, 0xf104, 64, UILook::TextDark())
        ->set_raycast_target(false);
    auto* back = back_face->game_object()->add_component<Button>();
    back->set_target_graphic(back_face);
    // The listeners capture a handle instead of the raw pointer and resolve it at each tap, so a
    // tap that comes after the page is gone does nothing.
    Handle<ComicDetailUI> self(page);
    back->on_click().set_listener([self] {
        if (auto* s = self.get())
            s->OnClickBackBtn();
    });

    // The two stored toggles under the strip.
    GameObject* bottom = ui_rect("Bottom", root, {{0, kBarHeight}, {}, {0.5f, 0}, {0.5f, 0}});
    // Same stretch as the title bar, this time along the bottom edge.
    rect_of(bottom)->set_anchors({0, 0}, {1, 0});
    rect_of(bottom)->set_size_delta({0, kBarHeight});
    bottom->add_component<ui::Image>()->set_color(UILook::Page());
    // Centres at -120 and 120 with faces 132 wide leave a gap of 108 between the two toggles.
    page->exceptionalBtn = toggle(bottom, "exceptionalBtn", -120, 0xf06b);
    page->bellBtn = toggle(bottom, "bellBtn", 120, 0xf0f3);

    Text* marker = ui_icon("indicator", root, {{140, 140}}, 0xf063, 110, UILook::Accent());
    marker->set_raycast_target(false);
    page->indicator = rect_of(marker);
    // Hidden at first because there is no level yet for it to point at.
    marker->game_object()->set_active(false);

    // The layout could not be had: say so and offer the way back.
    GameObject* notice = ui_stretch("netErr", root);
    // The backdrop fills the whole page and keeps its raycasts, so the bars beneath can't be
    // tapped while the notice is up.
    notice->add_component<ui::Image>()->set_color(UILook::Backdrop(0.45f));
    ui::Image* card = ui_rounded("Card", notice, {{800, 520}}, UILook::Page(), UILook::kCorner);
    ui_icon("Icon", card->game_object(), {{140, 140}, {0, 150}}, 0xf1eb, 100, UILook::TextMuted())
        ->set_raycast_target(false);
    ui_text("Title", card->game_object(), {{720, 70}, {0, 30}}, Language::GetLang(1002), UILook::kTitle,
            UILook::TextDark())
        ->set_raycast_target(false);
    ui_text("Text", card->game_object(), {{720, 60}, {0, -50}}, Language::GetLang(1043), 38, UILook::TextMuted())
        ->set_raycast_target(false);
    ui::Image* ok_face = ui_rounded("btnBack", card->game_object(), {{360, 120}, {0, -170}}, UILook::Accent(), 60);
    ui_icon("Icon", ok_face->game_object(), {{120, 120}}, 0xf060, 56, Color::white())->set_raycast_target(false);
    auto* ok = ok_face->game_object()->add_component<Button>();
    ok->set_target_graphic(ok_face);
    // Hides the notice before leaving, so that it isn't still up when the page is next shown.
    ok->on_click().set_listener([self] {
        if (auto* s = self.get()) {
            if (auto* n = s->netErrNotice.get())
                n->set_active(false);
            s->OnClickBackBtn();
        }
    });
    page->netErrNotice = notice;
    // The notice has its own active flag: switching the root on later shows the page without it.
    notice->set_active(false);

    root->set_active(false);
    return page;
}
