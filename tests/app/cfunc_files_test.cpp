#include "app/CFunc.h"
#include "app/globalData.h"

#include "engine/core/Log.h"
#include "engine/core/Seam.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Storage.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeAppSeams.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

class CFuncFiles : public cbn_test::EngineFixture {
protected:
    // GetLocalPath() ends without a slash, so the separator is added here and relative must not
    // begin with one.
    std::string url(std::string const& relative) const { return CFunc::GetLocalPath() + "/" + relative; }

    static std::string bytes_of(fs::path const& p)
    {
        // Binary mode keeps line ends and marks as they are on disk. A file that cannot be opened
        // reads as an empty string.
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void put(fs::path const& p, std::string const& bytes)
    {
        // An ofstream does not create folders, so the parents have to exist before it opens the
        // file.
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
};

} // namespace

TEST(CFuncPaths, PrefixAndFolder)
{
    EXPECT_EQ(CFunc::ReplaceFileStart("file:///data/x.txt"), "/data/x.txt");
    EXPECT_EQ(CFunc::ReplaceFileStart("/data/x.txt"), "/data/x.txt");
    // Only a prefix at the very start is removed; the same characters further in stay.
    EXPECT_EQ(CFunc::ReplaceFileStart("http://file:///x"), "http://file:///x");
    // The prefix goes and backslashes count as separators, so the text becomes /data/a/b/c.png and
    // its folder /data/a/b.
    EXPECT_EQ(CFunc::GetFileDirectory("file:///data/a\\b\\c.png"), "/data/a/b");
    EXPECT_EQ(CFunc::GetFileDirectory("/data/x.txt"), "/data");
    EXPECT_EQ(CFunc::GetFileDirectory("x.txt"), "");
}

TEST_F(CFuncFiles, LocalPathIsTheDataFolderAsAFileUrl)
{
    EXPECT_EQ(CFunc::GetLocalPath(), "file://" + data_dir.string());
    EXPECT_NE(CFunc::GetLocalPath().back(), '/');
}

TEST_F(CFuncFiles, WriteCreatesFoldersAndReplacesTheWholeFile)
{
    std::string path = url("gamedb/deep/er/note.txt");
    CFunc::StreamWriter(path, "é");
    EXPECT_EQ(bytes_of(data_dir / "gamedb/deep/er/note.txt"), "\xC3\xA9"); // no byte-order mark
    EXPECT_TRUE(CFunc::FileExists(path));

    CFunc::StreamWriter(path, std::string(100, 'x'));
    // 5 bytes over 100: without truncation, 95 of the x characters would still follow "short".
    CFunc::StreamWriter(path, "short");
    EXPECT_EQ(CFunc::StreamReader(path), "short");

    std::vector<uint8_t> bytes = {0, 1, 2, 0xFF};
    CFunc::StreamWriter((data_dir / "b.bin").string(), bytes); // a plain path works as well
    // The length is given because the text starts with a zero byte; without it the string would be
    // empty.
    EXPECT_EQ(bytes_of(data_dir / "b.bin"), std::string("\0\1\2\xFF", 4));
    EXPECT_TRUE(engine::Log::errors().empty());
    // No temporary files are left beside the written ones.
    EXPECT_EQ(std::distance(fs::directory_iterator(data_dir / "gamedb/deep/er"), fs::directory_iterator()), 1);
}

TEST_F(CFuncFiles, FailedWritesAreLoggedAndDropped)
{
    // A cut-off write leaves the old content whole.
    std::string path = url("keep.txt");
    CFunc::StreamWriter(path, "old content");
    engine::testing_hooks::fail_writes_after(3);
    CFunc::StreamWriter(path, "new content");
    // The injected failure is taken back here, so the errors further down come from their own
    // paths.
    engine::testing_hooks::fail_writes_after(-1);
    EXPECT_EQ(CFunc::StreamReader(path), "old content");
    ASSERT_EQ(engine::Log::errors().size(), 1u);
    // rfind(text, 0) == 0 asks whether the message starts with the text. The reason after "Error:"
    // is left open.
    EXPECT_EQ(engine::Log::errors()[0].rfind("文件写入失败:" + (data_dir / "keep.txt").string() + " Error:", 0), 0u);

    engine::Log::clear();
    put(data_dir / "afile", "x");
    CFunc::StreamWriter(url("afile/under.txt"), "y"); // a file stands where the folder should be
    CFunc::StreamWriter("nofolder.txt", "y");
    CFunc::StreamWriter(url("../outside.txt"), "y");
    // Each refused write logs one error in call order, so index 1 belongs to nofolder.txt.
    ASSERT_EQ(engine::Log::errors().size(), 3u);
    EXPECT_EQ(engine::Log::errors()[1], "文件写入失败:nofolder.txt Error:the path names no file in a folder");
    EXPECT_FALSE(fs::exists(data_dir.parent_path() / "outside.txt"));
}

TEST_F(CFuncFiles, ReadingGivesEmptyTextQuietly)
{
    EXPECT_EQ(CFunc::StreamReader(url("missing.txt")), "");
    fs::create_directories(data_dir / "folder");
    EXPECT_EQ(CFunc::StreamReader(url("folder")), "");
    EXPECT_FALSE(CFunc::FileExists(url("folder")));
    EXPECT_TRUE(engine::Log::errors().empty());
}

TEST_F(CFuncFiles, ReadingFollowsTheByteOrderMark)
{
    // The s suffix keeps the zero bytes inside the literals. 2D 4E in little-endian order is
    // U+4E2D, and the pair D83D DE00 joins to U+1F600. The UTF-32 mark FF FE 00 00 begins with the
    // UTF-16 mark FF FE, so the longer one has to be tried first.
    struct Case {
        std::string bytes;
        std::string text;
    } cases[] = {
        {"\xEF\xBB\xBF"
         "abc"s,
         "abc"},
        {"\xFF\xFE"
         "a\0-N"s,
         "a中"},
        {"\xFE\xFF\0a\x4E\x2D"s, "a中"},
        {"\xFF\xFE=\xD8\0\xDE"s, "😀"},
        {"\xFF\xFE\0\xD8"s, "\xEF\xBF\xBD"}, // a lone surrogate
        {"\xFF\xFE\0\0\0\xF6\1\0"s, "😀"},
        {"plain \xE4\xB8\xAD"s, "plain 中"},
    };
    int i = 0;
    for (auto const& c : cases) {
        std::string name = "t" + std::to_string(i++) + ".txt";
        put(data_dir / name, c.bytes);
        EXPECT_EQ(CFunc::StreamReader(url(name)), c.text) << name;
    }
}

TEST_F(CFuncFiles, DeleteIgnoresFailures)
{
    put(data_dir / "x.txt", "x");
    CFunc::FileDelete(url("x.txt"));
    EXPECT_FALSE(fs::exists(data_dir / "x.txt"));
    // The file is already gone, and below the target is a folder: neither call may throw or log.
    CFunc::FileDelete(url("x.txt"));
    fs::create_directories(data_dir / "dir");
    CFunc::FileDelete(url("dir"));
    EXPECT_TRUE(fs::exists(data_dir / "dir"));
    EXPECT_TRUE(engine::Log::errors().empty());
}

TEST_F(CFuncFiles, PreferencesAreStoredAtOnce)
{
    EXPECT_EQ(CFunc::PPGetString("never_set"), "");
    CFunc::PPSetString("lan_sys", "zh_android");
    EXPECT_EQ(CFunc::PPGetString("lan_sys"), "zh_android");
    // Without the reload, the second read could be answered from memory and would prove nothing
    // about storage.
    engine::Preferences::instance().reload(); // a new run
    EXPECT_EQ(CFunc::PPGetString("lan_sys"), "zh_android");
}

TEST(CFuncFeedBack, PageAddressAndQuery)
{
    CFunc::FeedBackUser user;
    user.cid = 12;
    user.uid = "u1";
    user.verName = "2.1.0";
    EXPECT_EQ(CFunc::GetFeedBackUrl("https://www.game.example", "https://api.game.example", user),
              "https://www.game.example/hollyquest/game/feedback/index.html?cid=12&uid=u1&base1=&base2=2.1.0&base3=&"
              "apiurl=https%3A%2F%2Fapi.game.example");

    std::string old_root = globalData::_resUrl;
    std::string old_web = globalData::_webUrl;
    globalData::_resUrl = "https://cdn.game.example/novatide/res";
    globalData::_webUrl = "https://api.game.example";
    EXPECT_EQ(CFunc::FeedBackRoot(), "https://cdn.game.example");
    globalData::_resUrl = "file:///opt/app/content/novatide/res";
    EXPECT_EQ(CFunc::FeedBackRoot(), "file:///opt/app/content");
    // Without the /novatide/res ending the whole path is cut, leaving scheme and host.
    globalData::_resUrl = "https://cdn.game.example/other/path";
    EXPECT_EQ(CFunc::FeedBackRoot(), "https://cdn.game.example");

    cbn_test::FakeAndroidBridge bridge;
    // Declared after bridge, so it is destroyed first and the fake outlives its installation.
    engine::ScopedSeam<AndroidBridge> installed(&bridge);
    CFunc::OpenFeedBackUrl(user);
    auto const& opened = bridge.webPages;
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, CFunc::GetFeedBackUrl("https://cdn.game.example", "https://api.game.example", user));
    EXPECT_EQ(opened[0].second, "feedback");

    globalData::_resUrl = old_root;
    globalData::_webUrl = old_web;
}
