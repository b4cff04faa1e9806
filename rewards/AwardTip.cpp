/*
 * Builds the reward notice once, hidden, and refills the same objects for each entry it announces.
 * OnShowTip settles tweens still running, has ApplyLayout arrange the card for the item key, and
 * then pops it in or places it at once. The buttons and the back key all end in OnTxtBtn, which
 * starts the close and calls ItemManager::ConfirmShowTip. With another entry queued, that call can
 * come back into OnShowTip before OnTxtBtn returns, so the order of steps in both methods matters.
 */
#include "rewards/AwardTip.h"

#include "app/EventTriggerListener.h"
#include "app/Language.h"
#include "app/UILook.h"
#include "content/LoadRoot.h"
#include "rewards/ItemManager.h"
#include "screens/DialogMotion.h"
#include "screens/UIMain.h"

#include "engine/render/Texture.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RaycastArea.h"
#include "engine/ui/UiBuild.h"

#include <algorithm>

using namespace engine;
using namespace engine::ui;

// [SECTION] Layout      [SECTION] Building      [SECTION] Showing and closing      [SECTION] Hooks

namespace {

// [SECTION] Layout ------------------------------------------------------------------------------

constexpr float kCardWidth = 880;
constexpr float kButtonWidth = 640;
constexpr float kButtonFace = 100;
// Added to the card's height only when the second button has a caption: an item notice then grows
// from 960 to 1010.
constexpr float kSecondButtonGrowth = 50;

// Heights and button places by item key; positions are from the panel's top edge.
struct Layout {
    // The card's height without the second button's growth.
    float height;
    float main_y;
    float second_y;
};
constexpr Layout kItemLayout{960, -726, -860};
constexpr Layout kAdfreeLayout{960, -726, -868};
constexpr Layout kSvgLayout{1080, -845, -987};

constexpr float kTitleY = -110;
constexpr float kItemIconY = -340;
constexpr float kDescY = -570;
constexpr float kSvgY = -470;

void show(GameObject* go, bool on)
{
    // Compares the object's own flag, so a child can be switched while its parent is hidden. A
    // null object is skipped.
    if (go && go->active_self() != on)
        go->set_active(on);
}
void show(Component* c, bool on) { show(c ? c->game_object() : nullptr, on); }

// Sets x to 0 as well, so it suits only parts centred on the card.
void place_y(Component* c, float y)
{
    if (auto* rt = rect_of(c))
        rt->set_anchored_position({0, y});
}

// [SECTION] Building ----------------------------------------------------------------------------

// A button with a touch area of the house's height around its face, anchored at the top.
Button* make_button(std::string const& name, GameObject* parent, float y, Color face, Color caption, Text*& label)
{
    // The button's own rectangle is the touch area. Face and label have raycasts off, so taps land
    // on the RaycastArea.
    GameObject* go = ui_rect(name, parent, {{kButtonWidth, UILook::kTouch}, {0, y}, {0.5f, 1}, {0.5f, 0.5f}});
    go->add_component<RaycastArea>();
    Graphic* target = nullptr;
    // A face colour with zero alpha gives a text-only button: no image is made and the label
    // becomes the target graphic.
    if (face.a > 0) {
        ui::Image* img = ui_rounded("Face", go, {{kButtonWidth, kButtonFace}}, face, UILook::kCorner);
        img->set_raycast_target(false);
        target = img;
    }
    label = ui_text("Text", go, {{kButtonWidth - 40, kButtonFace}}, "", UILook::kBody, caption);
    label->set_raycast_target(false);
    auto* button = go->add_component<Button>();
    button->set_target_graphic(target ? target : static_cast<Graphic*>(label));
    return button;
}

Text* item_icon(std::string const& name, GameObject* parent, char32_t glyph, Color color)
{
    Text* icon = ui_icon(name, parent, {{300, 300}}, glyph, 190, color);
    icon->set_raycast_target(false);
    return icon;
}

} // namespace

// The click handlers are not bound here, because the handles are filled only after the component
// is added. OnInit binds them at the first OnShowTip.
AwardTip* AwardTip::Create(GameObject* parent)
{
    GameObject* root = ui_stretch("AwardTip", parent);
    // This height is only a start value; OnShowTip sets it anew for each notice and keeps the
    // width.
    DialogMotion::Card made = DialogMotion::MakeCard(root, {kCardWidth, kItemLayout.height}, "titleTxt");
    GameObject* c = made.card->game_object();
    // The notice's title is wider and sits by its layout.
    rect_of(made.title)->set_size_delta({kCardWidth - 160, 90});
    rect_of(made.title)->set_anchored_position({0, kTitleY});

    // The item icons stand on a soft disc.
    GameObject* items = ui_rect("items", c, {{320, 320}, {0, kItemIconY}, {0.5f, 1}});
    ui_rounded("disc", items, {{320, 320}}, UILook::Soft(), 160)->set_raycast_target(false);
    Text* deng = item_icon("dengIcon", items, 0xf0eb, UILook::Accent());
    Text* mofa = item_icon("mofaIcon", items, 0xf0d0, hex_color("8E6CEF"));
    Text* adfree = item_icon("adfreeIcon", items, 0xf05e, hex_color("34B27B"));

    // The picture in its frame: one card, or a small stack for several pictures.
    GameObject* svg = ui_rect("svg", c, {{kSvgSide + 40, kSvgSide + 40}, {0, kSvgY}, {0.5f, 1}});
    // The second sheet is a child of this one, so hiding moreImg hides both. Its offset counts
    // from the parent: 22 - 11 leaves it 11 to the right of the frame, and -22 + 11 leaves it 11
    // below.
    ui::Image* more =
        ui_rounded("moreImg", svg, {{kSvgSide + 40, kSvgSide + 40}, {22, -22}}, hex_color("E4E4EC"), UILook::kCorner);
    more->set_raycast_target(false);
    ui_rounded("back", more->game_object(), {{kSvgSide + 40, kSvgSide + 40}, {-11, 11}}, UILook::Soft(),
               UILook::kCorner)
        ->set_raycast_target(false);
    ui::Image* one = ui_rounded("oneImg", svg, {{kSvgSide + 40, kSvgSide + 40}}, UILook::Soft(), UILook::kCorner);
    one->set_raycast_target(false);
    GameObject* pic = ui_rect("svgIcon", svg, {{kSvgSide, kSvgSide}});
    RawImage* picture = pic->add_component<RawImage>();
    picture->set_raycast_target(false);
    // A corner radius of 55 on a 110 square makes a circle, centred 24 units in from the frame's
    // top right corner.
    ui::Image* badge = ui_rounded("num", svg, {{110, 110}, {-24, -24}, {1, 1}, {0.5f, 0.5f}}, UILook::Accent(), 55);
    badge->set_raycast_target(false);
    Text* num = ui_text("svgNumTxt", badge->game_object(), {{110, 110}}, "", UILook::kBody, Color::white());
    num->set_font_style(FontStyle::Bold);
    num->set_raycast_target(false);

    Text* desc = ui_text("descTxt", c, {{kCardWidth - 80, 80}, {0, kDescY}, {0.5f, 1}}, "", 48, UILook::TextDark());
    desc->set_raycast_target(false);

    Text* ok_label = nullptr;
    Text* second_label = nullptr;
    Button* ok = make_button("okBtn", c, kItemLayout.main_y, UILook::Accent(), Color::white(), ok_label);
    Button* second = make_button("txtBtn", c, kItemLayout.second_y, Color::clear(), UILook::TextMuted(), second_label);

    Button* close_button = DialogMotion::CloseButton(c);

    auto* tip = root->add_component<AwardTip>();
    tip->backBg = made.backdrop;
    tip->contentRect = rect_of(made.card);
    tip->dengIcon = deng;
    tip->mofaIcon = mofa;
    tip->adfreeIcon = adfree;
    tip->svgIcon = picture;
    tip->titleTxt = made.title;
    tip->oneImg = one;
    tip->moreImg = more;
    tip->svgNumTxt = num;
    tip->descTxt = desc;
    tip->okBtn = ok;
    tip->okTxt = ok_label;
    tip->txtBtn = second;
    tip->txtBtnTxt = second_label;
    tip->clsBtn = close_button;
    tip->m_itemGroup = items;
    tip->m_svgGroup = svg;
    tip->m_numBadge = badge->game_object();
    // Stays hidden until a notice brings a caption for it.
    second->game_object()->set_active(false);
    root->set_active(false);
    return tip;
}

// [SECTION] Showing and closing -------------------------------------------------------------------

void AwardTip::OnInit()
{
    // The handlers keep a handle instead of a bare pointer, so a tap that arrives after the notice
    // is destroyed does nothing.
    Handle<AwardTip> self(this);
    auto bind = [&self](Component* button, void (AwardTip::*fn)()) {
        if (auto* l = EventTriggerListener::Get(button))
            l->onClick = [self, fn](GameObject*) {
                if (auto* s = self.get())
                    (s->*fn)();
            };
    };
    bind(okBtn.get(), &AwardTip::OnImgBtn);
    bind(clsBtn.get(), &AwardTip::OnImgBtn);
    bind(txtBtn.get(), &AwardTip::OnTxtBtn);
    inited = true;
}

// Can run from inside OnTxtBtn of the notice before it, so it must bring each part it reuses into
// a known state and not rely on what the last one left.
void AwardTip::OnShowTip(std::string const& title, std::string const& type, int num, std::string const& btntxt1,
                         bool isanim, std::string const& sreason, std::string const& iconurl,
                         std::string const& btntxt2)
{
    if (!inited)
        OnInit();
    // A notice still closing finishes hiding before this one shows.
    if (auto* panel = contentRect.get())
        TweenManager::kill(panel, KillMode::Complete);
    if (auto* back = backBg.get())
        TweenManager::kill(back, KillMode::Complete);

    // OnTxtBtn clears this name before it confirms, so a notice opened by that confirm keeps the
    // name written here.
    if (UIMain::inst)
        UIMain::inst->nowWindowType4 = "AwardTip";
    game_object()->set_active(true);
    m_open = true;
    sReason = sreason;
    if (auto* t = titleTxt.get())
        t->set_text(title);

    float height = 0;
    ApplyLayout(type, num, iconurl, height);
    if (Button* second = txtBtn.get()) {
        show(second, !btntxt2.empty());
        if (!btntxt2.empty()) {
            if (auto* t = txtBtnTxt.get())
                t->set_text(btntxt2);
            // Must follow ApplyLayout, which overwrites the height: a picture notice with a second
            // button ends at 1080 + 50 = 1130.
            height += kSecondButtonGrowth;
        }
    }
    if (auto* t = okTxt.get())
        t->set_text(btntxt1);
    // Kept for OnTxtBtn, so that the notice closes the way it opened.
    isAnim = isanim;

    RectTransform* panel = contentRect.get();
    if (panel)
        panel->set_size_delta({panel->size_delta().x, height});
    ui::Image* back = backBg.get();
    if (isAnim) {
        DialogMotion::PopIn(back, panel);
    } else {
        // Without PopIn the final look is set by hand, since an earlier animated close may have
        // left another alpha or scale.
        if (back)
            back->set_alpha(DialogMotion::kBackdropAlpha);
        if (panel)
            panel->set_local_scale({1, 1, 1});
    }
}

// Switches each group and icon on or off for the key, so nothing from the previous notice stays
// visible. The height is an output only; its incoming value is not read.
void AwardTip::ApplyLayout(std::string const& type, int num, std::string const& iconurl, float& height)
{
    bool svg = type == "svg";
    // Keys without a case here take the item layout.
    Layout layout = type == "adfree" ? kAdfreeLayout : svg ? kSvgLayout : kItemLayout;
    height = layout.height;
    place_y(okBtn.get(), layout.main_y);
    place_y(txtBtn.get(), layout.second_y);

    // A key without a layout of its own shows the title and the button only.
    show(m_itemGroup.get(), type == "tstimes" || type == "magicnum" || type == "adfree");
    show(m_svgGroup.get(), svg);
    show(dengIcon.get(), type == "tstimes");
    show(mofaIcon.get(), type == "magicnum");
    show(adfreeIcon.get(), type == "adfree");
    show(svgIcon.get(), svg);

    // The ad-free text takes no count. An unknown key leaves the line empty, which also wipes the
    // previous notice's text.
    std::string desc;
    if (type == "tstimes")
        desc = Language::GetLang(3108, num);
    else if (type == "magicnum")
        desc = Language::GetLang(3109, num);
    else if (type == "adfree")
        desc = Language::GetLang(3112);
    if (auto* t = descTxt.get()) {
        t->set_text(desc);
        show(t, !svg);
    }
    if (!svg)
        return;

    // Exactly one of the two frames shows: a count of 3 gives the stack, a count of 1 the single
    // card. The badge shows the number in both cases.
    show(moreImg.get(), num > 1);
    show(oneImg.get(), num <= 1);
    show(m_numBadge.get(), true);
    if (auto* t = svgNumTxt.get())
        t->set_text(std::to_string(num));
    if (RawImage* picture = svgIcon.get()) {
        // The frame shows empty until the picture arrives, never the last notice's picture.
        picture->set_texture(nullptr);
        picture->set_color(Color::white());
        // SvgLoadBack may have shrunk one side for the last picture, so the full square is
        // restored first.
        if (auto* rt = rect_of(picture))
            rt->set_size_delta({kSvgSide, kSvgSide});
        // Without an address or a loader the frame simply stays empty.
        if (!iconurl.empty() && LoadRoot::inst) {
            // The load may outlast the notice, so the callback goes through a handle.
            Handle<AwardTip> self(this);
            LoadRoot::inst->cdnLoad(iconurl, Handle<Component>(picture), true, [self] {
                if (auto* s = self.get())
                    s->SvgLoadBack();
            });
        }
    }
}

// Takes the size from the texture now on the image. With no texture, or a side of zero, it leaves
// the square as it is, which also keeps the division below valid.
void AwardTip::SvgLoadBack()
{
    RawImage* picture = svgIcon.get();
    auto texture = picture ? picture->texture() : nullptr;
    if (!texture || texture->width() <= 0 || texture->height() <= 0)
        return;
    float w = float(texture->width());
    float h = float(texture->height());
    // The smaller ratio fits both sides and keeps the proportions. A 1060 x 530 picture gets
    // min(0.5, 1) = 0.5 and shows at 530 x 265; a 100 x 200 one is enlarged by 2.65 to 265 x 530.
    float scale = std::min(kSvgSide / w, kSvgSide / h);
    if (auto* rt = rect_of(picture))
        rt->set_size_delta({w * scale, h * scale});
}

void AwardTip::OnImgBtn() { OnTxtBtn(); }

void AwardTip::OnTxtBtn()
{
    if (UIMain::inst)
        UIMain::inst->nowWindowType4 = "";
    // Read and cleared before the confirm, because ConfirmShowTip may open the next notice, which
    // sets m_open again. Clearing it afterwards would leave that notice unable to confirm its
    // entry.
    bool confirm = m_open;
    m_open = false;

    // Must start before the confirm: a following OnShowTip completes this close and then shows its
    // own entry. In the other order the close would hide the new notice.
    DialogMotion::PopOut(*this, backBg.get(), contentRect.get(), isAnim);
    if (confirm)
        ItemManager::inst().ConfirmShowTip();
}

// Gives the icon's place whether or not it is visible, and nothing once the icon is gone.
std::optional<Vec3> AwardTip::IconPosition(bool hint) const
{
    Text* icon = hint ? dengIcon.get() : mofaIcon.get();
    if (!icon)
        return std::nullopt;
    return icon->transform().position();
}

// [SECTION] Hooks ---------------------------------------------------------------------------------

void AwardTip::on_destroy() { ItemManager::inst().NoticeGone(); }
