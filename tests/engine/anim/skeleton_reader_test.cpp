// The skeleton reader: a well-formed file reads whole; every malformed document is refused with
// a "Skeleton: ..." error naming what is wrong, never a crash.

#include "engine/anim/SkeletonReader.h"
#include "engine/storage/Storage.h"
#include "tests/engine/anim/AnimTestData.h"
#include "tests/support/Paths.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;
using namespace engine::anim;

// Each ASSERT guards what follows it: a null skeleton would be dereferenced, and a wrong bone or
// event count would make the indexing below run past the vector.
TEST(SkeletonReader, ReadsTheTestSkeleton)
{
    auto data = cbn_test::test_skeleton_data();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->name, "test");
    EXPECT_EQ(data->bounds, (Rect{-50, -50, 100, 100}));
    ASSERT_EQ(data->bones.size(), 3u);
    // The file lists the bones as root, hand, arm, so the hand is bone 1 and its parent, the arm,
    // is bone 2. A parent index can therefore be larger than the child's, and code that needs
    // parents first has to walk bone_order, here 0, 2, 1, instead of the bones themselves.
    EXPECT_EQ(data->bones[size_t(data->find_bone("hand"))].parent, data->find_bone("arm"));
    EXPECT_EQ(data->bone_order, (std::vector<int>{0, 2, 1})) << "parents first, though the hand is listed first";
    EXPECT_EQ(data->slots[1].color, Color::from_bytes(255, 0, 0, 128));
    // Looks the attachment up in two steps, name to id and then id to index within skin 0. The
    // name "box2" and the region "box" differ on purpose: a reader that copied the name into the
    // region would fail here.
    EXPECT_EQ(data->attachments[size_t(data->skins[0].find(0, data->find_attachment_name("box2")))].region, "box");
    ASSERT_EQ(data->animations.size(), 5u);
    EXPECT_EQ(data->find_animation("ease")->duration, 2);
    Animation const& wave = *data->find_animation("wave");
    ASSERT_EQ(wave.events.size(), 1u);
    EXPECT_EQ(wave.events[0].name(), "hit");
    EXPECT_EQ(wave.events[0].int_value, 7) << "the key overrides the event's int";
    EXPECT_EQ(wave.events[0].float_value, 0.5f) << "and keeps its float";
    // Curves are stored per key, so curves[0] belongs to the first key of the track.
    EXPECT_EQ(data->find_animation("step")->bones[0].keys.curves[0].type, CurveType::Stepped);
}

// Keeps the documentation honest: the README is read from the source tree at run time, so editing
// its example can fail this test without a change to the reader.
TEST(SkeletonReader, ReadsTheExampleOfTheFormatDescription)
{
    auto readme = read_text_file(cbn_test::source_dir() / "engine/anim/README.md");
    ASSERT_TRUE(readme.is_ok());
    std::string const& text = readme.value();
    // Only the first json block of the README is taken. The opening fence with its newline is 8
    // characters long, so begin + 8 is the first character of the JSON, and the length end - begin
    // - 8 stops right before the closing fence.
    size_t begin = text.find("```json\n");
    size_t end = text.find("```", begin + 8);
    // Has to come before substr. With no fence found, begin is npos and begin + 8 wraps round to
    // 7, which would cut out some unrelated text.
    ASSERT_NE(begin, std::string::npos);
    auto data = SkeletonReader::read(text.substr(begin + 8, end - begin - 8));
    ASSERT_TRUE(data.is_ok()) << data.error().message;
    EXPECT_EQ(data.value()->find_animation("play")->duration, 1);
}

namespace {

// One refused document. The json is a std::string and not a literal because several rows are built
// by the helpers below.
struct Malformed {
    // Becomes the suffix of the generated test's name, so it has to be unique in the table and
    // made of letters, digits and underscores only.
    char const* name;
    std::string json;
    char const* error; // a part of the message
};

// Gives a document whose "skeleton" value is `depth` arrays inside each other; nested(2) ends in
// "skeleton": [[]]}. The bone list is valid, so the header alone can cause the refusal: by its
// depth when it is deep, by its type when it is shallow.
std::string nested(int depth)
{
    std::string s = R"({"bones": [{"name": "root"}], "skeleton": )";
    for (int i = 0; i < depth; ++i)
        s += "[";
    for (int i = 0; i < depth; ++i)
        s += "]";
    return s + "}";
}

// The names b0, b1, ... differ so that the duplicate-name check cannot fire before the count is
// tested. many_bones(2) gives {"bones": [{"name": "b0"},{"name": "b1"}]}. No bone names a parent,
// so the result also has as many roots as bones.
std::string many_bones(size_t count)
{
    std::string s = R"({"bones": [)";
    for (size_t i = 0; i < count; ++i)
        s += (i ? "," : "") + std::string(R"({"name": "b)") + std::to_string(i) + "\"}";
    return s + "]}";
}

// A valid skeleton with `animation` as its one animation "a".
std::string with_animation(std::string const& animation)
{
    // The root bone, the slot "s" and its attachment "img" are there for the animation to refer
    // to. As everything around `animation` is valid, a refusal can come only from the text passed
    // in.
    return R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
               "skins": [{"name": "default", "attachments": {"s": {"img": {"width": 1, "height": 1}}}}],
               "animations": {"a": )"
           + animation + "}}";
}

// Holds no state; it only ties the table below to the one test body, so that every row runs and is
// reported as a test of its own.
class SkeletonReaderRefuses : public ::testing::TestWithParam<Malformed> {};

} // namespace

TEST_P(SkeletonReaderRefuses, WithAClearError)
{
    Malformed const& c = GetParam();
    auto data = SkeletonReader::read(c.json);
    // Fatal, because the lines below read error(), which a successful result does not have.
    ASSERT_TRUE(data.is_error()) << c.name;
    // rfind with position 0 can match only at the very start, so a result of 0 means the message
    // begins with the prefix. A prefix found later in the text gives npos and fails.
    EXPECT_EQ(data.error().message.rfind("Skeleton: ", 0), 0u) << data.error().message;
    EXPECT_NE(data.error().message.find(c.error), std::string::npos) << c.name << ": " << data.error().message;
}

// Each row should hold one fault, or an earlier check may answer with another message. The three
// large rotations and offsets meet different checks: 1e400 does not fit a double, so parsing
// itself fails; 1e39 fits a double but not a float, whose largest value is about 3.4e38; 1e30 fits
// a float and is still refused, so the accepted range is narrower than the type. The empty draw
// order is partial because with_animation has one slot, "s". The lambda at the end names each test
// after its row.
INSTANTIATE_TEST_SUITE_P(
    Documents, SkeletonReaderRefuses,
    ::testing::Values(
        Malformed{"not_json", "{\"bones\": [", "not well-formed"},
        Malformed{"not_object", "[1, 2]", "not a JSON object"},
        Malformed{"too_deep", nested(70), "nested deeper than 64"},
        Malformed{"no_bones", R"({"bones": []})", "has no bones"},
        Malformed{"bones_not_array", R"({"bones": {"root": {}}})", "\"bones\" of the file is not an array"},
        Malformed{"bone_without_name", R"({"bones": [{"x": 1}]})", "bone 0 has no name"},
        Malformed{"duplicate_bone", R"({"bones": [{"name": "a"}, {"name": "a"}]})", "\"a\" is listed twice"},
        Malformed{"unknown_parent", R"({"bones": [{"name": "a", "parent": "b"}]})", "unknown parent \"b\""},
        Malformed{"cycle", R"({"bones": [{"name": "r"}, {"name": "a", "parent": "b"}, {"name": "b", "parent": "a"}]})",
                  "is its own ancestor"},
        Malformed{"self_parent", R"({"bones": [{"name": "a", "parent": "a"}]})", "is its own ancestor"},
        Malformed{"string_number", R"({"bones": [{"name": "a", "x": "1"}]})", "\"x\" of bone \"a\" is not a number"},
        Malformed{"infinite_number", R"({"bones": [{"name": "a", "rotation": 1e400}]})", "not well-formed"},
        Malformed{"beyond_float", R"({"bones": [{"name": "a", "rotation": 1e39}]})",
                  "\"rotation\" of bone \"a\" is out of range"},
        Malformed{"curve_beyond_float",
                  with_animation(R"({"bones": {"root": {"rotate": [{"curve": [0.1, 1e300, 0.3, 1]}]}}})"),
                  "control point out of range"},
        Malformed{"out_of_range", R"({"bones": [{"name": "a", "y": 1e30}]})", "\"y\" of bone \"a\" is out of range"},
        Malformed{"negative_length", R"({"bones": [{"name": "a", "length": -1}]})",
                  "\"length\" of bone \"a\" is out of range"},
        Malformed{"huge_count", many_bones(SkeletonLimits::kMaxBones + 1), "more than 512 bones"},
        Malformed{"slot_unknown_bone", R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "x"}]})",
                  "unknown bone \"x\""},
        Malformed{"slot_bad_colour",
                  R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "r", "color": "ff00zz"}]})",
                  "\"color\" of slot \"s\" is not RRGGBB"},
        Malformed{"slot_unknown_attachment",
                  R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "r", "attachment": "nope"}]})",
                  "attachment \"nope\" that no skin has"},
        Malformed{"skin_unknown_slot",
                  R"({"bones": [{"name": "r"}], "skins": [{"name": "default", "attachments": {"x": {}}}]})",
                  "unknown slot \"x\""},
        Malformed{"attachment_without_size",
                  R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "r"}],
                      "skins": [{"name": "default", "attachments": {"s": {"a": {"width": 1}}}}]})",
                  "needs a width and a height"},
        Malformed{"mesh_attachment",
                  R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "r"}],
                      "skins": [{"name": "default", "attachments": {"s": {"a": {"type": "mesh"}}}}]})",
                  "only \"region\" is supported"},
        Malformed{"animation_unknown_bone", with_animation(R"({"bones": {"x": {"rotate": [{"time": 0}]}}})"),
                  "unknown bone \"x\""},
        Malformed{"animation_unknown_slot", with_animation(R"({"slots": {"x": {"color": []}}})"), "unknown slot \"x\""},
        Malformed{"keys_out_of_order",
                  with_animation(R"({"bones": {"root": {"rotate": [{"time": 1}, {"time": 0.5}]}}})"),
                  "comes before the key ahead of it"},
        Malformed{"negative_time", with_animation(R"({"bones": {"root": {"rotate": [{"time": -1}]}}})"),
                  "\"time\" of animation \"a\" bone \"root\" rotate key 0 is out of range"},
        Malformed{"curve_short", with_animation(R"({"bones": {"root": {"rotate": [{"curve": [0.1, 0.2, 0.3]}]}}})"),
                  "curve is not linear, stepped or four numbers"},
        Malformed{"curve_word", with_animation(R"({"bones": {"root": {"rotate": [{"curve": "bouncy"}]}}})"),
                  "curve \"bouncy\""},
        Malformed{"curve_not_numbers",
                  with_animation(R"({"bones": {"root": {"rotate": [{"curve": [0.1, "a", 0.3, 1]}]}}})"),
                  "not a finite number"},
        Malformed{"curve_backwards_in_time",
                  with_animation(R"({"bones": {"root": {"rotate": [{"curve": [1.5, 0, 0.3, 1]}]}}})"),
                  "outside 0..1 in time"},
        Malformed{"attachment_key_unknown",
                  with_animation(R"({"slots": {"s": {"attachment": [{"time": 0, "name": "other"}]}}})"),
                  "\"other\" that no skin has"},
        Malformed{"draw_order_partial", with_animation(R"({"drawOrder": [{"time": 0, "order": []}]})"),
                  "does not list every slot once"},
        Malformed{"event_unknown", with_animation(R"({"events": [{"time": 0, "name": "boom"}]})"),
                  "unknown event \"boom\""},
        Malformed{"animation_not_object", with_animation("[]"), "animation \"a\" is not an object"}),
    [](auto const& info) { return std::string(info.param.name); });

TEST(SkeletonReader, LimitsAndFiles)
{
    // Together with the huge_count row this pins the limit from both sides: kMaxBones bones are
    // read, one more is refused.
    EXPECT_TRUE(SkeletonReader::read(many_bones(SkeletonLimits::kMaxBones)).is_ok()) << "the limit itself is fine";
    // 60 arrays stay below the depth limit of 64 that nested(70) exceeds, so this document gets as
    // far as the type check of "skeleton" and fails there with a different message.
    EXPECT_TRUE(SkeletonReader::read(nested(60)).is_error()) << "a header that is not an object";
    EXPECT_NE(SkeletonReader::read(nested(60)).error().message.find("\"skeleton\" of the file is not an object"),
              std::string::npos);
    // A file that cannot be opened is reported as an error result with the same "Skeleton: "
    // prefix as a malformed one, so callers need a single error path.
    auto missing = SkeletonReader::read_file("/nonexistent/skeleton.json");
    ASSERT_TRUE(missing.is_error());
    EXPECT_EQ(missing.error().message.rfind("Skeleton: cannot read", 0), 0u);
}
