/*
 * Keeps a calendar of dated pictures and turns a request for one day, or for the calendar up to
 * today, into a grant. AddWelfareDay fills welfareDict; GetWelfareAward picks ids from it, leaves
 * out those already collected or absent from the catalogue, and hands the rest to AddWelfareAward,
 * which grants them, stores them and refreshes the home list. welfareSvg is the working copy of
 * the user record's id string, so it has to be read from the record before ids are checked against
 * it or written back.
 */
#include "rewards/WelfareManager.h"

#include "app/CFunc.h"
#include "app/DateTime.h"
#include "app/Fun.h"
#include "app/Language.h"
#include "app/ServerTimeAnchor.h"
#include "app/UITextHint.h"
#include "content/XMLRoot.h"
#include "data/DB.h"
#include "rewards/ItemManager.h"
#include "screens/HomeUICon.h"
#include "screens/MainPageListAdapter.h"
#include "screens/UIMain.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace {

constexpr char const* kReason = "welfareaward";
constexpr char const* kAllPictures = "allpic";
constexpr int kNothingToCollect = 1143;

tbl_user* user_record() { return DB::inst ? DB::inst->user.get() : nullptr; }

// Also false while the catalogue root does not exist; GetWelfareAward then finds nothing to
// collect and GetWelfareSvg lists nothing.
bool in_catalogue(int id) { return XMLRoot::inst && XMLRoot::inst->levelXMLDict.find(id); }

std::vector<std::string> split_ids(std::string const& text)
{
    std::vector<std::string> out;
    size_t start = 0;
    // The last piece has no comma after it: find fails, end becomes the text size and start steps
    // past it, which stops the loop. Empty pieces are dropped, so "12,,7," gives "12" and "7".
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

std::string join_ids(std::vector<std::string> const& ids)
{
    std::string out;
    for (auto const& id : ids) {
        if (!out.empty())
            out += ',';
        out += id;
    }
    return out;
}

void show_toast(int id)
{
    if (UITextHint* hint = UIMain::inst ? UIMain::inst->uiTextHint.get() : nullptr)
        hint->ShowHint(Language::GetLang(id));
}

} // namespace

// [SECTION] Calendar day ---------------------------------------------------------------------------

void WelfareAwardData::InitData(std::string const& ym, int mid, int nidx)
{
    mcid = mid;
    // Cleared first, so a short key or an impossible date leaves "", which AddWelfareDay takes as
    // no such day: "202402" with day 30 stays empty, with day 29 it gives "2024-02-29".
    sdate.clear();
    if (ym.size() < 6)
        return;
    int year = CFunc::ObjToInt32(ym.substr(0, 4));
    int month = CFunc::ObjToInt32(ym.substr(4, 2));
    if (DateTime::IsValidDate(year, month, nidx))
        sdate = DateTime(year, month, nidx).ToString("yyyy-MM-dd");
}

// [SECTION] Instance and user record -------------------------------------------------------------

WelfareManager& WelfareManager::inst()
{
    if (!s_inst)
        s_inst.reset(new WelfareManager());
    return *s_inst;
}

void WelfareManager::Release() { s_inst.reset(); }

WelfareManager::WelfareManager() { InitWelfareData(); }

void WelfareManager::InitWelfareData()
{
    tbl_user* user = user_record();
    // Tells whether a record was there, not whether it held ids: an existing record with no
    // pictures counts as read.
    m_svgRead = user != nullptr;
    welfareSvg = user ? split_ids(user->welfaresvg) : std::vector<std::string>{};
}

bool WelfareManager::ensure_svg()
{
    if (!m_svgRead)
        InitWelfareData();
    return m_svgRead;
}

bool WelfareManager::collected(std::string const& id) const
{
    return std::find(welfareSvg.begin(), welfareSvg.end(), id) != welfareSvg.end();
}

bool WelfareManager::AddWelfareDay(std::string const& ym, int mcid, int nidx)
{
    WelfareAwardData day;
    day.InitData(ym, mcid, nidx);
    if (day.sdate.empty())
        return true;
    // emplace keeps the first picture of a date; a second one for the same date is not stored and
    // gives false.
    return welfareDict.emplace(day.sdate, day).second;
}

// [SECTION] Collecting -----------------------------------------------------------------------------

std::vector<int> WelfareManager::GetWelfareSvg()
{
    ensure_svg();
    std::vector<int> out;
    for (auto const& text : welfareSvg) {
        int id = CFunc::ObjToInt32(text);
        if (in_catalogue(id))
            out.push_back(id);
    }
    return out;
}

void WelfareManager::GetWelfareAward(std::string const& stime)
{
    if (!ensure_svg()) {
        engine::Log::error("WelfareManager: no user record to collect welfare pictures into");
        return;
    }
    DateTime today = ServerTimeAnchor::serverTime.Date();
    std::vector<std::string> ids;
    if (stime == kAllPictures) {
        // Built once and then kept, so the calendar has to be complete before the first "allpic"
        // request.
        if (szAwardData.empty()) {
            // The map's keys sort as dates; newest first is its reverse.
            for (auto it = welfareDict.rbegin(); it != welfareDict.rend(); ++it)
                szAwardData.push_back(it->second);
        }
        // Zero-padded dates compare as text in calendar order: on "2024-03-09" the day
        // "2024-03-10" is greater and is skipped.
        std::string const last = today.ToString("yyyy-MM-dd");
        for (auto const& day : szAwardData) {
            if (day.sdate > last)
                continue;
            std::string id = std::to_string(day.mcid);
            // Two days with the same picture grant it once.
            if (collected(id) || std::find(ids.begin(), ids.end(), id) != ids.end() || !in_catalogue(day.mcid))
                continue;
            ids.push_back(id);
        }
    } else if (stime.size() >= 6) {
        // The first two characters of the key are ignored and the year comes from the server date:
        // in 2025, "240309" looks up "2025-03-09".
        std::string key = std::to_string(today.Year()) + "-" + stime.substr(2, 2) + "-" + stime.substr(4, 2);
        auto it = welfareDict.find(key);
        if (it != welfareDict.end()) {
            std::string id = std::to_string(it->second.mcid);
            // A picture already collected ends the request without a toast, while a date with no
            // entry leaves ids empty and reaches the toast below.
            if (collected(id) || !in_catalogue(it->second.mcid))
                return;
            ids.push_back(id);
        }
    }
    if (ids.empty()) {
        show_toast(kNothingToCollect);
        return;
    }
    AddWelfareAward(ids);
}

void WelfareManager::AddWelfareAward(std::vector<std::string> const& mcid)
{
    tbl_user* user = user_record();
    // The stored list must be read before the insert, because the record's whole string is
    // rewritten from welfareSvg below.
    if (mcid.empty() || !ensure_svg() || !user)
        return;
    ItemManager::inst().AddItem(Item::MOBAN, int(mcid.size()), kReason, mcid);
    // The new ids go in front in their given order: 9 and 8 collected onto a stored "5" give
    // "9,8,5".
    welfareSvg.insert(welfareSvg.begin(), mcid.begin(), mcid.end());
    user->welfaresvg = join_ids(welfareSvg);
    isGetAwardSvg = true;
    if (HomeUICon* home = HomeUICon::inst.get()) {
        home->reFreshTable();
        if (auto* pager = home->PageAdapter())
            pager->rebind_visible();
    }
}
