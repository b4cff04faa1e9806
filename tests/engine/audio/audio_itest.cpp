/*
 * Follows sound from encoded bytes to mixed output: WAV data is encoded and decoded, bundles of
 * such files are parsed and turned into clips, and sources play clips through mixer groups whose
 * gains multiply down the routing. Parsing a bundle checks its index, and decoding happens only in
 * a later call to clips(), so the tests place each refusal at one of these two stages. The mixers
 * and playing voices live in the single AudioSystem instance. No audio device is needed: time is
 * advanced by the fixture, or by calling mix() directly. The last test reads a bundle from the
 * build directory, which has to be built first.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundBundle.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Paths.h"
#include "tools/sounds/CommSounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <tuple>

using namespace engine;

namespace {

// Reads the gain under the audio system's mutex, which is held until the value has been fetched,
// so the read cannot overlap with other code that holds the same lock.
float gain_of(AudioMixerGroup const* group)
{
    std::lock_guard lock(AudioSystem::mutex());
    return group->gain();
}

// A mono clip in which every sample has the same value, so the expected output is the same
// wherever the mixer reads. The default level 16384 is half of 32768 and comes out as 0.5. The
// count is seconds * rate cut to a whole number: 0.01 s at 48000 gives 480.
std::shared_ptr<AudioClip> constant_clip(float seconds, int16_t level = 16384, int rate = 48000)
{
    return std::make_shared<AudioClip>("tone", rate, 1, std::vector<int16_t>(size_t(seconds * rate), level));
}

TEST(Wav, RoundTripsAndRefusesWhatItCannotRead)
{
    // Includes both ends of the 16-bit range, where a conversion would overflow or clamp first.
    // Six samples in two channels make three frames, and the length counts frames, not samples.
    std::vector<int16_t> pcm = {0, 1000, -1000, 32767, -32768, 5};
    auto bytes = encode_wav(pcm, 22050, 2);
    auto clip = decode_wav(bytes, "x");
    ASSERT_TRUE(clip.is_ok()) << clip.error().message;
    EXPECT_EQ(clip.value()->samples(), pcm);
    EXPECT_EQ(clip.value()->channels(), 2);
    EXPECT_EQ(clip.value()->frames(), 3u);
    EXPECT_FLOAT_EQ(clip.value()->length(), 3.0f / 22050);

    // Applies one change to a fresh copy of the good bytes, so each case differs from a readable
    // file in a single place and the changes do not add up.
    auto damaged = [&](auto change) {
        auto copy = bytes;
        change(copy);
        return decode_wav(copy, "bad");
    };
    // The offsets below rely on encode_wav writing the plain 44-byte header: format tag at 20,
    // bits per sample at 34, the data chunk's id at 36. If its layout changed, these would damage
    // other fields.
    EXPECT_TRUE(damaged([](auto& b) { b[0] = 'X'; }).is_error());                     // not RIFF
    EXPECT_TRUE(damaged([](auto& b) { b.resize(b.size() - 4); }).is_error());         // data cut off
    EXPECT_TRUE(damaged([](auto& b) { b[20] = 3; }).is_error());                      // float samples
    EXPECT_TRUE(damaged([](auto& b) { b[34] = 24; }).is_error());                     // 24-bit
    EXPECT_TRUE(damaged([](auto& b) { std::memcpy(&b[36], "junk", 4); }).is_error()); // no data chunk
    EXPECT_TRUE(decode_wav({}, "empty").is_error());
}

// The routing is effects group, then the master of "sound", then the master of "main". A group's
// gain is the product along that path, so either exposed parameter reaches the effects group.
TEST(AudioMixer, ExposedParametersDriveGainsDownTheRouting)
{
    auto& system = AudioSystem::instance();
    AudioMixer* main = system.create_mixer("main");
    AudioMixer* sound = system.create_mixer("sound");
    main->expose("mainVol");
    sound->expose("soundMasterVol");
    AudioMixerGroup* effects = sound->add_group("soundeffect");
    sound->set_output(main->master());

    EXPECT_FALSE(sound->set_float("mainVol", 0)); // not exposed by this mixer
    float db = 1;
    // An unknown name is reported by the return value.
    EXPECT_FALSE(sound->get_float("nothing", db));
    ASSERT_TRUE(sound->set_float("soundMasterVol", -6));
    ASSERT_TRUE(sound->get_float("soundMasterVol", db));
    EXPECT_FLOAT_EQ(db, -6);
    // -6 dB is 10^(-6/20), about 0.501.
    EXPECT_NEAR(gain_of(effects), 0.501f, 0.001f);
    main->set_float("mainVol", -80);
    // Exactly zero, though 10^(-80/20) would be 0.0001: -80 dB counts as silence. The change was
    // made on the other mixer, so this also shows that the gain follows set_output.
    EXPECT_EQ(gain_of(effects), 0.0f);
    main->set_float("mainVol", 0);
    sound->set_float("soundMasterVol", 0);
    EXPECT_FLOAT_EQ(gain_of(effects), 1.0f);
}

class AudioSourceTest : public cbn_test::EngineFixture {};

// At pitch 2 the half-second clip lasts 0.25 s. It is still playing after 0.2 s and has ended by
// 0.3 s.
TEST_F(AudioSourceTest, WithoutADeviceASoundEndsAfterItsLengthAtItsPitch)
{
    ASSERT_FALSE(AudioSystem::instance().device_open());
    auto* object = GameObject::create("s");
    auto* source = object->add_component<AudioSource>();
    // Turned off so that the explicit play() is the only thing that starts the sound.
    source->set_play_on_awake(false);
    source->set_clip(constant_clip(0.5f));
    source->set_pitch(2);
    source->play();
    EXPECT_TRUE(source->is_playing());
    seconds(0.2f);
    EXPECT_TRUE(source->is_playing());
    seconds(0.1f);
    EXPECT_FALSE(source->is_playing());

    // Hiding the object stops it at once.
    source->play();
    object->set_active(false);
    EXPECT_FALSE(source->is_playing());
    EXPECT_EQ(AudioSystem::instance().playing_count(), 0u);
}

TEST_F(AudioSourceTest, MixScalesByTheGroupAndEndsTheVoice)
{
    AudioMixer* mixer = AudioSystem::instance().create_mixer("mix");
    mixer->expose("vol");
    AudioMixerGroup* group = mixer->add_group("fx");
    auto* source = GameObject::create("s")->add_component<AudioSource>();
    source->set_play_on_awake(false);
    source->set_output(group);
    source->set_clip(constant_clip(0.01f)); // 480 frames at half scale
    source->play();

    // Two floats per frame, left and right interleaved, for 256 frames.
    std::vector<float> out(2 * 256);
    // A muted voice still moves on through its clip. This first call uses up 256 of the 480 frames
    // in silence, and the last check depends on it.
    mixer->set_float("vol", -80);
    AudioSystem::instance().mix(out.data(), 256);
    EXPECT_EQ(out[0], 0.0f);
    mixer->set_float("vol", 0);
    // Plays the remaining 224 frames and reaches the end of the clip inside the block, which ends
    // the voice.
    AudioSystem::instance().mix(out.data(), 256);
    EXPECT_NEAR(out[0], 0.5f, 1e-4);
    EXPECT_NEAR(out[1], 0.5f, 1e-4);    // mono goes to both sides
    EXPECT_FALSE(source->is_playing()); // 512 frames mixed, the clip had 480
}

TEST(SoundBundle, RoundTripsAndRefusesDamage)
{
    // The second entry has no data: an empty entry is valid in a bundle, although it would not
    // decode as a WAV.
    std::vector<SoundBundleEntry> entries = {{"sounds/a.wav", {1, 2, 3}}, {"b", {}}};
    auto bytes = SoundBundle::write(entries);
    auto bundle = SoundBundle::parse(bytes);
    ASSERT_TRUE(bundle.is_ok()) << bundle.error().message;
    ASSERT_EQ(bundle->entries().size(), 2u);
    EXPECT_EQ(bundle->find("sounds/a.wav")->data, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(bundle->find("nothing"), nullptr);

    struct Case {
        char const* what;
        std::vector<uint8_t> bytes;
    };
    auto cut = bytes;
    // The header takes 12 bytes and the first index entry 2 + 12 + 8 = 22, so a cut at 20 falls
    // inside that entry.
    cut.resize(20);
    auto past = bytes;
    // Skips 8 bytes of magic, 4 of count, 2 of name length and the 12 letters of "sounds/a.wav" to
    // reach the offset field.
    past[8 + 4 + 2 + 12] = 0xFF; // first offset far past the end
    // write() does not refuse repeated names; parse() does.
    auto twice = SoundBundle::write({{"x", {1}}, {"x", {2}}});
    auto many = bytes;
    // Sets the low two bytes of the count, which now claims 65,535 entries.
    many[8] = 0xFF;
    many[9] = 0xFF;
    Case const cases[] = {{"empty", {}},           {"bad magic", {'N', 'O', 'P', 'E', 0, 0, 0, 0, 0, 0, 0, 0}},
                          {"index cut off", cut},  {"offset past the end", past},
                          {"a name twice", twice}, {"too many entries", many}};
    for (auto const& c : cases)
        EXPECT_TRUE(SoundBundle::parse(c.bytes).is_error()) << c.what;

    // The key drops the directories and the last extension only. In "a.b/c.d.wav" the dot in the
    // directory plays no part and the inner dot stays, which leaves "c.d".
    EXPECT_EQ(SoundBundle::asset_key("sounds/comm/complete.wav"), "complete");
    EXPECT_EQ(SoundBundle::asset_key("click"), "click");
    EXPECT_EQ(SoundBundle::asset_key("a.b/c.d.wav"), "c.d");
}

// A bundle's raw index: each entry's name, offset and size as given, then `blob`.
std::vector<uint8_t> bundle_with(std::vector<std::tuple<std::string, uint32_t, uint32_t>> const& index,
                                 std::vector<uint8_t> const& blob)
{
    // Built by hand and not with SoundBundle::write, so that offsets and sizes can be wrong on
    // purpose.
    std::vector<uint8_t> out(SoundBundle::kMagic.begin(), SoundBundle::kMagic.end());
    // Appends the low n bytes of v, lowest first: put(0x0102, 2) adds 02 01.
    auto put = [&out](uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            out.push_back(uint8_t(v >> (8 * i)));
    };
    put(uint32_t(index.size()), 4);
    for (auto const& [name, offset, size] : index) {
        put(uint32_t(name.size()), 2);
        out.insert(out.end(), name.begin(), name.end());
        put(offset, 4);
        put(size, 4);
    }
    out.insert(out.end(), blob.begin(), blob.end());
    return out;
}

TEST(SoundBundle, EntriesThatShareBytesAreRefused)
{
    auto wav = encode_wav(std::vector<int16_t>(2000, 100), 22050, 1);
    // Where the blob starts for an index of `n` one-letter names.
    auto start = [](size_t n) { return uint32_t(12 + n * (2 + 1 + 8)); };
    uint32_t size = uint32_t(wav.size());

    // The valid counterpart, which shows that the hand-made layout is readable and that the cases
    // below fail for their overlap alone. The WAV is 44 + 2000 * 2 = 4,044 bytes and the index
    // ends at 34, so "a" starts at 34 and "b" at 4,078.
    auto apart = bundle_with({{"a", start(2), size}, {"b", start(2) + size, size}}, [&] {
        auto both = wav;
        both.insert(both.end(), wav.begin(), wav.end());
        return both;
    }());
    ASSERT_TRUE(SoundBundle::parse(apart).is_ok());
    EXPECT_TRUE(SoundBundle::parse(apart)->clips().is_ok());

    // 4,096 entries over one clip: 127 KB that once decoded to a gigabyte.
    std::vector<std::tuple<std::string, uint32_t, uint32_t>> same;
    // Done in two passes because the blob starts after the index, whose size depends on all the
    // names. Offset and size stay 0 until that start is known. start() cannot be used here, since
    // these names have one to four digits.
    for (int i = 0; i < 4096; ++i)
        same.emplace_back(std::to_string(i), 0, 0);
    uint32_t blob = 12;
    for (auto const& e : same)
        blob += uint32_t(2 + std::get<0>(e).size() + 8);
    for (auto& e : same)
        e = {std::get<0>(e), blob, size};
    // parse() itself has to refuse these, before any decoding, which is why the second case can
    // use zeros in place of WAV data. In the third, offset 4 points into the header, while its
    // index ends only at byte 23.
    struct Case {
        char const* what;
        std::vector<uint8_t> bytes;
    } const cases[] = {
        {"every entry on the same clip", bundle_with(same, wav)},
        {"two entries half over each other",
         bundle_with({{"a", start(2), size}, {"b", start(2) + size / 2, size}}, std::vector<uint8_t>(size * 2, 0))},
        {"an entry over the index", bundle_with({{"a", 4, size}}, wav)},
    };
    for (auto const& c : cases) {
        auto parsed = SoundBundle::parse(c.bytes);
        ASSERT_TRUE(parsed.is_error()) << c.what;
        EXPECT_NE(parsed.error().message.find("overlaps"), std::string::npos)
            << c.what << ": " << parsed.error().message;
    }
}

TEST(SoundBundle, ClipsThatDecodeToTooMuchAreRefused)
{
    // Two 8-bit clips of 20 MB: each would decode to 40 MB of samples.
    std::vector<uint8_t> wav = encode_wav(std::vector<int16_t>(8, 0), 22050, 1);
    // Grows a tiny WAV in place instead of encoding 20 MB. The filler 128 is the midpoint of
    // unsigned 8-bit samples, that is, silence.
    wav.resize(44 + (size_t(20) << 20), 128);
    wav[34] = 8; // bits per sample
    // The header still describes the tiny clip, so both sizes are patched, lowest byte first: the
    // data size at 40 and the RIFF size at 4, which is the data plus 36 bytes of header.
    uint32_t data = uint32_t(wav.size() - 44);
    for (int i = 0; i < 4; ++i) {
        wav[40 + size_t(i)] = uint8_t(data >> (8 * i));
        wav[4 + size_t(i)] = uint8_t((data + 36) >> (8 * i));
    }
    // parse() accepts the bundle because its index is sound. Each 8-bit sample becomes 16 bits in
    // clips(), so one clip takes 40 MB and would fit; the two together take 80 MB, and the limit
    // of 64 MB covers the sum.
    auto bundle = SoundBundle::parse(SoundBundle::write({{"a.wav", wav}, {"b.wav", wav}}));
    ASSERT_TRUE(bundle.is_ok()) << bundle.error().message;
    auto clips = bundle->clips();
    ASSERT_TRUE(clips.is_error());
    EXPECT_NE(clips.error().message.find("decode to more than 64 MB"), std::string::npos) << clips.error().message;
}

// Shared by both tests below, so the synthesised and the packaged bundle are held to the same
// rules. A failed ASSERT in here leaves only this function, not the calling test.
void expect_comm_sounds(SoundBundle const& bundle)
{
    auto clips = bundle.clips();
    ASSERT_TRUE(clips.is_ok()) << clips.error().message;
    std::vector<std::string> names;
    for (auto const& clip : clips.value()) {
        names.push_back(clip->name());
        EXPECT_EQ(clip->sample_rate(), tools::kCommSoundRate);
        EXPECT_GT(clip->length(), 0.02f) << clip->name();
        EXPECT_LT(clip->length(), 1.0f) << clip->name();
        // The sample is widened to int before abs, because the magnitude of -32768 does not fit 16
        // bits. A peak of 32767 already counts as clipping.
        int peak = 0;
        for (int16_t s : clip->samples())
            peak = std::max(peak, std::abs(int(s)));
        EXPECT_GT(peak, 3000) << clip->name() << " is near silent";
        EXPECT_LT(peak, 32767) << clip->name() << " clips";
    }
    // Compares the order as well as the names, so reordering the sounds in make_comm_sounds fails
    // here.
    EXPECT_EQ(names, (std::vector<std::string>{"click", "fill", "complete"}));
}

TEST(CommSounds, TheSynthesisedBundleReadsBack)
{
    auto bundle = SoundBundle::parse(SoundBundle::write(tools::make_comm_sounds()));
    ASSERT_TRUE(bundle.is_ok());
    expect_comm_sounds(bundle.value());
}

TEST(CommSounds, ThePackagedBundleReadsBack)
{
    // Needs the packaged file in the build directory; without it load() returns an error and the
    // message names the target to build.
    auto path = cbn_test::binary_dir() / "package" / "sounds" / "comm.sds";
    auto bundle = SoundBundle::load(path);
    ASSERT_TRUE(bundle.is_ok()) << bundle.error().message << " (the sound_bundle target builds it)";
    expect_comm_sounds(bundle.value());
}

} // namespace
