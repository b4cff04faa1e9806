// The profile header of the my-works page: the login block, the works count, the avatar (still or
// animated) and the achievement bar.

#include "tests/screens/ScreensFixture.h"

#include "app/CFunc.h"
#include "data/UserData.h"
#include "screens/MyUserInfo.h"
#include "screens/UILogin.h"
#include "tests/support/FakeWebServer.h"

#include "engine/render/ImageCodec.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

using namespace cbn_test;

namespace {

// A GIF of `frames` frames of 2x2 pixels, each of one colour of a four-colour map, 0.1 s apart.
std::string make_gif(int frames)
{
    // Encodes into memory: giflib hands each piece to the callback, which appends it to this
    // string. Frame f is filled with colour f % 4, so frame 0 is red, frame 1 green, frame 2 blue,
    // and frame 4 would be red again.
    std::string out;
    auto write = [](GifFileType* gif, GifByteType const* bytes, int n) {
        static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<char const*>(bytes), size_t(n));
        // giflib takes a smaller count than it asked for as a failed write, so the full length is
        // returned.
        return n;
    };
    int error = 0;
    GifFileType* gif = EGifOpen(&out, write, &error);
    GifColorType colours[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    // giflib accepts only a power of two as the size of a colour map. It copies the colours here
    // and the map again in the screen description, so this one stays ours to free.
    ColorMapObject* map = GifMakeMapObject(4, colours);
    EGifPutScreenDesc(gif, 2, 2, 2, 0, map);
    for (int f = 0; f < frames; ++f) {
        // The delay is in hundredths of a second: 10 is 0.1 s.
        GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, 10, NO_TRANSPARENT_COLOR};
        GifByteType ext[4];
        size_t len = EGifGCBToExtension(&gcb, ext);
        // A graphics control block applies to the image that follows it, so it is written before
        // each frame's description.
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(len), ext);
        // Without a map of its own, the frame uses the global one.
        EGifPutImageDesc(gif, 0, 0, 2, 2, false, nullptr);
        GifPixelType row[2] = {GifPixelType(f % 4), GifPixelType(f % 4)};
        for (int y = 0; y < 2; ++y)
            EGifPutLine(gif, row, 2);
    }
    // Closing writes the end mark and frees the handle; the string is a complete GIF only after
    // this.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

// Puts the header under an open my-works page with nobody logged in. The tests change the profile,
// the history or the fake achievements and then call a refresh, since the header is checked only
// after being told to read them again.
class HeaderTest : public ScreensFixture {
protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        Language::langXML[1120] = "log in";
        Language::langXML[1601] = "done {0} of {1}";
        Language::langXML[2504] = "medals";
        start_main();
        // The page is shown before the header is created on it, because the header loads avatars
        // only while the page is visible.
        ui->myScrollView->MenuShowMain();
        header = MyUserInfo::Create(ui->myScrollView->game_object());
        header->InitMyUserInfo();
    }
    // Replaces the whole stored profile, with the nickname in Base64 as the header expects it. An
    // empty avatar means no picture. The header shows the change only after RefreshUserInfo().
    void log_in(std::string avatar)
    {
        authdb profile;
        profile.openid = "o-1";
        profile.Nickname = CFunc::EncodeBase64("小明");
        profile.AvatarURL = std::move(avatar);
        UserData::inst->OpenDB = profile;
    }

    MyUserInfo* header = nullptr;
};

} // namespace

TEST_F(HeaderTest, TheLoginBlockAndTheWorksCount)
{
    // Creating the header also registers it with the my-works list.
    EXPECT_EQ(MyListScrollView::inst->userInfo.get(), header);
    EXPECT_FALSE(header->improvePromptBox->active_self());
    // Nobody is logged in and there are no works, so the bar has to settle on 0 although the total
    // it would divide by is 0.
    header->RefreshUserInfo();
    EXPECT_TRUE(header->loginBtn->game_object()->active_self());
    EXPECT_FALSE(header->userInfo->active_self());
    EXPECT_EQ(header->loginBtnTxt->text(), "log in");
    EXPECT_EQ(header->worksNum->text(), "0/0");
    EXPECT_EQ(header->worksBar->value(), 0.0f);

    // The counts are those of the my-works pages: a theme picture is on neither picture page,
    // a deleted one nowhere.
    for (int id : {1, 2, 3, 4, 5, 6})
        add_picture(id);
    // Picture 6 becomes the theme picture, so its progress of 100 must not count.
    root->levelXMLDict.find(6)->isJx = true;
    // Pictures 1, 2 and 3 are finished, as 120 counts like 100; 4 is unfinished, 5 is deleted (-1)
    // and 6 is the theme. That makes 3 of 3 + 1 = 4, and a bar of 0.75.
    for (auto [id, progress] : {std::pair{1, 100.0f}, {2, 100.0f}, {3, 120.0f}, {4, 40.0f}, {5, -1.0f}, {6, 100.0f}})
        add_history(id, progress);
    // These totals differ from the history on purpose: taken as they are, they would give 4/5 and
    // not the expected 3/4.
    UserData::inst->finishNum = 4;
    UserData::inst->unFinishNum = 1;
    log_in("");
    header->RefreshUserInfo();
    EXPECT_FALSE(header->loginBtn->game_object()->active_self());
    EXPECT_TRUE(header->userInfo->active_self());
    EXPECT_EQ(header->userName->text(), "小明");
    EXPECT_EQ(header->worksNum->text(), "3/4");
    EXPECT_FLOAT_EQ(header->worksBar->value(), 0.75f);
    EXPECT_EQ(header->worksDesc->text(), "done 3 of 4");
}

TEST_F(HeaderTest, TheLoginButtonOpensTheLoginWindow)
{
    ui->uiLogin = UILogin::Create(ui->game_object());
    header->RefreshUserInfo();
    header->loginBtn->on_click().invoke();
    EXPECT_TRUE(ui->uiLogin->game_object()->active_self());
}

TEST_F(HeaderTest, AnAvatarIsShownStillOrAnimated)
{
    FakeWebServer web;
    engine::Image png(4, 4, {10, 20, 30, 255});
    std::string png_bytes;
    {
        auto encoded = engine::encode_png(png);
        // Without the encoded picture the rest of the test has nothing to serve, so it ends here.
        ASSERT_TRUE(encoded.is_ok());
        png_bytes.assign(encoded.value().begin(), encoded.value().end());
    }
    std::string gif_bytes = make_gif(3);
    web.route("/a.png",
              [&](httplib::Request const&, httplib::Response& res) { res.set_content(png_bytes, "image/png"); });
    web.route("/a.gif",
              [&](httplib::Request const&, httplib::Response& res) { res.set_content(gif_bytes, "image/gif"); });
    web.route("/broken.gif",
              [&](httplib::Request const&, httplib::Response& res) { res.set_content("GIF89a-not", "image/gif"); });

    log_in(web.base_url() + "/a.png");
    header->RefreshUserInfo();
    // The download ends some frames later, so frames run until a sprite appears. Its width of 4
    // tells it from the GIF, which is 2 wide.
    ASSERT_TRUE(pump_until([this] { frames(1); }, [&] { return header->userIcon->sprite() != nullptr; }));
    EXPECT_EQ(header->userIcon->sprite()->texture->width(), 4);
    EXPECT_FALSE(header->aniImage->game_object()->active_self());

    log_in(web.base_url() + "/a.gif");
    header->RefreshUserInfo();
    // The frame count becomes 3 once the GIF is decoded; then the animated image takes the place
    // of the still one.
    ASSERT_TRUE(pump_until([this] { frames(1); }, [&] { return header->aniImage->FrameCount() == 3; }));
    EXPECT_TRUE(header->aniImage->game_object()->active_self());
    EXPECT_FALSE(header->userIcon->game_object()->active_self());
    auto first = header->aniImage->game_object()->get_component<engine::ui::Image>()->sprite();
    EXPECT_EQ(first->texture->filter(), engine::FilterMode::Point);
    // Red is the colour of frame 0, so the animation starts at its beginning.
    EXPECT_EQ(first->texture->image().pixel(0, 0), (engine::Color32{255, 0, 0, 255}));
    // Frames last 0.1 s each, so after 0.15 s the second one, index 1, is showing.
    seconds(0.15f);
    EXPECT_EQ(header->aniImage->CurrentFrame(), 1u);

    // A damaged GIF and a failed download leave the avatar as it was.
    log_in(web.base_url() + "/broken.gif");
    header->RefreshUserInfo();
    log_in(web.base_url() + "/missing.png");
    header->RefreshUserInfo();
    // The two good avatars made two requests and these two make four. The five frames after that
    // give the replies time to be handled before the avatar is checked.
    ASSERT_TRUE(pump_until([this] { frames(1); }, [&] { return web.request_count() == 4; }));
    frames(5);
    EXPECT_EQ(header->aniImage->FrameCount(), 3u);
    EXPECT_TRUE(header->aniImage->game_object()->active_self());

    // No download while the my-works page is hidden.
    ui->myScrollView->Close();
    // The profile still names an avatar address, so only the hidden page keeps the count at 4.
    header->RefreshUserInfo();
    frames(5);
    EXPECT_EQ(web.request_count(), 4u);
}

TEST_F(HeaderTest, TheAchievementBar)
{
    // With no awards and no medals set in the fake, the number badge and every medal slot stay
    // hidden.
    header->RefreshAchieveInfo();
    EXPECT_EQ(header->barTxt->text(), "medals");
    EXPECT_FALSE(header->numTipBg->active_self());
    for (auto const& slot : header->szMedalIcon)
        EXPECT_FALSE(slot->game_object()->active_self());

    fakes.achievements.awardNum = 7;
    // One medal id per slot, with 0 for an empty slot. Only medal 3 has an icon below.
    fakes.achievements.medals = {3, 9, 0, 0, 0};
    fakes.achievements.icons = {{3, "medal3.png"}};
    header->RefreshAchieveInfo();
    EXPECT_TRUE(header->numTipBg->active_self());
    EXPECT_EQ(header->numTxt->text(), "7");
    // Medal 9 is not in the table: its slot hides like the empty ones.
    std::vector<bool> shown;
    for (auto const& slot : header->szMedalIcon)
        shown.push_back(slot->game_object()->active_self());
    EXPECT_EQ(shown, (std::vector<bool>{true, false, false, false, false}));
}
