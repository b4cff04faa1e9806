// UISvgInfo: the buttons. Continue, restart and delete (with their confirm dialogs and the
// history reset that follows), like, the two gallery saves and the closing story scene.
//
// [SECTION] Continue, restart, delete     [SECTION] Saves     [SECTION] Like     [SECTION] Story

#include "screens/UISvgInfo.h"

#include "screens/ThemeDetailUI.h"
#include "screens/UIMain.h"
#include "screens/seams/ComicStory.h"

#include "app/CFunc.h"
#include "app/Fun.h"
#include "app/Language.h"
#include "app/UIYesNo.h"
#include "content/LoadRoot.h"
#include "content/XMLRoot.h"
#include "content/levelXML.h"
#include "data/CWebRequest.h"
#include "data/DB.h"
#include "data/NetLiving.h"
#include "data/UserData.h"
#include "data/tbl_history.h"
#include "data/tbl_user.h"
#include "painting/CGameMain.h"
#include "painting/CSaveImage.h"
#include "painting/seams/MissionScreens.h"
#include "platform/CAnalytics.h"
#include "platform/CVornel.h"

#include "engine/analytics/AnalyticsClient.h"
#include "engine/core/Log.h"
#include "engine/core/Seam.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <any>
#include <filesystem>

using engine::GameObject;
using engine::Handle;

namespace {

CAnalytics* analytics() { return CAnalytics::inst.get(); }

// Reads one integer field and gives the fallback when `j` is no object or lacks the key. The
// contains check has to come first, because operator[] on a const json must not be given a missing
// key. A value that is present goes through ObjToInt32 whatever its type.
int json_int(nlohmann::ordered_json const& j, char const* key, int fallback)
{
    if (!j.is_object() || !j.contains(key))
        return fallback;
    return CFunc::ObjToInt32(j[key]);
}

} // namespace

// [SECTION] Continue, restart, delete

void UISvgInfo::onbtnContinue(GameObject*)
{
    // The panel closes before the painting opens, so idx and everything PageName and CategoryName
    // read have to survive Close.
    Close();
    std::string page = PageName();
    std::string category = CategoryName();
    Fun::Log("继续进入======" + page + "===" + category);
    if (CGameMain* main = CGameMain::inst.get())
        main->MissionReadyBegin(idx, page, false, category);
}

void UISvgInfo::onbtnRecolor(GameObject*)
{
    UIYesNo* dialog = UIMain::inst ? UIMain::inst->uiYN.get() : nullptr;
    if (!dialog)
        return;
    // The wording and the answer follow the recorded progress, not `stat`: at 100 the dialog shows
    // text 1030 and carries type 3, at 99 it shows text 1009 and carries type 2.
    bool finished = NetLiving::ProgressOf(idx) >= 100;
    // The dialog answers later, when the panel may be gone; the handle then yields null and the
    // answer is dropped.
    Handle<UISvgInfo> self(this);
    dialog->ShowYesNo(
        Language::GetLang(finished ? 1030 : 1009), Language::GetLang(1015), Language::GetLang(1011),
        Language::GetLang(1012),
        [self](std::any type) {
            // any_cast throws for anything but an int, so the 3 or 2 passed below must stay a
            // plain int.
            if (UISvgInfo* s = self.get())
                s->recolor(std::any_cast<int>(type));
        },
        finished ? 3 : 2, nullptr, {}, true);
}

void UISvgInfo::recolor(int type)
{
    // Must be set before the reset starts, since deleteOk reports it with the restart events.
    comType = type == 3 ? 1 : 2;
    ResetHistory(0);
}

void UISvgInfo::onbtnDelete(GameObject*)
{
    UIYesNo* dialog = UIMain::inst ? UIMain::inst->uiYN.get() : nullptr;
    if (!dialog)
        return;
    Handle<UISvgInfo> self(this);
    dialog->ShowYesNo(
        Language::GetLang(1008), Language::GetLang(1010), Language::GetLang(1011), Language::GetLang(1012),
        [self](std::any) {
            if (UISvgInfo* s = self.get())
                s->deleteSvg();
        },
        {}, nullptr, {}, true);
}

void UISvgInfo::deleteSvg() { ResetHistory(-1); }

// Shared by restart (0) and delete (-1). Nothing local is cleared here: deleteOk does that once
// the request calls back. Without a request queue the panel stays open and the picture keeps its
// progress.
void UISvgInfo::ResetHistory(float value)
{
    CWebRequest* web = CWebRequest::inst.get();
    if (!web) {
        engine::Log::error("UISvgInfo: no request queue to reset picture " + std::to_string(idx));
        return;
    }
    Handle<UISvgInfo> self(this);
    web->dealHis(idx, value, [self](int id, nlohmann::ordered_json const& param) {
        if (UISvgInfo* s = self.get())
            s->deleteOk(id, param);
    });
}

void UISvgInfo::deleteOk(int nret, nlohmann::ordered_json const& param)
{
    // A param that is not a number counts as 0 and so follows the restart path.
    float value = param.is_number() ? param.get<float>() : 0.0f;
    Close();
    NetLiving::RecountFinished();

    XMLRoot const* catalogue = XMLRoot::inst.get();
    // For a picture missing from the catalogue the work ends here: the panel is closed and the
    // finished count redone, but no data is cleared and no page or painting is opened.
    levelXML const* level = catalogue ? catalogue->levelXMLDict.find(nret) : nullptr;
    if (!level)
        return;
    // find is used so that looking up a picture without a record adds no empty entry; an entry may
    // also hold null. The record is cleared in place and its entry stays in the map.
    if (DB* store = DB::inst.get()) {
        if (auto it = store->historyTmp.find(nret); it != store->historyTmp.end() && it->second)
            it->second->ClearData();
    }
    // Restart and delete both drop the loader's entry and the progress image. For a restart this
    // has to precede MissionReadyBegin below, or the painting would open over the old state.
    if (LoadRoot* loader = LoadRoot::inst.get())
        loader->DictDeleteSvg(nret);
    CFunc::FileDelete(level->localSavePic());

    UIMain* main = UIMain::inst.get();
    ThemeDetailUI* theme = main ? main->themeDetailUI.get() : nullptr;
    auto* pages = engine::seam<MissionScreens>();
    if (pages && theme && theme->game_object()->active_in_hierarchy())
        pages->OpenThemeDetail();

    // Comparing a float for equality is sound here, as -1 is represented exactly. A delete ends in
    // this branch, with the reload requested before the main page is shown; the restart events and
    // MissionReadyBegin are not reached.
    if (value == -1) {
        if (CGameMain* engine_ = CGameMain::inst.get())
            engine_->ClickOneIdx = nret;
        if (pages) {
            pages->NeedReloadData();
            pages->ShowMain();
        }
        return;
    }

    std::string category = CategoryName();
    if (CAnalytics* a = analytics())
        a->OnAnalyticPicAgain(nret, level->Ad(), level->mbver, category, level->mbid, sPage, comType);
    // This second restart event goes out only when the catalogue's configuration switches it on. A
    // missing user or record does not hold it back; the fields concerned are sent as 0 or empty.
    if (catalogue->Config().nVLOpen > 0) {
        UserData* user = UserData::inst.get();
        tbl_user* record = DB::inst ? DB::inst->user.get() : nullptr;
        engine::analytics::PropertySet props;
        props.add("cid", record ? int64_t(record->cid.get()) : int64_t(0));
        props.add("mid", int32_t(nret));
        props.add("page", sPage);
        // Ad() is tested first, so a picture with Ad() 0 and moneycost 5 is "free"; with Ad() 1 it
        // is "money", and with Ad() 1 and moneycost 0 it is "video".
        props.add("type", std::string(level->Ad() <= 0 ? "free" : level->moneycost > 0 ? "money" : "video"));
        props.add("testgroup", user ? user->sTestDate.get() : std::string());
        props.add("regtime", record ? record->regtime.get().ToString() : std::string());
        props.add("overnum", int32_t(user ? user->finishNum.get() : 0));
        props.add("istest", int32_t(catalogue->isTestMB(nret) ? 1 : 0));
        props.add("logindays", int32_t(record ? record->logindays.get() : 0));
        props.add("comtype", int32_t(comType));
        engine::analytics::AnalyticsClient::instance().track("again", props);
    }
    if (CGameMain* engine_ = CGameMain::inst.get())
        engine_->MissionReadyBegin(nret, sPage, false, category);
}

// [SECTION] Saves

void UISvgInfo::onSaveImage(GameObject*)
{
    // The flag is set only by a successful LoadSaveImageOK, so the first click goes through the
    // render and later ones save directly.
    if (isloadhightphoto) {
        LoadSaveImageOK();
        return;
    }
    // The high-resolution build calls LoadSaveImageOK once it is rendered.
    if (CGameMain* engine_ = CGameMain::inst.get())
        engine_->testshow(idx, true);
}

void UISvgInfo::LoadSaveImageOK()
{
    // A resumed save after the screen closed would write whatever the capture holds by then.
    if (!m_open || !xml) {
        engine::Log::warning("UISvgInfo: no picture open to save");
        return;
    }
    CSaveImage* capture = CSaveImage::inst.get();
    if (!capture) {
        engine::Log::error("UISvgInfo: no capture to save picture " + std::to_string(idx));
        return;
    }
    // On false the flag stays unset, and the next click renders the picture again.
    if (!capture->SaveToGallery(4, idx, xml->localRzkPhoto()))
        return;
    isloadhightphoto = true;
}

void UISvgInfo::onbtnSave(GameObject*)
{
    if (!m_open || !xml) {
        engine::Log::warning("UISvgInfo: no picture open to save");
        return;
    }
    CVornel* bridge = CVornel::inst.get();
    // Code 5 marks this save, while LoadSaveImageOK uses 4; the two must stay distinct so that a
    // resume after the permission answer reaches the right one.
    if (!bridge || !bridge->CheckStoragePermission(5))
        return;
    // The progress image lives where the painting writes it, next to the picture's files.
    std::string path = CFunc::ReplaceFileStart(xml->localSavePic());
    // With an error code the check does not throw; a missing file and a failed lookup both end in
    // the error below.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        engine::Log::error("UISvgInfo: picture " + std::to_string(idx) + " has no progress image at " + path);
        return;
    }
    bridge->SaveMedia("AdsManager", "SaveMediaOK", path, RMSDK::MediaType::Picture);
    // Counted as soon as the file is handed over, without waiting for the outcome of the save.
    if (CAnalytics* a = analytics())
        a->OnAnalyticPicDownload(idx);
}

// [SECTION] Like

void UISvgInfo::OnClickLike(GameObject*)
{
    if (!history || !xml)
        return;
    // Only 0 and 1 are toggled. Any other value is left as it is and counts as not liked.
    int love = history->love.get();
    if (love == 1)
        history->love = 0;
    else if (love == 0)
        history->love = 1;
    int now = history->love.get();
    bool liked = now == 1;

    std::string category;
    // This category is used for the like event alone. List code 5 sends an empty one, and codes
    // not named here look up the home list, which also gives an empty name when the list is
    // unknown.
    switch (nListType) {
    case 2:
    case 4:
        category = "studio";
        break;
    case 3:
        category = xml->mbkinds;
        break;
    case 5:
        break;
    default: {
        XMLRoot const* root = XMLRoot::inst.get();
        listXML const* list = root ? root->listXMLDict.find(nhomelist) : nullptr;
        category = list ? list->listname() : "";
    }
    }
    if (CAnalytics* a = analytics())
        a->OnClickLike(idx, now, xml->mbid, category, xml->mbver);

    if (UserData* user = UserData::inst.get()) {
        // Works on a copy that is assigned back only when it changed. The latest like stands first
        // and no id is added twice: with 7, 4, 9 stored, liking 9 gives 9, 7, 4, and unliking 4
        // gives 7, 9. A liked picture already in front causes no write.
        std::vector<int> list = user->LoveTemplateList.get();
        auto it = std::find(list.begin(), list.end(), idx);
        if (liked && it == list.end()) {
            list.insert(list.begin(), idx);
            user->LoveTemplateList = std::move(list);
        } else if (liked && it != list.begin()) {
            // The erase invalidates iterators, so the insert asks for begin() afresh.
            list.erase(it);
            list.insert(list.begin(), idx);
            user->LoveTemplateList = std::move(list);
        } else if (!liked && it != list.end()) {
            list.erase(it);
            user->LoveTemplateList = std::move(list);
        }
    }

    engine::ui::Text* icon = like_Icon.get();
    if (!icon) {
        SetLikeLook(liked);
        return;
    }
    engine::Transform& t = icon->transform();
    // Without this, a quick second tap would leave two tweens driving the same scale.
    engine::TweenManager::kill(&t);
    Handle<UISvgInfo> self(this);
    Handle<engine::Transform> target(&t);
    // The icon shrinks to nothing in 0.1 s, changes its glyph while it can't be seen, then grows
    // back in 0.4 s with a slight overshoot. The like itself is already stored by now. Panel and
    // icon are held by separate handles, as either may be destroyed in between.
    engine::do_scale(t, 0.0f, 0.1f).on_complete([self, target, liked] {
        if (UISvgInfo* s = self.get())
            s->SetLikeLook(liked);
        if (engine::Transform* tr = target.get())
            engine::do_scale(*tr, 1.0f, 0.4f).set_ease(engine::Ease::OutBack);
    });
}

void UISvgInfo::SetLikeLook(bool liked)
{
    // The glyph is a single code point that the text needs as UTF-8: 0xf004 becomes the three
    // bytes EF 80 84.
    if (auto* icon = like_Icon.get())
        icon->set_text(engine::ui::encode_utf8(std::u32string(1, liked ? like : unLike)));
    if (auto* text = like_Text.get())
        text->set_text(Language::GetLang(liked ? 1036 : 1035));
}

// [SECTION] Story

bool UISvgInfo::CheckComicsChapter(ComicPlace& out) const
{
    XMLRoot const* root = XMLRoot::inst.get();
    if (!root || !root->listFourFrameXMLDict.is_array())
        return false;
    // Searches in catalogue order and stops at the first match, so a picture listed in two
    // episodes belongs to the earlier one. Malformed entries are skipped rather than ending the
    // search, and `out` is written only on a match.
    for (auto const& comic : root->listFourFrameXMLDict) {
        if (!comic.is_object() || !comic.contains("Comic") || !comic["Comic"].is_object())
            continue;
        // value() returns a temporary, which the const reference keeps alive for the loop. A comic
        // without content yields an empty array and is passed over.
        auto const& content = comic["Comic"].value("content", nlohmann::ordered_json::array());
        if (!content.is_array())
            continue;
        for (size_t e = 0; e < content.size(); ++e) {
            auto const& episode = content[e];
            if (!episode.is_object() || !episode.contains("cidList") || !episode["cidList"].is_array())
                continue;
            auto const& ids = episode["cidList"];
            for (size_t k = 0; k < ids.size(); ++k) {
                // The type test guards the get; an id stored as a string never matches.
                if (!ids[k].is_number_integer() || ids[k].get<int>() != idx)
                    continue;
                out.storyId = json_int(comic, "TopicStoryId", 0);
                // An episode without its own idx takes its position in the array, also counted
                // from 0. The picture's place counts from 1, so the third id gives 3.
                out.episode = json_int(episode, "idx", int(e));
                out.k = int(k) + 1;
                return true;
            }
        }
    }
    return false;
}

void UISvgInfo::OnClickPlot(GameObject*)
{
    ComicPlace place;
    std::string object;
    std::string flowchart;
    if (CheckComicsChapter(place)) {
        // For story 3, episode index 1 and place 2, `object` is "3-2" and `flowchart` is
        // "2-2-Finish", while the player gets "3-2" and "1-2-Finish", whose leading 1 is fixed.
        object = std::to_string(place.storyId) + "-" + std::to_string(place.episode + 1);
        flowchart = std::to_string(place.episode + 1) + "-" + std::to_string(place.k) + "-Finish";
        if (auto* story = engine::seam<ComicStory>())
            story->PlayComicPlot(object, "1-" + std::to_string(place.k) + "-Finish");
    } else {
        engine::Log::warning("UISvgInfo: picture " + std::to_string(idx) + " is in no comic episode");
    }
    // Sent for a picture in no episode as well, with both strings empty.
    if (CAnalytics* a = analytics())
        a->OnPlotShow(flowchart, object);
}
