#include "engine/storage/Preferences.h"
#include "engine/storage/Storage.h"

#include "engine/core/Log.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
class StorageTest : public cbn_test::EngineFixture {};
} // namespace

TEST_F(StorageTest, AtomicWriteLeavesTheOldFileWholeWhenCutOff)
{
    auto path = data_dir / "gamedb" / "db_user.dat";
    ASSERT_TRUE(write_file_atomic(path, std::string(1000, 'a')).is_ok());

    testing_hooks::fail_writes_after(500);
    auto result = write_file_atomic(path, std::string(2000, 'b'));
    testing_hooks::fail_writes_after(-1);

    ASSERT_TRUE(result.is_error());
    EXPECT_NE(result.error().message.find("Storage: cannot write"), std::string::npos);
    auto text = read_text_file(path);
    ASSERT_TRUE(text.is_ok());
    EXPECT_EQ(text.value(), std::string(1000, 'a'));
    // No temporary file is left beside it.
    int files = 0;
    for (auto const& e : std::filesystem::directory_iterator(path.parent_path()))
        files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST_F(StorageTest, ADataFolderThatCannotBeWrittenIsFoundAtOnce)
{
    EXPECT_TRUE(Storage::check_data_dir_writable().is_ok());
    EXPECT_TRUE(std::filesystem::is_empty(data_dir)); // the check leaves nothing behind
    ASSERT_TRUE(write_file_atomic(data_dir / "file", std::string_view("x")).is_ok());
    auto saved = Storage::data_dir();
    Storage::set_data_dir(data_dir / "file" / "data"); // under a plain file: never writable
    auto r = Storage::check_data_dir_writable();
    Storage::set_data_dir(saved);
    ASSERT_TRUE(r.is_error());
    EXPECT_NE(r.error().message.find("Storage:"), std::string::npos);
}

TEST_F(StorageTest, ReadingAMissingFileOrAFolderIsAnError)
{
    for (auto const& path : {data_dir / "nope.bin", data_dir}) {
        auto r = read_file(path);
        ASSERT_TRUE(r.is_error()) << path;
        EXPECT_NE(r.error().message.find("Storage:"), std::string::npos);
    }
}

TEST_F(StorageTest, PreferencesSurviveARestartAndADamagedFileReadsEmpty)
{
    auto& prefs = Preferences::instance();
    prefs.set_string("lan_sys", "zh_android");
    prefs.set_int("isFirstInstall", 1);
    prefs.save();
    prefs.reload();
    EXPECT_EQ(prefs.get_string("lan_sys"), "zh_android");
    EXPECT_EQ(prefs.get_int("isFirstInstall"), 1);
    EXPECT_EQ(prefs.get_int("lan_sys", 7), 7); // a text is not an integer

    ASSERT_TRUE(write_file_atomic(prefs.file_path(), std::string("{broken")).is_ok());
    prefs.reload();
    EXPECT_FALSE(prefs.has_key("lan_sys"));
    EXPECT_TRUE(Log::has_error_containing("Preferences:"));
}
