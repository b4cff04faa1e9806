/*
 * Plays sounds through the sound manager, the player component and the effect pools, with fakes
 * standing in for content loading, the vibrate setting and the Android bridge. The fixture
 * generates the clips, hands them to the fake loader and then builds container, pools, manager and
 * player in that order. A played sound becomes a copy under the shared container, and once it has
 * finished the copy goes back to the pool of its template. The tests follow that path by counting
 * playing copies, free pool entries and container children, and read the volumes from the mixers
 * in decibels.
 */
#include "app/CEffectPools.h"
#include "app/CPlayerSound.h"
#include "app/CSoundManager.h"
#include "app/SoundAutoDestroy.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundBundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Seam.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeAppSeams.h"
#include "tools/sounds/CommSounds.h"

#include <gtest/gtest.h>

namespace {

class Sound : public cbn_test::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The clips are generated, written to a bundle and parsed back in memory, so the tests
        // need no sound files on disk.
        auto bundle = engine::SoundBundle::parse(engine::SoundBundle::write(tools::make_comm_sounds()));
        auto decoded = bundle.value().clips();
        for (auto const& clip : decoded.value())
            content.clips[clip->name()] = clip;
        vibrate_setting.on = true;

        // The root object without its start-up: only its sound container and the pools.
        auto* root_object = engine::GameObject::create("gameRoot");
        CPlayerSound::soundContainer = engine::GameObject::create("_soundContainer");
        pools = root_object->add_component<CEffectPools>();
        manager = engine::GameObject::create("SoundManager")->add_component<CSoundManager>();
        manager->UseDefaultMixers();
        player = engine::GameObject::create("player")->add_component<CPlayerSound>();
        frames(1);
    }
    float db(engine::AudioMixer* mixer, char const* parameter)
    {
        // Starts at 1, a value that none of the checks expect, so a failed read can't pass for 0
        // dB.
        float value = 1;
        EXPECT_TRUE(mixer->get_float(parameter, value));
        return value;
    }

    std::vector<engine::AudioSource*> playing_copies()
    {
        std::vector<engine::AudioSource*> out;
        CPlayerSound::soundContainer->get_components_in_children(out, false);
        // Copies that have returned to the pool stay under the container, so being a child isn't
        // enough to count as playing.
        std::erase_if(out, [](auto* s) { return !s->is_playing(); });
        return out;
    }

    size_t pooled(std::string const& name)
    {
        // Pools are keyed by the instance id of the sound's template. A sound without a pool yet
        // counts as 0 free copies.
        auto it = pools->dictPools.find(CEffectPools::InstanceId(CPlayerSound::SoundTemplate(name)));
        return it == pools->dictPools.end() ? 0 : it->second.transFormFree.size();
    }

    cbn_test::FakeContentLoader content;
    cbn_test::FakeVibrateSetting vibrate_setting;
    cbn_test::FakeAndroidBridge bridge;
    // Bound to the bridge's own list, so it must be declared after the bridge.
    std::vector<int64_t>& vibrations = bridge.vibrations;
    // The seams follow the fakes in declaration order and are therefore released before the fakes
    // are destroyed.
    engine::ScopedSeam<ContentLoader> m_content{&content};
    engine::ScopedSeam<VibrateSetting> m_vibrate{&vibrate_setting};
    engine::ScopedSeam<AndroidBridge> m_bridge{&bridge};
    CEffectPools* pools = nullptr;
    CSoundManager* manager = nullptr;
    CPlayerSound* player = nullptr;
};

TEST_F(Sound, TheMasterIsSilentUntilThePlayerObjectOpensIt)
{
    EXPECT_EQ(CSoundManager::Instance.get(), manager);
    EXPECT_EQ(db(manager->mainMixer, "mainVol"), -80.0f);
    EXPECT_EQ(db(manager->musicMixer, "musicMasterVol"), 0.0f);
    EXPECT_EQ(db(manager->soundMixer, "soundMasterVol"), 0.0f);
    manager->openVol();
    manager->closeSoundVol();
    EXPECT_EQ(db(manager->mainMixer, "mainVol"), 0.0f);
    EXPECT_EQ(db(manager->soundMixer, "soundMasterVol"), -80.0f);
    EXPECT_EQ(manager->soundVol, 0.0f);
    manager->openSoundVol();
    EXPECT_EQ(db(manager->soundMixer, "soundMasterVol"), 0.0f);
    // setValue maps 0 to 1 linearly onto -80 to 0 dB, so 0.5 gives -40. A value of 7 is limited to
    // 1 and gives 0 dB.
    manager->setValue(manager->soundMixer, "soundMasterVol", 0.5f);
    EXPECT_EQ(db(manager->soundMixer, "soundMasterVol"), -40.0f);
    manager->setValue(manager->soundMixer, "soundMasterVol", 7);
    EXPECT_EQ(db(manager->soundMixer, "soundMasterVol"), 0.0f);
}

TEST_F(Sound, ASwitchedOffSoundStillPlaysSilentlyAndReturnsToThePool)
{
    manager->openVol();
    manager->closeSoundVol();
    player->playSound("complete", 1);
    auto copies = playing_copies();
    ASSERT_EQ(copies.size(), 1u);
    // The silence comes from the mixer at -80 dB, not from skipping playback: the copy really runs
    // on the sound effect output.
    EXPECT_EQ(copies[0]->output(), manager->soundeffect);
    EXPECT_EQ(copies[0]->clip()->name(), "complete");
    // Room for 512 stereo frames, filled with ones so that a mix that writes nothing would fail
    // the check.
    std::vector<float> out(2 * 512, 1.0f);
    engine::AudioSystem::instance().mix(out.data(), 512);
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.0f);

    seconds(content.clips["complete"]->length() + 0.3f);
    EXPECT_TRUE(playing_copies().empty());
    EXPECT_EQ(pooled("complete"), 1u);
}

TEST_F(Sound, TwoCompletionsPlayAtOnceAndBothReturn)
{
    manager->openVol();
    player->playSound("complete", 1);
    // The first sound is still playing here, so the second call finds no free copy and has to make
    // another.
    seconds(0.1f);
    player->playSound("complete", 1.5f);
    ASSERT_EQ(playing_copies().size(), 2u);
    EXPECT_FLOAT_EQ(playing_copies()[1]->pitch(), 1.5f);
    seconds(1);
    EXPECT_EQ(pooled("complete"), 2u);
    player->playSound("complete", 1);
    // Taking one of the two free copies leaves one, and the container still has two children.
    EXPECT_EQ(pooled("complete"), 1u); // reused, not made anew
    EXPECT_EQ(CPlayerSound::soundContainer->child_count(), 2);
}

TEST_F(Sound, AnUnknownSoundPlaysNothing)
{
    player->playSound("trumpet", 1);
    EXPECT_TRUE(playing_copies().empty());
    // An unknown name must not leave an empty object behind in the container either.
    EXPECT_EQ(CPlayerSound::soundContainer->child_count(), 0);
}

TEST_F(Sound, VibrationFollowsTheSetting)
{
    player->vibrate(30);
    vibrate_setting.on = false;
    player->vibrate(30);
    // One entry after two calls: the one made with the setting off never reached the bridge.
    EXPECT_EQ(vibrations, std::vector<int64_t>{30});
}

} // namespace
