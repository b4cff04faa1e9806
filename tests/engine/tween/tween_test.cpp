/*
 * Runs tweens through real engine frames and checks their values, the order of their callbacks and
 * when they die. A tween reads its start through a getter and writes through a setter, and it
 * moves only while frames run, at 60 frames a second: 0.5 s is 30 frames. Many tests stop one
 * frame before an end and then step over it, so a change in timing of a single frame shows. The
 * count kept by TweenManager tells whether finished or killed tweens have left.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Holds the number most tests animate and the log of callback names. The closures made here keep a
// pointer to the fixture, so the tweens that use them must not run after it is gone.
class TweenTest : public cbn_test::EngineFixture {
protected:
    float value = 0;
    std::vector<std::string> events;

    // The start is not passed in: it is whatever value holds when the tween reads it, so a test
    // sets value first.
    Tween value_to(float end, float duration)
    {
        return Tween::to([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    // The text is copied into the closure, because the callback runs long after this call has
    // returned.
    std::function<void()> note(std::string text)
    {
        return [this, text] { events.push_back(text); };
    }
};

// Turns 0 to 360 into -180 to 180, so angles on both sides of zero compare closely: 350 gives -10,
// and 359.98 gives -0.02. Near a half turn the sign can flip, so compare the absolute value there.
float angle_z(Transform const& t)
{
    Vec3 e = t.local_euler_angles();
    return e.z > 180 ? e.z - 360 : e.z;
}

} // namespace

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne)
{
    // Walks the enum by number, so a curve placed after InOutBounce would not be tested.
    for (int e = int(Ease::Linear); e <= int(Ease::InOutBounce); ++e) {
        SCOPED_TRACE(e);
        EXPECT_EQ(evaluate_ease(Ease(e), 0), 0.0f);
        EXPECT_EQ(evaluate_ease(Ease(e), 1), 1.0f);
        // Time past the end is held at 1, so a late frame cannot overshoot.
        EXPECT_EQ(evaluate_ease(Ease(e), 1.5f), 1.0f);
    }
    struct Case {
        Ease ease;
        float t, expected;
    } const cases[] = {
        {Ease::Linear, 0.25f, 0.25f},    {Ease::OutQuad, 0.5f, 0.75f},     {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InQuint, 0.5f, 0.03125f}, {Ease::OutQuint, 0.5f, 0.96875f}, {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::OutBack, 0.7f, 1.0802f},
    };
    // InOutQuint at 0.25 is 16 * 0.25^5 = 0.015625; OutBack at 0.7 is above 1 because that curve
    // passes its end before settling.
    for (auto const& c : cases)
        EXPECT_NEAR(evaluate_ease(c.ease, c.t), c.expected, 1e-3f) << int(c.ease);
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST_F(TweenTest, EndsExactlyOnTimeAtItsEndValue)
{
    value = 0.1f;
    int completed = 0;
    value_to(0.3f, 0.5f).set_ease(Ease::Linear).on_complete([&] { ++completed; });
    // Half of the 30 frames: 0.1 + 0.2 * 0.5 = 0.2. After 29 frames the value is about 0.293,
    // still short of the end.
    frames(15);
    EXPECT_NEAR(value, 0.2f, 1e-4f);
    frames(14);
    EXPECT_LT(value, 0.3f);
    EXPECT_EQ(completed, 0);
    frames(1);
    // Compared exactly: the last frame must give the end value itself, not a sum with rounding
    // left in it.
    EXPECT_EQ(value, 0.3f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(TweenManager::count(), 0);
    frames(5);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, ATweenMadeDuringAFrameStartsOnTheNextAndEndsWhenItsTimeIsUp)
{
    struct Starter : Component {
        Tween tween;
        float x = 0;
        double started_at = -1, ended_at = -1;
        void update() override
        {
            // update() runs each frame, but the tween is made once; a negative started_at means
            // not yet.
            if (started_at >= 0)
                return;
            started_at = Time::time_precise();
            tween = Tween::to([this] { return x; }, [this](float v) { x = v; }, 1.0f, 0.5f).on_complete([this] {
                ended_at = Time::time_precise();
            });
        }
    };
    auto* s = GameObject::create("s")->add_component<Starter>();
    frames(1);
    EXPECT_EQ(s->x, 0.0f); // not advanced in the frame that made it
    frames(30);
    EXPECT_EQ(s->x, 1.0f);
    // The tolerance is far below one frame (about 0.0167 s), so ending a frame early or late
    // fails.
    EXPECT_NEAR(s->ended_at - s->started_at, 0.5, 1e-4);
}

TEST_F(TweenTest, DelayAndUnscaledTime)
{
    float unscaled = 0;
    // The delay takes 15 frames and the move 15 more, all counted in scaled time.
    value_to(1, 0.25f).set_delay(0.25f).set_ease(Ease::Linear);
    Tween::to([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 0.25f).set_time_mode(TimeMode::Unscaled);
    frames(14);
    EXPECT_EQ(value, 0.0f);
    Time::set_time_scale(0);
    // Scaled time stands still here, so value stays at frame 14 of its 30, while the unscaled
    // tween gets past its 15 frames.
    frames(16);
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_EQ(value, 0.0f);
    Time::set_time_scale(1);
    // 14 + 15 = 29 scaled frames, one short of the end.
    frames(15);
    EXPECT_LT(value, 1.0f);
    frames(1);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, FromShowsTheGivenValueAtOnceAndRelativeAddsToTheStart)
{
    value = 5;
    // from() swaps the ends: value jumps to 2 at once and then travels back to 5, where it was.
    value_to(2, 0.5f).from();
    EXPECT_EQ(value, 2.0f);
    seconds(0.5f);
    EXPECT_EQ(value, 5.0f);
    // The 3 is added to the start: 5 + 3 = 8.
    value_to(3, 0.5f).set_relative();
    seconds(0.5f);
    EXPECT_EQ(value, 8.0f);
}

TEST_F(TweenTest, KillByTargetWithAndWithoutCompleting)
{
    struct Case {
        KillMode mode;
        float expected;
        std::vector<std::string> events;
    } const cases[] = {
        {KillMode::Stop, 50.0f, {"kill"}},
        {KillMode::Complete, 100.0f, {"complete", "kill"}},
    };
    for (auto const& c : cases) {
        auto* go = GameObject::create("target");
        Transform& t = go->transform();
        events.clear();
        // Linear over 100 units, so at the kill, half way, x is 50. Stop leaves it there; Complete
        // moves it to 100 and fires complete before kill.
        do_local_move_x(t, 100, 1).set_ease(Ease::Linear).on_complete(note("complete")).on_kill(note("kill"));
        seconds(0.5f);
        EXPECT_TRUE(TweenManager::is_tweening(&t));
        EXPECT_EQ(TweenManager::kill(Handle<Transform>(&t), c.mode), 1);
        EXPECT_NEAR(t.local_position().x, c.expected, 1e-3f);
        EXPECT_EQ(events, c.events);
        EXPECT_FALSE(TweenManager::is_tweening(&t));
        seconds(1);
        EXPECT_NEAR(t.local_position().x, c.expected, 1e-3f); // nothing moves it afterwards
        destroy(go);
        frames(1);
    }
}

TEST_F(TweenTest, KillOnlyTouchesItsTargetAndAHandleCanKillOrComplete)
{
    auto* a = GameObject::create("a");
    auto* b = GameObject::create("b");
    do_scale(a->transform(), 2, 1);
    Tween tb = do_scale(b->transform(), 3, 1);
    Tween free_tween = value_to(1, 1);
    TweenManager::kill(&a->transform());
    EXPECT_EQ(TweenManager::count(), 2);
    tb.complete();
    EXPECT_EQ(b->transform().local_scale(), (Vec3{3, 3, 3}));
    EXPECT_FALSE(tb.is_alive());
    tb.kill(); // a dead handle does nothing
    free_tween.kill();
    EXPECT_EQ(TweenManager::count(), 0);
    // No frame has run, and a plain kill does not jump to the end, so value never left 0.
    EXPECT_EQ(value, 0.0f);
}

TEST_F(TweenTest, SequencePlacesAppendJoinInsertIntervalAndCallbacks)
{
    // Logs the name with the frame number it fired in: 0.25 s * 60 = 15. Rounding is needed
    // because the summed time can lie just below a whole frame.
    auto mark = [this](std::string name) {
        return [this, name] { events.push_back(name + "@" + std::to_string(int(std::lround(Time::time() * 60)))); };
    };
    float x = 0, y = 0, z = 0;
    auto tx = [&](float end, float d) {
        return Tween::to([&] { return x; }, [&](float v) { x = v; }, end, d).set_ease(Ease::Linear);
    };
    // Timeline in seconds: first move 0 to 0.5, second 0.5 to 1, join 0.5 to 0.75 beside the
    // second, insert 0.25 to 0.35, interval 1 to 1.5, callback at 1.5. Join and insert add nothing
    // to the length here, as they end before the moves do.
    Sequence s = Sequence::create();
    s.append(tx(10, 0.5f).on_start(mark("a")))
        .append(tx(20, 0.5f).on_start(mark("b")))
        .join(Tween::to([&] { return y; }, [&](float v) { y = v; }, 1.0f, 0.25f).on_start(mark("join")))
        .insert(0.25f, Tween::to([&] { return z; }, [&](float v) { z = v; }, 1.0f, 0.1f).on_start(mark("insert")))
        .append_interval(0.5f)
        .append_callback(mark("callback"));
    s.on_complete(mark("done"));
    EXPECT_FLOAT_EQ(s.full_duration(), 1.5f);
    seconds(0.75f);
    EXPECT_NEAR(x, 15, 1e-3f); // the second move starts from where the first ended
    EXPECT_EQ(y, 1.0f);
    seconds(0.75f);
    EXPECT_EQ(x, 20.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"a@1", "insert@15", "b@30", "join@30", "callback@90", "done@90"}));
    EXPECT_EQ(TweenManager::count(), 0);
}

TEST_F(TweenTest, SequenceKillCompletesItsChildren)
{
    float x = 0;
    Sequence s = Sequence::create();
    Tween child = Tween::to([&] { return x; }, [&](float v) { x = v; }, 4.0f, 1.0f).on_kill(note("child kill"));
    s.append(child).append_callback(note("callback"));
    EXPECT_EQ(TweenManager::count(), 1); // the child runs inside the sequence only
    child.kill();                        // refused: the sequence owns it
    frames(3);
    // Completing jumps to the end, so x gets its final 4 and the callback still fires, before the
    // child reports its kill.
    s.kill(KillMode::Complete);
    EXPECT_EQ(x, 4.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"callback", "child kill"}));
}

TEST_F(TweenTest, LoopsRestartYoyoAndForever)
{
    int steps = 0;
    bool done = false;
    value_to(1, 0.5f).set_ease(Ease::Linear).set_loops(3).on_step_complete([&] { ++steps; }).on_complete([&] {
        done = true;
    });
    // One loop of 0.5 s plus half of the second: value is back at 0.5 and one step is counted. The
    // last loop counts as a step too, which makes three in the end.
    seconds(0.75f);
    EXPECT_NEAR(value, 0.5f, 1e-4f); // second loop restarted from the start
    EXPECT_EQ(steps, 1);
    seconds(0.75f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(done);

    float yoyo = 0;
    // The second loop runs backwards, so the tween finishes at its start value, 0, after 1 s.
    Tween::to([&] { return yoyo; }, [&](float v) { yoyo = v; }, 1.0f, 0.5f).set_loops(2, LoopType::Yoyo);
    seconds(0.75f);
    EXPECT_GT(yoyo, 0.0f);
    EXPECT_LT(yoyo, 1.0f);
    seconds(0.25f);
    EXPECT_EQ(yoyo, 0.0f);

    Tween forever = value_to(2, 0.1f).set_loops(-1);
    seconds(5);
    EXPECT_TRUE(forever.is_alive());
    // 5 s hold 50 loops of 0.1 s; one fewer is allowed for rounding.
    EXPECT_GE(forever.completed_loops(), 49);
    // An endless tween has no last loop, so completing it takes the end value of a loop and ends
    // it.
    forever.complete();
    EXPECT_EQ(value, 2.0f);
    EXPECT_FALSE(forever.is_alive());
}

TEST_F(TweenTest, LoopingSequenceRewindsItsChildrenAndFiresCallbacksEachLoop)
{
    float x = 0;
    int calls = 0;
    Sequence s = Sequence::create();
    s.append(Tween::to([&] { return x; }, [&](float v) { x = v; }, 10.0f, 0.5f).set_ease(Ease::Linear))
        .append_callback([&] { ++calls; })
        .append_interval(0.5f);
    s.set_loops(2);
    // One loop lasts 1 s, so this is 0.25 s into the second: x has gone back to 0 and climbed to
    // 5. The callback sits at 0.5 s of each loop and has fired once so far.
    seconds(1.25f);
    EXPECT_NEAR(x, 5, 1e-3f);
    EXPECT_EQ(calls, 1);
    seconds(0.75f);
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(s.is_alive());
}

TEST_F(TweenTest, ADestroyedTargetStopsItsTweenSafely)
{
    auto* go = GameObject::create("gone");
    Tween t = do_local_move(go->transform(), {5, 5, 0}, 1).on_complete(note("complete")).on_kill(note("kill"));
    float x = 0;
    auto* other = GameObject::create("other");
    Sequence s = Sequence::create();
    // The two children have different targets, so destroying one object takes away only the first
    // child.
    s.append(do_scale(go->transform(), 2, 0.5f))
        .join(Tween::to([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.5f).set_target(other));
    frames(10);
    destroy(go);
    // 50 frames in all, fewer than the 60 the first tween needs, so it can be dead only because
    // its target went. Neither of its callbacks fires. The sequence needed just 30.
    frames(40);
    EXPECT_FALSE(t.is_alive());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(x, 1.0f); // the sequence carried on without the dead child
    EXPECT_EQ(TweenManager::count(), 0);
}

TEST_F(TweenTest, PunchAndShakeReturnToTheStart)
{
    auto* go = GameObject::create("fx");
    Transform& t = go->transform();
    t.set_local_position({3, 4, 5});
    do_punch_position(t, {0, 20, 0}, 0.8f, {.vibrato = 5, .elasticity = 1});
    do_punch_scale(t, {0.15f, 0.15f, 0.15f}, 1, {.vibrato = 1, .elasticity = 0});
    seconds(0.2f);
    EXPECT_GT(std::abs(t.local_position().y - 4), 1.0f);
    EXPECT_GT(t.local_scale().x, 1.0f);
    // Now 1 s has passed, the end of the longer punch; position and scale must be back exactly,
    // with no drift left.
    seconds(0.8f);
    EXPECT_EQ(t.local_position(), (Vec3{3, 4, 5}));
    EXPECT_EQ(t.local_scale(), Vec3::one());

    bool moved = false, whole = true, flat = true;
    // The flags gather over every update, so a single bad frame is enough to fail. Snapping must
    // give whole x and y, and a strength of 0 must leave z at 5.
    do_shake_position(t, 1, {.strength = {30, 30, 0}, .vibrato = 8, .randomness = 20, .snapping = true}).on_update([&] {
        Vec3 p = t.local_position();
        moved |= p != Vec3{3, 4, 5};
        whole &= p.x == std::round(p.x) && p.y == std::round(p.y);
        flat &= p.z == 5;
    });
    seconds(1);
    EXPECT_TRUE(moved);
    EXPECT_TRUE(whole);
    EXPECT_TRUE(flat);
    EXPECT_EQ(t.local_position(), (Vec3{3, 4, 5}));
}

TEST_F(TweenTest, ShortestRotationTakesTheShortWayAndBeyond360TurnsFully)
{
    auto* go = GameObject::create("r");
    Transform& t = go->transform();
    t.set_local_euler_angles({0, 0, 350});
    // From 350 to 10 the short way is 20 degrees up through 360, so half way is 0; the long way
    // would be at 180 there.
    do_local_rotate(t, {0, 0, 10}, 1).set_ease(Ease::Linear);
    seconds(0.5f);
    EXPECT_NEAR(angle_z(t), 0, 0.05f);
    seconds(0.5f);
    EXPECT_NEAR(angle_z(t), 10, 0.05f);

    t.set_local_euler_angles({0, 0, 0});
    // 360 is the same orientation as 0, so the shortest way would not move at all; a full turn
    // stands at 180 half way.
    do_local_rotate(t, {0, 0, 360}, 1, RotateMode::Beyond360).set_ease(Ease::Linear);
    seconds(0.5f);
    EXPECT_NEAR(std::abs(angle_z(t)), 180, 0.05f);
}

TEST_F(TweenTest, JumpLandsOnItsEnd)
{
    auto* go = GameObject::create("j");
    Transform& t = go->transform();
    // Two hops in 1 s take 0.5 s each, so the first reaches its height of 2 at 0.25 s.
    do_local_jump(t, {10, 0, 0}, 2, 2, 1);
    seconds(0.25f);
    EXPECT_NEAR(t.local_position().y, 2, 1e-3f);
    seconds(0.75f);
    EXPECT_EQ(t.local_position(), (Vec3{10, 0, 0}));
}

TEST_F(TweenTest, AFreshEngineStartsWithNoTweensAndRunsNewOnes)
{
    Tween old = value_to(1, 1);
    // The handle outlives the engine and must report its tween as dead.
    engine.reset();
    EXPECT_FALSE(old.is_alive());
    // A new engine is needed before frames can run again, and it must not inherit the old tween.
    engine = std::make_unique<Engine>();
    EXPECT_EQ(TweenManager::count(), 0);
    value_to(2, 0.5f);
    seconds(0.5f);
    EXPECT_EQ(value, 2.0f);
}
