/*
 * Fills a folder with the files the app starts from: texts, layouts and plots are copied from the
 * sources, while the atlas, sounds and animations are generated by the tools' own code.
 */
#include "tests/support/AppPackage.h"
#include "tests/support/Paths.h"

#include "tools/samplecontent/IconAtlas.h"
#include "tools/samplecontent/SampleAnims.h"
#include "tools/sounds/CommSounds.h"

#include "engine/audio/SoundBundle.h"
#include "engine/storage/Storage.h"

#include <gtest/gtest.h>

#include <span>

namespace cbn_test {

// ASSERT_TRUE returns from this function only, which is why it must be void; a caller that should
// stop as well has to check for a fatal failure itself.
void make_app_package(std::filesystem::path const& dir)
{
    std::filesystem::path assets = cbn_test::source_dir() / "assets";
    for (char const* f :
         {"Lang/zh.xml", "ui/uimain.ui", "ui/uishare.ui", "xml/Game.xml", "plot/guide.json", "plot/1-1.json"}) {
        // copy_file does not create folders, so the parent is made first.
        std::filesystem::create_directories((dir / f).parent_path());
        std::filesystem::copy_file(assets / f, dir / f, std::filesystem::copy_options::overwrite_existing);
    }
    auto list = tools::samplecontent::read_icon_list(*engine::read_text_file(assets / "ui/atlasmain.sa.json"));
    ASSERT_TRUE(list);
    auto atlas = tools::samplecontent::build_icon_atlas(*list);
    ASSERT_TRUE(atlas);
    ASSERT_TRUE(engine::write_file_atomic(dir / "ui/atlasmain.sa", std::span<uint8_t const>(*atlas)));
    auto sounds = engine::SoundBundle::write(tools::make_comm_sounds());
    ASSERT_TRUE(engine::write_file_atomic(dir / "sounds/comm.sds", std::span<uint8_t const>(sounds)));
    ASSERT_TRUE(tools::samplecontent::write_sample_anims(dir / "anim"));
}

} // namespace cbn_test
