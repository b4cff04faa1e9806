/*
 * Checks the camera's field of view, the root's autosave and pause bookkeeping, the server clocks
 * and the delayed calls. The camera test is plain arithmetic and needs no engine. The others put a
 * component on a fresh engine and move its simulated clock by frames, so time limits can be
 * checked to within a frame or two. Where a clock must misbehave, the test shifts the device's
 * wall or tick offset directly, which leaves game time untouched.
 */
#include "app/CameraFit.h"
#include "app/Fun.h"
#include "app/FunManager.h"
#include "app/ServerTimeAnchor.h"
#include "app/TimerSchedule.h"
#include "data/NetLiving.h"
#include "shell/gameRoot.h"

#include "engine/core/DeviceClock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
class RootTest : public cbn_test::EngineFixture {};
// Has no behaviour of its own; it only gives scheduled calls a component to belong to.
class Plain : public Component {};
} // namespace

// The taller the screen, the wider the view: height over width of 1.33 gives 38, 1.78 gives 51.01,
// 2.0 gives 55.35 and 2.22 gives 58. A landscape screen and a height of 0 both get 38 as well.
TEST(GameRootCamera, FieldOfViewFollowsTheScreenAspect)
{
    struct Case {
        int w, h;
        float fov;
    } cases[] = {
        {1440, 1080, 38.0f}, {720, 1600, 58.0f},   {1080, 2160, 55.35f},
        {1536, 2048, 38.0f}, {1080, 1920, 51.01f}, {100, 0, 38.0f},
    };
    for (auto c : cases)
        EXPECT_NEAR(CameraFit::FieldOfViewFor(c.w, c.h), c.fov, 0.01f) << c.w << "x" << c.h;
}

TEST_F(RootTest, AutosaveComesAfterTenSecondsThenEverySixty)
{
    auto* root = GameObject::create("gameRoot")->add_component<gameRoot>();
    ASSERT_EQ(gameRoot::inst.get(), root);
    seconds(9.9f);
    EXPECT_FALSE(root->firstUpdateTime);
    seconds(0.2f);
    ASSERT_TRUE(root->firstUpdateTime);
    // saveTimeout holds the moment of the last save, not a remaining time. The save comes on the
    // first frame past 10 s, hence the strict lower bound and the margin of one and a half frames.
    float first = root->saveTimeout;
    EXPECT_GT(first, 10.0f);
    EXPECT_LE(first, 10.0f + 1.5f / 60.0f);
    frames(1);
    EXPECT_EQ(root->AutoTime, 60.0f);
    // This ends about 59.9 s after the first save, so nothing may have changed yet; the 0.3 s that
    // follows crosses the 60.
    seconds(59.8f);
    EXPECT_EQ(root->saveTimeout, first);
    seconds(0.3f);
    EXPECT_GT(root->saveTimeout - first, 60.0f);
    EXPECT_LE(root->saveTimeout - first, 60.0f + 1.5f / 60.0f);
}

TEST_F(RootTest, FocusLossAndPauseBeforeStartUpSaveNothingAndKeepOnlineTime)
{
    auto* root = GameObject::create("gameRoot")->add_component<gameRoot>();
    seconds(2.0f);
    // Both notices arrive one after the other, and the 2 s that ran must still count only once.
    engine->notify_focus(false);
    engine->notify_pause(true);
    EXPECT_NEAR(root->onlineTime, 2.0f, 1e-3f);
    // Real time jumps without a frame, so the pause length has to come from the real-time clock
    // and not from game time.
    Time::set_realtime(Time::realtime_since_startup() + 30.0f); // paused for 30 s
    engine->notify_pause(false);
    EXPECT_NEAR(root->pauseLongTime, 30.0f, 1e-3f);
    // Start-up has not reached the player object, so the quit save wrote no record file.
    EXPECT_EQ(NetLiving::inst, nullptr);
    EXPECT_FALSE(std::filesystem::exists(data_dir / "gamedb" / "db_user.dat"));
}

TEST_F(RootTest, ServerClocksFollowTheAnchorsNotTheDeviceClock)
{
    auto* clock = GameObject::create("root")->add_component<FunManager>();
    DateTime device = DateTime::Now();
    // Two hours ahead of the device, so a clock that fell back to device time would be off by far
    // more than the tolerance.
    DateTime server = device.AddHours(2);
    ServerTimeAnchor::serverTime = server;
    ServerTimeAnchor::startTime = Time::time();
    clock->SetServerTime(1, server);

    seconds(5.0f);
    DeviceClock::set_wall_offset_ms(-3'600'000); // the user sets the device clock back an hour
    EXPECT_NEAR((Fun::GetServerDate() - server).TotalSeconds(), 5.0, 0.02);
    EXPECT_NEAR((Fun::Now() - server).TotalSeconds(), 5.0, 0.02);
    EXPECT_EQ(clock->_timeType, 1);
}

TEST_F(RootTest, TickClockFallsBackToTheDeviceAfterAWrapAndLogs)
{
    auto* clock = GameObject::create("root")->add_component<FunManager>();
    EXPECT_NEAR((clock->GetServerDateTime() - DateTime::Now()).TotalSeconds(), 0.0, 0.01); // no anchor
    // The tick counter is a signed 32-bit count of milliseconds. Starting 1000 below its maximum,
    // the 2 s run carries it past the wrap, and the elapsed time must still come out as 2 s.
    DeviceClock::set_tick_offset_ms(0x7FFFFFFFLL - 1000); // one second before the counter wraps
    DateTime anchor(2024, 5, 1, 12, 0, 0);
    clock->SetServerTime(1, anchor);
    seconds(2.0f); // wraps: still one wrap, handled
    EXPECT_NEAR((clock->GetServerDateTime() - anchor).TotalSeconds(), 2.0, 0.02);

    // 2^31 ms is about 24.9 days. Together with the 2 s already run this is beyond what the tick
    // difference can express, so the clock logs an error and answers with device time.
    DeviceClock::set_tick_offset_ms(0x7FFFFFFFLL - 1000 + (1LL << 31)); // more than 2^31 ms later
    Log::clear();
    DateTime got = clock->GetServerDateTime();
    EXPECT_TRUE(Log::has_error_containing("时间出现错误:"));
    EXPECT_NEAR((got - DateTime::Now()).TotalSeconds(), 0.0, 0.01);
}

// Cancel takes no argument: it acts on the component of the latest Schedule call.
TEST_F(RootTest, DelayedCallsRunOnceAndCancelOnlyTheLastComponent)
{
    auto* c1 = GameObject::create("c1")->add_component<Plain>();
    auto* c2 = GameObject::create("c2")->add_component<Plain>();
    int a = 0, b = 0;

    // Cancel run by the first task stops the second on the same component.
    TimerSchedule::Schedule(c1, 5, [&] {
        ++a;
        TimerSchedule::Cancel();
    });
    TimerSchedule::Schedule(c1, 15, [&] { ++b; });
    // 20 s is past both delays, so b staying 0 shows a cancelled call and not one still waiting.
    seconds(20.0f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);

    // Only the last component is remembered.
    a = b = 0;
    TimerSchedule::Schedule(c1, 2, [&] { ++a; });
    TimerSchedule::Schedule(c2, 2, [&] { ++b; });
    TimerSchedule::Cancel();
    seconds(3.0f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);

    // A zero delay runs in a later frame, not during Schedule.
    a = 0;
    TimerSchedule::Schedule(c1, 0, [&] { ++a; });
    EXPECT_EQ(a, 0);
    frames(1);
    EXPECT_EQ(a, 1);
}
