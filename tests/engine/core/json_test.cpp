// The JSON reader of everything from outside: well-formed documents as they are, malformed and
// too deeply nested ones refused with an error, never a crash, however deep.

#include "engine/core/Json.h"
#include "engine/core/Settings.h"
#include "engine/storage/Storage.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace engine;

namespace {

// The innermost array is empty, so the depth equals the number of opening brackets: 3 gives
// [[[]]].
std::string nested_arrays(int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); }

// Builds each level as the member of the one around it, with the number 1 in the middle: 2 gives
// {"a":{"a":1}}. The number adds no level, so these texts count their depth just as the arrays do.
std::string nested_objects(int depth)
{
    std::string s;
    for (int i = 0; i < depth; ++i)
        s += "{\"a\":";
    s += "1";
    return s + std::string(size_t(depth), '}');
}

TEST(Json, ReadsWhatIsWellFormedAndRefusesTheRest)
{
    struct Case {
        char const* what;
        std::string text;
        char const* error; // null: reads
    };
    // The last case is both too deep and unterminated. It expects the depth error, so the limit
    // has to be noticed before the missing brackets are.
    Case const cases[] = {
        {"object in key order", R"({"z":1,"a":[true,null,"x"]})", nullptr},
        {"scalar", "42", nullptr},
        {"arrays at the limit", nested_arrays(kJsonMaxDepth), nullptr},
        {"objects at the limit", nested_objects(kJsonMaxDepth), nullptr},
        {"arrays one deeper", nested_arrays(kJsonMaxDepth + 1), "JSON: nested deeper than 64 levels"},
        {"objects one deeper", nested_objects(kJsonMaxDepth + 1), "JSON: nested deeper than 64 levels"},
        // Deep enough to overflow the stack in a recursive copy or in the parser's own growth.
        {"arrays 200,000 deep", nested_arrays(200000), "JSON: nested deeper than 64 levels"},
        {"objects 50,000 deep", nested_objects(50000), "JSON: nested deeper than 64 levels"},
        {"deep member of a flat object", R"({"ok":1,"deep":)" + nested_arrays(100) + "}",
         "JSON: nested deeper than 64 levels"},
        {"malformed", R"({"a":)", "JSON: the text is not well-formed"},
        {"empty", "", "JSON: the text is not well-formed"},
        {"deep and cut off", std::string(100000, '['), "JSON: nested deeper than 64 levels"},
    };
    for (auto const& c : cases) {
        auto doc = parse_json(c.text);
        if (!c.error) {
            ASSERT_TRUE(doc.is_ok()) << c.what << ": " << doc.error().message;
            // The expected text comes from the order-keeping type, so a reader that sorted its
            // keys would give a, z instead of z, a and fail the first case.
            EXPECT_EQ(doc->dump(), nlohmann::ordered_json::parse(c.text).dump()) << c.what;
        } else {
            ASSERT_TRUE(doc.is_error()) << c.what;
            EXPECT_EQ(doc.error().message, c.error) << c.what;
        }
    }
    EXPECT_EQ(parse_json(R"({"z":1,"a":2})")->begin().key(), "z");
    EXPECT_TRUE(parse_json<nlohmann::json>(nested_objects(3)).is_ok());
    // The second argument replaces the default limit: ten levels against nine allowed.
    EXPECT_TRUE(parse_json(nested_arrays(10), 9).is_error());
}

TEST(Json, ADeepSettingsFileIsRefusedAndChangesNothing)
{
    auto dir = std::filesystem::temp_directory_path() / ("cbn-json-" + std::to_string(::getpid()));
    auto file = dir / "settings.json";
    // The good member stands before the deep one, so a loader that applied values while reading
    // would already have overwritten "kept" when it met the error. The check for "before" below
    // catches that.
    ASSERT_TRUE(write_file_atomic(file, R"({"kept":"yes","deep":)" + nested_objects(25000) + "}").is_ok());
    auto& settings = Settings::instance();
    // The settings are one object shared by the whole process. This copy is put back at the end so
    // that other tests find what they had.
    auto const saved = settings.values();
    settings.set("kept", "before");
    auto loaded = settings.load_file(file);
    ASSERT_TRUE(loaded.is_error());
    EXPECT_NE(loaded.error().message.find("nested deeper"), std::string::npos) << loaded.error().message;
    EXPECT_EQ(settings.get_string("kept"), "before");
    EXPECT_FALSE(settings.has("deep"));
    settings.clear();
    for (auto it = saved.begin(); it != saved.end(); ++it)
        settings.set(it.key(), it.value());
    std::filesystem::remove_all(dir);
}

} // namespace
