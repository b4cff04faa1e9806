/*
 * Runs a picture mission from opening to leaving. MissionReadyBegin prepares the screens, then
 * MissionBegin resets the state, fetches the catalogue entry and history record and starts the
 * loading step. While the picture is painted, late_update drives tips and movement, and
 * finishCheck turns full progress into the finish, whose image SaveCamera stores before the
 * hand-off to the finish screen or comic plot. MissionEnd saves, reports and returns to the page
 * the player came from. levelXml, svgHead and the tables are shared by all these stages and
 * emptied by Clear, so whatever reads them must run before it.
 */
#include "painting/CGameMain.h"

#include "painting/CSaveImage.h"
#include "painting/CShowOne.h"
#include "painting/InputRoot.h"
#include "painting/PaintLayers.h"
#include "painting/PrefabList.h"
#include "painting/SVGWrapper.h"
#include "painting/SvgLoadUI.h"
#include "painting/UIGame.h"
#include "painting/mbStatus.h"
#include "painting/seams/ComicCells.h"
#include "painting/seams/ComicPlots.h"
#include "painting/seams/FinishScreens.h"
#include "painting/seams/MissionScreens.h"
#include "painting/seams/StoryLines.h"

#include "app/CFunc.h"
#include "app/Fun.h"
#include "app/UISoftboot.h"
#include "content/LoadRoot.h"
#include "content/XMLRoot.h"
#include "data/DB.h"
#include "data/NetLiving.h"
#include "data/UserData.h"
#include "platform/CAnalytics.h"
#include "platform/CVornel.h"

#include "engine/analytics/AnalyticsClient.h"
#include "engine/core/Log.h"
#include "engine/core/Seam.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Rasterizer.h"
#include "painting/seams/PaintingRoot.h"

#include <algorithm>
#include <cmath>

// [SECTION] Helpers
// [SECTION] Start-up
// [SECTION] Opening and beginning a mission
// [SECTION] Per-frame work
// [SECTION] Finish
// [SECTION] Snapshots and the completion hand-off
// [SECTION] The end of a mission

// [SECTION] Helpers ------------------------------------------------------------------------------

namespace {

// This lookup and the ones below are made afresh at each call and may give null, so callers test
// the result and go on without the missing part.
CAnalytics* analytics() { return CAnalytics::inst.get(); }

NetLiving* player() { return NetLiving::inst.get(); }

UIGame* screen() { return UIGame::inst.get(); }

CSaveImage* capture() { return CSaveImage::inst.get(); }

MissionScreens* screens() { return engine::seam<MissionScreens>(); }

ComicPlots* comics() { return engine::seam<ComicPlots>(); }

// Leaving a picture goes through the painting screen; without one the mission ends directly.
void leave(std::string const& reason)
{
    if (UIGame* ui = screen())
        ui->OnBack(reason);
    else if (CGameMain* main = CGameMain::inst.get())
        main->OnBackWithoutScreen(reason);
}

// MissionReadyBegin turns the input object on and MissionEnd turns it off. MissionBegin itself
// does not touch it.
void set_input_active(bool active)
{
    if (InputRoot* input = InputRoot::inst.get())
        input->game_object()->set_active(active);
}

// Null while there is no XMLRoot. Callers then skip the feature or use a default of their own, as
// late_update does with 10 seconds and 5 blocks.
configJson const* config()
{
    XMLRoot* root = XMLRoot::inst.get();
    return root ? &root->Config() : nullptr;
}

bool contains(std::vector<int> const& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

// The second analytics channel's common properties, as the enter and back events carry them.
void add_channel_user(engine::analytics::PropertySet& props, int mbid)
{
    // Without a user the property is still sent, as 0, so the event keeps the same fields.
    auto user = DB::inst ? DB::inst->user : nullptr;
    props.add("cid", int64_t(user ? user->cid.get() : 0));
    props.add("mid", int32_t(mbid));
}

} // namespace

int CGameMain::NameToLayer(std::string const& name) { return PaintLayers::NameToLayer(name); }

// Depends on levelXml, so it is false before a picture is opened and after Clear.
bool CGameMain::IsNewComicPicture() const
{
    XMLRoot* root = XMLRoot::inst.get();
    return levelXml && root && contains(root->mangaList_new, levelXml->id);
}

// [SECTION] Start-up -----------------------------------------------------------------------------

void CGameMain::awake() { inst = this; }

void CGameMain::on_destroy()
{
    // Another instance may have taken the slot since; its registration must survive the end of
    // this one.
    if (inst.get() == this)
        inst = nullptr;
}

engine::Camera* CGameMain::MainCamera() { return inst ? inst->myCamera.get() : nullptr; }

void CGameMain::InitGame()
{
    inst = this;
    // Layer numbers become one-bit masks: a layer number of 9 would give 1 << 9 = 512.
    layerNeon = 1u << NameToLayer("neonBlock");
    layerNeonOther = 1u << NameToLayer("neonOther");
    myCamera = engine::Camera::main();
    tables.Clear();
    // The looks of the picture; the scene gives them, or they are made here once.
    if (!PrefabList::inst)
        PrefabList::inst = PrefabList::CreateInScene();

    if (MissionScreens* s = screens())
        s->InitUIMain();
}

// [SECTION] Opening and beginning a mission ------------------------------------------------------

void CGameMain::MissionReadyBegin(int lv, std::string const& srea, bool issave, std::string const& mbkind)
{
    set_input_active(true);
    replaying = false;
    XMLRoot* xml = XMLRoot::inst.get();
    // New comic pictures open without the loading overlay. With no catalogue to ask, the picture
    // is treated as an ordinary one and the overlay shows.
    if (!xml || !contains(xml->mangaList_new, lv))
        if (SvgLoadUI* overlay = SvgLoadUI::inst.get())
            overlay->showLoadingSVG();
    if (MissionScreens* s = screens()) {
        s->CloseMenu();
        s->CloseThemeDetail();
    }
    if (ComicCells* comic = comic_cells())
        comic->CloseComicDetail();
    if (UIGame* ui = screen())
        ui->ShowGame();

    // The first false makes this real play and not a preview, so the history, the lists and the
    // analytics are all updated.
    MissionBegin(lv, false, false, srea, mbkind);

    // Has to follow MissionBegin, which sets the sPage and sMbKind sent along here. The playing
    // time is 0 because painting has not begun.
    if (xml && xml->IsMbNeedSave(lv))
        xml->SaveSvg(lv, "unlock", sPage, 0, sMbKind);
}

void CGameMain::MissionReadyByName(std::string const& mbStrname, std::string const& srea, bool issave)
{
    XMLRoot* xml = XMLRoot::inst.get();
    if (!xml)
        return;
    // The dictionary is keyed by number, so a text id is found by walking it. The first match is
    // opened and ends the search; without a match nothing happens.
    for (auto const& [id, level] : xml->levelXMLDict) {
        if (level.mbid != mbStrname)
            continue;
        if (CAnalytics* a = analytics()) {
            nlohmann::ordered_json jo = {
                {"mcid", level.id}, {"mbid", level.mbid}, {"mbkinds", srea}, {"mbver", level.mbver}};
            a->JsonAnalytic("CommunityDoPaint", jo);
        }
        int picture = id;
        // srea serves both as the source page and as the picture kind.
        MissionReadyBegin(picture, srea, false, srea);
        return;
    }
}

// Gives the release kind and date for the enter and quit events: "old" with the roll-back date
// when the user's roll-back list holds the picture, otherwise "new" with its show date. The date
// stays empty when there is no levelXml, no showtime, or no catalogue to ask for the roll-back
// date.
void CGameMain::UpdateInfo(std::string& type, std::string& date) const
{
    type = "new";
    date.clear();
    if (!levelXml)
        return;
    UserData* ud = UserData::inst.get();
    XMLRoot* xml = XMLRoot::inst.get();
    if (ud && contains(ud->RollBackedList.get(), levelXml->id)) {
        type = "old";
        if (xml)
            date = xml->GetRollBackTime(levelXml->id).ToString("yyyy-MM-dd");
    } else if (!levelXml->showtime.empty()) {
        date = CFunc::ObjToDateTime(levelXml->showtime).ToString("yyyy-MM-dd");
    }
}

// Opens a picture for play or, with jShow, as a preview. The old state is cleared first, then the
// entry and the record are fetched, then the bookkeeping of real play is done, and last LoadStep
// is started for the picture itself. A preview skips the bookkeeping.
void CGameMain::MissionBegin(int mbid, bool jShow, bool hightandsave, std::string const& srea,
                             std::string const& mbkind)
{
    bJustShow = jShow;
    bHightAndSave = hightandsave;
    loadurl = 0;
    loadBtime = engine::Time::realtime_since_startup();
    if (PaintingRoot* root = engine::seam<PaintingRoot>())
        root->ClearPauseLongTime();

    // Clear lowers isPlaying and drops levelXml, so both are set after it. It does not reset
    // bJustShow or bHightAndSave, which can therefore be set before.
    Clear();
    missionFinished = false;
    isPlaying = true;
    UserData* ud = UserData::inst.get();
    if (ud)
        ud->nowmbid = mbid;

    XMLRoot* xml = XMLRoot::inst.get();
    levelXML const* entry = xml ? xml->levelXMLDict.find(mbid) : nullptr;
    if (!entry || !DB::inst) {
        // isPlaying stays true on this path, so MissionEnd can still take the player back to the
        // page. levelXml stays null, as Clear left it, and a preview ends without the load error.
        engine::Log::error("CGameMain: picture " + std::to_string(mbid) + " is not in the catalogue");
        oneHistory = nullptr;
        stop_all_steps();
        if (!jShow)
            resLoadError(4);
        return;
    }
    // A copy owned by the mission, so it does not hang on the dictionary's own storage.
    levelXml = std::make_shared<levelXML const>(*entry);
    oneHistory = DB::inst->getOneHistory(mbid, levelXml->mbver, !jShow);
    // A preview leaves the dirty flag as it is: a like given on the info screen must still be saved.
    if (!jShow)
        oneHistory->needsave = true;

    isfinish = false;
    // A record marked as deleted starts afresh: the mark is lifted, the progress goes to 0 and the
    // painted blocks are forgotten. This comes before the progress is copied to the history list
    // below.
    if (oneHistory->isdel.get() == 1) {
        oneHistory->isdel = 0;
        oneHistory->progress = 0.0f;
        oneHistory->history = std::vector<int>{};
    }
    // Looked up with find, so a picture that is not in the list yet is not added by accident;
    // adding is left to the lock check further down.
    if (auto it = DB::inst->hislist.hlist.find(mbid); it != DB::inst->hislist.hlist.end())
        it->second = oneHistory->progress.get();

    float p = DB::inst->getMbprogress(mbid);
    // The entry type for analytics: 2 for a finished picture, 1 for one with progress from 0 up, 3
    // for a negative progress. The finished test comes first, so a finished picture is not counted
    // as merely begun.
    int entryType = 3;
    if (p >= mbStatus::isOver) {
        isfinish = true;
        entryType = 2;
    } else if (p >= 0) {
        entryType = 1;
    }

    if (!jShow) {
        // The story lines load while the picture does, so they are usually in before the
        // palette's first rebuild trims the colours already finished.
        if (auto* lines = engine::seam<StoryLines>())
            lines->InitPlotJson(*levelXml);
        if (LoadRoot* loader = LoadRoot::inst.get())
            loader->DictDeleteSvg(mbid);
        // The progress was read above, before this 0 enters the list, so the entry type reflects
        // the state before this opening.
        if (!DB::inst->checkMbIsLock(mbid)) {
            DB::inst->hislist.Add(mbid, 0);
            if (NetLiving* hero = player())
                hero->ResetFinishNum();
            if (DB::inst->hislist.needsave)
                DB::inst->saveHlist();
        }
        oneHistory->hintCount += 1;
        sPage = srea;
        sMbKind = mbkind;

        std::string updateType;
        std::string updateDate;
        UpdateInfo(updateType, updateDate);
        if (CAnalytics* a = analytics()) {
            a->OnAnalyticPicEnter(mbid, entryType, levelXml->mbver, sMbKind, levelXml->mbid, sPage, levelXml->isJx,
                                  levelXml->Ad(), ud ? ud->firstPMVEnter.get() : 0, updateType, updateDate);
            ComicPlots* story = sPage == "comic_detail" ? comics() : nullptr;
            if (story) {
                int chapter = 0;
                int place = 0;
                std::string theme = story->GetPlotTheme();
                // The place is sent one lower than the key has it: a 3 goes out as 2. A key that
                // cannot be read sends no event.
                if (CAnalytics::ReadComicKey(story->GetComicsPicInfo(*levelXml), chapter, place))
                    a->OnMangaOpen(theme, chapter, place - 1);
            }
        }
        if (ud && ud->firstPMVEnter.get() == 1) {
            if (CVornel* bridge = CVornel::inst.get())
                bridge->firstEnterMb();
        }
        // Lowered after the enter event has reported it, so the first entry is sent with the
        // raised flag and later ones without it.
        if (ud)
            ud->firstPMVEnter = 0;
        if (MissionScreens* s = screens())
            s->NeedReloadData();

        if (configJson const* c = config(); c && c->nVLOpen > 0) {
            engine::analytics::PropertySet props;
            add_channel_user(props, mbid);
            props.add("page", sPage);
            // Ad() decides before the price does: with Ad() at 0 a picture costing 5 is still
            // "free". With Ad() at 1 it is "money", and without a price "video".
            std::string kind = levelXml->Ad() <= 0 ? "free" : levelXml->moneycost > 0 ? "money" : "video";
            props.add("type", kind);
            auto user = DB::inst->user;
            props.add("testgroup", ud ? ud->sTestDate.get() : std::string());
            props.add("regtime", user ? user->regtime.get().ToString("yyyy-MM-dd HH:mm:ss") : std::string());
            props.add("overnum", int32_t(ud ? ud->finishNum.get() : 0));
            // xml needs no test here, since the entry was found through it.
            props.add("istest", int32_t(xml->isTestMB(mbid) ? 1 : 0));
            props.add("logindays", int32_t(user ? user->logindays.get() : 0));
            engine::analytics::AnalyticsClient::instance().track("enter", props);
        }
        if (CAnalytics* a = analytics())
            a->WriteSingleAttrib("unfinishNum", int32_t(ud ? ud->unFinishNum.get() : 0));
    }

    // Steps of the previous picture are stopped before the new load starts; otherwise they could
    // go on filling the tables that Clear has just emptied.
    stop_all_steps();
    start_step(LoadStep(mbid));
}

// [SECTION] Per-frame work -----------------------------------------------------------------------

void CGameMain::late_update()
{
    // Without a player record the whole frame is skipped, zoom and panning included.
    NetLiving* hero = player();
    if (!hero)
        return;
    float now = engine::Time::time();
    configJson const* c = config();
    if (hero->gameing && isDrawPaintTip && drawPaintTime > 0) {
        float wait = c ? c->nSoftbootsec : 10.0f;
        // drawPaintTime holds the moment the wait began, and 0 means that no wait is running. With
        // a wait of 10 seconds and a start at 50 the tip comes at 60; the reset to 0 then keeps it
        // from coming again in the next frame.
        if (now - drawPaintTime >= wait) {
            if (UIGame* ui = screen())
                ui->SetSoftAnim(0);
            drawPaintTime = 0;
        }
    }
    if (hero->gameing && isBlockChsTip) {
        int lost = c ? c->nBlockChsLostNum : 5;
        // Compares the entries in paintDict with the number remembered in nLostBlockNum. With 20
        // entries, 15 remembered and a limit of 5 the tip shows. The cast keeps the subtraction
        // signed, so a larger remembered number gives a negative result and no tip. Setting
        // nBlockChsTime to 0 makes it show once.
        if (int(paintDict.size()) - nLostBlockNum >= lost && nBlockChsTime > 0) {
            nBlockChsTime = 0;
            if (UIGame* ui = screen(); ui && levelXml)
                ui->ShowTipBlockChs(levelXml->id, levelXml->mbver, sMbKind, levelXml->mbid);
        }
    }
    scaleIng();
    if (autoPaint)
        PaintAuto();
    gotoHintPos();
    UpdatePanMove();
}

// [SECTION] Finish -------------------------------------------------------------------------------

void CGameMain::finishCheck()
{
    if (!levelXml || !DB::inst)
        return;
    // Short of completion the only question is whether to move on to the next colour group.
    if (DB::inst->getMbprogress(levelXml->id) < mbStatus::isOver) {
        CheckNextGroup();
        return;
    }
    changeFinishMat();
    finish();
    // The time spent is taken from beginPicTime before the line below starts it over.
    if (NetLiving* hero = player())
        hero->paintFinish(levelXml->id, engine::Time::time() - beginPicTime);
    beginPicTime = engine::Time::time();
}

void CGameMain::finish()
{
    missionFinished = true;
    if (oneHistory)
        oneHistory->passtime = Fun::GetServerDate();
    if (UserData* ud = UserData::inst.get())
        ud->todayComplete += 1;
    // Must come before gameing is lowered below, because saveHis returns at once when it is false.
    saveHis("finish", int((Fun::GetServerDate() - beginTime).TotalSeconds()));
    neonNow = -1;
    hinted = false;
    CloseMagicPaint();
    if (NetLiving* hero = player())
        hero->gameing = false;
    // Asks SaveCamera for the final capture. The request stays up until the last dissolve has
    // ended.
    needMustSavePic = true;
    if (UIGame* ui = screen())
        ui->gameFinish();
    changeLineMat();
}

void CGameMain::changeFinishMat()
{
    if (!svgHead)
        return;
    for (auto const& name : svgHead->blocks) {
        auto layer = svgHead->layer(name);
        // Unfinished layers, and those with headMat 0, keep the material they have.
        if (!layer || layer->headMat == 0 || !layer->isFinish())
            continue;
        auto finishMat = SVGWrapper::GetBlockMat(svgHead->isPic, layer->headMat);
        engine::GameObject* object = layer->objShow.get();
        auto* renderer = object ? object->get_component<engine::MeshRenderer>() : nullptr;
        if (!finishMat || !renderer)
            continue;
        // Each layer gets its own clone, because the underlay texture set below belongs to one
        // layer and would show on others through a shared material.
        auto material = finishMat->clone();
        // The photo underlay stays with the layer.
        if (auto const& old = renderer->material(); old && old->has_texture(engine::material_property::Emission))
            material->set_texture(engine::material_property::Emission,
                                  old->texture(engine::material_property::Emission));
        renderer->set_material(material);
        // Keeps the layer's own reference on the material its renderer now draws with.
        layer->meshMat = material;
    }
}

void CGameMain::changeLineMat()
{
    PrefabList* prefabs = PrefabList::inst.get();
    if (!svgHead || !prefabs || !prefabs->matNeonLine)
        return;
    for (auto const& name : svgHead->heads) {
        auto layer = svgHead->layer(name);
        if (!layer || layer->isBlock() || !layer->meshMat)
            continue;
        // Overwrites the properties of the existing material, so the colour has to be set after it
        // or it could be lost.
        layer->meshMat->copy_properties_from(*prefabs->matNeonLine);
        // A decoration's colours are its vertex colours; a line layer's is the layer colour.
        layer->meshMat->set_color(engine::material_property::Color,
                                  layer->isDecoration() ? engine::Color::white() : layer->headColor);
    }
}

// Saves the picture of a running mission if something has changed. missionNeedSave is lowered
// here, so a save at the finish is not repeated by MissionEnd unless the flag is raised again.
void CGameMain::saveHis(std::string const& srea, int nsec)
{
    NetLiving* hero = player();
    if (!hero || !hero->gameing || !missionNeedSave || !levelXml)
        return;
    missionNeedSave = false;
    if (XMLRoot* xml = XMLRoot::inst.get())
        xml->SaveSvg(levelXml->id, srea, sPage, nsec, sMbKind);
}

// [SECTION] Snapshots and the completion hand-off ------------------------------------------------

void CGameMain::SaveCamera()
{
    // The finished picture is captured once the last dissolve has ended: with quick taps (or
    // the magic pen) the pieces of the last blocks are still eating themselves away when an
    // earlier one ends, and would stay half drawn in the thumbnail.
    if (needMustSavePic) {
        // A stat of 1 is a piece still dissolving. Returning here leaves needMustSavePic up, so a
        // later call tries again.
        for (auto const& [key, blocks] : paintDict)
            for (auto const& b : blocks)
                if (CShowOne const* piece = b ? b->showone.get() : nullptr; piece && piece->stat == 1)
                    return;
    }
    // The copy comes first because SaveImagePic stores what was captured. An ordinary snapshot
    // ends after it.
    if (CSaveImage* c = capture())
        c->CopyToMemory(needMustSavePic);
    if (!needMustSavePic)
        return;
    needMustSavePic = false;
    SaveImagePic("");
    if (UIGame* ui = screen())
        ui->HideBtn();
    ScaleIngCenter();
}

// Stores the captured image as the picture's local thumbnail. Leaving with "over" writes nothing;
// SaveCamera stores the finished image through an empty reason instead.
void CGameMain::SaveImagePic(std::string const& srea)
{
    // Without this mission's scene the capture holds another picture's image, or none.
    if (srea == "over" || !levelXml || !neonRoot)
        return;
    if (CSaveImage* c = capture())
        c->saveProgImage(levelXml->localSavePic());
}

void CGameMain::CompletionHandOff()
{
    if (!levelXml)
        return;
    // Comic pictures go on to their plot, others to the finish screen. Both need levelXml, so the
    // hand-off has to happen before Clear.
    if (IsNewComicPicture()) {
        ComicFinish();
        return;
    }
    if (auto* finish = engine::seam<FinishScreens>())
        finish->InitFinish(*levelXml, false);
}

// Reports a finished comic picture, then plays its plot or leaves at once. It uses levelXml
// without a test, so the caller must have checked it, as CompletionHandOff does.
void CGameMain::ComicFinish()
{
    ComicPlots* story = comics();
    auto* finish = engine::seam<FinishScreens>();
    std::string storyName = story ? story->GetPlotAnimationName(*levelXml, false) : "";
    std::string objName = finish ? finish->GetPlotObjName(*levelXml) : "";
    std::string theme = story ? story->GetPlotTheme() : "";
    std::string key = story ? story->GetComicsPicInfo(*levelXml) : "";
    int chapter = 0;
    int place = 0;
    CAnalytics::ReadComicKey(key, chapter, place);
    if (CAnalytics* a = analytics())
        a->OnMangaFinish(theme, chapter, place);

    // Captures nothing, so it can be kept until the plot ends and looks up the screen at that
    // moment.
    auto over = [] { leave("over"); };
    // A name ending in "3-1" leaves without a plot, except when the story is "1-5-Finish": "a3-1"
    // with "b1-4-Finish" leaves at once, with "b1-5-Finish" it goes on to the plot.
    if (objName.ends_with("3-1") && !storyName.ends_with("1-5-Finish")) {
        over();
        return;
    }
    // Without a scene to play the picture is left at once.
    if (!story || !story->PlayComicPlot(objName, storyName, over))
        over();
}

// [SECTION] The end of a mission -----------------------------------------------------------------

void CGameMain::OnBackWithoutScreen(std::string const& srea)
{
    if (MissionScreens* s = screens())
        s->SetWindowType(3, "");
    MissionEnd(srea);
    // MissionEnd returns early when no mission is playing and then never reaches Clear, so the
    // magic pen is closed here as well.
    CloseMagicPaint();
}

void CGameMain::OnHintOk()
{
    // The record stays after a mission ends or behind a preview; neither is the picture in
    // progress.
    if (!oneHistory || !isPlaying || bJustShow)
        return;
    oneHistory->tipNum += 1;
}

// Drops the picture and its running steps without saving, reporting or changing the page, unlike
// MissionEnd.
void CGameMain::ShowEnd()
{
    Clear();
    stop_all_steps();
}

// Saves the image and the record, returns to the page the player came from, sends the analytics
// and clears. Clear stays last because the steps before it read levelXml, neonNow and drawPaintNo.
void CGameMain::MissionEnd(std::string const& srea)
{
    // No mission, nothing to end; a mission whose picture never came still returns to its page.
    if (!isPlaying)
        return;
    // Both saves come before the teardown: the image needs the scene root, and saveHis needs
    // gameing still true.
    SaveImagePic(srea);
    saveHis("end", 0);

    NetLiving* hero = player();
    if (hero)
        hero->gameing = false;
    scaleCenter = false;
    isDrawPaintTip = false;
    isBlockChsTip = false;
    drawPaintTime = 0;
    nBlockChsTime = 0;
    set_input_active(false);

    if (oneHistory && DB::inst) {
        // Stamped before the save so that the stored record carries the time.
        oneHistory->leveltime = Fun::GetServerDate();
        DB::inst->saveOneHistory(oneHistory, true);
    }
    if (UIGame* ui = screen())
        ui->gameFinish();

    if (sPage == "comic_detail") {
        if (ComicCells* comic = comic_cells())
            comic->RefreshComicDetail();
    } else if (MissionScreens* s = screens()) {
        if (sPage == "feature")
            s->OpenThemeDetail();
        else
            s->ShowMain();
    }
    if (UISoftboot* panel = UISoftboot::inst.get())
        panel->Close();

    UserData* ud = UserData::inst.get();
    configJson const* c = config();
    if (srea == "over") {
        int finished = ud ? ud->finishNum.get() : 0;
        MissionScreens* s = screens();
        // The count must be above 3: three finished pictures do not ask yet, four do.
        if (s && c && c->IsOpenPingJia == 1 && finished > 3)
            s->CheckOpenPingJia(0);
        // The count must match exactly: with a setting of 5, the sixth picture no longer asks.
        // Setting nWenJuan to 1 keeps it from asking twice.
        if (ud && ud->nWenJuan.get() == 0 && c && finished == c->nShowWenJ) {
            if (s)
                s->ShowWenJuan();
            ud->nWenJuan = 1;
        }
    } else if (levelXml) {
        int id = levelXml->id;
        // These values stand when historyTmp has no record of the picture: no playing time and
        // quit type 1. A finished picture found there is sent as type 2.
        int playTime = 0;
        int quitType = 1;
        if (DB::inst) {
            if (auto it = DB::inst->historyTmp.find(id); it != DB::inst->historyTmp.end()) {
                playTime = int(it->second->playSec.get());
                quitType = NetLiving::ProgressOf(id) >= mbStatus::isOver ? 2 : 1;
            }
        }
        std::string updateType;
        std::string updateDate;
        UpdateInfo(updateType, updateDate);
        if (CAnalytics* a = analytics())
            a->OnAnalyticPicQuit(id, playTime, quitType, levelXml->mbver, sMbKind, levelXml->mbid, drawPaintNo, neonNow,
                                 levelXml->isJx, levelXml->Ad(), ud ? ud->firstPMVQuit.get() : 0, updateType,
                                 updateDate);
        // Lowered after the quit event, just as the enter flag is in MissionBegin.
        if (ud)
            ud->firstPMVQuit = 0;
        if (c && c->nVLOpen > 0) {
            auto user = DB::inst ? DB::inst->user : nullptr;
            XMLRoot* xml = XMLRoot::inst.get();
            engine::analytics::PropertySet props;
            add_channel_user(props, id);
            props.add("sec", int32_t((Fun::GetServerDate() - beginTime).TotalSeconds()));
            props.add("testgroup", ud ? ud->sTestDate.get() : std::string());
            props.add("regtime", user ? user->regtime.get().ToString("yyyy-MM-dd HH:mm:ss") : std::string());
            props.add("overnum", int32_t(ud ? ud->finishNum.get() : 0));
            props.add("paintno", int32_t(drawPaintNo));
            props.add("groupno", int32_t(neonNow));
            props.add("istest", int32_t(xml && xml->isTestMB(id) ? 1 : 0));
            props.add("logindays", int32_t(user ? user->logindays.get() : 0));
            engine::analytics::AnalyticsClient::instance().track("back", props);
        }
    }
    if (CAnalytics* a = analytics()) {
        // Has to precede Clear, which sets nBoxPoint back to 0.
        a->analyticBoxPointEvent(getBoxPoint(), srea == "over" ? 1 : 0);
        a->SendUserMbId(-1);
    }
    Clear();
    stop_all_steps();
}

// Empties the picture state and destroys its scene objects, both before a new picture and at the
// end of one. With nothing loaded its loops and tests find nothing to do, so it can run twice in a
// row. It leaves oneHistory, sPage and sMbKind alone.
void CGameMain::Clear()
{
    hinted = false;
    missionNeedSave = false;
    ClickOneIdx = -1;
    levelXml = nullptr;
    moveToTargetV3 = {};
    neonNow = -1;
    drawPaintNo = -1;
    nBoxPoint = 0;
    neonNowGroup.clear();
    CloseMagicPaint();
    needMustSavePic = false;
    isPlaying = false;
    scaleCenter = false;
    theTexture2d = nullptr;

    // The links are cut while the table still holds the blocks; tables.Clear comes further down.
    // Entries are used without a null test, so the table must hold real blocks.
    for (auto& [no, block] : paintDictByNo) {
        if (CShowOne* piece = block->showone.get())
            piece->Clear();
        block->showone = nullptr;
        block->mrender = nullptr;
        block->mcollider = nullptr;
    }
    // The layers are found through svgHead, so it is released after this walk.
    if (svgHead) {
        for (auto const& name : svgHead->heads) {
            auto layer = svgHead->layer(name);
            if (!layer)
                continue;
            if (auto* object = layer->objShow.get())
                engine::destroy(object);
            for (auto const& label : layer->objTxt) {
                if (auto* object = label.get())
                    engine::destroy(object);
            }
            layer->objTxt.clear();
        }
    }
    if (auto* root = neonRoot.get()) {
        // The capture is told to quit while the scene root still exists.
        if (CSaveImage* c = capture())
            c->QuitImage();
        engine::destroy(root);
    }
    neonRoot = nullptr;
    svgHead = nullptr;

    tables.Clear();
    if (CSaveImage* c = capture())
        c->ClearTexture();
    // A large picture leaves the rasterisers' buffers at its size: give them back.
    engine::Rasterizer::trim_spares();
}
