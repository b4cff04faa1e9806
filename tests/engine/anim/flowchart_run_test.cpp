// Running story blocks: command order and waits on the simulated clock, lines revealed and
// advanced by taps, the end-of-block callback (once, whatever ends the block, also from inside
// a callback), and blocks that must not hang.

#include "tests/engine/anim/FlowchartFixture.h"

#include "engine/core/Check.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ImageCodec.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Sprite.h"

#include <functional>

namespace cbn_test {
namespace {

using engine::anim::DialogBox;
using engine::anim::Flowchart;
using engine::anim::FlowchartValue;
using engine::anim::StoryLayer;
using engine::anim::StorySlot;

using FlowchartRun = FlowchartFixture;

// Covers blocks run by a Flowchart on the story object, mostly from small JSON documents. A test
// typically loads a document, starts a block, moves the simulated clock with frames or seconds,
// then reads what the fixture gathered: sounds and sound_frames from sound commands, ends from the
// end callback. Those records pile up within a test, so a test that runs several blocks resets
// them or counts on the total. The dialog box is shared with the flowchart, and this helper
// measures how much of its text is drawn, three indices to a triangle.
size_t triangles(engine::ui::Text* text) { return text->mesh().indices.size() / 3; }

TEST_F(FlowchartRun, CommandsRunInOrderWaitingOnTheClock)
{
    // The first jump finds seen false and falls through, set makes it true, and the second jump is
    // taken. The two "never" sounds sit behind a taken jump and an end, so either one playing
    // would show a block running on past them.
    load(R"({"variables": {"seen": false},
             "blocks": {
               "A": [{"cmd": "sound", "name": "a"}, {"cmd": "wait", "seconds": 1}, {"cmd": "sound", "name": "b"},
                     {"cmd": "jump", "block": "B", "if": "seen"}, {"cmd": "set", "var": "seen", "value": true},
                     {"cmd": "jump", "block": "B", "if": "seen", "equals": true}, {"cmd": "sound", "name": "never"}],
               "B": [{"cmd": "sound", "name": "c"}, {"cmd": "wait", "seconds": 0.5}, {"cmd": "end"},
                     {"cmd": "sound", "name": "never"}]}})");
    uint64_t begin = engine::Time::frame_count();
    ASSERT_TRUE(start("A"));
    EXPECT_EQ(sounds, std::vector<std::string>{"a"}) << "the first commands run inside execute_block";

    seconds(0.9f);
    EXPECT_EQ(sounds.size(), 1u);
    seconds(0.2f);
    ASSERT_EQ(sounds, (std::vector<std::string>{"a", "b", "c"}));
    // One second is 60 steps of 1/60 s; one frame more is accepted for the wait to notice that its
    // time is up.
    EXPECT_GE(sound_frames[1] - begin, 60u);
    EXPECT_LE(sound_frames[1] - begin, 61u);
    // Set and jump cost no time: everything between two waits runs in the same frame, so c sounds
    // together with b.
    EXPECT_EQ(sound_frames[2], sound_frames[1]);
    EXPECT_EQ(std::get<bool>(*flow->variable("seen")), true);
    EXPECT_TRUE(flow->is_executing("A")) << "a run keeps the name it was started with";
    EXPECT_TRUE(flow->is_executing("B"));
    EXPECT_EQ(ends, 0);

    // B's wait began at about 1.0 s and ends near 1.5 s; the clock now stands at 0.9 + 0.2 + 0.6 =
    // 1.7 s.
    seconds(0.6f);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(flow->is_executing());
    EXPECT_EQ(sounds.size(), 3u) << "nothing runs after end";
}

TEST_F(FlowchartRun, FirstTapCompletesTheTextAndTheNextGoesOn)
{
    load(
        R"({"blocks": {"A": [{"cmd": "say", "speaker": "Mia", "text": "Hello there"}, {"cmd": "sound", "name": "after"}]}})");
    // Eleven characters at 10 a second need 1.1 s, so the look at 0.5 s below falls in the middle
    // of the reveal, with about five characters shown.
    box->set_characters_per_second(10);
    ASSERT_TRUE(start("A"));
    frames(1);
    engine::ui::Text* body = box->body();
    // The text component holds the whole line from the start; the reveal only limits how many of
    // its triangles are drawn, which is why the test compares meshes and not strings.
    EXPECT_EQ(body->text(), "Hello there");
    EXPECT_EQ(box->name_text()->text(), "Mia");
    EXPECT_TRUE(box->is_revealing());

    seconds(0.5f);
    size_t partial = triangles(body);
    EXPECT_GT(box->revealed_characters(), 2u);
    EXPECT_LT(box->revealed_characters(), 8u);
    EXPECT_GT(partial, 0u);

    tap(on_panel());
    EXPECT_FALSE(box->is_revealing());
    EXPECT_EQ(box->revealed_characters(), box->line_characters());
    EXPECT_GT(triangles(body), partial);
    EXPECT_TRUE(box->next_mark()->game_object()->active_in_hierarchy());
    EXPECT_TRUE(sounds.empty()) << "the tap that completes the text does not go on";

    seconds(2);
    EXPECT_TRUE(sounds.empty()) << "a line without hold waits for a tap";
    tap(off_panel()); // anywhere on the canvas
    EXPECT_EQ(sounds, std::vector<std::string>{"after"});
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(box->line()->active_self()) << "the ended block closes its line";
}

TEST_F(FlowchartRun, HeldLinesAndTapWaitsFollowTheClockAndFreshTaps)
{
    load(R"({"blocks": {
        "Held": [{"cmd": "say", "text": "abcd", "hold": 1}, {"cmd": "sound", "name": "held"}],
        "Taps": [{"cmd": "wait", "seconds": 1}, {"cmd": "tap"}, {"cmd": "sound", "name": "tapped"}]}})");
    // The hold counts from the end of the reveal, 0.2 + 1 = 1.2 s in all: silent at 1.0 s, heard
    // by 1.4 s.
    box->set_characters_per_second(20); // four characters in 0.2 s
    ASSERT_TRUE(start("Held"));
    seconds(1.0f);
    EXPECT_TRUE(sounds.empty());
    seconds(0.4f);
    EXPECT_EQ(sounds, std::vector<std::string>{"held"});

    // Only sounds starts afresh; ends keeps counting, so the 2 at the end covers both blocks.
    sounds.clear();
    ASSERT_TRUE(start("Taps"));
    tap(off_panel()); // during the wait: not the tap the block waits for
    // The wait is over by now and the block stands at its tap command. Had the early tap been
    // remembered, "tapped" would already have sounded.
    seconds(1.5f);
    EXPECT_TRUE(sounds.empty());
    tap(on_panel());
    EXPECT_EQ(sounds, std::vector<std::string>{"tapped"});
    EXPECT_EQ(ends, 2);
}

// Whatever ends a block, its callback runs once and the flowchart is idle.
TEST_F(FlowchartRun, EveryEndCallsBackExactlyOnce)
{
    // One way for block A to end: block is the JSON of its command list alone, and end is the
    // action that cuts it short. An empty end leaves the block to finish by itself.
    struct Case {
        char const* name;
        char const* block;
        std::function<void()> end;
    };
    // The actions capture the fixture and read flow, box and story only when called, so they still
    // reach the right objects after a case has replaced the story object.
    std::vector<Case> cases{
        {"stopped during a line", R"([{"cmd": "say", "text": "wait for me"}])", [this] { flow->stop_block("A"); }},
        {"stopped during a wait", R"([{"cmd": "wait", "seconds": 100}])", [this] { flow->stop_block("A"); }},
        {"stop_all during a tap wait", R"([{"cmd": "tap"}])", [this] { flow->stop_all(); }},
        {"stopped by the block it jumped to", R"([{"cmd": "jump", "block": "Other"}])",
         [this] { flow->stop_block("Other"); }},
        {"a new document", R"([{"cmd": "wait", "seconds": 100}])", [this] { load(R"({"blocks": {"A": []}})"); }},
        {"the dialog box hidden during a line", R"([{"cmd": "say", "text": "nobody reads this"}])",
         [this] { box->game_object()->set_active(false); }},
        {"the story object destroyed", R"([{"cmd": "wait", "seconds": 100}])", [this] { engine::destroy(story); }},
        {"no end command", R"([{"cmd": "sound", "name": "x"}, {"cmd": "wait", "seconds": 0.1}])", [] {}},
        {"an empty block", "[]", [] {}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // The case that destroys the story object leaves null here, and the cases after it need a
        // new object with its own flowchart.
        if (!story) {
            story = engine::GameObject::create("Story");
            flow = story->add_component<Flowchart>();
        }
        // Undoes the case that hides the dialog box.
        box->game_object()->set_active(true);
        // Other waits for a tap, so the case that jumps there is still running when its end action
        // stops it.
        load(std::string(R"({"blocks": {"Other": [{"cmd": "tap"}], "A": )") + c.block + "}}");
        ends = 0;
        ASSERT_TRUE(start("A"));
        // Taken before the end action, because flow is a plain pointer and can't tell whether the
        // flowchart behind it was destroyed.
        engine::Handle<Flowchart> alive(flow);
        frames(2);
        c.end();
        // Half a second: enough for the 0.1 s wait to run out, and for a mistaken second callback
        // to show up in the count.
        frames(30);
        EXPECT_EQ(ends, 1);
        if (alive.is_valid()) {
            EXPECT_FALSE(flow->is_executing());
        } else {
            story = nullptr;
        }
    }
}

TEST_F(FlowchartRun, CallbacksMayStartBlocksAgain)
{
    load(R"({"blocks": {"Quick": [{"cmd": "sound", "name": "quick"}], "Slow": [{"cmd": "wait", "seconds": 100}]}})");
    // A block that ends at once, restarted from its own callback: once a frame, no recursion.
    int runs = 0;
    // A named std::function captured by reference, so that the callback can hand itself to the
    // next run. The first two calls restart the block and the third does not, which makes three
    // runs, three callbacks and three sounds.
    std::function<void()> again = [&] {
        if (++runs < 3) {
            EXPECT_TRUE(flow->execute_block("Quick", again));
        }
    };
    ASSERT_TRUE(flow->execute_block("Quick", again));
    EXPECT_EQ(runs, 0) << "a block that ends inside execute_block calls back later";
    frames(5);
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(sounds.size(), 3u);

    // The close-the-scene pattern: the callback stops its own block and starts the next one.
    bool second = false;
    // The first run is already over when its callback runs, so the stop_block inside has nothing
    // left to end and must not call back again. Only the second run's callback counts in ends.
    ASSERT_TRUE(flow->execute_block("Slow", [&] {
        flow->stop_block("Slow");
        second = flow->execute_block("Slow", [&] { ++ends; });
    }));
    flow->stop_block("Slow");
    // No frame has passed since stop_block, so this also shows that stopping calls back before it
    // returns, unlike a block that ends inside execute_block.
    EXPECT_TRUE(second);
    EXPECT_TRUE(flow->is_executing("Slow"));
    // The outer stop_block must end only the run it was called for; stopping the new one too would
    // make this 1.
    EXPECT_EQ(ends, 0);
    flow->stop_all();
    EXPECT_EQ(ends, 1);
}

TEST_F(FlowchartRun, BlocksThatCannotStartOrWouldHangDoNot)
{
    load(R"({"blocks": {"Loop": [{"cmd": "jump", "block": "Loop"}],
                        "Wait": [{"cmd": "wait", "seconds": 100}],
                        "Scene": [{"cmd": "show", "sprite": "x", "slot": "left"}, {"cmd": "say", "text": "hi"},
                                  {"cmd": "tap"}, {"cmd": "sound", "name": "done"}]}})");
    EXPECT_FALSE(start("Missing"));
    ASSERT_TRUE(start("Wait"));
    EXPECT_FALSE(start("Wait")) << "a running block is not started twice";
    flow->stop_all();
    EXPECT_EQ(ends, 1) << "only the run that started calls back";

    ends = 0;
    // Starting succeeds even though the block never waits: the command limit ends the run, and its
    // callback has come by the next frame.
    ASSERT_TRUE(start("Loop"));
    frames(1);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(engine::Log::has_error_containing("Flowchart: block \"Loop\" ran 10000 commands without waiting"));

    // No dialog box: what needs one is skipped with an error, and the block still ends.
    Flowchart::set_active_dialog_box(nullptr);
    ends = 0;
    ASSERT_TRUE(start("Scene"));
    frames(1);
    EXPECT_EQ(ends, 1);
    // Show, say and tap are each passed over without a box. A tap command that still waited would
    // keep "done" from sounding.
    EXPECT_EQ(sounds, std::vector<std::string>{"done"});
    EXPECT_TRUE(engine::Log::has_error_containing("has a say command but there is no dialog box"));
}

TEST_F(FlowchartRun, FailedLoadKeepsTheDocumentAndTheVariables)
{
    load(R"({"variables": {"n": 1}, "blocks": {"A": []}})");
    // Moves n away from its declared 1, so that a failed load which reset the variables would
    // show.
    ASSERT_TRUE(flow->set_variable("n", FlowchartValue(2.0)));
    EXPECT_TRUE(flow->load(R"({"blocks": {"A": [{"cmd": "fly"}]}})").is_error());
    EXPECT_TRUE(engine::Log::has_error_containing("unknown command \"fly\""));
    EXPECT_TRUE(flow->has_block("A"));
    EXPECT_EQ(std::get<double>(*flow->variable("n")), 2.0);
    // Has to be in place before the call below, whose failed check it records for the test to
    // read.
    engine::ScopedCheckCapture checks;
    EXPECT_FALSE(flow->set_variable("undeclared", FlowchartValue(true)));
    EXPECT_TRUE(checks.contains("no variable \"undeclared\""));
}

// Half as wide as it is high; the size checks in the tests below rest on this 40 by 80 shape.
engine::Image figure(engine::Color32 colour)
{
    engine::Image img(40, 80, colour);
    return img;
}

TEST_F(FlowchartRun, PortraitsAndPicturesGoToTheirSlots)
{
    auto mia = engine::ui::Sprite::from_texture(engine::Texture::from_image(figure({200, 80, 80, 255})), "mia");
    auto forest = engine::ui::Sprite::from_texture(engine::Texture::from_image(figure({40, 160, 80, 255})), "forest");
    // Names are looked up here and not in files; null means an unknown name, which the box reports
    // as an error.
    box->set_sprite_source([&](std::string const& name) -> std::shared_ptr<engine::ui::Sprite> {
        if (name == "mia")
            return mia;
        if (name == "forest")
            return forest;
        return nullptr;
    });
    // The tap at the end keeps the block running while the slots are read.
    load(R"({"blocks": {"A": [
        {"cmd": "show", "layer": "picture", "sprite": "forest", "slot": "full"},
        {"cmd": "say", "speaker": "Mia", "portrait": "mia", "slot": "right", "text": "Hi", "hold": 0},
        {"cmd": "show", "sprite": "mia", "slot": "left"},
        {"cmd": "hide", "slot": "right"},
        {"cmd": "show", "sprite": "nobody", "slot": "centre"},
        {"cmd": "tap"}]}})");
    ASSERT_TRUE(start("A"));
    EXPECT_EQ(box->shown(StoryLayer::Picture, StorySlot::Full), forest);
    EXPECT_EQ(box->shown(StoryLayer::Portrait, StorySlot::Right), mia);
    seconds(0.3f); // the line is shown and, held for no time, goes on
    EXPECT_EQ(box->shown(StoryLayer::Portrait, StorySlot::Right), nullptr);
    EXPECT_EQ(box->shown(StoryLayer::Portrait, StorySlot::Left), mia);
    EXPECT_EQ(box->shown(StoryLayer::Portrait, StorySlot::Centre), nullptr);
    EXPECT_TRUE(engine::Log::has_error_containing("DialogBox: no picture \"nobody\""));
    // Portraits keep the sprite's shape at the style's height.
    engine::Vec2 size = engine::ui::rect_of(box->slot_image(StoryLayer::Portrait, StorySlot::Left))->size();
    EXPECT_FLOAT_EQ(size.y, 720);
    EXPECT_FLOAT_EQ(size.x, 360);
}

TEST_F(FlowchartRun, PictureFilesStayInsideTheAssetFolder)
{
    TempDir dir;
    auto png = engine::encode_png(figure({10, 20, 30, 255}));
    ASSERT_TRUE(png.is_ok());
    // The good picture goes into scenes and the broken one beside that folder, so "../broken.png"
    // names a file that exists and is refused for its path, not for being missing.
    ASSERT_TRUE(engine::write_file_atomic(dir.path() / "scenes" / "pic.png", png.value()).is_ok());
    ASSERT_TRUE(engine::write_file_atomic(dir.path() / "broken.png", std::string_view("not a png")).is_ok());
    box->set_asset_folder(dir.path() / "scenes");

    box->show(StoryLayer::Picture, StorySlot::Centre, std::string("pic.png"));
    ASSERT_NE(box->shown(StoryLayer::Picture, StorySlot::Centre), nullptr);
    EXPECT_EQ(box->shown(StoryLayer::Picture, StorySlot::Centre)->texture->width(), 40);
    struct Bad {
        char const* name;
        char const* error;
    };
    for (Bad b : {Bad{"../broken.png", "leaves the asset folder"}, Bad{"/etc/hostname", "leaves the asset folder"},
                  Bad{"missing.png", "cannot read the picture"}}) {
        SCOPED_TRACE(b.name);
        // Two cases expect the same message, so an error left from the one before could pass for
        // this one's.
        engine::Log::clear();
        box->show(StoryLayer::Picture, StorySlot::Centre, std::string(b.name));
        // The slot held pic.png before the first case: a picture that fails to load empties its
        // slot and does not leave the old one standing.
        EXPECT_EQ(box->shown(StoryLayer::Picture, StorySlot::Centre), nullptr);
        EXPECT_TRUE(engine::Log::has_error_containing(b.error));
    }
    // One folder up, broken.png is inside the asset folder, so it passes the path check and fails
    // only at decoding.
    box->set_asset_folder(dir.path());
    box->show(StoryLayer::Picture, StorySlot::Centre, std::string("broken.png"));
    EXPECT_TRUE(engine::Log::has_error_containing("does not decode"));
}

TEST_F(FlowchartRun, SoundsPlayFromClipsWithoutAPlayer)
{
    flow->set_sound_player({});
    // 4800 samples at 48000 a second last 0.1 s, and no frame passes before the check that the
    // source is playing.
    std::vector<int16_t> samples(4800, 1000);
    flow->set_sound_clips({std::make_shared<engine::AudioClip>("pop", 48000, 1, samples)});
    load(R"({"blocks": {"A": [{"cmd": "sound", "name": "pop"}, {"cmd": "sound", "name": "unknown"},
                              {"cmd": "wait", "seconds": 1}]}})");
    ASSERT_TRUE(start("A"));
    auto* source = story->get_component<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->is_playing());
    // The unknown sound came second and has not replaced the clip.
    EXPECT_EQ(source->clip()->name(), "pop");
    EXPECT_TRUE(flow->is_executing("A")) << "an unknown sound does not stop the block";
}

} // namespace
} // namespace cbn_test
