#pragma once
// The small pieces that the settings page and its dialogs build from: buttons with a rounded
// face and a caption, the on/off switch with its sliding knob, the system browser, and the
// canvas reference height that full-screen slides travel.

#include "app/UILook.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <functional>
#include <memory>
#include <string>

namespace SettingWidgets {

// How far a switch's knob travels: at x = 0 it is off, at x = kKnobTravel on.
constexpr float kKnobTravel = 48;

// A button of `place` (its touch area) with a rounded face of `face_height` and a caption; the
// caption's text is returned in `label`.
engine::ui::Button* MakeButton(std::string const& name, engine::GameObject* parent, engine::ui::Place const& place,
                               float face_height, engine::Color face, engine::Color caption, engine::ui::Text*& label);

// An on/off switch: its track image and the knob that slides inside it.
struct Switch {
    engine::ui::Image* track = nullptr;
    engine::ui::RectTransform* knob = nullptr;
};
// Builds a switch of 120 by 72 units centred in `parent`.
Switch MakeSwitch(engine::GameObject* parent);
// The sprite of a named look: the main atlas's sprite of that name when the atlas has it, else
// a drawn stand-in that carries the same name.
std::shared_ptr<engine::ui::Sprite> NamedSprite(std::string const& name);
// Shows a switch's state: sprite "set_kai_btn" on or "set_guan_btn" off, the track tinted to
// match, and the knob at kKnobTravel or 0, sliding there in `slide` seconds (at once for 0).
void ShowSwitch(engine::ui::Image* track, engine::ui::RectTransform* knob, bool on, float slide);

// The system browser (engine::android::open_web_page).
void OpenURL(std::string const& url);

// The main canvas's reference height (1920 on a phone, 2844 on a tablet).
float CanvasHeight();

} // namespace SettingWidgets
