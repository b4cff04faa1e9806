// AchieveUI, building the page: the header and medal grid, the award view over it with the target
// strip, the medal with its glow, sparkle and effect background, the texts, the award picture and
// the buttons, and the full-size preview of the award picture. Canvas units of the 1080 x 1920
// reference; positions of the award card are from its top edge.

#include "rewards/AchieveUI.h"

#include "app/AnimAssets.h"
#include "app/Language.h"
#include "app/UILook.h"
#include "rewards/AchieveManager.h"
#include "rewards/AchieveViews.h"
#include "screens/UIMain.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RaycastArea.h"
#include "engine/ui/UiBuild.h"

using namespace engine;
using namespace engine::ui;

using namespace achieve_views;

namespace {

// The 310 in the AchieveGridVS::RowInset formula is this width plus the grid's cross spacing of
// 40, so the three change together. At a canvas width of 1080 the inset is (1080 - 4 x 310 + 350)
// / 2 = 95, which leaves 890 units between the insets: three cells of 270 and two gaps of 40.
constexpr float kCellWidth = 270;
constexpr float kCellHeight = 360;
constexpr float kHeader = 300;
constexpr float kCardWidth = 960;
constexpr float kCardHeight = 1480;
constexpr float kStripWidth = 900;
// Offset of the medal from the card's top edge. Glow, icons and sparkle are children of the medal
// object, so this one value moves them together.
constexpr float kMedalY = -560;

// Runs a function when the animator enters the state.
class OnEnter : public anim::StateMachineBehaviour {
public:
    // Takes the function by value and moves it into the behaviour, which then owns whatever the
    // function captured. An empty function is allowed and does nothing on entry.
    explicit OnEnter(std::function<void(anim::Animator&)> fn) : m_fn(std::move(fn)) {}
    void on_state_enter(anim::Animator& a, anim::AnimatorState const&) override
    {
        if (m_fn)
            m_fn(a);
    }

private:
    std::function<void(anim::Animator&)> m_fn;
};

// The root carries the touch area and the Button, while the visible face is 110 high whatever
// height `place` asks for. Face and text take no raycasts, so touches land on the root. `label` is
// an output: it receives the empty, bold text, which the caller has to keep in order to fill it
// later.
Button* text_button(std::string const& name, GameObject* parent, Place place, Color face, Text*& label)
{
    GameObject* go = ui_rect(name, parent, place);
    go->add_component<RaycastArea>();
    ui::Image* img = ui_rounded("Face", go, {{place.size.x, 110}}, face, UILook::kCorner);
    img->set_raycast_target(false);
    label = ui_text("Text", go, {{place.size.x - 40, 110}}, "", UILook::kBody, Color::white());
    label->set_font_style(FontStyle::Bold);
    label->set_raycast_target(false);
    auto* b = go->add_component<Button>();
    b->set_target_graphic(img);
    return b;
}

// The glyph is drawn at 60 whatever the button's size, so `place` sets the touch area and not the
// look. The icon is also the Button's target graphic, so it is what shows the button's state
// changes.
Button* icon_button(std::string const& name, GameObject* parent, Place place, char32_t glyph, Color color)
{
    GameObject* go = ui_rect(name, parent, place);
    go->add_component<RaycastArea>();
    Text* icon = ui_icon("Icon", go, {place.size}, glyph, 60, color);
    icon->set_raycast_target(false);
    auto* b = go->add_component<Button>();
    b->set_target_graphic(icon);
    return b;
}

// The page's animator: "scale" pops the award card in, "rotate" spins the medal once.
void make_animator(GameObject* root, Handle<RectTransform> card, Handle<RectTransform> medal)
{
    // Both parameters work as one-shot requests: setting one to 1 starts its state, and entering
    // the state puts it back to 0. The animator just times the states; the motion itself is done
    // by tweens started on entry.
    auto* ani = root->add_component<anim::Animator>();
    ani->add_parameter("scale", anim::ParameterType::Int);
    ani->add_parameter("rotate", anim::ParameterType::Int);
    ani->add_state("idle", 1, true);
    anim::AnimatorState& scale = ani->add_state("scale", 0.3f);
    scale.add_behaviour<OnEnter>([card](anim::Animator& a) {
        // The request is cleared on entry because "scale" also has a transition to itself on the
        // value 1. Left at 1, it would keep starting the pop again instead of ending in "idle".
        a.set_integer("scale", 0);
        if (auto* rt = card.get()) {
            Transform& tr = rt->transform();
            // A pop still running from an earlier request is stopped first, or two tweens would
            // write the same scale. The card then starts from 0.85, and OutBack carries it
            // slightly past 1 before it settles there. The 0.3 seconds match the length given to
            // the state.
            TweenManager::kill(&tr);
            tr.set_local_scale({0.85f, 0.85f, 1});
            do_scale(tr, 1.0f, 0.3f).set_ease(Ease::OutBack);
        }
    });
    anim::AnimatorState& rotate = ani->add_state("rotate", 1.0f);
    rotate.add_behaviour<OnEnter>([medal](anim::Animator& a) {
        a.set_integer("rotate", 0);
        if (auto* rt = medal.get()) {
            Transform& tr = rt->transform();
            TweenManager::kill(&tr);
            // Starting from zero keeps a spin that was cut short from leaving the medal tilted.
            // The target of 360 is the same orientation as 0, so Beyond360 is needed to make the
            // tween go the full turn and not stay where it is.
            tr.set_local_euler_angles({0, 0, 0});
            do_local_rotate(tr, {0, 0, 360}, 1.0f, RotateMode::Beyond360).set_ease(Ease::OutQuad);
        }
    });
    // Requests are accepted from all three states, including the one being requested, so a new pop
    // or spin can interrupt a running one and does not have to wait for "idle".
    for (char const* from : {"idle", "scale", "rotate"}) {
        ani->add_transition(from, {"scale", {{"scale", anim::ConditionMode::Equals, 1}}});
        ani->add_transition(from, {"rotate", {{"rotate", anim::ConditionMode::Equals, 1}}});
    }
    // No condition here, just the end of the state: a finished pop or spin falls back to "idle" by
    // itself.
    ani->add_transition("scale", {"idle", {}, 1.0f});
    ani->add_transition("rotate", {"idle", {}, 1.0f});
}

// Gold sparkles rising around the medal while its target is claimable (the package's effect).
anim::ParticleSystem* make_sparkle(GameObject* parent)
{
    // The object is switched off once the effect is attached, so a newly built page shows no
    // sparkle until the object is activated.
    GameObject* go = ui_rect("partSys", parent, {{420, 420}});
    auto* ps = AnimAssets::AddEffect(go, "medal_sparkle");
    go->set_active(false);
    return ps;
}

} // namespace

namespace achieve_views {

// Builds an empty cell that the grid's bind function fills through the handles stored in the view.
// Texts start empty and nothing here depends on an achievement, so the same view can be bound to
// one item after another.
std::unique_ptr<ItemView> MakeMedalCell(GameObject* parent, Handle<AchieveUI> page)
{
    auto view = std::make_unique<MedalCell>();
    GameObject* root = ui_rect("AchieveCell", parent, {{kCellWidth, kCellHeight}});
    root->add_component<RaycastArea>();
    view->root = root;
    view->group = root->add_component<CanvasGroup>();
    GameObject* views = ui_stretch("Views", root);
    ui_rounded("card", views, {{kCellWidth, kCellHeight}}, UILook::Soft(), UILook::kCorner)->set_raycast_target(false);
    ui::Image* icon = ui_image("medalicon", views, {{200, 200}, {0, 40}}, Color::white());
    icon->set_preserve_aspect(true);
    icon->set_raycast_target(false);
    view->medalicon = icon;
    Text* name = ui_text("medalname", views, {{kCellWidth - 40, 60}, {0, -120}}, "", 36, UILook::TextDark());
    name->set_raycast_target(false);
    view->medalname = name;
    Text* lock = ui_icon("lockicon", views, {{40, 40}, {-100, -120}}, 0xf023, 30, UILook::TextMuted());
    lock->set_raycast_target(false);
    view->lockicon = lock;
    ui::Image* badge =
        ui_image("statebtn", views, {{36, 36}, {-30, -30}, {1, 1}}, hex_color("FF4D4F"), circle_sprite(36));
    badge->set_raycast_target(false);
    view->statebtn = badge->game_object();
    // A tap opens the award view of the cell's achievement.
    ItemView* raw = view.get();
    // The ids are read from the cell at the moment of the tap, not captured here, because they
    // change with the item bound to the view. `raw` stays valid when the unique_ptr is handed to
    // the caller, since the view itself does not move, but the view must live as long as its
    // button. The page is held by handle and checked, and achieveId 0 means there is nothing to
    // open.
    auto* b = root->add_component<Button>();
    b->on_click().set_listener([page, raw] {
        auto* p = page.get();
        auto* cell = static_cast<MedalCell*>(raw);
        if (p && cell->achieveId != 0)
            p->ShowAchieveAward(cell->achieveId, cell->targetId, "init");
    });
    return view;
}

// Builds an empty cell of the target strip. The root has the strip's normal cell width, and the
// picture sits in a separate Panel. The three small marks are anchored to the Panel's corners, so
// they keep to the picture's corners if the Panel changes size.
std::unique_ptr<ItemView> MakeStripCell(GameObject* parent, Handle<AchieveUI> page)
{
    auto view = std::make_unique<StripCell>();
    GameObject* root = ui_rect("AwardCell", parent, {{AchieveAwardGridVS::kNormalSize, 200}});
    root->add_component<RaycastArea>();
    view->root = root;
    view->group = root->add_component<CanvasGroup>();
    GameObject* panel = ui_rect("Panel", root, {{110, 110}});
    view->panel = rect_of(panel);
    ui::Image* icon = ui_image("medalicon", panel, {{110, 110}}, Color::white());
    icon->set_preserve_aspect(true);
    icon->set_raycast_target(false);
    view->medalicon = icon;
    ui::Image* tip = ui_image("tipimg", panel, {{26, 26}, {-8, -8}, {1, 1}}, hex_color("FF4D4F"), circle_sprite(26));
    tip->set_raycast_target(false);
    view->tipimg = tip->game_object();
    Text* award = ui_icon("awardicon", panel, {{40, 40}, {8, 8}, {0, 0}}, 0xf03e, 28, UILook::Accent());
    award->set_raycast_target(false);
    view->awardicon = award->game_object();
    Text* lock = ui_icon("lockimg", panel, {{40, 40}, {-8, 8}, {1, 0}}, 0xf023, 28, UILook::TextMuted());
    lock->set_raycast_target(false);
    view->lockimg = lock->game_object();
    // A tap selects the target.
    ItemView* raw = view.get();
    auto* b = root->add_component<Button>();
    b->on_click().set_listener([page, raw] {
        auto* p = page.get();
        auto* cell = static_cast<StripCell*>(raw);
        // Placeholders have targetId 0 and ignore taps, and a view with a negative item index
        // belongs to no item. The index goes along with the id because ChooseAward needs both the
        // target and its position in the strip.
        if (p && cell->targetId != 0 && raw->item_index >= 0)
            p->ChooseAward(cell->targetId, raw->item_index, "click");
    });
    return view;
}

} // namespace achieve_views

// Builds the objects back to front, header and grid, then the award view, then the preview, so
// later ones lie over earlier ones; keep that order. Every part ends up in a handle on the page.
// Cell taps are connected here, but the page's own buttons get no listener in this function.
AchieveUI* AchieveUI::Create(GameObject* parent)
{
    GameObject* root = ui_stretch("AchieveUI", parent);
    rect_of(root)->set_offset_min({0, 0});
    ui::Image* back = root->add_component<ui::Image>();
    back->set_color(UILook::Page());
    auto* page = root->add_component<AchieveUI>();
    Handle<AchieveUI> self(page);
    page->theRectTransform = rect_of(root);
    page->backimage = back;

    // Header: back, title, medal count, share.
    page->backBtn =
        icon_button("backBtn", root, {{UILook::kTouch, UILook::kTouch}, {80, -90}, {0, 1}}, 0xf053, UILook::TextDark());
    Text* title = ui_text("bannerName", root, {{700, 90}, {0, -90}, {0.5f, 1}}, "", UILook::kTitle, UILook::TextDark());
    title->set_font_style(FontStyle::Bold);
    page->bannerName = title;
    page->medalNum =
        ui_text("medalNum", root, {{800, 60}, {0, -180}, {0.5f, 1}}, "", UILook::kBody, UILook::TextMuted());
    // The share button is a child of shareBg, so switching that one object shows or hides both. It
    // starts hidden, and the sign-in button has its own fixed place beside it, so nothing shifts
    // either way.
    GameObject* share = ui_rect("shareBg", root, {{UILook::kTouch, UILook::kTouch}, {-80, -90}, {1, 1}});
    page->shareBtn = icon_button("shareBtn", share, {{UILook::kTouch, UILook::kTouch}}, 0xf1e0, UILook::Accent());
    page->shareBg = share;
    share->set_active(false);
    page->signInBtn = icon_button("signInBtn", root, {{UILook::kTouch, UILook::kTouch}, {-200, -90}, {1, 1}}, 0xf073,
                                  UILook::Accent());

    // The medal grid under the header.
    GameObject* grid_object = ui_stretch("gridList", root);
    // Lowers the top edge of the stretched grid by the header's height, so the cells scroll below
    // the title and medal count.
    rect_of(grid_object)->set_offset_max({0, -kHeader});
    auto* grid = grid_object->add_component<AchieveGridVS>();
    RecyclerView::Params gp;
    gp.columns = AchieveGridVS::Columns(UIMain::defaultUIWidth);
    gp.cross_padding = float(AchieveGridVS::RowInset(UIMain::defaultUIWidth));
    gp.cell_cross_size = kCellWidth;
    gp.cross_spacing = 40;
    gp.spacing = 40;
    gp.padding_start = 20;
    gp.padding_end = 80;
    gp.default_item_size = kCellHeight;
    grid->set_params(gp);
    grid->add_template<AchieveItem>([self](GameObject* p) { return MakeMedalCell(p, self); });
    // The bind function is stored in the grid itself, so it refers back to it through a handle and
    // checks it, as it does the item. The cast to MedalCell holds because AchieveItem's template
    // is the one that makes these views; another item type would need its own branch.
    Handle<AchieveGridVS> grid_handle(grid);
    grid->bind = [grid_handle](ItemView& v, int i) {
        auto* g = grid_handle.get();
        auto* item = g ? g->item_as<AchieveItem>(i) : nullptr;
        if (item)
            BindMedalCell(static_cast<MedalCell&>(v), item->achieveId);
    };
    page->gridList = grid;

    // The award view: a dimmed cover and the card.
    GameObject* info = ui_stretch("infoObj", root);
    info->add_component<ui::Image>()->set_color(UILook::Backdrop(0.5f));
    page->infoObj = info;
    ui::Image* card_img = ui_rounded("card", info, {{kCardWidth, kCardHeight}}, UILook::Page(), UILook::kCorner);
    GameObject* card = card_img->game_object();
    page->infoCard = rect_of(card);
    page->closeBtn = icon_button("closeBtn", card, {{UILook::kTouch, UILook::kTouch}, {-70, -70}, {1, 1}}, 0xf00d,
                                 UILook::TextMuted());

    GameObject* strip_object = ui_rect("awardList", card, {{kStripWidth, 220}, {0, -250}, {0.5f, 1}});
    auto* strip = strip_object->add_component<AchieveAwardGridVS>();
    RecyclerView::Params sp;
    sp.orientation = RecyclerView::Orientation::Horizontal;
    sp.default_item_size = AchieveAwardGridVS::kNormalSize;
    // No padding is needed because the three placeholders at each end of the strip do that job.
    // With no gap between cells they take 3 x 120 = 360 units, and a first target expanded to 120
    // x 1.5 = 180 has its centre at 360 + 90 = 450, the middle of the 900 wide strip.
    sp.padding_start = 0;
    sp.padding_end = 0;
    strip->set_params(sp);
    strip->add_template<TargItem>([self](GameObject* p) { return MakeStripCell(p, self); });
    Handle<AchieveAwardGridVS> strip_handle(strip);
    strip->bind = [strip_handle, self](ItemView& v, int i) {
        auto* s = strip_handle.get();
        auto* p = self.get();
        auto* item = s ? s->item_as<TargItem>(i) : nullptr;
        // The target is looked up in the achievement now in the award view, so chsAchieveId has to
        // be set before the strip binds its cells. A placeholder, or an id not found there, leaves
        // `t` null, and BindStripCell is called all the same. `t` points into the achievement's
        // own list and is meant for this call alone.
        AchieveData* data = p ? p->chsAchieveData() : nullptr;
        AchieveTarg const* t = nullptr;
        if (item && data)
            for (auto const& target : data->data)
                if (target.id == item->targetId && item->targetId != 0)
                    t = &target;
        BindStripCell(static_cast<StripCell&>(v), t, s && s->expandedIndex == i, s ? s->item_size(i) : 0);
    };
    page->awardList = strip;

    // The medal: effect background, glow, sparkle and icon; the group fades all but the glow.
    GameObject* medal = ui_rect("medal", card, {{460, 460}, {0, kMedalY}, {0.5f, 1}});
    ui::Image* glow = ui_image("guangImg", medal, {{460, 460}}, UILook::Backdrop(0), circle_sprite(460));
    glow->set_color({1.0f, 0.86f, 0.45f, 0.45f});
    glow->set_raycast_target(false);
    page->guangImg = glow;
    // Effect background and icon share this group so that one alpha fades them together; the
    // background is created first and lies behind the icon.
    GameObject* icons = ui_rect("awardCvsGroup", medal, {{420, 420}});
    page->awardCvsGroup = icons->add_component<CanvasGroup>();
    ui::Image* eff = ui_image("effBgImg", icons, {{420, 420}}, Color::white());
    eff->set_preserve_aspect(true);
    eff->set_raycast_target(false);
    page->effBgImg = eff;
    ui::Image* icon = ui_image("awardIcon", icons, {{300, 300}}, Color::white());
    icon->set_preserve_aspect(true);
    icon->set_raycast_target(false);
    page->awardIcon = icon;
    // Made under the medal and not under the icon group, so the group's alpha does not reach it,
    // but it still turns with the medal's spin.
    page->partSys = make_sparkle(medal);

    Text* name = ui_text("achieveName", card, {{kCardWidth - 80, 80}, {0, -840}, {0.5f, 1}}, "", UILook::kTitle,
                         UILook::TextDark());
    name->set_font_style(FontStyle::Bold);
    page->achieveName = name;
    page->targetDesc = ui_text("targetDesc", card, {{kCardWidth - 80, 60}, {0, -920}, {0.5f, 1}}, "", UILook::kBody,
                               UILook::TextMuted());
    page->getDesc =
        ui_text("getDesc", card, {{kCardWidth - 80, 60}, {0, -990}, {0.5f, 1}}, "", UILook::kBody, UILook::Accent());

    // The award picture: its backing (the preview's button), frame and thumbnail.
    ui::Image* svg_bg = ui_rounded("svgBg", card, {{170, 170}, {0, -1130}, {0.5f, 1}}, UILook::Soft(), UILook::kCorner);
    svg_bg->game_object()->add_component<Button>()->set_target_graphic(svg_bg);
    page->svgBg = svg_bg;
    ui::Image* frame =
        ui_rounded("svgKuang", svg_bg->game_object(), {{170, 170}}, hex_color("F2B5D4"), UILook::kCorner);
    frame->set_raycast_target(false);
    // The white face is 16 units smaller than the frame, leaving a coloured border of 8 on each
    // side. As the frame's child it disappears with it, and the plain backing then shows.
    ui_rounded("inner", frame->game_object(), {{154, 154}}, Color::white(), UILook::kCorner - 6)
        ->set_raycast_target(false);
    page->svgKuang = frame;
    GameObject* pic = ui_rect("svgIcon", card, {{130, 130}, {0, -1130}, {0.5f, 1}});
    auto* raw = pic->add_component<RawImage>();
    raw->set_raycast_target(false);
    page->svgIcon = raw;

    Text* award_label = nullptr;
    page->awardBtn =
        text_button("awardBtn", card, {{560, UILook::kTouch}, {0, -1340}, {0.5f, 1}}, UILook::Accent(), award_label);
    page->awardBtnTxt = award_label;
    Text* url_label = nullptr;
    // The go button has exactly the claim button's place and size, so the two are alternatives:
    // whoever shows one must hide the other, or this later one covers the claim button.
    page->urlBtn =
        text_button("urlBtn", card, {{560, UILook::kTouch}, {0, -1340}, {0.5f, 1}}, hex_color("5B8DEF"), url_label);
    page->urlBtnTxt = url_label;
    info->set_active(false);

    // The full-size preview over everything.
    GameObject* big = ui_stretch("bigShow", root);
    ui::Image* big_back = big->add_component<ui::Image>();
    big_back->set_color(UILook::Backdrop(0));
    page->bigShow = big;
    page->bigShowBack = big_back;
    GameObject* big_pic = ui_rect("bigSvgIcon", big, {{680, 680}});
    auto* big_raw = big_pic->add_component<RawImage>();
    // The picture takes no raycasts, so a touch on it goes to the full-screen cover behind it just
    // like a touch beside it.
    big_raw->set_raycast_target(false);
    page->bigSvgIcon = big_raw;
    big->set_active(false);

    // The animator sits on the page's root but moves the card and the medal, so both must exist by
    // now. Popping the card scales all its contents, while the spin turns the medal alone.
    make_animator(root, page->infoCard, rect_of(medal));
    root->set_active(false);
    return page;
}
