/*
 * Pins down when the engine's core runs things: component callbacks, steps (coroutines owned by a
 * component), timed calls, messages, deferred destruction, and how failed checks and missing seams
 * are reported. The CoreTest cases create objects, advance the fixture's engine with frames() or
 * seconds(), and compare what happened, often through the shared list g_log. A fixture frame lasts
 * 1/60 s, and the frame counts below rest on that. The tests of the log and the seams use
 * process-wide state without the fixture, so they clear it themselves before and after.
 */
#include "engine/core/Check.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Seam.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Written by every Recorder and by the hooks and steps of the tests. One list for all of them is
// what makes their relative order visible.
std::vector<std::string> g_log;

// Adds "tag:callback" to g_log from each lifecycle callback, so a test can compare a whole frame
// with one list. A callback that runs twice or not at all shows up as well as one out of order.
class Recorder : public Component {
public:
    std::string tag = "r";

protected:
    void awake() override { g_log.push_back(tag + ":awake"); }
    void on_enable() override { g_log.push_back(tag + ":enable"); }
    void start() override { g_log.push_back(tag + ":start"); }
    void update() override { g_log.push_back(tag + ":update"); }
    void late_update() override { g_log.push_back(tag + ":late"); }
    void on_disable() override { g_log.push_back(tag + ":disable"); }
    void on_destroy() override { g_log.push_back(tag + ":destroy"); }
};

// Has no callbacks of its own; it serves as an owner for steps, timed calls and messages where the
// lifecycle does not matter.
class Plain : public Component {};

class CoreTest : public cbn_test::EngineFixture {
protected:
    // Clears the log after the base set-up, so entries left by an earlier test are gone before the
    // test body starts.
    void SetUp() override
    {
        EngineFixture::SetUp();
        g_log.clear();
    }
};

} // namespace

TEST_F(CoreTest, FrameOrderRunsHooksStepsAndDestroysInTheirPhases)
{
    auto* go = GameObject::create("a");
    auto* r = go->add_component<Recorder>();
    engine->add_phase_hook(Phase::Render, [] { g_log.push_back("render"); });
    // The lambda is called on the spot and its closure dies with this statement, while the
    // coroutine lives on. Captures would dangle after the first co_await, so steps in these tests
    // take what they need as parameters or use globals.
    r->start_step([]() -> Step {
        for (;;) {
            co_await NextFrame{};
            g_log.push_back("step");
            co_await EndOfFrame{};
            g_log.push_back("end-of-frame");
        }
    }());
    // awake and enable have run before any frame; start has not. The step has logged nothing,
    // since its first action is to wait.
    EXPECT_EQ(g_log, (std::vector<std::string>{"r:awake", "r:enable"}));
    g_log.clear();

    frames(1);
    // NextFrame resumes between update and late_update, EndOfFrame after the render phase. The
    // step then loops and waits for the next frame, so it logs one pair per frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"r:start", "r:update", "step", "r:late", "render", "end-of-frame"}));

    g_log.clear();
    destroy(go);
    EXPECT_TRUE(Handle<Recorder>(r)); // destruction waits for the end of the frame
    frames(1);
    // The object still gets a complete frame after destroy(). Only after the end-of-frame steps
    // come disable and destroy, in that order, and start does not run a second time.
    EXPECT_EQ(g_log, (std::vector<std::string>{"r:update", "step", "r:late", "render", "end-of-frame", "r:disable",
                                               "r:destroy"}));
}

TEST_F(CoreTest, HandleToDestroyedComponentReadsNull)
{
    auto* go = GameObject::create("a");
    Handle<Plain> kept(go->add_component<Plain>());
    Handle<GameObject> object(go);
    // Destroys the component alone: its handle goes null while the handle to the owning object
    // stays valid.
    destroy(kept.get());
    frames(1);
    EXPECT_FALSE(kept);
    EXPECT_TRUE(object);

    // A new object reusing the slot must not revive the old handle.
    auto* other = GameObject::create("b")->add_component<Plain>();
    EXPECT_FALSE(kept);
    EXPECT_EQ(kept.get(), nullptr);
    // Guards against a false pass: the new component has to be reachable through its own handle
    // while the old handle stays null.
    EXPECT_NE(Handle<Plain>(other).get(), nullptr);

    destroy(go);
    frames(1);
    EXPECT_FALSE(object);
}

TEST_F(CoreTest, SecondsResumesOnTheFirstFramePastTheWait)
{
    auto* c = GameObject::create("a")->add_component<Plain>();
    // A negative time means "not resumed yet", as engine time starts at 0.
    float resumed_at = -1;
    uint64_t resumed_frame = 0;
    c->start_step([](float& at, uint64_t& frame) -> Step {
        co_await Seconds{0.5f};
        at = Time::time();
        frame = Time::frame_count();
    }(resumed_at, resumed_frame));
    // 29 frames make about 0.483 s, short of the wait; the 30th reaches 0.5 s and resumes the step
    // in that same frame.
    frames(29);
    EXPECT_LT(resumed_at, 0);
    frames(1);
    EXPECT_NEAR(resumed_at, 0.5f, 1e-4f);
    EXPECT_EQ(resumed_frame, 30u);
}

TEST_F(CoreTest, SecondsFollowsTheTimeScale)
{
    auto* c = GameObject::create("a")->add_component<Plain>();
    bool done = false;
    c->start_step([](bool& flag) -> Step {
        co_await Seconds{1};
        flag = true;
    }(done));
    // Set after the wait has begun, and it still counts. At half speed 60 frames add 0.5 s of
    // scaled time, so the one-second wait needs 120.
    Time::set_time_scale(0.5f);
    frames(60);
    EXPECT_FALSE(done);
    frames(60);
    EXPECT_TRUE(done);
}

TEST_F(CoreTest, StepsStopWithTheirComponentAndWhenTheObjectIsDeactivated)
{
    // act is a plain function pointer, so the lambdas in the table cannot capture; they get the
    // object and the component as arguments.
    struct Case {
        char const* name;
        void (*act)(GameObject*, Plain*);
        bool expect_resumes;
    };
    // Disabling the component is the one case in which the step goes on. Deactivating the object
    // or a parent, destroying the component and stope_all_steps all end it for good.
    Case cases[] = {
        {"deactivated", [](GameObject* go, Plain*) { go->set_active(false); }, false},
        {"parent deactivated", [](GameObject* go, Plain*) { go->parent()->set_active(false); }, false},
        {"component destroyed", [](GameObject*, Plain* c) { destroy(c); }, false},
        {"stopped", [](GameObject*, Plain* c) { c->stop_all_steps(); }, false},
        {"component disabled", [](GameObject*, Plain* c) { c->set_enabled(false); }, true},
    };
    for (auto const& tc : cases) {
        auto* parent = GameObject::create("p");
        auto* go = GameObject::create("a", parent);
        auto* c = go->add_component<Plain>();
        // The step holds a reference to this loop variable, so the step must be gone before the
        // iteration ends.
        int count = 0;
        c->start_step([](int& n) -> Step {
            for (;;) {
                co_await NextFrame{};
                ++n;
            }
        }(count));
        frames(1);
        ASSERT_EQ(count, 1) << tc.name;
        // The component may be destroyed from here on, so the rest of the loop uses only go and
        // parent.
        tc.act(go, c);
        frames(3);
        // After three more frames the count is still 1 if the step was stopped and 4 if it went
        // on.
        EXPECT_EQ(count > 1, tc.expect_resumes) << tc.name;
        // Reactivation does not bring a stopped step back.
        go->set_active(true);
        parent->set_active(true);
        int before = count;
        frames(2);
        // The disabled case is left out because its step is still counting.
        if (!tc.expect_resumes) {
            EXPECT_EQ(count, before) << tc.name;
        }
        // Destruction takes effect at the end of a frame, so the extra frame is needed: without it
        // the step of the disabled case would go on writing to a count that no longer exists.
        destroy(parent);
        frames(1);
    }
}

TEST_F(CoreTest, StepCanStopItselfAndAwaitAnotherStep)
{
    auto* c = GameObject::create("a")->add_component<Plain>();
    std::vector<std::string> seen;
    // Static so that the parent's lambda can use it without a capture. It also has to outlive the
    // statement that starts the parent, since it is called later, from inside the running
    // coroutine.
    static auto child = [](std::vector<std::string>& out, int n) -> Step {
        for (int i = 0; i < n; ++i) {
            co_await NextFrame{};
            out.push_back("child" + std::to_string(i));
        }
    };
    c->start_step([](Plain* self, std::vector<std::string>& out) -> Step {
        co_await child(out, 2);
        out.push_back("parent");
        // A step may stop its own component's steps while it is running. It must not be destroyed
        // under its own feet, and the co_await that follows never returns.
        self->stop_all_steps();
        co_await NextFrame{};
        out.push_back("never");
    }(c, seen));
    frames(5);
    EXPECT_EQ(seen, (std::vector<std::string>{"child0", "child1", "parent"}));
    // Neither the parent nor the awaited child may stay behind in the engine's count.
    EXPECT_EQ(engine->step_count(), 0u);
}

TEST_F(CoreTest, UntilChecksFromTheNextFrame)
{
    auto* c = GameObject::create("a")->add_component<Plain>();
    // True from the start, so a condition tested at once would let the step through before the
    // first frame. It is tested from the next frame on.
    bool flag = true;
    int resumed = 0;
    c->start_step([](bool& f, int& n) -> Step {
        co_await Until{[&f] { return f; }};
        ++n;
    }(flag, resumed));
    EXPECT_EQ(resumed, 0);
    frames(1);
    EXPECT_EQ(resumed, 1);
}

TEST_F(CoreTest, TimedCallsRunCancelAndRepeat)
{
    auto* c = GameObject::create("a")->add_component<Plain>();
    int once = 0, cancelled = 0, repeated = 0;
    c->invoke("once", 0.5f, [&] { ++once; });
    c->invoke("cancelled", 0.5f, [&] { ++cancelled; });
    // The first number is the delay, the last the interval. Over one second the call runs at 0.25,
    // 0.5, 0.75 and 1.0 s, four times.
    c->invoke(
        "repeat", 0.25f, [&] { ++repeated; }, 0.25f);
    EXPECT_TRUE(c->is_invoking("cancelled"));
    c->cancel_invoke("cancelled");
    EXPECT_FALSE(c->is_invoking("cancelled"));
    EXPECT_TRUE(c->is_invoking("once"));
    seconds(1.0f);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(repeated, 4);
    EXPECT_FALSE(c->is_invoking("once"));
    // Without a name it cancels every call of the component, so the repeating one stays at 4
    // through another second.
    c->cancel_invoke();
    seconds(1.0f);
    EXPECT_EQ(repeated, 4);
}

TEST_F(CoreTest, MessagesReachRegisteredComponentsOfTheNamedActiveObject)
{
    auto* go = GameObject::create("AdsManager");
    std::string got;
    go->add_component<Plain>()->register_message("onAd", [&](std::string const& text) { got = text; });
    // send_message delivers at once and returns whether anything received the text. An unknown
    // message, an unknown object and an inactive object all give false.
    EXPECT_TRUE(engine->send_message("AdsManager", "onAd", "filled"));
    EXPECT_EQ(got, "filled");
    EXPECT_FALSE(engine->send_message("AdsManager", "unknown", ""));
    EXPECT_FALSE(engine->send_message("Nobody", "onAd", ""));

    // A posted message is queued and arrives during the next frame, so the old text is still there
    // right after the call.
    engine->post_message("AdsManager", "onAd", "later");
    EXPECT_EQ(got, "filled");
    frames(1);
    EXPECT_EQ(got, "later");

    go->set_active(false);
    EXPECT_FALSE(engine->send_message("AdsManager", "onAd", "inactive"));
}

TEST_F(CoreTest, StartWaitsForActivationAndAwakeRunsOnce)
{
    auto* go = GameObject::create("a");
    // Deactivated before the component is added, so awake is held back as well: the log stays
    // empty until the first activation.
    go->set_active(false);
    auto* r = go->add_component<Recorder>();
    frames(1);
    EXPECT_TRUE(g_log.empty());
    go->set_active(true);
    frames(1);
    // Both switches act immediately, without a frame in between. They add only disable and enable,
    // as awake and start have already run once.
    go->set_active(false);
    go->set_active(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r:awake", "r:enable", "r:start", "r:update", "r:late", "r:disable",
                                               "r:enable"}));
    (void)r;
}

TEST_F(CoreTest, TransformHierarchyKeepsWorldPlacementOnReparent)
{
    auto* a = GameObject::create("a");
    a->transform().set_local_position({10, 0, 0});
    a->transform().set_local_scale({2, 2, 2});
    auto* b = GameObject::create("b");
    b->transform().set_local_position({1, 2, 3});
    // Keeps the world position and recomputes the local one. With the parent at x = 10 and scale
    // 2, world x = 1 becomes (1 - 10) / 2 = -4.5.
    b->set_parent(a);
    Vec3 p = b->transform().position();
    EXPECT_NEAR(p.x, 1, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_NEAR(b->transform().local_position().x, -4.5f, 1e-4);
    EXPECT_EQ(a->find("b"), b);
    auto* c = GameObject::create("c", b);
    EXPECT_EQ(a->find("b/c"), c);
    EXPECT_EQ(a->find("b/x"), nullptr);
    // Has to be in place before the misuse: it records the failed check in place of the default
    // handler, which aborts in debug builds. The refused call leaves the parent as it was.
    ScopedCheckCapture checks;
    c->set_parent(c);
    EXPECT_TRUE(checks.contains("its own ancestor"));
    EXPECT_EQ(c->parent(), b);
}

TEST_F(CoreTest, DereferencingADeadHandleFailsACheckNamingTheTypeAndTheReason)
{
    auto* go = GameObject::create("a");
    Handle<Plain> component(go->add_component<Plain>());
    Handle<GameObject> never;
    ScopedCheckCapture checks;
    EXPECT_EQ(component.operator->(), component.get()); // a live handle fails nothing
    EXPECT_EQ(checks.count(), 0u);

    // The arrow operator reports a check and returns null, whereas get() returns null silently. A
    // handle that was never set and one whose object was destroyed give different messages.
    EXPECT_EQ(never.operator->(), nullptr);
    destroy(go);
    frames(1);
    EXPECT_EQ(component.operator->(), nullptr);
    ASSERT_EQ(checks.count(), 2u);
    EXPECT_EQ(checks.messages()[0], "Handle<engine::GameObject> is null");
    // gcc and clang spell the anonymous namespace differently.
    EXPECT_TRUE(checks.messages()[1].ends_with("Plain> is used after its object was destroyed"));
    // A failed check also goes to the error log, with "engine: " in front, even while a capture is
    // active.
    EXPECT_TRUE(Log::has_error_containing("engine: Handle<engine::GameObject> is null"));
}

TEST_F(CoreTest, CheckCapturesNestAndTheInnermostRecords)
{
    ScopedCheckCapture outer;
    {
        // Takes over from the outer capture until its block ends, then hands back. The outer one
        // must therefore hold the second message only.
        ScopedCheckCapture inner;
        check_failed("inner misuse");
        EXPECT_TRUE(inner.contains("inner misuse"));
    }
    check_failed("outer misuse");
    EXPECT_EQ(outer.messages(), std::vector<std::string>{"outer misuse"});
}

TEST(CheckDeathTest, TheDefaultHandlerAbortsInDebugBuilds)
{
#ifdef NDEBUG
    GTEST_SKIP() << "release builds carry on after a failed check";
#else
    // The call runs in a child process, so the abort does not end the test run; the text is
    // matched against what the child writes to stderr.
    EXPECT_DEATH(default_check_handler("index out of range"), "engine check failed: index out of range");
#endif
}

// An interface for the seam tests. seam_name is the text by which the log names it when nothing is
// installed.
struct Answerer {
    static constexpr char const* seam_name = "Answerer";
    virtual ~Answerer() = default;
    virtual int answer() = 0;
};
struct FortyTwo : Answerer {
    int answer() override { return 42; }
};

TEST(SeamTest, AMissingImplementationIsLoggedOncePerInterfaceUntilOneIsInstalled)
{
#ifndef NDEBUG
    GTEST_SKIP() << "debug builds assert on a missing implementation";
#endif
    // Counts the matching lines and not all errors, so unrelated entries in the log do not disturb
    // the result.
    auto reports = [] {
        size_t n = 0;
        for (auto const& e : Log::errors())
            n += e.find("Seam: nothing installed for Answerer") != std::string::npos;
        return n;
    };
    Log::clear();
    Log::set_quiet_errors(true);
    EXPECT_EQ(seam<Answerer>(), nullptr);
    EXPECT_EQ(seam<Answerer>(), nullptr);
    EXPECT_EQ(reports(), 1u);

    // Declared outside the block so that it outlives the ScopedSeam that points to it.
    FortyTwo impl;
    {
        ScopedSeam<Answerer> installed(&impl);
        EXPECT_EQ(seam<Answerer>()->answer(), 42);
    }
    // Gone again: reported again, once.
    EXPECT_EQ(seam<Answerer>(), nullptr);
    EXPECT_EQ(seam<Answerer>(), nullptr);
    EXPECT_EQ(reports(), 2u);
    Log::set_quiet_errors(false);
    Log::clear();
}

TEST(LogTest, TheErrorLogKeepsTheNewestLinesAndCountsTheDropped)
{
    Log::clear();
    Log::set_quiet_errors(true);
    for (size_t i = 0; i < Log::kMaxErrors + 5; ++i)
        Log::error("line " + std::to_string(i));
    auto errors = Log::errors();
    ASSERT_EQ(errors.size(), Log::kMaxErrors);
    EXPECT_EQ(errors.front(), "line 5");
    EXPECT_EQ(errors.back(), "line " + std::to_string(Log::kMaxErrors + 4));
    EXPECT_EQ(Log::dropped_errors(), 5u);
    // Clearing resets the count of dropped lines along with the lines themselves.
    Log::clear();
    EXPECT_EQ(Log::dropped_errors(), 0u);
    EXPECT_TRUE(Log::errors().empty());
    // The log is shared by the whole process, so the flag is put back for the tests that follow.
    Log::set_quiet_errors(false);
}
