/*
 * Writes packages from named JSON texts and checks them from the reading side: decompressing and
 * then parsing must give back the version, the count, the names in their order and an entry's
 * exact text. The empty package skips compression so that its bare layout can be measured, and a
 * repeated name must make the writer fail.
 */
#include "tools/package/PackageWriter.h"

#include "app/LZMA4.h"
#include "content/JsonPackage.h"

#include <gtest/gtest.h>

using tools::package::PackageEntry;

TEST(PackageWriter, RoundTripsThroughTheContainerAndKeepsFileOrder)
{
    std::vector<PackageEntry> entries = {
        {"shield", R"({"data":"坏词,脏话"})"}, // multi-byte: byte lengths differ from characters
        {"art", R"({"data":[]})"},
        {"artlist", R"({"pt":[]})"},
    };
    auto packed = tools::package::write_package(37, entries);
    ASSERT_TRUE(packed) << packed.error().message;
    auto plain = LZMA4::Decompress(*packed);
    ASSERT_TRUE(plain) << plain.error().message;
    auto info = Pelmar::JsonPackage::GetJsonFromPkg(*plain);
    ASSERT_TRUE(info) << info.error().message;
    EXPECT_EQ(info->pkgver, 37);
    EXPECT_EQ(info->size, 3);
    EXPECT_EQ(info->list, (std::vector<std::string>{"shield", "art", "artlist"}));
    EXPECT_EQ(info->data.at("shield"), entries[0].text);
}

TEST(PackageWriter, EmptyPackageIsEightBytesInside)
{
    // This layout is not compressed, so it goes to the parser without the Decompress step.
    auto plain = tools::package::layout_package(5, {});
    EXPECT_EQ(plain.size(), 8u);
    auto info = Pelmar::JsonPackage::GetJsonFromPkg(plain);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->pkgver, 5);
    EXPECT_TRUE(info->list.empty());
}

TEST(PackageWriter, RefusesARepeatedName)
{
    auto packed = tools::package::write_package(1, {{"art", "{}"}, {"art", "{}"}});
    EXPECT_FALSE(packed);
}
