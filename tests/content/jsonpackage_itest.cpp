/*
 * Decodes packages built by the package writer and checks that names, texts and entry order
 * survive, then damages a good layout in one way at a time and expects a clean error instead of a
 * result. The damage is written at fixed byte offsets, so these tests depend on the layout staying
 * as it is.
 */
#include "content/JsonPackage.h"

#include "tools/package/PackageWriter.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The count of records is at byte 4, then the first record's name length at 8 and its text length
// at 12. The damage cases rely on these places.
engine::Bytes good_layout() { return tools::package::layout_package(7, {{"art", "{\"a\":1}"}, {"welfare", "{}"}}); }

// Copies the bytes because the position need not be aligned for an int32_t. The caller must leave
// four bytes from at onwards.
void poke_i32(engine::Bytes& b, size_t at, int32_t v) { std::memcpy(b.data() + at, &v, 4); }

} // namespace

TEST(JsonPackage, DecodesNamesAndTextsByTheirByteLengths)
{
    auto info = Pelmar::JsonPackage::GetJsonFromPkg(good_layout());
    ASSERT_TRUE(info) << info.error().message;
    EXPECT_EQ(info->list, (std::vector<std::string>{"art", "welfare"}));
    EXPECT_EQ(info->data.at("art"), "{\"a\":1}");
    EXPECT_EQ(info->data.at("welfare"), "{}");
}

TEST(JsonPackage, EntryOrderIsTheFileOrder)
{
    auto a = Pelmar::JsonPackage::GetJsonFromPkg(tools::package::layout_package(1, {{"x", "1"}, {"y", "2"}}));
    auto b = Pelmar::JsonPackage::GetJsonFromPkg(tools::package::layout_package(1, {{"y", "2"}, {"x", "1"}}));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->list, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(b->list, (std::vector<std::string>{"y", "x"}));
}

// Lambdas without captures convert to the plain function pointer in the table. Cutting to 6 bytes
// ends the data in the middle of the count.
TEST(JsonPackage, DamagedLayoutsFailWithoutReadingPastTheInput)
{
    struct Case {
        char const* what;
        void (*damage)(engine::Bytes&);
    } cases[] = {
        {"short header", [](engine::Bytes& b) { b.resize(6); }},
        {"negative count", [](engine::Bytes& b) { poke_i32(b, 4, -1); }},
        {"huge count", [](engine::Bytes& b) { poke_i32(b, 4, 0x7fffffff); }},
        {"negative name length", [](engine::Bytes& b) { poke_i32(b, 8, -3); }},
        {"text length past the end", [](engine::Bytes& b) { poke_i32(b, 12, 1 << 30); }},
        {"truncated last record", [](engine::Bytes& b) { b.pop_back(); }},
        {"bytes after the last record", [](engine::Bytes& b) { b.push_back('x'); }},
        {"repeated name",
         [](engine::Bytes& b) {
             // Built anew rather than patched, so all lengths are right and the repeated name is
             // the sole reason to refuse it.
             b = tools::package::layout_package(1, {{"art", "{}"}, {"art", "[]"}});
         }},
    };
    for (auto const& c : cases) {
        // A fresh layout for each case, so one kind of damage cannot hide another.
        auto bytes = good_layout();
        c.damage(bytes);
        auto info = Pelmar::JsonPackage::GetJsonFromPkg(bytes);
        ASSERT_FALSE(info) << c.what;
        // rfind from position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(info.error().message.rfind("JsonPackage: ", 0), 0u) << c.what;
    }
}
