// Downloaded content as a hostile server could shape it: a configuration member nested far
// too deep, atlas bundles that add up to more pixels than any screen needs.

#include "content/AtlasBundle.h"
#include "content/ResourceBundle.h"
#include "content/configJson.h"

#include "engine/render/ImageCodec.h"

#include <gtest/gtest.h>

namespace {

std::string nested_objects(int depth)
{
    std::string s;
    for (int i = 0; i < depth; ++i)
        s += "{\"a\":";
    s += "1";
    return s + std::string(size_t(depth), '}');
}

TEST(HostileContent, AConfigurationMemberNestedTooDeepFailsTheDocument)
{
    // 25,000 levels (50 KB) once overflowed the stack copying the member.
    auto deep = configJson::FromText(R"({"ver":3,"qqgroup":)" + nested_objects(25000) + "}");
    ASSERT_TRUE(deep.is_error());
    EXPECT_NE(deep.error().message.find("configJson: JSON: nested deeper than 64 levels"), std::string::npos)
        << deep.error().message;

    auto shallow = configJson::FromText(R"({"ver":3,"qqgroup":)" + nested_objects(10) + "}");
    ASSERT_TRUE(shallow.is_ok()) << shallow.error().message;
    EXPECT_EQ((*shallow)->qqgroup.dump(), nested_objects(10));
}

TEST(HostileContent, TheAtlasesOfABundleShareOnePixelBudget)
{
    auto png = engine::encode_png(engine::Image(100, 100, {1, 2, 3, 255})).release_value();
    auto bundle = AtlasBundle::Write({{"a", png, {}}, {"b", png, {}}, {"c", png, {}}});
    EXPECT_TRUE(ResourceBundle::Open(bundle, 30000).is_ok());
    auto over = ResourceBundle::Open(bundle, 29999);
    ASSERT_TRUE(over.is_error());
    EXPECT_NE(over.error().message.find("atlas c: ImageCodec: PNG decode failed: image too large"), std::string::npos)
        << over.error().message;
}

} // namespace
