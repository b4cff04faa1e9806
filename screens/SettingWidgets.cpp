/*
 * Builds and restyles the UI pieces of settings rows and dialogs, keeping no state of its own. The
 * makers return raw pointers to components placed under the caller's object. MakeSwitch leaves a
 * new switch grey with its knob at the left, so ShowSwitch must follow to show a setting that is
 * on.
 */
#include "screens/SettingWidgets.h"

#include "content/XMLRoot.h"
#include "screens/UIMain.h"

#include "engine/android/DesktopAndroid.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RaycastArea.h"
#include "engine/ui/Sprite.h"

using namespace engine;
using namespace engine::ui;

namespace SettingWidgets {

namespace {

constexpr Vec2 kTrackSize{120, 72};
// With the 72-unit track this leaves a margin of 6 and a lane 120 - 12 = 108 wide, in which a
// 60-unit knob travels 48. kKnobTravel in the header must change with these sizes.
constexpr float kKnobSize = 60;
// The knob's travel area: the track less a margin on each side, so x = 0 is the left rest.
constexpr float kKnobMargin = (kTrackSize.y - kKnobSize) / 2;

Color const kOff{0.84f, 0.84f, 0.87f, 1};

} // namespace

Button* MakeButton(std::string const& name, GameObject* parent, Place const& place, float face_height, Color face,
                   Color caption, Text*& label)
{
    GameObject* go = ui_rect(name, parent, place);
    // Touches land on this area, which may be taller than the face; the face itself takes none.
    go->add_component<RaycastArea>();
    ui::Image* img = ui_rounded("Face", go, {{place.size.x, face_height}}, face, UILook::kCorner);
    img->set_raycast_target(false);
    label = ui_text("Text", go, {{place.size.x - 40, face_height}}, "", UILook::kBody, caption);
    auto* button = go->add_component<Button>();
    button->set_target_graphic(img);
    return button;
}

Switch MakeSwitch(GameObject* parent)
{
    Switch s;
    s.track = ui_image("Switch", parent, {kTrackSize}, kOff, rounded_rect_sprite(int(kTrackSize.y / 2)));
    s.track->set_type(ui::Image::Type::Sliced);
    s.track->set_raycast_target(false);
    GameObject* lane = ui_stretch("Lane", s.track->game_object(), kKnobMargin);
    ui::Image* knob = ui_image("Knob", lane, {{kKnobSize, kKnobSize}, {}, {0, 0.5f}, {0, 0.5f}}, Color::white(),
                               circle_sprite(int(kKnobSize)));
    knob->set_raycast_target(false);
    s.knob = rect_of(knob);
    return s;
}

std::shared_ptr<Sprite> NamedSprite(std::string const& name)
{
    if (XMLRoot* root = XMLRoot::inst.get()) {
        if (auto sprite = root->GetAtlasSprite(name))
            return sprite;
    }
    // Copied, so that the name is set on this sprite alone and not on the one rounded_rect_sprite
    // returned.
    auto sprite = std::make_shared<Sprite>(*rounded_rect_sprite(int(kTrackSize.y / 2)));
    sprite->name = name;
    return sprite;
}

void ShowSwitch(ui::Image* track, RectTransform* knob, bool on, float slide)
{
    if (track) {
        track->set_sprite(NamedSprite(on ? "set_kai_btn" : "set_guan_btn"));
        track->set_type(ui::Image::Type::Sliced);
        track->set_color(on ? UILook::Accent() : kOff);
    }
    if (!knob)
        return;
    float x = on ? kKnobTravel : 0;
    // A slide still running would otherwise go on pulling the knob to its old end.
    TweenManager::kill(knob);
    if (slide <= 0)
        knob->set_anchored_x(x);
    else
        do_anchor_pos_x(*knob, x, slide);
}

void OpenURL(std::string const& url) { android::open_web_page(url, "SettingWidgets"); }

float CanvasHeight()
{
    // The scaler's own value comes first; the constants serve when there is no scaler, and without
    // a UIMain the phone height is assumed.
    if (UIMain* root = UIMain::inst.get()) {
        if (auto* scaler = root->cScaler.get())
            return scaler->reference_resolution().y;
        return float(root->isPad ? UIMain::padUIHeight : UIMain::defaultUIHeight);
    }
    return float(UIMain::defaultUIHeight);
}

} // namespace SettingWidgets
