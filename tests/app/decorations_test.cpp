// Decoration components that keep scene objects moving, and the state behaviours that drive an
// animator.

#include "app/AnimatorFinish.h"
#include "app/CloudMove.h"
#include "app/FloatingAnimation.h"
#include "app/MWAnimatorParmChange.h"
#include "app/RenderCamera.h"
#include "app/ScaleAndRotate.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "tests/engine/ui/UiTestSupport.h"

#include <cmath>

namespace cbn_test {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::anim::Animator;
using engine::anim::AnimatorCondition;
using engine::anim::AnimatorTransition;
using engine::anim::ConditionMode;
using engine::anim::ParameterType;

class Decorations : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        make_canvas(1080, 1920);
    }
};

TEST_F(Decorations, FloatingShakesIndependentlyAndForever)
{
    auto* a = make_rect("dialogA", canvas->game_object(), {100, 100})->add_component<FloatingAnimation>();
    auto* b = make_rect("dialogB", canvas->game_object(), {100, 100})->add_component<FloatingAnimation>();
    // Neither component has its type set, so both run the default motion.
    frames(1);
    float max_gap = 0, max_offset = 0;
    for (int i = 0; i < 60 * 12; ++i) {
        frames(1);
        Vec2 pa = rect_of(a)->anchored_position(), pb = rect_of(b)->anchored_position();
        // Two shakes running in step would keep this gap at zero for all 720 frames.
        max_gap = std::max(max_gap, (pa - pb).length());
        max_offset = std::max(max_offset, pa.length());
    }
    EXPECT_TRUE(a->tween.is_alive());
    EXPECT_TRUE(b->tween.is_alive());
    EXPECT_GT(a->tween.completed_loops(), 2);
    EXPECT_GT(max_gap, 0.5f);
    // Each axis may move by up to 5 units, so the farthest point is a corner at 5 * sqrt(2), about
    // 7.07; the 0.01 absorbs rounding.
    EXPECT_LE(max_offset, 5 * std::sqrt(2.0f) + 0.01f);
}

TEST_F(Decorations, FloatingBobAndPulseReturnToRest)
{
    auto* bob = make_rect("bob", canvas->game_object(), {100, 100})->add_component<FloatingAnimation>();
    bob->type = 1;
    auto* pulse = make_rect("pulse", canvas->game_object(), {100, 100})->add_component<FloatingAnimation>();
    pulse->type = 2;
    auto* still = make_rect("still", canvas->game_object(), {100, 100})->add_component<FloatingAnimation>();
    // No motion belongs to 7, so no tween may start and the object has to stay where it is.
    still->type = 7;
    frames(1);
    // The peaks start from the resting values, height 0 and scale 1, so only real movement can
    // raise them.
    float top = 0, biggest = 1;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        top = std::max(top, rect_of(bob)->anchored_position().y);
        biggest = std::max(biggest, rect_of(pulse)->local_scale().x);
    }
    EXPECT_GT(top, 5);
    // The bob is purely vertical: it climbs past 5 while x stays at 0.
    EXPECT_NEAR(rect_of(bob)->anchored_position().x, 0, 1e-4);
    EXPECT_GT(biggest, 1.05f);
    EXPECT_FALSE(still->tween.is_alive());
    EXPECT_EQ(rect_of(still)->anchored_position(), Vec2{});
}

TEST_F(Decorations, CloudTurnsFromARandomStart)
{
    auto* idle = GameObject::create("cloud0")->add_component<CloudMove>();
    // With no speed the angle never leaves its random start, which can therefore be read after the
    // first frame.
    idle->spd = 0;
    auto* turning = GameObject::create("cloud1")->add_component<CloudMove>();
    turning->spd = 2;
    frames(1);
    float start = idle->euler.y;
    // The first frame has already added one step of 2, so it is taken off to recover the start.
    float turning_start = turning->euler.y - 2;
    EXPECT_GE(start, 0);
    EXPECT_LE(start, 300);
    frames(10);
    EXPECT_FLOAT_EQ(idle->euler.y, start);
    // The step is per frame, not per second: 1 frame above and 10 here make 11 steps, or 22
    // degrees.
    EXPECT_FLOAT_EQ(turning->euler.y, turning_start + 2 * 11);
    // One rotation can be written as several sets of Euler angles, so the turned forward vectors
    // are compared instead.
    Vec3 facing = idle->game_object()->transform().local_rotation() * Vec3{0, 0, 1};
    Vec3 expected = engine::Quat::euler({0, start, 0}) * Vec3{0, 0, 1};
    EXPECT_NEAR((facing - expected).length(), 0, 1e-4);
}

TEST_F(Decorations, TwoFingersScaleOneFingerTurns)
{
    auto* s = GameObject::create("model")->add_component<ScaleAndRotate>();
    engine::Transform& t = s->game_object()->transform();
    press({400, 900}, 0);
    press({500, 900}, 1); // the second finger lands: only remembered
    EXPECT_FLOAT_EQ(t.local_scale().x, 1);
    // The fingers go from 100 to 200 pixels apart. The 100 gained add 0.1 to the scale, or 0.001
    // per pixel.
    move_to({600, 900}, 1); // 100 pixels further apart
    EXPECT_NEAR(t.local_scale().x, 1.1f, 1e-5);
    EXPECT_NEAR(t.local_scale().z, 1.1f, 1e-5);

    t.set_local_scale({0.05f, 0.05f, 0.05f});
    // 0.05 - 0.1 would be -0.05. The step is dropped as a whole rather than clamped, so the scale
    // stays at 0.05 and not 0.01.
    move_to({500, 900}, 1); // 100 pixels closer: would go below 0.01
    EXPECT_FLOAT_EQ(t.local_scale().x, 0.05f);
    // Both fingers have to be up before the next press, or that press would count as part of a
    // two-finger gesture.
    release(1);
    release(0);

    press({100, 100}, 0);
    move_to({130, 100}, 0);
    Vec3 e = t.local_euler_angles();
    // Moving 30 pixels right turns the model by -30 degrees. Adding 360 and taking the remainder
    // gives 330 whether the angle is reported as -30 or 330.
    EXPECT_NEAR(std::fmod(e.y + 360, 360), 330, 0.05); // turned about its downward axis
    release(0);
}

TEST_F(Decorations, RenderCameraNotesItsTarget)
{
    GameObject* go = GameObject::create("rc");
    auto* cam = go->add_component<engine::Camera>();
    auto target = std::make_shared<engine::RenderTarget>(64, 64);
    cam->set_target_texture(target);
    auto* rc = go->add_component<RenderCamera>();
    // Instance is set as soon as the component is added, while camera and renderTexture are
    // checked after a frame has run.
    EXPECT_EQ(RenderCamera::Instance.get(), rc);
    frames(1);
    EXPECT_EQ(rc->camera.get(), cam);
    EXPECT_EQ(rc->renderTexture, target);
}

class Behaviours : public EngineFixture {
protected:
    // Builds the chain Idle, Show, End. Idle waits for the "go" trigger, while Show moves on
    // without a condition after its 0.5 seconds. End has no way out unless a test adds one.
    Animator* animator()
    {
        auto* a = GameObject::create("anim")->add_component<Animator>();
        a->add_parameter("step", ParameterType::Int);
        a->add_parameter("open", ParameterType::Bool);
        a->add_parameter("speed", ParameterType::Float);
        a->add_parameter("go", ParameterType::Trigger);
        a->add_state("Idle");
        a->add_state("Show", 0.5f);
        a->add_state("End");
        a->add_transition("Idle", {"Show", {{"go", ConditionMode::If, 0}}});
        a->add_transition("Show", {"End", {}, 1.0f});
        return a;
    }
};

TEST_F(Behaviours, ParameterChangesOnEnterAndExitInArrayOrder)
{
    Animator* a = animator();
    auto* change = a->state("Show")->add_behaviour<MWAnimatorParmChange>();
    // Two entries for one parameter make the order visible: 2 is written first, then 3 replaces
    // it.
    change->IntEnter = {{"step", 2}, {"step", 3}};
    change->BoolEnter = {{"open", true}};
    change->FloatEnter = {{"speed", 1.5f}};
    change->BoolExit = {{"open", false}};
    change->IntExit = {{"step", 9}};
    // Idle carries no behaviour, so "step" must still be 0 before the trigger is set.
    frames(2);
    EXPECT_EQ(a->current_state_name(), "Idle");
    EXPECT_EQ(a->get_integer("step"), 0);

    a->set_trigger("go");
    frames(1);
    EXPECT_EQ(a->current_state_name(), "Show");
    EXPECT_EQ(a->get_integer("step"), 3); // the later entry wins
    EXPECT_TRUE(a->get_bool("open"));
    EXPECT_FLOAT_EQ(a->get_float("speed"), 1.5f);
    EXPECT_FALSE(a->get_bool("go")); // the trigger was used up

    seconds(0.6f); // past the state's end: it is left
    EXPECT_EQ(a->current_state_name(), "End");
    EXPECT_FALSE(a->get_bool("open"));
    EXPECT_EQ(a->get_integer("step"), 9);
}

TEST_F(Behaviours, FinishSwitchesTheAnimatorOffWhenItsStateIsLeft)
{
    Animator* a = animator();
    a->state("Show")->add_behaviour<AnimatorFinish>();
    // This transition has no condition, so a running animator would take it. Without it, standing
    // still in End would prove nothing.
    a->add_transition("End", {"Idle", {}});
    frames(1);
    a->set_trigger("go");
    frames(1);
    // Entering Show must not switch the animator off; only leaving it does.
    EXPECT_TRUE(a->enabled());
    seconds(0.6f);
    EXPECT_FALSE(a->enabled());
    // Switched off, it stands still: End's way back to Idle never runs.
    std::string held = a->current_state_name();
    seconds(1);
    EXPECT_EQ(a->current_state_name(), held);
}

} // namespace
} // namespace cbn_test
