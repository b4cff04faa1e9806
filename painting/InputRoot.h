#pragma once
// InputRoot: turns touches on the painting view into the painting engine's operations. A tap
// fills a block, a long press picks a colour, a drag with one or two touches pans, a pinch
// zooms about its centre, and the end of a quick drag lets the picture glide on for up to a
// second, slowing evenly. One instance for the run, on the root's child "InputRoot"; its
// object (and with it the gesture host) is active only while a mission runs.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/GestureRecogniser.h"

namespace engine {
class GestureHost;
class TapRecogniser;
class PanRecogniser;
class PinchRecogniser;
class SwipeRecogniser;
class LongPressRecogniser;
} // namespace engine

class InputRoot : public engine::Component {
public:
    static inline engine::Handle<InputRoot> inst;

    static constexpr float consttime = 1;   // the glide's length in seconds
    static constexpr float swipespd = 0.2f; // the share of the release velocity that glides

    engine::Handle<engine::TapRecogniser> tapGesture;
    engine::Handle<engine::PanRecogniser> panGesture;
    engine::Handle<engine::PinchRecogniser> scaleGesture;
    engine::Handle<engine::SwipeRecogniser> swipeGesture;
    engine::Handle<engine::LongPressRecogniser> longPressGesture;

    float swipebtime = 0;
    // Window pixels per second (and per second squared).
    engine::Vec3 swipe_v0;
    engine::Vec3 swipe_a;
    engine::Vec3 swipe_vt;
    engine::Vec3 beginS;
    engine::Vec3 focusV3;
    engine::Vec3 scaleFocus;
    engine::Vec3 moveTo;

    bool swiped() const { return _swiped; }
    void set_swiped(bool value) { _swiped = value; }

    // Creates the recognisers and their gesture host, then deactivates this object.
    void InitInputRoot();
    // The gesture host (gameRoot.finger).
    engine::Handle<engine::GestureHost> host() const { return m_host; }

    void TapGestureCallback(engine::GestureRecogniser& gesture);
    void PanGestureCallback(engine::GestureRecogniser& gesture);
    void ScaleGestureCallback(engine::GestureRecogniser& gesture);
    void SwipeGestureCallback(engine::GestureRecogniser& gesture);
    void LongPressGestureCallback(engine::GestureRecogniser& gesture);
    void checkSwipe();

protected:
    void awake() override { inst = this; }
    void late_update() override { checkSwipe(); }
    void on_disable() override;

private:
    static bool Painting();
    // A touch that the interface took (it began on a swatch or a button) is not the picture's:
    // while one is down, or in the frame it lifts, the gestures do nothing.
    static bool TouchOnInterface();

    bool _swiped = false;
    bool m_tapBeganPainting = false; // the current tap went down while painting
    engine::Handle<engine::GestureHost> m_host;
};
