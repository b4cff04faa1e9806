// Reading video clips into frames, and the player that shows them in a texture.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/media/VideoDecoder.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/RawImage.h"
#include "tests/engine/media/TestClip.h"
#include "tests/support/EngineFixture.h"

#include <cstdlib>
#include <fstream>

namespace cbn_test {
namespace {

using engine::media::VideoDecoder;
using engine::media::VideoPlayer;

// The clip's colours pass through YUV and lossy compression, so they come back slightly off. Any
// two of the four clip colours differ by at least 170 in some channel, so a tolerance of 40 cannot
// take one for another. Alpha is not compared.
bool near(engine::Color32 a, engine::Color32 b)
{
    return std::abs(a.r - b.r) < 40 && std::abs(a.g - b.g) < 40 && std::abs(a.b - b.b) < 40;
}

// Every test starts with a fresh clip of 8 frames at 10 a second, so it lasts 0.8 s and its last
// frame is due at 0.7 s.
class VideoTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        ASSERT_TRUE(write_test_clip(dir.path() / "clip.mp4", 8));
    }
    std::string clip_url() const { return "file://" + (dir.path() / "clip.mp4").string(); }
    // The object is switched off before the component is added, so playback cannot start until the
    // address and the listeners are in place. The caller sets what else it needs and then
    // activates the object.
    VideoPlayer* player(std::string const& url)
    {
        auto* go = engine::GameObject::create("video");
        go->set_active(false);
        auto* p = go->add_component<VideoPlayer>();
        p->set_url(url);
        p->prepare_completed().add_listener([this](VideoPlayer*) { ++prepared; });
        p->error_received().add_listener([this](VideoPlayer*, std::string const& e) { errors.push_back(e); });
        return p;
    }

    TempDir dir;
    int prepared = 0;
    std::vector<std::string> errors;
};

TEST_F(VideoTest, DecoderReadsEveryFrameInOrderAndRewinds)
{
    VideoDecoder d;
    ASSERT_TRUE(d.open(clip_url()).is_ok());
    EXPECT_EQ(d.width(), 64);
    EXPECT_EQ(d.height(), 48);
    EXPECT_NEAR(d.frame_rate(), 10, 0.01);
    std::vector<double> times;
    // The loop has no bound of its own and stops at the first error. Running out of frames is
    // reported as an error too, so at_end tells the normal end from a failed read.
    for (int i = 0;; ++i) {
        auto f = d.next_frame();
        if (f.is_error()) {
            EXPECT_TRUE(d.at_end()) << f.error().message;
            break;
        }
        EXPECT_TRUE(near(f->image.pixel(32, 24), clip_colour_of(i))) << "frame " << i;
        times.push_back(f->time);
    }
    ASSERT_EQ(times.size(), 8u);
    EXPECT_NEAR(times[0], 0, 1e-6);
    EXPECT_NEAR(times[7], 0.7, 1e-6);

    ASSERT_TRUE(d.rewind().is_ok());
    auto first = d.next_frame();
    ASSERT_TRUE(first.is_ok());
    EXPECT_NEAR(first->time, 0, 1e-6);
    EXPECT_TRUE(near(first->image.pixel(0, 0), clip_colour_of(0)));

    VideoDecoder bad;
    EXPECT_TRUE(bad.open("file://" + (dir.path() / "none.mp4").string()).is_error());
    std::filesystem::path junk = dir.path() / "junk.mp4";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // decoder opens the file.
    std::ofstream(junk) << "not a video at all";
    EXPECT_TRUE(bad.open(junk.string()).is_error());
}

TEST_F(VideoTest, PlayerPreparesShowsFramesInTimeAndLoops)
{
    VideoPlayer* p = player(clip_url());
    auto* raw = p->game_object()->add_component<engine::ui::RawImage>();
    p->target_image = raw;
    EXPECT_FALSE(p->is_prepared());
    p->game_object()->set_active(true); // play on awake
    ASSERT_TRUE(wait_for([&] { frames(1); }, [&] { return p->is_prepared(); }));
    EXPECT_EQ(prepared, 1);
    ASSERT_TRUE(p->texture());
    EXPECT_EQ(raw->texture(), p->texture());
    EXPECT_TRUE(near(p->texture()->image().pixel(1, 1), clip_colour_of(0)));

    // 0.8 s of clip: past the end it starts again. Each frame waits for the reader to be ahead,
    // so every frame of the clip is due in turn however slowly this machine decodes.
    auto paced_frame = [&] {
        // Waits without running engine frames, so the player does not move on while its reader
        // catches up.
        EXPECT_TRUE(wait_for([] {}, [&] { return p->frames_ahead() > 0; }));
        frames(1);
    };
    // 1.25 s is well into the second pass of a 0.8 s clip, so the time runs on across the loop
    // instead of starting again at zero. More than 8 frames shown confirms the repeat, and the
    // count of one preparation shows that looping does not prepare again.
    ASSERT_TRUE(wait_for(paced_frame, [&] { return p->time() > 1.25; }));
    EXPECT_GT(p->frames_shown(), 8);
    EXPECT_EQ(prepared, 1);
    EXPECT_TRUE(errors.empty());

    // Switched off it stops and lets the reader go; on again it prepares anew.
    p->game_object()->set_active(false);
    // Checked with no frame in between, so switching off must take effect at once.
    EXPECT_FALSE(p->is_prepared());
    p->game_object()->set_active(true);
    ASSERT_TRUE(wait_for([&] { frames(1); }, [&] { return p->is_prepared(); }));
    EXPECT_EQ(prepared, 2);
}

TEST_F(VideoTest, AClipThatCannotBeReadNeverPrepares)
{
    // The failure is expected here, so its error is kept quiet, and the setting is put back before
    // the checks.
    engine::Log::set_quiet_errors(true);
    VideoPlayer* p = player("file://" + (dir.path() / "missing.mp4").string());
    p->game_object()->set_active(true);
    ASSERT_TRUE(wait_for([&] { frames(1); }, [&] { return !errors.empty(); }));
    // Further frames give a player that kept retrying the chance to report again; exactly one
    // error is allowed.
    frames(10);
    engine::Log::set_quiet_errors(false);
    EXPECT_FALSE(p->is_prepared());
    EXPECT_EQ(prepared, 0);
    EXPECT_EQ(errors.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    // The rest of the message may vary.
    EXPECT_EQ(errors[0].rfind("VideoDecoder: cannot open", 0), 0u) << errors[0];
}

TEST_F(VideoTest, AFileThatIsNoVideoModuleIsRefusedWithTheReason)
{
    // The file has a fitting name but is no library, so the refusal must come from loading it and
    // not from the name.
    std::ofstream(dir.path() / "libcbn_ffmpeg.so") << "not a shared object";
    struct Case {
        std::filesystem::path file;
        char const* says;
    } cases[] = {
        {dir.path() / "libcbn_ffmpeg.so", "VideoDecoder: cannot load the video module "},
        {dir.path() / "missing.so", "VideoDecoder: cannot load the video module "},
        // A real shared object without the module's entry.
        {"libz.so.1", "VideoDecoder: libz.so.1 is no video module (it lacks cbn_create_video_backend)"},
    };
    for (auto const& c : cases) {
        auto opened = VideoDecoder::open_module(c.file);
        ASSERT_TRUE(opened.is_error()) << c.file;
        EXPECT_EQ(opened.error().message.rfind(c.says, 0), 0u) << opened.error().message;
    }
}

} // namespace
} // namespace cbn_test
