/*
 * Damages or delays writes on purpose and then looks at what is on disk, for plain files and for
 * the preference store. Write faults come from a hook that stays set until it is given -1, so each
 * test that sets it also clears it. Preferences is one shared instance, and its reload() replaces
 * the values in memory with those of the file, so a value read after it shows what was really
 * written. The timing tests run engine frames, since the store is written at the end of a frame.
 */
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

    // The limit lies below the 2000 characters of the new text, so the write breaks off part way.
    testing_hooks::fail_writes_after(500);
    auto result = write_file_atomic(path, std::string(2000, 'b'));
    // Cleared before the first ASSERT, which returns from the test when it fails and would leave
    // the fault on for the tests after it.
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
    // Put back before the ASSERT for the same reason: an early return would leave the bad folder
    // set.
    Storage::set_data_dir(saved);
    ASSERT_TRUE(r.is_error());
    EXPECT_NE(r.error().message.find("Storage:"), std::string::npos);
}

TEST_F(StorageTest, ReadingAMissingFileOrAFolderIsAnError)
{
    // On Linux a folder can be opened for reading and only the read itself fails, so it is a case
    // of its own beside the missing path.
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
    // The values loaded before must go as well: a damaged file gives an empty store, not the old
    // one.
    prefs.reload();
    EXPECT_FALSE(prefs.has_key("lan_sys"));
    EXPECT_TRUE(Log::has_error_containing("Preferences:"));
}

TEST_F(StorageTest, PreferencesAreWrittenAtFrameEndOnlyWhenTheyChanged)
{
    auto& prefs = Preferences::instance();
    prefs.set_int("music", 1);
    frames(1);
    ASSERT_TRUE(std::filesystem::exists(prefs.file_path()));

    // Setting what is already stored is no change: the file is not written again.
    std::filesystem::remove(prefs.file_path());
    prefs.set_int("music", 1);
    seconds(3);
    EXPECT_FALSE(std::filesystem::exists(prefs.file_path()));

    // A value changed every frame is written at most once per interval.
    std::filesystem::remove(prefs.file_path());
    prefs.set_int("music", 0);
    frames(1);
    ASSERT_TRUE(std::filesystem::exists(prefs.file_path()));
    std::filesystem::remove(prefs.file_path());
    for (int i = 0; i < 10; ++i) {
        prefs.set_int("volume", i);
        frames(1);
    }
    EXPECT_FALSE(std::filesystem::exists(prefs.file_path()));
    // The last of the ten changes is still waiting; one full interval lets it out, and the file
    // then holds 9, the newest value.
    seconds(float(Preferences::kSaveInterval));
    ASSERT_TRUE(std::filesystem::exists(prefs.file_path()));
    prefs.reload();
    EXPECT_EQ(prefs.get_int("volume"), 9);
}

TEST_F(StorageTest, PreferencesChangedJustBeforePauseOrQuitAreWrittenThen)
{
    auto& prefs = Preferences::instance();
    prefs.set_int("a", 1);
    frames(1); // written; the next frame write waits an interval
    prefs.set_int("a", 2);
    // No frame runs between this call and the reload, so the write has to happen inside it;
    // otherwise the reload would bring back 1.
    engine->notify_pause(true);
    prefs.reload();
    EXPECT_EQ(prefs.get_int("a"), 2);

    prefs.set_int("a", 3);
    engine->request_quit();
    prefs.reload();
    EXPECT_EQ(prefs.get_int("a"), 3);

    prefs.set_int("a", 4);
    // The store outlives the engine, so it can still be reloaded after the engine has written it
    // on its way out.
    engine.reset();
    prefs.reload();
    EXPECT_EQ(prefs.get_int("a"), 4);
}

TEST_F(StorageTest, AFailingPreferencesWriteBacksOffAndIsLoggedOncePerStreak)
{
    auto& prefs = Preferences::instance();
    auto failures_logged = [] {
        int n = 0;
        for (auto const& e : Log::errors())
            n += e.find("Storage: cannot write") != std::string::npos;
        return n;
    };
    testing_hooks::fail_writes_after(0);
    prefs.set_int("a", 1);
    seconds(30);
    EXPECT_EQ(failures_logged(), 1);
    // 1 + 2 + 4 + 8 + 16 s of back-off: a handful of tries in 30 s, not one per frame.
    EXPECT_GE(prefs.failed_writes(), 3);
    // With waits that double, the tries fall near 0, 1, 3, 7 and 15 s and the next only at 31 s:
    // about five failures, within both bounds.
    EXPECT_LE(prefs.failed_writes(), 6);

    // The disk recovers: the store is written once the back-off ends.
    testing_hooks::fail_writes_after(-1);
    // No wait is longer than kMaxBackoff, so one second more covers whatever wait is running.
    seconds(float(Preferences::kMaxBackoff) + 1);
    EXPECT_EQ(prefs.failed_writes(), 0);
    prefs.reload();
    EXPECT_EQ(prefs.get_int("a"), 1);

    // A new streak is logged again, once.
    testing_hooks::fail_writes_after(0);
    prefs.set_int("a", 2);
    seconds(10);
    testing_hooks::fail_writes_after(-1);
    // The log still holds the message of the first streak, so two means one for each streak.
    EXPECT_EQ(failures_logged(), 2);
}
