/*
 * Turns the texts of a content package into the catalogue tables and answers questions about
 * pictures from them. The readers return false when a text does not parse or breaks a table's
 * rules, and entries stored before the failure stay in place. Pictures have to be read before
 * themes, because a theme is filled from the picture table. Reading the pictures also draws the
 * day's roll-back pictures and records them in UserData, where the finish report later looks them
 * up to tell an old picture from a new one. The database, user data and seam objects may each be
 * absent, so their use is guarded by null tests.
 */
#include "content/XMLRoot.h"

#include "app/CFunc.h"
#include "app/Fun.h"
#include "content/MoBanJson.h"
#include "content/SafePath.h"
#include "content/seams/CatalogueRewards.h"
#include "content/seams/StartupEvents.h"
#include "content/seams/StoreBridge.h"
#include "data/DB.h"
#include "data/NetLiving.h"
#include "data/UserData.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Seam.h"
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <set>
#include <utility>

// The package readers and the catalogue queries. The start-up phases are in XMLRoot.cpp.

namespace {

bool contains(std::vector<int> const& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// Without a database this gives -3, the same value the roll-back selection asks for, and below the
// 0 that IsMbNeedSave takes as saved progress.
int progress_of(int id) { return DB::inst ? int(DB::inst->getMbprogress(id)) : -3; }

bool has_history(int id) { return DB::inst && DB::inst->checkMbIsLock(id); }

// Both lookups can yield null, so callers test the result before using it.
StartupEvents* events() { return engine::seam<StartupEvents>(); }
CatalogueRewards* rewards() { return engine::seam<CatalogueRewards>(); }

} // namespace

// [SECTION] Package readers ------------------------------------------------------------------------

bool XMLRoot::readJsonConfig(std::string const& txt)
{
    auto datas = ParseDatas(txt);
    if (!datas) {
        Fun::Log("Config 数据错误");
        engine::Log::error(datas.error().message);
        return false;
    }
    // The date part alone is kept, so T is the same key for the whole server day.
    DateTime T = Fun::GetServerDate().Date();
    DateTime limit = T.AddDays(-45);
    UserData* ud = UserData::inst.get();
    // An entry under today's date means the draw has already been made, so a second read of the
    // package on that day fills the tables without drawing again.
    bool doneToday = ud && ud->SaveAllRollDic->count(T) > 0;
    bool eligible = false;
    // With ab_jxmb at 2 or more the draw starts at a logindaycount of 9; otherwise it starts at 2.
    if (ud && !doneToday)
        eligible = ud->ab_jxmb.get() > 1 ? ud->logindaycount.get() > 8 : ud->logindaycount.get() > 1;

    std::string folder = MoBanJson::getMoBanForderByType("art");
    std::vector<levelXML const*> candidates;
    // Room for all the new entries is made beforehand because candidates holds raw pointers into
    // this table while the loop is still adding to it.
    levelXMLDict.reserve(levelXMLDict.size() + datas->data.size());
    for (auto& one : datas->data) {
        // An unsafe path drops this one picture and the read goes on, whereas a record that cannot
        // be filled ends the whole read with false.
        if (!IsSafeContentPath(one.id)) {
            engine::Log::error("Catalogue: picture " + std::to_string(one.cid) + " has the unsafe path \"" + one.id
                               + "\"");
            continue;
        }
        // A cid already in the table keeps its first record, and the new entry's content is
        // ignored. The old record still takes part in the newest-picture and roll-back steps
        // below.
        levelXML* record = levelXMLDict.find(one.cid);
        if (!record) {
            // Built in its place in the table; a record that cannot be filled is taken back.
            record = levelXMLDict.emplace_back(one.cid);
            // The entry is moved from here, so the code after this point reads the record and not
            // the entry.
            if (auto r = record->InitJson(std::move(one), folder); r.is_error()) {
                levelXMLDict.pop_back();
                Fun::Log("Config 数据错误");
                engine::Log::error(r.error().message);
                return false;
            }
        }
        if (record->showtime.empty())
            continue;
        DateTime d = CFunc::ObjToDateTime(record->showtime);
        // Seconds from the showtime to the start of today: a picture dated yesterday at midnight
        // gives 86400, one dated tomorrow gives a negative number and is passed over. The smallest
        // value wins, and comparing in 64 bits first guarantees that the cast to int fits.
        int64_t s = (T - d).ticks / TimeSpan::TicksPerSecond;
        if (s >= 0 && s < commonNewCount) {
            commonNewCount = int(s);
            commonNewTime = record->showtime;
        }
        // A candidate has rare 1, a showtime at least 45 days before today's midnight, progress -3
        // and no earlier roll-back. A picture shown 44 days ago has to wait another day.
        if (eligible && record->rare == 1 && d <= limit && progress_of(record->id) == -3
            && !contains(ud->RollBackedList.get(), record->id))
            candidates.push_back(record);
    }
    if (doneToday)
        return true;
    if (candidates.empty()) {
        if (auto* e = events(); e && eligible)
            e->OnRollBackListIsNull();
        return true;
    }
    std::vector<int> todays;
    // Each pick is erased from the candidates, so no pick is drawn twice. With reuseNum 3 and two
    // candidates, both are taken and the loop ends early.
    for (int k = 0; k < Config().reuseNum && !candidates.empty(); ++k) {
        int r = CFunc::myRandom(0, int(candidates.size()));
        levelXML const* picked = candidates[size_t(r)];
        candidates.erase(candidates.begin() + r);
        todays.push_back(picked->id);
        // Remembering the id here keeps the picture out of the draws of later days.
        ud->RollBackedList.ref().push_back(picked->id);
        ud->needsave = true;
        if (auto* e = events())
            e->OnOldPicRollBack(picked->id, picked->mbid, picked->mbver, picked->mbkinds);
    }
    if (!todays.empty()) {
        // This entry is what makes doneToday true on the next read, and GetRollBackTime finds a
        // picture's day through it. If nothing was drawn no entry is written, so the day stays
        // open for another try.
        ud->SaveAllRollDic.ref()[T] = std::move(todays);
        ud->needsave = true;
    }
    return true;
}

bool XMLRoot::readListJsonConfig(std::string const& txt)
{
    auto list = ParseListJsonConfig(txt);
    if (!list) {
        engine::Log::error(list.error().message);
        return false;
    }
    listXML::defaultTable = list->defaultTable;
    for (auto& pt : list->pt) {
        // The table is not cleared here, so a category left from an earlier read counts as a
        // repeat too and stops the reading.
        if (listXMLDict.contains(pt.cid)) {
            engine::Log::error("Catalogue: category " + std::to_string(pt.cid) + " repeats in artlist");
            return false;
        }
        listXML category;
        category.id = pt.cid;
        category.type = pt.type;
        // Category 0 takes its banner from the configuration and ignores the one in the package.
        category.banner = pt.cid == 0 ? Config().bannerlist2 : std::move(pt.banner);
        // emplace leaves a name that is already there unchanged.
        categoryNames.emplace(pt.cid, pt.name);
        // The full reward list is copied before the next statement moves it away.
        // RefreshRewardList needs this copy to rebuild the category as pictures gain history.
        if (pt.cid == 10000)
            rewardList.insert(rewardList.end(), pt.list.begin(), pt.list.end());
        category.svglist.push_back(std::move(pt.list));
        listXMLDict.insert(pt.cid, std::move(category));
    }
    return true;
}

bool XMLRoot::readJsonJx(std::string const& txt)
{
    listJXXMLDict.clear();
    auto jx = ParseJsonJXConfig(txt);
    if (!jx) {
        Fun::Log("JX_Config 数据错误");
        engine::Log::error(jx.error().message);
        return false;
    }
    for (auto const& theme : jx->jx) {
        listJXXML record;
        // The theme is filled with the help of levelXMLDict, so readJsonConfig has to run first.
        auto filled = record.InitJson(theme, jx->data, levelXMLDict);
        // The repeat test runs only after a successful fill, when the record has an id to compare.
        if (filled.is_error() || listJXXMLDict.contains(record.id)) {
            Fun::Log("JX_Config 数据错误");
            engine::Log::error(filled.is_error() ? filled.error().message
                                                 : "Catalogue: theme " + record.id + " repeats in artjx");
            return false;
        }
        // The key is copied first so that it does not depend on a record being moved in the same
        // call.
        std::string id = record.id;
        listJXXMLDict.insert(id, std::move(record));
    }
    return true;
}

bool XMLRoot::readFourFrameJson(std::string const& txt)
{
    auto parsed = engine::parse_json(txt);
    if (parsed.is_error() || !parsed->is_object())
        return false;
    auto& doc = *parsed;
    // A missing or null "MainItem" is a valid package with no comics and empties the list. A value
    // of another type is an error and leaves the previous list as it was.
    auto it = doc.find("MainItem");
    if (it == doc.end() || it->is_null()) {
        listFourFrameXMLDict = nlohmann::ordered_json::array();
        return true;
    }
    if (!it->is_array())
        return false;
    // The comic tab opens an episode by its idx, so an idx that is not the episode's position
    // opens another episode.
    for (size_t c = 0; c < it->size(); ++c) {
        auto const& comic = (*it)[c];
        // Each key is checked with contains before it is indexed, because indexing a const JSON
        // object with a missing key is undefined behaviour.
        auto const* content = comic.is_object() && comic.contains("Comic") && comic["Comic"].is_object()
                                  ? &comic["Comic"]
                                  : nullptr;
        if (!content || !content->contains("content") || !(*content)["content"].is_array())
            continue;
        auto const& episodes = (*content)["content"];
        for (size_t e = 0; e < episodes.size(); ++e) {
            // A missing idx counts as 0, so it passes for the first episode and is logged for
            // later ones. Episodes numbered 1, 2, 3 are all logged, since their positions are 0,
            // 1, 2; a mismatch does not reject the list.
            int idx = episodes[e].is_object() && episodes[e].contains("idx") ? CFunc::ObjToInt32(episodes[e]["idx"]) : 0;
            if (idx != int(e))
                engine::Log::warning("Catalogue: comic " + std::to_string(c) + " episode " + std::to_string(e)
                                     + " has idx " + std::to_string(idx));
        }
    }
    listFourFrameXMLDict = std::move(*it);
    return true;
}

bool XMLRoot::readAchieveJson(std::string const& txt)
{
    // When the rewards layer is present its result is the reader's result, and the check below is
    // not run.
    if (auto* r = rewards())
        return r->ReadAchieveJson(txt);
    return CheckAchieveJson(txt);
}

bool XMLRoot::CheckAchieveJson(std::string const& txt)
{
    auto parsed = engine::parse_json(txt);
    if (parsed.is_error() || !parsed->is_object())
        return false;
    auto const& doc = *parsed;
    for (char const* key : {"achieve", "medal"}) {
        auto it = doc.find(key);
        if (it == doc.end() || it->is_null())
            continue;
        if (!it->is_array())
            return false;
        // The set is made anew for each table, so an achievement and a medal may share an id while
        // two medals may not.
        std::set<int> ids;
        for (auto const& e : *it) {
            // The object test comes first because value() throws on other JSON types. Entries
            // without an id all convert from the same null, so a second one counts as a repeat.
            if (!e.is_object() || !ids.insert(CFunc::ObjToInt32(e.value("id", nlohmann::ordered_json()))).second)
                return false;
        }
    }
    return true;
}

bool XMLRoot::readWelfareJson(std::string const& txt)
{
    auto parsed = engine::parse_json(txt);
    if (parsed.is_error() || !parsed->is_object())
        return false;
    auto const& doc = *parsed;
    // A package read again in the same run brings the whole calendar again: its days would
    // otherwise read as repeats and stop the reading at the first one.
    if (CatalogueRewards* r = rewards())
        r->ClearWelfareDays();
    std::set<std::string> days;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        std::string const& ym = it.key();
        // The key starts with four digits of year and two of month: "202403" is read as year 2024,
        // month 3.
        if (ym.size() < 6 || !it.value().is_array())
            return false;
        int year = CFunc::ObjToInt32(ym.substr(0, 4));
        int month = CFunc::ObjToInt32(ym.substr(4, 2));
        int n = 0;
        for (auto const& e : it.value()) {
            // The position in the array is the day of the month, so the count advances even for
            // entries that are skipped. Under "202403", the list 501, 0, 502 fills day 1 and day
            // 3.
            ++n;
            int id = CFunc::ObjToInt32(e);
            // An id of 0 leaves the day empty, and positions beyond the end of the month, such as
            // a 30th entry for February, are ignored.
            if (id == 0 || !DateTime::IsValidDate(year, month, n))
                continue;
            std::string sdate = DateTime(year, month, n).ToString("yyyy-MM-dd");
            auto* r = rewards();
            bool added = r ? r->AddWelfareDay(ym, id, n) : true;
            // The set catches one date arriving through two different keys, even when no rewards
            // layer is there to refuse it.
            if (!added || !days.insert(sdate).second)
                return false;
        }
    }
    return true;
}

// [SECTION] Catalogue queries ----------------------------------------------------------------------

void XMLRoot::SaveSvg(int mbid, std::string const& srea, std::string const& spage, int nsec, std::string const& mbkind)
{
    // This happens for every save, before the reason is looked at; the rest of the method is for
    // "finish" alone.
    if (NetLiving::inst)
        NetLiving::inst->ResetFinishNum();
    if (srea != "finish")
        return;
    UserData* ud = UserData::inst.get();
    CatalogueRewards* r = rewards();
    // The finish total is passed on before the catalogue lookup, so it is updated even for a
    // picture the catalogue lacks.
    if (r)
        r->SetAchieveNum(2, ud ? ud->finishNum.get() : 0);
    levelXML const* level = levelXMLDict.find(mbid);
    if (!level) {
        engine::Log::error("XMLRoot: SaveSvg of picture " + std::to_string(mbid) + ", which the catalogue lacks");
        return;
    }
    // Finishing a theme picture may complete its theme, so the number of complete themes is
    // counted afresh.
    if (r && level->isJx)
        r->SetAchieveNum(13, GetFeatureCompNum());
    if (r)
        r->AddAchieveNum(17, 1);

    int playSec = 0;
    int tipNum = 0;
    if (DB::inst) {
        if (auto history = DB::inst->getOneHistory(mbid, level->mbver, true)) {
            playSec = int(history->playSec.get());
            tipNum = history->tipNum.get();
        }
    }
    // A picture drawn by readJsonConfig is reported as "old" with the day it was drawn, others as
    // "new" with their showtime; the date stays empty if there is none.
    bool old = ud && contains(ud->RollBackedList.get(), mbid);
    std::string updateType = old ? "old" : "new";
    std::string updateDate;
    if (old)
        updateDate = GetRollBackTime(mbid).ToString("yyyy-MM-dd");
    else if (!level->showtime.empty())
        updateDate = CFunc::ObjToDateTime(level->showtime).ToString("yyyy-MM-dd");
    // Read before the flag is reset below, since both the report and the store call depend on the
    // value it had at this finish.
    int first = ud ? ud->firstPMVComplete.get() : 0;
    StartupEvents* e = events();
    if (e)
        e->OnAnalyticPicComplete(mbid, playSec, level->mbver, mbkind, level->mbid, spage, tipNum, level->isJx,
                                 level->Ad(), first, updateType, updateDate);
    if (first == 1) {
        if (auto* bridge = engine::seam<StoreBridge>())
            bridge->firstOverMb();
    }
    if (ud)
        ud->firstPMVComplete = 0;

    if (e && Config().nVLOpen > 0) {
        // Ad() decides first: 0 or less is "free" whatever moneycost says. Above 0, a positive
        // moneycost gives "money" and anything else "video".
        std::string kind = level->Ad() <= 0 ? "free" : level->moneycost > 0 ? "money" : "video";
        auto user = DB::inst ? DB::inst->user : nullptr;
        nlohmann::ordered_json props = nlohmann::ordered_json::object();
        props["mid"] = mbid;
        props["tipnum"] = tipNum;
        // The caller's own seconds go out as "sec", next to the time kept in the history as
        // "playsec".
        props["sec"] = nsec;
        props["playsec"] = playSec;
        props["page"] = spage;
        props["type"] = kind;
        props["testgroup"] = ud ? ud->sTestDate.get() : "";
        props["regtime"] = user ? user->regtime.get().ToString() : DateTime().ToString();
        props["overnum"] = ud ? ud->finishNum.get() : 0;
        props["istest"] = isTestMB(mbid) ? 1 : 0;
        props["logindays"] = user ? user->logindays.get() : 0;
        e->Track("over", props);
    }
}

int XMLRoot::GetFeatureCompNum() const
{
    int n = 0;
    for (auto const& [id, theme] : listJXXMLDict) {
        if (theme.IsComplete())
            ++n;
    }
    return n;
}

DateTime XMLRoot::GetRollBackTime(int id) const
{
    if (UserData::inst) {
        for (auto const& [day, ids] : UserData::inst->SaveAllRollDic.get()) {
            if (contains(ids, id))
                return day;
        }
    }
    // The minimum date stands for a picture that was not drawn on any recorded day.
    return DateTime::MinValue();
}

// False only when the picture has history and its progress is 0 or more; without a database the
// answer is therefore true.
bool XMLRoot::IsMbNeedSave(int mbid) const { return !has_history(mbid) || !(progress_of(mbid) >= 0); }

void XMLRoot::RefreshRewardList()
{
    listXML* reward = listXMLDict.find(10000);
    if (!reward)
        return;
    std::vector<int> owned;
    // Filtering starts from the full rewardList and not from the category's current list, so a
    // picture left out earlier appears once it has history.
    for (int id : rewardList) {
        if (has_history(id))
            owned.push_back(id);
    }
    reward->svglist.clear();
    reward->svglist.push_back(std::move(owned));
}

std::shared_ptr<engine::ui::Sprite> XMLRoot::GetAtlasSprite(std::string const& sName) const
{
    if (!imgAssetBd || !imgAssetBd->contains(sName))
        return nullptr;
    return imgAssetBd->get(sName);
}

bool XMLRoot::isTestMB(int mbid) const
{
    // Without a test date in the user data no picture counts as a test picture, whatever the list
    // holds. isHideMB has the same condition, isJxMB does not.
    if (!UserData::inst || UserData::inst->sTestDate.get().empty())
        return false;
    std::string s = std::to_string(mbid);
    return std::find(szTestShowId.begin(), szTestShowId.end(), s) != szTestShowId.end();
}

bool XMLRoot::isHideMB(int mbid) const
{
    if (!UserData::inst || UserData::inst->sTestDate.get().empty())
        return false;
    std::string s = std::to_string(mbid);
    return std::find(szTestNowId.begin(), szTestNowId.end(), s) != szTestNowId.end();
}

bool XMLRoot::isJxMB(int mbid) const
{
    // The list holds ids as text, so the number is compared in plain decimal form; an entry with
    // leading zeros or spaces would not match.
    std::string s = std::to_string(mbid);
    return std::find(szJxId.begin(), szJxId.end(), s) != szJxId.end();
}
