/*
 * Keeps a button's on/off state in the preference store and shows it as a colour. InitBtn must run
 * first, as it finds the button and builds the key that IsChecked and SetCheck use. A tap runs
 * OnClickToggleBtn, which changes the state through SetCheck.
 */
#include "screens/ToggleBtn.h"

#include "app/UILook.h"

#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

using namespace engine;

namespace {

constexpr float kClickGap = 0.5f;

} // namespace

void ToggleBtn::InitBtn()
{
    if (!btn) {
        btn = game_object()->get_component<ui::Button>();
        if (auto* b = btn.get(); b && !m_clickBound) {
            // The flag keeps a second lookup of the button from adding a second listener, which
            // would run the handler twice for one tap.
            m_clickBound = true;
            Handle<ToggleBtn> self(this);
            b->on_click().add_listener([self] {
                if (auto* s = self.get())
                    s->OnClickToggleBtn();
            });
        }
    }
    keyName = game_object()->name() + "_" + sid;
}

bool ToggleBtn::IsChecked() const { return Preferences::instance().get_int(keyName, 0) != 0; }

void ToggleBtn::RefreshState() { SetCheck(IsChecked(), false); }

void ToggleBtn::SetCheck(bool checkState, bool animating)
{
    animState = checkState ? (animating ? "toselected" : "selected") : (animating ? "tonormal" : "normal");
    if (auto* b = btn.get()) {
        if (ui::Graphic* face = b->target_graphic()) {
            Color to = checkState ? UILook::Accent() : UILook::Soft();
            // A colour tween still running would overwrite the new colour, so it ends first.
            TweenManager::kill(face);
            if (animating)
                do_color(*face, to, 0.2f);
            else
                face->set_color(to);
        }
    }
    auto& prefs = Preferences::instance();
    prefs.set_int(keyName, checkState ? 1 : 0);
    prefs.save();
}

void ToggleBtn::OnClickToggleBtn()
{
    float now = Time::time();
    // The starting value of -1 lets the first tap through. After a tap accepted at 2.0, one at 2.3
    // is dropped and one at 2.5 counts.
    if (lastClickTime >= 0 && now - lastClickTime < kClickGap)
        return;
    lastClickTime = now;
    bool s = IsChecked();
    if (oneWayToggle) {
        // The callback runs before the state is saved, and gets true for the tap that turns the
        // button on and false once it is already on.
        if (onClickCallback)
            onClickCallback(!s);
        SetCheck(true, true);
        return;
    }
    SetCheck(!s, true);
    if (onClickCallback)
        onClickCallback(true);
}
