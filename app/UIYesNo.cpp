/*
 * Lays out and runs a card dialog of a title, a description, a No and a Yes button. Create builds
 * the parts once; each ShowYesNo stacks those that have a text from the top down, sizes the card
 * to the result and stores the callbacks. A tap reaches onbtnYes or onbtnNo, which run the stored
 * callback and then Close if the dialog was asked to shut. While open, the dialog holds level 4 of
 * the window register, which Close empties again.
 */
#include "app/UIYesNo.h"

#include "app/EventTriggerListener.h"
#include "app/Language.h"
#include "app/UILook.h"
#include "app/seams/WindowRegister.h"
#include "engine/core/Seam.h"
#include "engine/ui/RaycastArea.h"

using namespace engine;
using namespace engine::ui;

namespace {

constexpr float kCardWidth = 880;
constexpr float kTextWidth = 736;
constexpr float kButtonWidth = 640;
// The face is 20 units lower than the touch area, leaving 10 units of extra reach above and below
// it.
constexpr float kButtonVisual = 100;

// A button whose touch area is kTouch tall around a rounded face.
Button* make_button(std::string const& name, GameObject* parent, Color face, Color caption, Text*& label)
{
    // Anchored to the card's top with a centred pivot, so the y given to place_top is the button's
    // middle, whereas for the texts it is their upper edge.
    GameObject* go = ui_rect(name, parent, {{kButtonWidth, UILook::kTouch}, {}, {0.5f, 1}, {0.5f, 0.5f}});
    go->add_component<RaycastArea>();
    engine::ui::Image* img = ui_rounded("Face", go, {{kButtonWidth, kButtonVisual}}, face, UILook::kCorner);
    img->set_raycast_target(false);
    label = ui_text("Text", go, {{kButtonWidth - 40, kButtonVisual}}, "", UILook::kBody, caption);
    auto* button = go->add_component<Button>();
    button->set_target_graphic(img);
    return button;
}

void place_top(Component* c, float y)
{
    if (auto* rt = rect_of(c))
        rt->set_anchored_position({0, y});
}

} // namespace

UIYesNo* UIYesNo::Create(GameObject* parent)
{
    GameObject* root = ui_stretch("UIYesNo", parent);
    // The dimmed backdrop takes the touches meant for what lies behind the dialog.
    root->add_component<engine::ui::Image>()->set_color(UILook::Backdrop(0.5f));

    engine::ui::Image* card = ui_rounded("bg", root, {{kCardWidth, 400}}, UILook::Page(), UILook::kCorner);
    GameObject* c = card->game_object();
    Place text_place{{kTextWidth, 10}, {0, -72}, {0.5f, 1}, {0.5f, 1}};
    Text* title = ui_text("Title", c, text_place, "", UILook::kTitle, UILook::TextDark(), TextAnchor::UpperCenter);
    title->set_font_style(FontStyle::Bold);
    Text* desc = ui_text("Desc", c, text_place, "", UILook::kBody, UILook::TextDark(), TextAnchor::UpperCenter);
    desc->set_line_spacing(1.15f);

    Text* no_label = nullptr;
    Text* yes_label = nullptr;
    Button* no = make_button("btnNo", c, UILook::Soft(), UILook::TextDark(), no_label);
    Button* yes = make_button("btnYes", c, UILook::Accent(), Color::white(), yes_label);

    auto* ui = root->add_component<UIYesNo>();
    ui->bgImg = card;
    ui->txtTitle = title;
    ui->txtDesc = desc;
    ui->txtYes = yes_label;
    ui->txtNo = no_label;
    ui->btnYes = yes;
    ui->btnNo = no;
    root->set_active(false);
    return ui;
}

void UIYesNo::ShowYesNo(std::string const& stitle, std::string const& sdesc, std::string const& syes,
                        std::string const& sno, YesCallBack yesfun, std::any yesparm, NoCallBack nofun, std::any noparm,
                        bool isshut)
{
    if (!inited) {
        if (auto* t = txtYes.get())
            t->set_text(Language::GetLang(1011));
        if (auto* t = txtNo.get())
            t->set_text(Language::GetLang(1012));
        if (auto* t = txtDesc.get())
            t->set_text(Language::GetLang(1010));
        // The listeners are attached once. They look up the stored callbacks at the time of the
        // tap, so showing the dialog again needs no new wiring.
        Handle<UIYesNo> self(this);
        if (auto* l = EventTriggerListener::Get(btnYes.get()))
            l->onClick = [self](GameObject* obj) {
                if (auto* s = self.get())
                    s->onbtnYes(obj);
            };
        if (auto* l = EventTriggerListener::Get(btnNo.get()))
            l->onClick = [self](GameObject* obj) {
                if (auto* s = self.get())
                    s->onbtnNo(obj);
            };
        inited = true;
    }
    if (auto* windows = engine::seam<WindowRegister>())
        windows->SetWindowType(4, "UIYesNo");
    game_object()->set_active(true);

    // y is the next free position, counted downwards from the card's top edge. With a title 64
    // high and a description 100 high it goes from -72 to -162 and then -334, where No is centred;
    // Yes follows at -490, and y ends at -598 for a card 598 high.
    float y;
    Text* title = txtTitle.get();
    if (stitle.empty()) {
        if (title)
            title->set_text("");
        // An empty title takes no room, so the description moves up to the top margin.
        y = -72;
    } else {
        place_top(title, -72);
        float h = 0;
        if (title) {
            title->set_text(stitle);
            h = title->preferred_height();
        }
        y = -72 - (h + 26);
    }
    if (Text* desc = txtDesc.get()) {
        if (sdesc.empty()) {
            desc->set_text("");
        } else {
            place_top(desc, y);
            desc->set_text(sdesc);
            // The 72 units reach to the middle of the next button, which leaves 22 between the
            // text and the button's face.
            y -= desc->preferred_height() + 72;
        }
    }
    if (Button* no = btnNo.get()) {
        if (sno.empty()) {
            no->game_object()->set_active(false);
        } else {
            no->game_object()->set_active(true);
            place_top(no, y);
            if (auto* t = txtNo.get())
                t->set_text(sno);
            // Centres 156 apart leave 56 units between the two faces and 36 between their touch
            // areas.
            y -= 156;
        }
    }
    if (Button* yes = btnYes.get()) {
        if (syes.empty()) {
            yes->game_object()->set_active(false);
        } else {
            yes->game_object()->set_active(true);
            place_top(yes, y);
            if (auto* t = txtYes.get())
                t->set_text(syes);
            // From the middle of Yes to the card's bottom edge, 58 units of it below the face.
            y -= 108;
        }
    }
    // Replaced on every show, even by empty ones, so a tap cannot run a callback of an earlier
    // question.
    yesCall = std::move(yesfun);
    noCall = std::move(nofun);
    yesParam = std::move(yesparm);
    noParam = std::move(noparm);
    isNeedShut = isshut;
    // y is negative by now, so its absolute value is the height; the width stays as built.
    if (auto* rt = rect_of(bgImg.get()))
        rt->set_size_delta({rt->size_delta().x, std::fabs(y)});
}

void UIYesNo::onbtnYes(GameObject*)
{
    // The callback runs while the dialog is still open and registered. When isNeedShut is false
    // the dialog stays up until Close is called from elsewhere.
    if (yesCall)
        yesCall(yesParam);
    if (isNeedShut)
        Close();
}

void UIYesNo::onbtnNo(GameObject*)
{
    // Having no callback does not block the button: No still closes the dialog when isNeedShut is
    // set.
    if (noCall)
        noCall(noParam);
    if (isNeedShut)
        Close();
}

void UIYesNo::Close()
{
    if (auto* windows = engine::seam<WindowRegister>())
        windows->SetWindowType(4, "");
    game_object()->set_active(false);
}
