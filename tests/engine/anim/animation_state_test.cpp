// The animation state: events in order through mixes, queues, delays, loops and clears, and
// the pose while two animations mix. Frames are 0.25 s so every time is exact.

#include "engine/core/Check.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "tests/engine/anim/AnimTestData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace engine::anim;

namespace {

class AnimState : public ::testing::Test {
protected:
    void SetUp() override
    {
        data = cbn_test::test_skeleton_data();
        ASSERT_TRUE(data);
        skeleton = std::make_unique<Skeleton>(data);
        state = std::make_unique<AnimationState>(data);
        // Each event becomes one line, "type:animation", with ":name=int" added for an event keyed
        // in the animation. In "event:wave:hit=7" the 7 comes from the key in "wave", which
        // overrides the event's own int of 1.
        state->listener = [this](TrackEntry& e, TrackEventType type, Event const* ev) {
            std::string line = std::string(to_string(type)) + ":" + e.animation().name;
            if (ev)
                line += ":" + ev->name() + "=" + std::to_string(ev->int_value);
            log.push_back(line);
        };
    }

    void frames(int count, float delta = 0.25f)
    {
        for (int i = 0; i < count; ++i) {
            state->update(delta);
            state->apply(*skeleton);
        }
    }

    // The local angle, which includes the set-up rotation of 90: half way through "spin" it reads
    // 90 + 45 = 135.
    float arm_rotation() const { return skeleton->find_bone("arm")->rotation; }

    std::shared_ptr<SkeletonData const> data;
    std::unique_ptr<Skeleton> skeleton;
    std::unique_ptr<AnimationState> state;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

} // namespace

TEST_F(AnimState, QueuedLoopStartsWhenTheFirstEndsWithEventsInOrder)
{
    state->set_animation(0, "spin", false);
    // With no delay given, wave waits for spin to finish. The frame that takes over already counts
    // for wave, so it stands at 0.25 s after frame 5, fires "hit" at 0.5 s in frame 6 and
    // completes at 1 s in frame 8.
    state->add_animation(0, "wave", true);
    frames(4); // spin reaches its end at 1 s
    EXPECT_EQ(log, (Log{"start:spin", "complete:spin"}));
    frames(1); // wave takes over, spin is mixed out at once (no mix set)
    frames(1); // ... and ended; wave passes its event at 0.5 s
    frames(2); // wave loops at 1 s
    EXPECT_EQ(log, (Log{"start:spin", "complete:spin", "interrupt:spin", "start:wave", "end:spin", "dispose:spin",
                        "event:wave:hit=7", "complete:wave"}));
    frames(4);
    EXPECT_EQ(log.back(), "complete:wave") << "a loop completes every cycle";
    EXPECT_EQ(std::count(log.begin(), log.end(), "event:wave:hit=7"), 2);
}

TEST_F(AnimState, DelayCountsFromTheStartOfTheEntryBefore)
{
    state->set_animation(0, "spin", false);
    state->add_animation(0, "wave", false, 0.5f);
    frames(2); // spin at 0.5 s
    EXPECT_EQ(log, (Log{"start:spin"}));
    EXPECT_NEAR(arm_rotation(), 90 + 45, 1e-4);
    frames(1);
    EXPECT_EQ(log, (Log{"start:spin", "interrupt:spin", "start:wave"}));
    EXPECT_EQ(state->current(0)->animation().name, "wave");

    // A delay on the first entry of a track holds it (and the pose) before it starts.
    log.clear();
    auto late = state->set_animation(1, "ease", false);
    // Set before the first update of this entry. Two frames of 0.25 s use the delay up with
    // nothing left over, and the third moves track_time() to 0.25.
    late->delay = 0.5f;
    frames(1);
    EXPECT_EQ(late->track_time(), 0);
    frames(2);
    EXPECT_EQ(late->track_time(), 0.25f);
}

TEST_F(AnimState, MixWeighsBothAnimationsThenEndsTheOldOne)
{
    state->set_mix("spin", "wave", 0.5f);
    state->set_animation(0, "spin", false);
    frames(4);
    EXPECT_NEAR(arm_rotation(), 180, 1e-4);
    state->set_animation(0, "wave", true);
    frames(1);
    // Half way: set-up 90 + spin's 90 x 0.5 + wave's 10 (at 0.25 s) x 0.5.
    EXPECT_NEAR(arm_rotation(), 140, 1e-4);
    frames(1);
    EXPECT_NEAR(arm_rotation(), 110, 1e-4) << "mixed in fully: wave's 20 at 0.5 s";
    EXPECT_EQ(log.back(), "event:wave:hit=7");
    // The old entry is still held in the frame that brings the mix to full weight; its end and
    // dispose come one frame later.
    frames(1);
    EXPECT_EQ(log, (Log{"start:spin", "complete:spin", "interrupt:spin", "start:wave", "event:wave:hit=7", "end:spin",
                        "dispose:spin"}));
    EXPECT_EQ(state->current(0)->mixing_from(), nullptr);
}

TEST_F(AnimState, EmptyAnimationMixesBackToTheSetupPose)
{
    state->set_animation(0, "spin", false);
    frames(4);
    // The empty animation keys nothing, so spin's share fades out over the set-up pose: 90 + 90 x
    // 0.5 = 135 after one frame, then 90.
    auto empty = state->set_empty_animation(0, 0.5f);
    frames(1);
    EXPECT_NEAR(arm_rotation(), 135, 1e-4);
    frames(2);
    EXPECT_NEAR(arm_rotation(), 90, 1e-4);
    EXPECT_EQ(log, (Log{"start:spin", "complete:spin", "interrupt:spin", "start:<empty>", "complete:<empty>",
                        "end:spin", "dispose:spin"}));
    EXPECT_FALSE(state->needs_apply()) << "resting in the set-up pose";
}

TEST_F(AnimState, ClearTrackEndsEverythingAndKeepsThePose)
{
    state->set_animation(0, "spin", false);
    auto queued = state->add_animation(0, "wave", true);
    frames(2);
    state->clear_track(0);
    EXPECT_EQ(log, (Log{"start:spin", "end:spin", "dispose:spin", "dispose:wave"})) << "the queued entry never started";
    EXPECT_TRUE(queued->is_disposed());
    EXPECT_FALSE(state->has_tracks());
    EXPECT_FALSE(state->needs_apply());
    // Clearing drops the tracks without touching the skeleton, so with nothing left to apply the
    // arm stays at 135.
    frames(2);
    EXPECT_NEAR(arm_rotation(), 135, 1e-4);

    // Clearing while mixing ends the entry mixed out of too.
    log.clear();
    // With a mix of 1 s, spin is still fading out one frame after wave replaces it, so the clear
    // meets two live entries: the current one ends first, then the one it was mixing from.
    state->set_default_mix(1);
    state->set_animation(0, "spin", true);
    frames(1);
    state->set_animation(0, "wave", true);
    frames(1);
    state->clear_tracks();
    EXPECT_EQ(log, (Log{"start:spin", "interrupt:spin", "start:wave", "end:wave", "dispose:wave", "end:spin",
                        "dispose:spin"}));
}

TEST_F(AnimState, ReplacedBeforeItWasAppliedEndsAtOnceWithoutMixing)
{
    state->set_default_mix(0.5f);
    state->set_animation(0, "spin", false);
    // No frame runs between the two calls, so spin has not shaped the pose and there is nothing to
    // fade from. The default mix of 0.5 is therefore dropped to 0, and "end:spin" comes before
    // "start:wave" instead of after it.
    state->set_animation(0, "wave", false);
    EXPECT_EQ(log, (Log{"start:spin", "interrupt:spin", "end:spin", "dispose:spin", "start:wave"}));
    EXPECT_EQ(state->current(0)->mixing_from(), nullptr);
    EXPECT_EQ(state->current(0)->mix_duration, 0);
}

TEST_F(AnimState, EntryListenerHearsFirstAndMaySetTheNextAnimation)
{
    auto entry = state->set_animation(0, "spin", false);
    Log heard;
    // set_animation() is called inside the complete event, before the state's own listener has
    // heard it. The interrupt and start it causes still arrive after "complete:spin", so events
    // are queued and not nested. The new entry has no listener of its own, which is why
    // "start:step" has no "entry" line.
    entry->listener = [&](TrackEntry& e, TrackEventType type, Event const*) {
        heard.push_back(to_string(type));
        log.push_back(std::string("entry ") + to_string(type));
        if (type == TrackEventType::Complete)
            state->set_animation(0, "step", false);
    };
    frames(4);
    EXPECT_EQ(heard, (Log{"complete", "interrupt"}));
    EXPECT_EQ(
        log, (Log{"start:spin", "entry complete", "complete:spin", "entry interrupt", "interrupt:spin", "start:step"}));
    frames(2);
    EXPECT_EQ(heard, (Log{"complete", "interrupt", "end", "dispose"}));
    EXPECT_TRUE(entry->is_disposed());
    EXPECT_FALSE(entry->listener) << "a disposed entry lets its listener go";
}

TEST_F(AnimState, FinishedAnimationNeedsNoMoreWork)
{
    state->set_animation(0, "spin", false);
    EXPECT_TRUE(state->needs_apply());
    frames(4);
    EXPECT_FALSE(state->needs_apply()) << "holding its last pose";
    // A queued entry is work to come, even while the pose itself is still.
    state->add_animation(0, "wave", false);
    EXPECT_TRUE(state->needs_apply());
    EXPECT_EQ(state->set_animation(0, "nope", false), nullptr);
    engine::ScopedCheckCapture checks;
    // Tracks run from 0 to kMaxTracks - 1, so this is the first index out of range. The capture
    // holds the failed check, which is then looked for by its text.
    EXPECT_EQ(state->set_animation(AnimationState::kMaxTracks, "spin", false), nullptr);
    EXPECT_TRUE(checks.contains("animation track out of range"));
}
