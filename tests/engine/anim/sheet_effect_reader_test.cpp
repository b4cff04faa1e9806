// The sprite sheet and effect readers: good documents read as written, malformed ones are
// refused with an error naming what is wrong.

#include "engine/anim/EffectReader.h"
#include "engine/anim/SpriteSheet.h"
#include "engine/render/ImageCodec.h"
#include "engine/storage/Storage.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <span>

namespace {

// Gives the sprite sheet and effect readers JSON documents and checks the values or the error that
// come back. A sheet names an image file, so this fixture writes one good and one broken file into
// a temporary folder before each test and passes that folder to SpriteSheet::read.
// EffectReader::read takes the document alone, and its tests need no fixture. Both refusal tests
// walk a table that pairs a document with a piece of the message it must cause.
class SheetReader : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sheet tests count on this size: the 32 in the flipped rectangle and the right edge
        // at 64 both come from here.
        auto png = engine::encode_png(engine::Image(64, 32, {255, 255, 255, 255}));
        ASSERT_TRUE(png);
        ASSERT_TRUE(engine::write_file_atomic(dir.path() / "sheet.png", std::span<uint8_t const>(*png)));
        // Exists and can be read but is no PNG, so a sheet naming it gets as far as decoding,
        // unlike one that names a missing file.
        ASSERT_TRUE(engine::write_file_atomic(dir.path() / "broken.png", std::string_view("not a png")));
    }
    cbn_test::TempDir dir;
};

TEST_F(SheetReader, ReadsRectanglesFromTheTopLeft)
{
    auto atlas =
        engine::anim::SpriteSheet::read(R"({"image": "sheet.png", "sprites": {"a": [4, 2, 10, 8]}})", dir.path());
    ASSERT_TRUE(atlas) << atlas.error().message;
    auto a = (*atlas)->get("a");
    ASSERT_NE(a, nullptr);
    // The document measures y down from the top of the image, the sprite's rect up from the
    // bottom: 32 - 2 - 8 = 22 is the rectangle's lower edge.
    EXPECT_EQ(a->rect, (engine::Rect{4, 32 - 2 - 8, 10, 8}));
}

TEST_F(SheetReader, RefusesMalformedSheets)
{
    struct Case {
        char const* doc;
        char const* error;
    };
    // Each document breaks one rule so that its message can't come from another. The rectangle at
    // x 60, for example, is well formed but ends at 60 + 10 = 70, past the 64 pixels of the sheet.
    for (Case c : {
             Case{"[1, 2]", "not a JSON object"},
             Case{R"({"image": "../sheet.png", "sprites": {}})", "file name beside"},
             Case{R"({"image": "missing.png", "sprites": {}})", "cannot read"},
             Case{R"({"image": "broken.png", "sprites": {}})", "broken.png"},
             Case{R"({"image": "sheet.png"})", "\"sprites\""},
             Case{R"({"image": "sheet.png", "sprites": {"a": [0, 0, 10]}})", "[x, y, width, height]"},
             Case{R"({"image": "sheet.png", "sprites": {"a": [60, 0, 10, 10]}})", "inside the image"},
             Case{R"({"image": "sheet.png", "sprites": {"a": [0, 0, -1, 10]}})", "out of range"},
             Case{"{", "JSON"},
         }) {
        auto atlas = engine::anim::SpriteSheet::read(c.doc, dir.path());
        ASSERT_TRUE(atlas.is_error()) << c.doc;
        // The prefix tells which reader refused the document; the piece from the table may stand
        // anywhere in the message.
        EXPECT_TRUE(atlas.error().message.starts_with("SpriteSheet: ")) << atlas.error().message;
        EXPECT_NE(atlas.error().message.find(c.error), std::string::npos) << atlas.error().message;
    }
}

TEST(EffectReader, ReadsEveryKindOfMember)
{
    // The members take several forms: a lone number or a [min, max] pair for a range, colours with
    // or without alpha digits, and curves as [life, value] keys. The note is accepted although
    // unknown members are refused.
    auto s = engine::anim::EffectReader::read(R"({
        "duration": 2, "looping": false, "start_lifetime": [0.5, 1.5], "start_speed": 40,
        "start_color": ["FF000080", "00FF00"], "gravity": [0, -10], "bursts": [{"time": 0.1, "count": 7}],
        "shape": "box", "box_size": [20, 10], "direction_mode": "outward",
        "alpha_over_life": [[0, 0], [0.5, 1], [1, 0]], "color_over_life": [[0, "FFFFFF"], [1, "000000"]],
        "simulation_space": "custom", "blend": "additive", "note": "a test"})");
    ASSERT_TRUE(s) << s.error().message;
    EXPECT_EQ(s->duration, 2);
    EXPECT_FALSE(s->looping);
    EXPECT_EQ(s->start_lifetime.min, 0.5f);
    EXPECT_EQ(s->start_lifetime.max, 1.5f);
    EXPECT_EQ(s->start_speed.min, 40);
    // The last two of the eight digits are alpha: hex 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(s->start_color.min.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(s->gravity.y, -10);
    ASSERT_EQ(s->bursts.size(), 1u);
    EXPECT_EQ(s->bursts[0].count, 7);
    EXPECT_EQ(s->shape, engine::anim::ParticleShape::Box);
    EXPECT_EQ(s->direction_mode, engine::anim::EmitDirection::Outward);
    EXPECT_EQ(s->alpha_over_life.keys.size(), 3u);
    EXPECT_EQ(s->color_over_life.keys.size(), 2u);
    EXPECT_EQ(s->simulation_space, engine::anim::SimulationSpace::Custom);
    EXPECT_EQ(s->blend, engine::BlendMode::Additive);
}

TEST(EffectReader, RefusesMalformedEffects)
{
    struct Case {
        char const* doc;
        char const* error;
    };
    // The checks reach into nested values: "when" is refused inside a burst, a key at 2 lies
    // beyond the end of life, and a key at 0.2 may not follow one at 0.5. The sprite case fails
    // because read is given no sprites to find "star" in.
    for (Case c : {
             Case{"3", "not a JSON object"},
             Case{R"({"durationn": 1})", "unknown member \"durationn\""},
             Case{R"({"duration": "long"})", "not a number"},
             Case{R"({"duration": 0})", "out of range"},
             Case{R"({"max_particles": 1e9})", "out of range"},
             Case{R"({"start_color": "red"})", "RRGGBB"},
             Case{R"({"shape": "cone"})", "point, circle, box"},
             Case{R"({"alpha_over_life": [[0.5, 1], [0.2, 0]]})", "back in life"},
             Case{R"({"alpha_over_life": [[2, 1]]})", "out of range"},
             Case{R"({"bursts": [{"count": 3, "when": 1}]})", "unknown member"},
             Case{R"({"sprite": "star"})", "does not hold"},
             Case{R"({"looping": 1})", "true or false"},
         }) {
        auto s = engine::anim::EffectReader::read(c.doc);
        ASSERT_TRUE(s.is_error()) << c.doc;
        EXPECT_TRUE(s.error().message.starts_with("Effect: ")) << s.error().message;
        EXPECT_NE(s.error().message.find(c.error), std::string::npos) << s.error().message;
    }
}

} // namespace
