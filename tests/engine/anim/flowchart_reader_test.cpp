// Reading story flowchart documents: the documented example reads as written, and every kind
// of damage gives an error that says where it is.

#include "engine/anim/FlowchartReader.h"
#include "engine/storage/Storage.h"
#include "tests/support/Paths.h"

#include <gtest/gtest.h>

namespace cbn_test {
namespace {

using namespace engine::anim;

// The README's example is the input here, so a change to its blocks, commands or variables has to
// be matched by the counts and indices below.
TEST(FlowchartReader, TheDocumentedExampleReads)
{
    auto readme = engine::read_text_file(source_dir() / "engine/anim/README.md");
    ASSERT_TRUE(readme.is_ok());
    std::string const& text = readme.value();
    size_t section = text.find("## Story flowcharts");
    ASSERT_NE(section, std::string::npos);
    // The search starts at the section's heading, so that a JSON block earlier in the README is
    // not taken instead.
    size_t begin = text.find("```json\n", section);
    ASSERT_NE(begin, std::string::npos);
    // Steps over the opening fence: three backticks, "json" and the line break make 8 characters.
    begin += 8;
    size_t end = text.find("```", begin);
    auto data = read_flowchart(std::string_view(text).substr(begin, end - begin));
    ASSERT_TRUE(data.is_ok()) << data.error().message;

    ASSERT_EQ(data->blocks.size(), 2u);
    // find() turns a name into an index into blocks. A jump's target, checked below, is the same
    // kind of index, already resolved by the reader.
    FlowchartBlock const& scene = data->blocks[size_t(data->find("1-1-Scene"))];
    ASSERT_EQ(scene.commands.size(), 9u);
    FlowchartCommand const& backdrop = scene.commands[0];
    EXPECT_EQ(backdrop.kind, FlowchartCommandKind::Show);
    EXPECT_EQ(backdrop.layer, StoryLayer::Picture);
    EXPECT_EQ(backdrop.slot, StorySlot::Full);
    FlowchartCommand const& line = scene.commands[1];
    EXPECT_EQ(line.speaker, "Mia");
    EXPECT_EQ(line.sprite, "mia_smile");
    // A negative value marks a line without a hold and keeps it apart from a hold of 0 s.
    EXPECT_LT(line.seconds, 0) << "no hold: the line waits for a tap";
    EXPECT_EQ(scene.commands[5].seconds, 2.0f);
    FlowchartCommand const& jump = scene.commands[7];
    EXPECT_EQ(jump.target, data->find("1-1-Finish"));
    // Conditional without compare is a jump with an "if" but no "equals": the variable's own value
    // decides.
    EXPECT_TRUE(jump.conditional);
    EXPECT_FALSE(jump.compare);
    ASSERT_EQ(data->variables.size(), 2u);
    EXPECT_EQ(data->variables[1].first, "visits");
    EXPECT_EQ(std::get<double>(data->variables[1].second), 0.0);
}

TEST(FlowchartReader, DamageIsReportedWithItsPlace)
{
    // Wraps the commands as block "A", the name the expected errors quote. Commands are counted
    // from 1 there, so the second of two is "command 2".
    auto block = [](std::string commands) { return R"({"blocks": {"A": [)" + commands + "]}}"; };
    // Twenty nested lists inside the root object go past the limit of 16 levels.
    std::string deep = R"({"blocks": {}, "note": )" + std::string(20, '[') + std::string(20, ']') + "}";
    std::string many_blocks = R"({"blocks": {)";
    // Runs to 1000 inclusive for 1001 blocks, one over the limit. The comma goes before each name
    // but the first.
    for (int i = 0; i <= 1000; ++i)
        many_blocks += (i ? ",\"" : "\"") + std::to_string(i) + "\": []";
    many_blocks += "}}";

    struct Case {
        std::string document;
        std::string error;
    };
    // The size limits are passed by little: 10001 bytes of text against 10000, and 1 << 20 filler
    // bytes, which use up the whole 1048576 before the rest of the document is added. A show
    // without a "layer" counts as a portrait, which is why the slot "full" is refused there
    // although the picture layer takes it.
    std::vector<Case> cases{
        {"{\"blocks\": {", "Flowchart: JSON: the text is not well-formed"},
        {"[]", "the document is not a JSON object"},
        {R"({"blocks": {}, "scenes": 1})", "unknown field \"scenes\""},
        {R"({"version": 2, "blocks": {}})", "unsupported version 2"},
        {R"({"version": 1})", "missing field \"blocks\""},
        {R"({"blocks": {"A": {}}})", "block \"A\" is not a list of commands"},
        {R"({"blocks": {"": []}})", "a block name is empty"},
        {block("{}"), "block \"A\" command 1: has no field \"cmd\""},
        {block("3"), "block \"A\" command 1: is not an object"},
        {block(R"({"cmd": "end"}, {"cmd": "dance"})"), "block \"A\" command 2: unknown command \"dance\""},
        {block(R"({"cmd": "say", "speaker": "Mia"})"), "command 1 (say): missing field \"text\""},
        {block(R"({"cmd": "say", "text": 5})"), "command 1 (say): field \"text\" is not a text"},
        {block(R"({"cmd": "say", "text": "hi", "colour": "red"})"), "(say): unknown field \"colour\""},
        {block(R"({"cmd": "say", "text": "hi", "slot": "left"})"), "field \"slot\" needs a \"portrait\""},
        {block(R"({"cmd": "say", "text": ")" + std::string(10001, 'x') + "\"}"), "longer than 10000 bytes"},
        {block(R"({"cmd": "wait", "seconds": "1"})"), "(wait): field \"seconds\" is not a number"},
        {block(R"({"cmd": "wait", "seconds": -1})"), "(wait): field \"seconds\" is outside 0 to 3600 seconds"},
        {block(R"({"cmd": "wait"})"), "(wait): missing field \"seconds\""},
        {block(R"({"cmd": "show", "sprite": "fox", "slot": "full"})"), "unknown portrait slot \"full\""},
        {block(R"({"cmd": "show", "layer": "sky", "sprite": "fox", "slot": "left"})"), "unknown layer \"sky\""},
        {block(R"({"cmd": "show", "slot": "left"})"), "(show): missing field \"sprite\""},
        {block(R"({"cmd": "hide"})"), "(hide): missing field \"slot\""},
        {block(R"({"cmd": "jump", "block": "B"})"), "(jump): jumps to unknown block \"B\""},
        {block(R"({"cmd": "jump", "block": "A", "equals": 1})"), "field \"equals\" needs an \"if\""},
        {block(R"({"cmd": "set", "var": "seen", "value": true})"), "(set): unknown variable \"seen\""},
        {R"({"variables": {"seen": null}, "blocks": {}})", "field \"seen\" is not a flag, a number or a text"},
        {block(R"({"cmd": "sound", "name": ""})"), "(sound): field \"name\" is empty"},
        {block(R"({"cmd": "tap", "seconds": 1})"), "(tap): unknown field \"seconds\""},
        {deep, "nested deeper than 16 levels"},
        {many_blocks, "more than 1000 blocks"},
        {R"({"blocks": {}, "note": ")" + std::string(1 << 20, 'x') + "\"}", "larger than 1048576 bytes"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.error);
        auto data = read_flowchart(c.document);
        ASSERT_TRUE(data.is_error());
        // The expected text may stand anywhere in the message, as some rows give only its end. The
        // rfind() from position 0 can match only at the start, so it checks the prefix.
        EXPECT_NE(data.error().message.find(c.error), std::string::npos) << data.error().message;
        EXPECT_EQ(data.error().message.rfind("Flowchart: ", 0), 0u);
    }
}

TEST(FlowchartReader, JumpsMayGoForwardAndCompareValues)
{
    // A names B before B has been read, so the target can be settled only once B is known; B is
    // the second block, hence index 1. B also sets "mood", declared as a text, to a number: a
    // variable is not tied to the type it starts with.
    auto data = read_flowchart(R"({"variables": {"mood": "happy"}, "blocks": {
        "A": [{"cmd": "jump", "block": "B", "if": "mood", "equals": "happy", "note": "forward"}],
        "B": [{"cmd": "hide", "layer": "picture", "slot": "all"}, {"cmd": "set", "var": "mood", "value": 3}]}})");
    ASSERT_TRUE(data.is_ok()) << data.error().message;
    FlowchartCommand const& jump = data->blocks[0].commands[0];
    EXPECT_EQ(jump.target, 1);
    EXPECT_TRUE(jump.compare);
    EXPECT_EQ(std::get<std::string>(jump.value), "happy");
    EXPECT_EQ(data->blocks[1].commands[0].slot, StorySlot::All);
    EXPECT_EQ(std::get<double>(data->blocks[1].commands[1].value), 3.0);
}

} // namespace
} // namespace cbn_test
