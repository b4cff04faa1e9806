/*
 * Feeds made-up pointer snapshots to the engine and checks the touches and gestures that come out.
 * A test fills the fixture's input, then runs frames; nothing is recognised until a frame has
 * passed. The gesture host drives the recognisers added to it, and each of their state changes is
 * written to a shared log as "label:state". Tests read both that log, which keeps states passed
 * through within one frame, and the recognisers' current values. Pointer ids tie a finger in one
 * snapshot to the same finger in the next.
 */
#include "engine/core/GameObject.h"
#include "engine/input/GestureHost.h"
#include "engine/input/Input.h"
#include "engine/input/LongPressRecogniser.h"
#include "engine/input/PanRecogniser.h"
#include "engine/input/PinchRecogniser.h"
#include "engine/input/SwipeRecogniser.h"
#include "engine/input/TapRecogniser.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

char const* name(GestureState s)
{
    switch (s) {
    case GestureState::Idle:
        return "idle";
    case GestureState::Possible:
        return "possible";
    case GestureState::Began:
        return "began";
    case GestureState::Changed:
        return "changed";
    case GestureState::Ended:
        return "ended";
    case GestureState::Cancelled:
        return "cancelled";
    case GestureState::Failed:
        return "failed";
    }
    // Reached only by a value outside the listed states. With no default in the switch, a compiler
    // that checks for it can point out a state that was added but not named here.
    return "?";
}

// The painting view's set-up: a host and the five recognisers with the pairs that may overlap.
class GestureTest : public cbn_test::EngineFixture {
protected:
    GameObject* host_object = nullptr;
    GestureHost* host = nullptr;
    TapRecogniser* tap = nullptr;
    PanRecogniser* pan = nullptr;
    SwipeRecogniser* swipe = nullptr;
    PinchRecogniser* pinch = nullptr;
    LongPressRecogniser* press = nullptr;
    std::vector<std::string> log;

    void SetUp() override
    {
        EngineFixture::SetUp();
        Input::set_dpi(254); // 100 pixels per centimetre
        host_object = GameObject::create("finger");
        // The host sits on its own object, apart from the recognisers, so a test can switch the
        // host off while the recognisers' object stays active.
        host = host_object->add_component<GestureHost>();
        auto* root = GameObject::create("InputRoot");
        tap = add<TapRecogniser>(root, "tap");
        pan = add<PanRecogniser>(root, "pan");
        // The threshold is in centimetres: 0.05 at 100 pixels per centimetre makes 5 pixels.
        pan->threshold = 0.05f;
        swipe = add<SwipeRecogniser>(root, "swipe");
        pinch = add<PinchRecogniser>(root, "pinch");
        press = add<LongPressRecogniser>(root, "press");
        // Each pair is named from one side only. The tap is in no pair, so it may not run beside
        // any of the others.
        press->allow_simultaneous(*pan);
        pan->allow_simultaneous(*swipe);
        pan->allow_simultaneous(*pinch);
        swipe->allow_simultaneous(*pinch);
    }
    void TearDown() override
    {
        // The resolution outlives the test. Zero means that the host gives none, which brings back
        // the guess from the screen size that another test expects.
        Input::set_dpi(0);
        EngineFixture::TearDown();
    }

    // Puts the recogniser on the given object, but registers it with the host that drives it. The
    // listener keeps its own copy of the label because it is called long after this function has
    // returned.
    template<typename T>
    T* add(GameObject* go, std::string label)
    {
        T* r = go->add_component<T>();
        host->add(*r);
        r->on_state([this, label](GestureRecogniser& g) { log.push_back(label + ":" + name(g.state())); });
        return r;
    }

    // Replaces the whole snapshot without running a frame. The id is the index, so the first point
    // is the same finger from call to call, and giving new coordinates moves it rather than
    // starting a new touch.
    void touch(std::vector<Vec2> points)
    {
        input.pointers.clear();
        for (size_t i = 0; i < points.size(); ++i)
            input.pointers.push_back({int(i), points[i], true});
    }
    // Lifts every finger and runs the one frame in which the recognisers notice it.
    void release()
    {
        input.pointers.clear();
        frames(1);
    }
    bool logged(std::string const& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }
};

} // namespace

class InputTest : public cbn_test::EngineFixture {};

TEST_F(InputTest, TouchPhasesComeFromTheTwoSnapshots)
{
    input.pointers = {{1, {10, 10}, true}, {2, {50, 50}, false}};
    frames(1);
    auto t = Input::touches();
    ASSERT_EQ(t.size(), 1u); // a pointer that is not down is no touch
    EXPECT_EQ(t[0].phase, TouchPhase::Began);
    input.pointers = {{1, {13, 14}, true}, {3, {0, 0}, true}};
    input.back_pressed = true;
    frames(1);
    t = Input::touches();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].phase, TouchPhase::Moved);
    EXPECT_EQ(t[0].delta_position, (Vec2{3, 4}));
    EXPECT_EQ(t[1].phase, TouchPhase::Began);
    EXPECT_TRUE(Input::back_pressed());
    // Pointer 1 is missing from this snapshot altogether. It must still be reported once as ended,
    // at its last known place, yet not be counted among the active touches.
    input.pointers = {{3, {0, 0}, true}};
    input.back_pressed = false;
    frames(1);
    t = Input::touches();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(t[1].phase, TouchPhase::Ended);
    EXPECT_EQ(t[1].position, (Vec2{13, 14}));
    EXPECT_EQ(Input::active_touch_count(), 1);
    EXPECT_FALSE(Input::back_pressed());
    EXPECT_NEAR(Input::dpi(), 1920 / 5.5f, 0.01f); // guessed from the screen when the host gives none
}

TEST_F(GestureTest, TapOrLongPressByHowLongTheTouchIsHeld)
{
    // The frames are a sixtieth of a second. A tap is still accepted after 29 frames, about 0.48
    // s, but not after 33, or 0.55 s, when the long press has not begun either. In that gap
    // neither gesture may be reported.
    struct Case {
        int hold_frames;
        bool tap, press;
    } const cases[] = {{12, true, false}, {29, true, false}, {33, false, false}, {42, false, true}};
    for (auto const& c : cases) {
        SCOPED_TRACE(c.hold_frames);
        log.clear();
        touch({{200, 300}});
        frames(c.hold_frames);
        EXPECT_EQ(logged("press:began"), c.press);
        release();
        EXPECT_EQ(logged("tap:ended"), c.tap);
        EXPECT_EQ(logged("press:ended"), c.press);
        EXPECT_TRUE(logged("tap:possible"));
        if (c.tap) {
            EXPECT_EQ(tap->focus(), (Vec2{200, 300}));
        }
        // Gives the recognisers a frame to settle after the release, before the next case touches
        // down.
        frames(1);
    }
    // The long press begins on the frame 0.6 s after the touch went down.
    log.clear();
    touch({{10, 10}});
    // The first frame sees the touch at time zero, so 36 frames cover only 35 steps. The 37th is
    // the one at 36/60 = 0.6 s.
    frames(36);
    EXPECT_FALSE(logged("press:began"));
    frames(1);
    EXPECT_TRUE(logged("press:began"));
    release();
}

TEST_F(GestureTest, PanStartsPastItsThresholdAndReportsMovementSinceTheLastReport)
{
    touch({{100, 100}});
    frames(1);
    touch({{103, 100}});
    frames(1);
    EXPECT_EQ(pan->state(), GestureState::Possible); // 3 px, under the 5 px threshold
    touch({{106, 100}});
    frames(1);
    EXPECT_TRUE(logged("pan:began"));
    EXPECT_EQ(pan->state(), GestureState::Changed);
    // The first report covers the whole way from where the finger went down, including the 3
    // pixels that were under the threshold. Later reports count from the one before: (110, 97) -
    // (106, 100) = (4, -3).
    EXPECT_EQ(pan->delta_position(), (Vec2{6, 0}));
    EXPECT_TRUE(logged("tap:failed")); // a drag is no tap
    touch({{110, 97}});
    frames(1);
    EXPECT_EQ(pan->delta_position(), (Vec2{4, -3}));
    // A second finger moves the centre but not the picture.
    log.clear();
    // The centre jumps from x 110 to 205 though no finger moved. Taken as movement, that would
    // make the picture leap, so the centre has to be measured afresh when the number of fingers
    // changes.
    touch({{110, 97}, {300, 97}});
    frames(1);
    EXPECT_FALSE(logged("pan:changed"));
    touch({{120, 97}, {310, 97}});
    frames(1);
    EXPECT_EQ(pan->delta_position(), (Vec2{10, 0}));
    // Adds up the three reports, 6 + 4 + 10 and 0 - 3 + 0, without the jump of the centre.
    EXPECT_EQ(pan->total_movement(), (Vec2{20, -3}));
    release();
    EXPECT_TRUE(logged("pan:ended"));
}

TEST_F(GestureTest, PinchScalesByTheChangeInDistanceWhilePanning)
{
    touch({{100, 100}, {200, 100}});
    frames(1);
    // The fingers go from 100 to 150 and then 200 apart. The delta is the ratio to the previous
    // frame, 1.5 and then 1.33, while the scale is the product since the start, 2.0.
    touch({{90, 110}, {240, 110}});
    frames(1);
    EXPECT_TRUE(logged("pinch:began"));
    EXPECT_NEAR(pinch->delta_scale(), 1.5f, 1e-5f);
    EXPECT_EQ(pinch->focus(), (Vec2{165, 110}));
    touch({{65, 120}, {265, 120}});
    frames(1);
    EXPECT_NEAR(pinch->delta_scale(), 200.0f / 150.0f, 1e-5f);
    EXPECT_NEAR(pinch->scale(), 2.0f, 1e-5f);
    EXPECT_TRUE(pan->is_running()); // allowed together
    EXPECT_TRUE(logged("tap:failed"));
    input.pointers.pop_back();
    frames(1);
    EXPECT_TRUE(logged("pinch:ended"));
    EXPECT_TRUE(pan->is_running()); // one finger pans on
    release();
}

TEST_F(GestureTest, AGestureThatMayNotRunWithARunningOneFails)
{
    // Without the pan-pinch pair, the pan that starts first makes the pinch fail.
    auto* lone = host_object->add_component<PinchRecogniser>();
    host->add(*lone);
    touch({{100, 100}, {200, 100}});
    frames(1);
    // The centre moves from (150, 100) to (165, 120), far enough for the pan to start, while the
    // spread is wide enough for a pinch. Both pinches see the same fingers, so only the missing
    // pair explains why one runs and the other fails.
    touch({{90, 120}, {240, 120}});
    frames(1);
    EXPECT_TRUE(pinch->is_running());
    EXPECT_EQ(lone->state(), GestureState::Failed);
    release();
    frames(1);
    EXPECT_EQ(lone->state(), GestureState::Idle);
}

TEST_F(GestureTest, SwipeVelocityIsTheSpeedAtRelease)
{
    touch({{100, 100}});
    frames(1);
    for (int i = 1; i <= 10; ++i) {
        // Ten pixels right and two down per frame, at 60 frames a second, give the expected 600
        // and -120. The direction is still plain right, as the small vertical part does not count.
        touch({{100.0f + 10 * i, 100.0f - 2 * i}});
        frames(1);
    }
    release();
    EXPECT_TRUE(logged("swipe:ended"));
    EXPECT_NEAR(swipe->velocity().x, 600, 1);
    EXPECT_NEAR(swipe->velocity().y, -120, 1);
    EXPECT_EQ(swipe->direction(), unsigned(SwipeRight));
    EXPECT_TRUE(logged("pan:ended"));

    // A finger that stops before lifting does not swipe.
    log.clear();
    frames(1);
    touch({{100, 100}});
    frames(1);
    // A jump of 200 pixels in one frame and then eleven frames at rest: the distance would do for
    // a swipe, but the speed has died away by the release.
    touch({{300, 100}});
    frames(12);
    release();
    EXPECT_TRUE(logged("swipe:failed"));
}

TEST_F(GestureTest, WheelPinchesAboutTheCursor)
{
    input.wheel = 2;
    input.wheel_position = {300, 400};
    frames(1);
    // The whole log is compared, so the wheel must not stir any other recogniser. Two notches
    // scale by 1.1 * 1.1 = 1.21, and one notch back by 1 / 1.1.
    EXPECT_EQ(log, (std::vector<std::string>{"pinch:began", "pinch:changed"}));
    EXPECT_NEAR(pinch->delta_scale(), 1.21f, 1e-5f);
    EXPECT_EQ(pinch->focus(), (Vec2{300, 400}));
    EXPECT_TRUE(pinch->from_wheel());
    input.wheel = -1;
    frames(1);
    EXPECT_NEAR(pinch->delta_scale(), 1 / 1.1f, 1e-5f);
    // A wheel has no release, so the first frame without a turn ends the pinch and the next one
    // returns it to idle.
    input.wheel = 0;
    frames(1);
    EXPECT_EQ(pinch->state(), GestureState::Ended);
    frames(1);
    EXPECT_EQ(pinch->state(), GestureState::Idle);
}

TEST_F(GestureTest, SwitchingOffCancelsAndTouchesHeldFromBeforeAreNoTap)
{
    touch({{100, 100}});
    frames(1);
    touch({{120, 100}});
    frames(1);
    ASSERT_TRUE(pan->is_running());
    // No frame runs between this and the checks: cancelling has to happen in the call itself, as
    // an inactive host gets no further updates.
    host_object->set_active(false);
    EXPECT_TRUE(logged("pan:cancelled"));
    EXPECT_EQ(pan->state(), GestureState::Idle);
    log.clear();
    frames(3);
    EXPECT_TRUE(log.empty()); // an inactive host recognises nothing
    host_object->set_active(true);
    frames(1);
    // The finger has been down since before the host came back, so its lifting must not pass for a
    // tap.
    release();
    EXPECT_FALSE(logged("tap:ended"));

    tap->set_enabled(false);
    touch({{5, 5}});
    frames(1);
    release();
    EXPECT_FALSE(logged("tap:ended"));
}
