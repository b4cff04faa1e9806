// The tool's skeletons and effects: every file it writes reads back through the readers the app
// uses, names only sprites of the sheet, and has the animations the screens play.

#include "tools/samplecontent/SampleAnims.h"

#include "engine/anim/EffectReader.h"
#include "engine/anim/SkeletonReader.h"
#include "engine/anim/SpriteSheet.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// Writes the whole set into a temporary folder and walks the files that are really there. Each one
// goes to the reader for its kind, and its name is struck off the list of expected skeletons or
// effects. What is left over at the end was never written, and a file that matches no name fails
// at once.
TEST(SampleAnims, EveryWrittenFileLoadsThroughItsReader)
{
    cbn_test::TempDir dir;
    auto written = tools::samplecontent::write_sample_anims(dir.path());
    ASSERT_TRUE(written) << written.error().message;

    auto atlas = engine::anim::SpriteSheet::read_file(dir.path() / "atlas.json");
    ASSERT_TRUE(atlas) << atlas.error().message;

    // What the screens play of each skeleton.
    std::map<std::string, std::set<std::string>> expected = {
        {"tab_comic", {"kai", "guan"}},         {"tab_home", {"kai", "guan"}},
        {"tab_mine", {"kai", "guan"}},          {"tab_underline", {"Sprite"}},
        {"softanim", {"in", "play", "out"}},    {"comic_eye", {"rotate"}},
        {"comic_unlock_1", {"idle", "unlock"}}, {"comic_unlock_2", {"idle", "unlock"}},
        {"comic_unlock_4", {"idle", "unlock"}},
    };
    std::set<std::string> effects = {"medal_sparkle", "fly_star"};

    int files = 0;
    for (auto const& entry : std::filesystem::directory_iterator(dir.path())) {
        // Counted before the sheet's two files are skipped, because the writer's returned total
        // includes them.
        ++files;
        std::string file = entry.path().filename().string();
        SCOPED_TRACE(file);
        if (file == "atlas.json" || file == "atlas.png")
            continue;
        ASSERT_TRUE(file.ends_with(".json"));
        // Cuts off ".json". An effect then still ends in ".fx", so fly_star.fx.json becomes
        // fly_star.fx here and fly_star below.
        std::string stem = file.substr(0, file.size() - 5);
        if (stem.ends_with(".fx")) {
            auto settings = engine::anim::EffectReader::read_file(entry.path(), atlas->get());
            ASSERT_TRUE(settings) << settings.error().message;
            // erase returns how many names it removed, so an effect that is not expected gives 0
            // and fails.
            EXPECT_TRUE(effects.erase(stem.substr(0, stem.size() - 3)));
            EXPECT_NE(settings->sprite, nullptr);
            continue;
        }
        auto data = engine::anim::SkeletonReader::read_file(entry.path());
        ASSERT_TRUE(data) << data.error().message;
        for (auto const& a : (*data)->attachments)
            EXPECT_TRUE((*atlas)->contains(a.region)) << a.region;
        EXPECT_GT((*data)->bounds.width, 0);
        auto it = expected.find(stem);
        // This must stop the test, since the iterator is dereferenced just below.
        ASSERT_NE(it, expected.end()) << "a skeleton nobody plays";
        for (auto const& name : it->second)
            EXPECT_NE((*data)->find_animation(name), nullptr) << name;
        expected.erase(it);
    }
    EXPECT_EQ(files, *written);
    // The message is evaluated only when the check fails, so begin() is never read from an empty
    // map.
    EXPECT_TRUE(expected.empty()) << expected.begin()->first << " was not written";
    EXPECT_TRUE(effects.empty());
}

} // namespace
