// Batches of files made durable together: every target is whole, old or new, at every point a
// batch can stop, whether stopped by a fault injected between its steps or by a real kill.

#include "engine/storage/FileBatch.h"
#include "engine/storage/Storage.h"

#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;

namespace {

class FileBatchTest : public cbn_test::EngineFixture {
protected:
    void TearDown() override
    {
        testing_hooks::stop_batches_after(-1);
        EngineFixture::TearDown();
    }
    std::filesystem::path file(int i) const
    {
        return data_dir / "gamedb" / ("db_history_" + std::to_string(i) + ".dat");
    }
    static std::string text_of(std::filesystem::path const& path) { return read_text_file(path).value_or("<none>"); }
};

// A version whose length changes with its number (up to three disk blocks), so a torn file
// shows as a broken text.
std::string version(int file, int n)
{
    return "v" + std::to_string(n) + ":" + std::string(size_t(50 + (n * 997 + file * 11) % 9000), 'x') + ":end";
}

// The number of a whole version, or -1 for anything else.
int version_number(int file, std::string const& text)
{
    if (text.size() < 2 || text[0] != 'v')
        return -1;
    int n = std::atoi(text.c_str() + 1);
    return text == version(file, n) ? n : -1;
}

TEST_F(FileBatchTest, WritesEveryFileAndKeepsThePreviousVersionAsTheSpare)
{
    FileBatch batch;
    batch.add(file(1), "one");
    batch.add(file(2), "two");
    batch.add(file(1), "one again"); // the last version of a path wins
    EXPECT_EQ(batch.size(), 2u);
    EXPECT_TRUE(batch.commit().empty());
    EXPECT_TRUE(batch.empty());
    EXPECT_EQ(text_of(file(1)), "one again");
    EXPECT_EQ(text_of(file(2)), "two");

    batch.add(file(1), "1");
    EXPECT_TRUE(batch.commit().empty());
    EXPECT_EQ(text_of(file(1)), "1");
    // The spare holds the version before, and a longer old text does not shine through.
    EXPECT_EQ(text_of(FileBatch::spare_of(file(1))), "one again");
    batch.add(file(1), "longer than the spare was");
    batch.add(file(1), "2");
    EXPECT_TRUE(batch.commit().empty());
    EXPECT_EQ(text_of(file(1)), "2");
}

TEST_F(FileBatchTest, AFileThatCannotBeWrittenKeepsItsOldVersionAndTheOthersGo)
{
    ASSERT_TRUE(write_file_atomic(data_dir / "blocked", std::string_view("a file where a folder should be")));
    FileBatch batch;
    batch.add(file(1), "one");
    batch.add(data_dir / "blocked" / "db_user.dat", "lost");
    batch.add(file(2), "two");
    auto errors = batch.commit();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message.rfind("Storage: cannot", 0), 0u) << errors[0].message;
    EXPECT_EQ(text_of(file(1)), "one");
    EXPECT_EQ(text_of(file(2)), "two");
}

TEST_F(FileBatchTest, StoppedAtAnyStepEveryFileIsOldOrNew)
{
    constexpr int kFiles = 4;
    // Files 0 and 1 exist with a spare, 2 exists without one, 3 is new: every path a swap takes.
    auto prepare = [this] {
        std::filesystem::remove_all(data_dir / "gamedb");
        FileBatch first;
        for (int i = 0; i < 2; ++i)
            first.add(file(i), version(i, 0));
        ASSERT_TRUE(first.commit().empty());
        for (int i = 0; i < 2; ++i)
            first.add(file(i), version(i, 1));
        ASSERT_TRUE(first.commit().empty());
        ASSERT_TRUE(write_file_atomic(file(2), version(2, 1)));
    };
    // Steps: four spares, the sync, four swaps, the folder: ten, then a batch that runs whole.
    for (int stop = 0; stop <= 11; ++stop) {
        SCOPED_TRACE("stopped after " + std::to_string(stop) + " steps");
        prepare();
        FileBatch batch;
        for (int i = 0; i < kFiles; ++i)
            batch.add(file(i), version(i, 2));
        testing_hooks::stop_batches_after(stop);
        (void)batch.commit();
        testing_hooks::stop_batches_after(-1);
        int swapped = 0;
        for (int i = 0; i < kFiles; ++i) {
            std::string text = text_of(file(i));
            int n = version_number(i, text);
            if (i == 3 && text == "<none>")
                continue;
            ASSERT_TRUE(n == 1 || n == 2) << "file " << i << " is neither old nor new: " << text.substr(0, 20);
            swapped += n == 2;
        }
        EXPECT_EQ(swapped, std::clamp(stop - 5, 0, kFiles)) << "swaps come after the sync, in order";

        // The next batch after the stop writes every file whole, the spares left half done too.
        for (int i = 0; i < kFiles; ++i)
            batch.add(file(i), version(i, 3));
        ASSERT_TRUE(batch.commit().empty());
        for (int i = 0; i < kFiles; ++i)
            EXPECT_EQ(version_number(i, text_of(file(i))), 3) << i;
    }
}

TEST_F(FileBatchTest, AProcessKilledWhileWritingLeavesEveryFileWhole)
{
    constexpr int kFiles = 40;
    std::mt19937 random(20261228);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::filesystem::remove_all(data_dir / "gamedb");
        int delay_us = int(random() % 20000);
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child writes batch after batch until it is killed; each batch gives every
            // file its next version. It tells the parent once the first batch is down.
            close(ready[0]);
            for (int n = 0;; ++n) {
                FileBatch batch;
                for (int i = 0; i < kFiles; ++i)
                    batch.add(file(i), version(i, n));
                if (!batch.commit().empty())
                    _exit(3);
                if (n == 0 && write(ready[1], "x", 1) != 1)
                    _exit(4);
            }
        }
        close(ready[1]);
        char signal_byte = 0;
        bool started = read(ready[0], &signal_byte, 1) == 1;
        close(ready[0]);
        usleep(useconds_t(delay_us));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(started && WIFSIGNALED(status)) << "the writer failed on its own: " << status;

        int lowest = INT_MAX, highest = -1;
        for (int i = 0; i < kFiles; ++i) {
            std::string text = text_of(file(i));
            int n = version_number(i, text);
            ASSERT_GE(n, 0) << "file " << i << " is torn: " << text.substr(0, 20);
            lowest = std::min(lowest, n);
            highest = std::max(highest, n);
        }
        // Batches follow each other: the files hold at most two neighbouring versions.
        EXPECT_LE(highest - lowest, 1);
    }
}

} // namespace
