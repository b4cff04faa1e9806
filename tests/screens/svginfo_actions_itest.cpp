// The picture info screen's buttons: continue, restart and delete with their confirm dialogs and
// the history reset, like, the gallery saves with the storage permission, and the closing story
// scene of a comic picture.

#include "tests/screens/svginfo_fixture.h"

#include "app/CFunc.h"
#include "data/NetInfo.h"
#include "data/tbl_history.h"

#include "engine/core/Log.h"

#include <filesystem>

using namespace cbn_test;

namespace {

class SvgInfoActions : public SvgInfoFixture {
protected:
    // The home list 2 named "Animals".
    void name_home_list()
    {
        // The name and the catalogue entry must share id 2, the listid that open_info() receives
        // in the tests that expect "Animals".
        Language::categoryNames[2].zh = "Animals";
        listXML list;
        list.id = 2;
        root_catalogue().listXMLDict.insert(2, list);
    }
    // This path has to match the one the restart, delete and save handlers use, because the tests
    // check existence and the handed-over path against it.
    std::filesystem::path progress_image(int id) const { return data_dir / "art" / (std::to_string(id) + "_save.png"); }
    void write_progress_image(int id)
    {
        // Four by four pixels are enough, since the tests look at the file's presence and path and
        // not at its content.
        auto png = engine::encode_png(engine::Image(4, 4, {9, 9, 9, 255}));
        ASSERT_TRUE(png);
        ASSERT_TRUE(engine::write_file_atomic(progress_image(id), std::span<uint8_t const>(*png)));
    }
    // The preview also runs on main, with bJustShow set, so a matching level id alone would not
    // prove that the player is painting.
    bool painting(int id) const { return main->levelXml && main->levelXml->id == id && !main->bJustShow; }
};

} // namespace

TEST_F(SvgInfoActions, ContinueOpensThePaintingWithTheListNames)
{
    name_home_list();
    picture(7, 40);
    // List id 2 is what turns into "Animals" in sMbKind; the restart test passes 0 and gets the
    // picture's own mbkinds instead.
    open_info(7, 3, "home", 1, 2);
    tap_ui(info->continue_Undone.get());
    EXPECT_FALSE(shown(info));
    EXPECT_TRUE(painting(7));
    EXPECT_EQ(main->sPage, "home");
    EXPECT_EQ(main->sMbKind, "Animals");
}

TEST_F(SvgInfoActions, RestartResetsTheHistoryAndPaintsAgain)
{
    // A finished picture (stat 2) restarts through restart_Done and reports type 1; one in
    // progress (stat 3) goes through recolor_Undone and reports type 2. The dialog title differs,
    // the description is the same.
    struct Case {
        float progress;
        int stat;
        int title;
        int type;
    } const cases[] = {{100, 2, 1030, 1}, {40, 3, 1009, 2}};
    int id = 30;
    for (auto const& c : cases) {
        SCOPED_TRACE(c.stat);
        // Each case takes a fresh id, 31 and then 32, so the second does not start from a record
        // that the first has already reset.
        picture(++id, c.progress, 100, 100, {0, 1, 2});
        write_progress_image(id);
        open_info(id, c.stat, "feature", 3, 0);
        tap_ui((c.stat == 2 ? info->restart_Done : info->recolor_Undone).get());
        UIYesNo* dialog = ui->uiYN.get();
        ASSERT_TRUE(shown(dialog));
        EXPECT_EQ(dialog->txtTitle->text(), Language::GetLang(c.title));
        EXPECT_EQ(dialog->txtDesc->text(), Language::GetLang(1015));

        // No keeps everything.
        dialog->onbtnNo(nullptr);
        EXPECT_TRUE(shown(info));
        EXPECT_EQ(DB::inst->getMbprogress(id), c.progress);

        // Answering No left the record at its old progress, so the button is tapped again to ask a
        // second time before Yes is given.
        tap_ui(c.stat == 2 ? info->restart_Done.get() : info->recolor_Undone.get());
        dialog->onbtnYes(nullptr);
        frames(1);
        EXPECT_FALSE(shown(dialog));
        EXPECT_FALSE(shown(info));
        EXPECT_EQ(info->comType, c.type);
        // Restart leaves progress at 0 with isdel 0, so the record stays in use. Delete ends at -1
        // with isdel 1, and the two must not be mixed up.
        EXPECT_EQ(DB::inst->getMbprogress(id), 0);
        auto his = DB::inst->getOneHistory(id, "1", false);
        EXPECT_TRUE(his->history.get().empty());
        EXPECT_EQ(his->isdel.get(), 0);
        EXPECT_FALSE(std::filesystem::exists(progress_image(id)));
        EXPECT_TRUE(painting(id));
        EXPECT_EQ(main->sPage, "feature");
        // The picture was opened with list id 0, so the kind comes from its catalogue entry.
        EXPECT_EQ(main->sMbKind, root_catalogue().levelXMLDict.find(id)->mbkinds);

        // Events pile up over both cases, so the last one belongs to the current case.
        auto again = events_named("PicAgain");
        ASSERT_FALSE(again.empty());
        EXPECT_EQ(again.back()["idx"], id);
        EXPECT_EQ(again.back()["type"], c.type);
        EXPECT_EQ(again.back()["page"], "feature");
        // The painting is left before the next case, which needs main free for its own preview.
        main->OnBackWithoutScreen("btnback");
        frames(2);
    }
}

TEST_F(SvgInfoActions, DeleteErasesTheHistoryAndReturnsToTheTabBar)
{
    picture(7, 100, 100, 100, {0, 1});
    write_progress_image(7);
    open_info(7, 2, "studio", 2, 0);
    tap_ui(info->delete_Done.get());
    UIYesNo* dialog = ui->uiYN.get();
    ASSERT_TRUE(shown(dialog));
    EXPECT_EQ(dialog->txtTitle->text(), Language::GetLang(1008));
    EXPECT_EQ(dialog->txtDesc->text(), Language::GetLang(1010));
    // Opening has already recorded closeMenu; clearing here leaves just the hooks that the
    // deletion runs, whose order is checked below.
    pages.clear();
    dialog->onbtnYes(nullptr);
    frames(1);

    EXPECT_FALSE(shown(info));
    EXPECT_EQ(DB::inst->getMbprogress(7), -1);
    EXPECT_EQ(DB::inst->getOneHistory(7, "1", false)->isdel.get(), 1);
    EXPECT_FALSE(std::filesystem::exists(progress_image(7)));
    EXPECT_EQ(main->ClickOneIdx, 7);
    // Deleting ends with no level loaded, unlike restart, which goes straight on to paint the same
    // picture.
    EXPECT_FALSE(main->levelXml);
    EXPECT_EQ(pages, (std::vector<std::string>{"reloadMyList", "showMain"}));
    // Restart and delete share the confirm dialog, so this shows that Yes ran the delete branch
    // and not the restart one.
    EXPECT_TRUE(events_named("PicAgain").empty());
}

TEST_F(SvgInfoActions, LikeFlipsTheRecordAndTheLikedList)
{
    name_home_list();
    picture(7, 100);
    // Starting with 3 in the list shows both where a like is inserted, at the front as {7, 3}, and
    // that an unlike removes just its own id.
    UserData::inst->LoveTemplateList = std::vector<int>{3};
    open_info(7, 2, "home", 1, 2);
    auto his = DB::inst->getOneHistory(7, "1", false);

    tap_ui(info->like_Done.get());
    EXPECT_EQ(his->love.get(), 1);
    EXPECT_EQ(UserData::inst->LoveTemplateList.get(), (std::vector<int>{7, 3}));
    // The record and the list change with the tap, while the label and icon are read after 0.6 s,
    // when the icon must be back at scale 1.
    seconds(0.6f);
    EXPECT_EQ(info->like_Text->text(), Language::GetLang(1036));
    EXPECT_EQ(info->like_Icon->text(), engine::ui::encode_utf8(std::u32string(1, UISvgInfo::like)));
    EXPECT_EQ(info->like_Icon->transform().local_scale(), (engine::Vec3{1, 1, 1}));

    tap_ui(info->like_Done.get());
    seconds(0.6f);
    EXPECT_EQ(his->love.get(), 0);
    EXPECT_EQ(UserData::inst->LoveTemplateList.get(), (std::vector<int>{3}));
    EXPECT_EQ(info->like_Text->text(), Language::GetLang(1035));

    auto likes = events_named("dianzan");
    ASSERT_EQ(likes.size(), 2u);
    EXPECT_EQ(likes[0]["likeStatus"], 1);
    EXPECT_EQ(likes[1]["likeStatus"], 0);
    EXPECT_EQ(likes[0]["mbkinds"], "Animals");

    // Any other stored value stays, counts as not liked, and takes the id off the list.
    his->love = 2;
    UserData::inst->LoveTemplateList = std::vector<int>{7};
    info->OnClickLike(nullptr);
    EXPECT_EQ(his->love.get(), 2);
    EXPECT_TRUE(UserData::inst->LoveTemplateList.get().empty());
}

TEST_F(SvgInfoActions, SavingBuildsTheHighResolutionRenderOncePerOpening)
{
    picture(7, 100, 100, 100, {0, 1, 2});
    open_info(7, 2);
    // Opening alone must not build the large render; the first save does.
    ASSERT_FALSE(capture->txture);
    auto photo = data_dir / "art" / "7_rzkPhoto.png";

    tap_ui(info->btnSaveImage.get());
    EXPECT_TRUE(main->bHightAndSave);
    EXPECT_TRUE(info->isloadhightphoto);
    ASSERT_TRUE(capture->txture);
    EXPECT_EQ(capture->txture->width(), CSaveImage::bigSize);
    EXPECT_TRUE(std::filesystem::exists(photo));
    // The preview goes on from the high-resolution build.
    EXPECT_EQ(info->rawJvg->texture(), capture->targetRenderTexture->texture());
    // Kept to compare identity: the second save must reuse this very texture, and a save after
    // reopening must not.
    auto built = capture->txture;

    // With the file removed, its return proves that the second save writes the photo again even
    // though the render is reused.
    std::filesystem::remove(photo);
    tap_ui(info->btnSaveImage.get());
    EXPECT_EQ(capture->txture, built);
    EXPECT_TRUE(std::filesystem::exists(photo));
    auto albums = fake->calls_to("saveToAlbum");
    ASSERT_EQ(albums.size(), 2u);
    EXPECT_EQ(albums[1].arg_text(3), photo.string());
    EXPECT_EQ(events_named("PicDownload").size(), 2u);

    // A new opening builds it again.
    info->Close();
    open_info(7, 2);
    EXPECT_FALSE(info->isloadhightphoto);
    tap_ui(info->btnSaveImage.get());
    EXPECT_NE(capture->txture, built);
}

TEST_F(SvgInfoActions, ASaveWithoutThePermissionResumesWhenItIsGranted)
{
    picture(7, 100);
    open_info(7, 2);
    auto photo = data_dir / "art" / "7_rzkPhoto.png";
    // The fixture grants the permission by default, so it is withdrawn before the tap.
    fake->set_permission(CVornel::kStoragePermission, false);
    tap_ui(info->btnSaveImage.get());
    EXPECT_FALSE(info->isloadhightphoto);
    EXPECT_FALSE(std::filesystem::exists(photo));
    // The bridge keeps 4 as the pending request for this save, against 5 for the progress image,
    // and so knows which one to resume.
    EXPECT_EQ(bridge->nStorageType, 4);

    fake->set_permission(CVornel::kStoragePermission, true);
    // Losing and regaining focus imitates the return from the system's permission dialog, which is
    // when the bridge looks at the permission again.
    engine->notify_focus(false);
    engine->notify_focus(true);
    frames(1);
    EXPECT_TRUE(info->isloadhightphoto);
    EXPECT_TRUE(std::filesystem::exists(photo));
    EXPECT_EQ(fake->count("saveToAlbum"), 1);

    // A grant that arrives after the screen closed saves nothing.
    fake->set_permission(CVornel::kStoragePermission, false);
    info->onSaveImage(nullptr);
    info->Close();
    // The first half of the test wrote this file, so it has to go before its absence can mean
    // anything.
    std::filesystem::remove(photo);
    fake->set_permission(CVornel::kStoragePermission, true);
    engine->notify_focus(false);
    engine->notify_focus(true);
    frames(1);
    EXPECT_FALSE(std::filesystem::exists(photo));
    // The count is still the one from the first half, so the late grant added no album call.
    EXPECT_EQ(fake->count("saveToAlbum"), 1);
}

TEST_F(SvgInfoActions, TheProgressImageSaveHandsOverTheFileThePaintingWrote)
{
    picture(7, 40);
    open_info(7, 3);
    // The error is expected here and is checked below; quieting it keeps it out of the test
    // output.
    engine::Log::set_quiet_errors(true);
    info->onbtnSave(nullptr);
    engine::Log::set_quiet_errors(false);
    // The permission is granted at this point, so the missing file is what stops the save.
    EXPECT_EQ(fake->count("saveToAlbum"), 0);
    EXPECT_TRUE(engine::Log::has_error_containing("has no progress image"));

    write_progress_image(7);
    fake->set_permission(CVornel::kStoragePermission, false);
    info->onbtnSave(nullptr);
    EXPECT_EQ(bridge->nStorageType, 5);
    fake->set_permission(CVornel::kStoragePermission, true);
    engine->notify_focus(false);
    engine->notify_focus(true);
    frames(1);
    auto albums = fake->calls_to("saveToAlbum");
    ASSERT_EQ(albums.size(), 1u);
    // The path is that of the painting's own image, not the _rzkPhoto file that the finished
    // picture's save produces.
    EXPECT_EQ(albums[0].arg_text(3), progress_image(7).string());
    EXPECT_EQ(events_named("PicDownload").size(), 1u);
}

TEST_F(SvgInfoActions, TheStoryButtonPlaysThePicturesClosingScene)
{
    picture(7, 100);
    // Membership in mangaList is what makes the picture a comic and brings up the story button.
    root_catalogue().mangaList = {7};
    // Picture 7 is in the second story, in the entry with idx 1, as the last of three ids, so the
    // search has to pass over story 1 and the entry with idx 0.
    root_catalogue().listFourFrameXMLDict = nlohmann::ordered_json::parse(R"([
        {"TopicStoryId": 1, "Comic": {"content": [{"idx": 0, "cidList": [1, 2]}]}},
        {"TopicStoryId": 2, "Comic": {"content": [{"idx": 0, "cidList": [5]}, {"idx": 1, "cidList": [4, 6, 7]}]}}
    ])");
    open_info(7, 2);
    EXPECT_TRUE(shown(info->plot_done));
    tap_ui(info->plot_done.get());
    EXPECT_EQ(plots, (std::vector<std::string>{"2-2 1-3-Finish"}));
    auto shows = events_named("plotShow");
    ASSERT_EQ(shows.size(), 1u);
    // The two numberings differ for the same scene: the block played is 1-3-Finish, while the
    // event reports 2-3-Finish.
    EXPECT_EQ(shows[0]["flowchart"], "2-3-Finish");
    EXPECT_EQ(shows[0]["location"], "2-2");
}
