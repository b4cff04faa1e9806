/*
 * Sets up five gesture recognisers on one host and turns their callbacks into calls on CGameMain.
 * Each callback gives up while a touch is over the interface. Taps, long presses, pans and pinches
 * act at once, but a swipe only stores a start speed and a time. From these checkSwipe moves the
 * picture a step per frame until the glide has run its length. The flag _swiped marks a running
 * glide; a new swipe sets it, and a finger put down, the glide's end or the object's switching off
 * clears it.
 */
#include "painting/InputRoot.h"

#include "painting/CGameMain.h"
#include "painting/detail/GameScreen.h"

#include "data/NetLiving.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/GestureHost.h"
#include "engine/input/LongPressRecogniser.h"
#include "engine/input/PanRecogniser.h"
#include "engine/input/PinchRecogniser.h"
#include "engine/input/SwipeRecogniser.h"
#include "engine/input/TapRecogniser.h"
#include "engine/ui/EventSystem.h"

using engine::GestureState;

bool InputRoot::Painting() { return NetLiving::inst && NetLiving::inst->gameing; }

bool InputRoot::TouchOnInterface()
{
    auto* events = engine::ui::EventSystem::current();
    // Without an event system there is no interface to hit, so the touches count as the picture's.
    if (!events)
        return false;
    for (engine::Touch const& touch : engine::Input::touches()) {
        if (events->is_pointer_over_ui(touch.finger_id))
            return true;
    }
    return false;
}

void InputRoot::InitInputRoot()
{
    // The host and its recognisers hang below this object, so they are switched with it.
    auto* fingers = engine::GameObject::create("FingerGestures", game_object());
    auto* host = fingers->add_component<engine::GestureHost>();
    m_host = host;

    auto* tap = fingers->add_component<engine::TapRecogniser>();
    tap->on_state([this](engine::GestureRecogniser& g) { TapGestureCallback(g); });

    auto* pan = fingers->add_component<engine::PanRecogniser>();
    pan->set_touch_range(1, 2);
    pan->threshold = 0.01f;
    pan->on_state([this](engine::GestureRecogniser& g) { PanGestureCallback(g); });

    auto* swipe = fingers->add_component<engine::SwipeRecogniser>();
    swipe->directions = engine::SwipeAny;
    swipe->min_distance = 0.01f;
    swipe->min_velocity = 0.01f;
    swipe->on_state([this](engine::GestureRecogniser& g) { SwipeGestureCallback(g); });

    auto* pinch = fingers->add_component<engine::PinchRecogniser>();
    pinch->threshold = 0.01f;
    pinch->on_state([this](engine::GestureRecogniser& g) { ScaleGestureCallback(g); });

    auto* press = fingers->add_component<engine::LongPressRecogniser>();
    press->set_touch_range(1, 1);
    press->min_duration = 0.6f;
    press->on_state([this](engine::GestureRecogniser& g) { LongPressGestureCallback(g); });

    for (engine::GestureRecogniser* r :
         std::initializer_list<engine::GestureRecogniser*>{tap, pan, swipe, pinch, press})
        host->add(*r);
    // The pan must run beside the swipe because one drag does both: it moves the picture while the
    // finger is down and starts the glide on release. The tap is in no pair.
    press->allow_simultaneous(*pan);
    pan->allow_simultaneous(*swipe);
    pan->allow_simultaneous(*pinch);
    swipe->allow_simultaneous(*pinch);

    tapGesture = tap;
    panGesture = pan;
    swipeGesture = swipe;
    scaleGesture = pinch;
    longPressGesture = press;

    game_object()->set_active(false);
}

// A glide cut off here would otherwise still be marked as running at the next activation. With its
// second long over, checkSwipe would then move the picture the whole remaining distance in one
// frame.
void InputRoot::on_disable() { _swiped = false; }

void InputRoot::TapGestureCallback(engine::GestureRecogniser& gesture)
{
    // A tap that went down while the picture was still loading (the second of quick taps on a
    // picture cell) is a tap during loading, even when it is lifted once painting has begun.
    if (gesture.state() == GestureState::Possible)
        m_tapBeganPainting = Painting();
    if (TouchOnInterface())
        return;
    if (!Painting())
        return;
    // Putting a finger down stops a running glide. The tap is not used up by this and can still
    // fill a block when it ends.
    if (gesture.state() == GestureState::Possible && _swiped) {
        _swiped = false;
    } else if (gesture.state() == GestureState::Ended && m_tapBeganPainting) {
        focusV3 = engine::Vec3(gesture.focus(), 0);
        if (auto* main = CGameMain::inst.get())
            main->clickCheck(focusV3);
    }
}

void InputRoot::PanGestureCallback(engine::GestureRecogniser& gesture)
{
    if (TouchOnInterface())
        return;
    if (!Painting())
        return;
    auto* pan = static_cast<engine::PanRecogniser*>(&gesture);
    if (gesture.state() == GestureState::Changed) {
        moveTo = engine::Vec3(pan->delta_position(), 0);
        bool mvx = false;
        bool mvy = false;
        // The two axis flags matter only to the glide, so a drag ignores them.
        if (auto* main = CGameMain::inst.get())
            main->moveTarget(moveTo, mvx, mvy);
        painting_detail::set_move_time(engine::Time::time());
        painting_detail::show_tip_lb(false);
    } else if (gesture.state() == GestureState::Ended) {
        painting_detail::count_move(engine::Time::time());
    }
}

void InputRoot::ScaleGestureCallback(engine::GestureRecogniser& gesture)
{
    if (TouchOnInterface())
        return;
    CGameMain* main = CGameMain::inst.get();
    // Pictures for which IsNewComicPicture holds cannot be zoomed, though drags and swipes still
    // move them.
    if (!main || main->IsNewComicPicture() || !Painting())
        return;
    if (gesture.state() == GestureState::Changed) {
        auto* pinch = static_cast<engine::PinchRecogniser*>(&gesture);
        scaleFocus = engine::Vec3(gesture.focus(), 0);
        main->scaleTarget(pinch->delta_scale(), scaleFocus);
    }
}

void InputRoot::SwipeGestureCallback(engine::GestureRecogniser& gesture)
{
    if (TouchOnInterface())
        return;
    if (!Painting() || gesture.state() != GestureState::Ended)
        return;
    auto* swipe = static_cast<engine::SwipeRecogniser*>(&gesture);
    _swiped = true;
    swipebtime = engine::Time::time();
    swipe_v0 = engine::Vec3(swipe->velocity().x * swipespd, swipe->velocity().y * swipespd, 0);
    // The slowing per second equals the start speed, so the speed reaches zero at exactly one
    // second, which is consttime. With a longer consttime alone the picture would turn and glide
    // back. A release at 1000 pixels per second starts at 200 and covers 200 - 100 = 100 pixels.
    swipe_a = -swipe_v0;
    beginS = {};
}

void InputRoot::LongPressGestureCallback(engine::GestureRecogniser& gesture)
{
    if (TouchOnInterface())
        return;
    // Began comes while the finger is still down, so the colour is picked without waiting for the
    // lift.
    if (gesture.state() != GestureState::Began)
        return;
    focusV3 = engine::Vec3(gesture.focus(), 0);
    if (auto* main = CGameMain::inst.get())
        main->longclickCheck(focusV3);
}

void InputRoot::checkSwipe()
{
    CGameMain* main = CGameMain::inst.get();
    if (!_swiped || !main)
        return;
    float t = engine::Time::time() - swipebtime;
    // Clamping the last step to the exact end makes the glide's length independent of the frame
    // rate.
    if (t > consttime) {
        t = consttime;
        _swiped = false;
    }
    swipe_vt = swipe_v0 + swipe_a * t;
    // This is the whole distance since the release, not this frame's step; moveTarget gets the
    // difference to beginS. With a start speed of 200, s is 100 - 25 = 75 after half a second and
    // 100 at the end.
    engine::Vec3 s = swipe_v0 * t + swipe_a * (0.5f * t * t);
    bool mvx = false;
    bool mvy = false;
    bool stopped = main->moveTarget(s - beginS, mvx, mvy);
    // A flagged axis is taken out of the glide while the other goes on. Clearing s as well puts
    // zero into beginS; otherwise the next step on this axis would be zero minus the old distance,
    // a jump back.
    if (mvx) {
        swipe_v0.x = 0;
        swipe_a.x = 0;
        s.x = 0;
    }
    if (mvy) {
        swipe_v0.y = 0;
        swipe_a.y = 0;
        s.y = 0;
    }
    if (stopped)
        _swiped = false;
    beginS = s;
}
