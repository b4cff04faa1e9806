/*
 * Builds the picture id lists that a category shows. GetSvgList picks the source by category id:
 * the new list is assembled day by day from the configuration, ordinary categories are filtered by
 * release date, and one list is fetched again from the rewards seam on each call. GetNewList
 * merges daily pictures, boutique groups tied to login days and the player's rolled pictures. It
 * also updates the stored login days and the test ids held by XMLRoot, so it has effects beyond
 * its own list.
 */
#include "content/listXML.h"

#include "app/CFunc.h"
#include "app/Fun.h"
#include "app/Language.h"
#include "data/ABData.h"
#include "content/XMLRoot.h"
#include "content/seams/CatalogueRewards.h"
#include "data/DB.h"
#include "data/UserData.h"

#include "engine/core/Log.h"
#include "engine/core/Seam.h"

#include <algorithm>

namespace {

constexpr int64_t kDay = TimeSpan::TicksPerDay;

std::vector<std::string> split_ids(std::string const& text)
{
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find(',', pos);
        if (end == std::string::npos)
            end = text.size();
        if (end > pos)
            out.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return out;
}

bool contains(std::vector<int> const& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

DateTime today() { return Fun::GetServerDate().Date(); }

std::vector<std::vector<int>> groups_of(nlohmann::ordered_json const& j)
{
    std::vector<std::vector<int>> out;
    if (!j.is_array())
        return out;
    for (auto const& g : j) {
        std::vector<int> ids;
        if (g.is_array()) {
            for (auto const& e : g)
                ids.push_back(CFunc::ObjToInt32(e));
        }
        out.push_back(std::move(ids));
    }
    return out;
}

// The player's state the lists read, or the defaults of a new install without records.
struct ListState {
    std::vector<std::string> localLoginTime;
    std::vector<int> localRolled;
    std::map<DateTime, std::vector<int>> localRollDic;

    // While this is null, the accessors hand out the local members. loginTime() returns a writable
    // reference, so changes made by GetNewList land straight in the player's data.
    UserData* ud = UserData::inst.get();
    std::vector<std::string>& loginTime() { return ud ? ud->szLoginTime.ref() : localLoginTime; }
    std::vector<int> const& rolled() { return ud ? ud->RollBackedList.get() : localRolled; }
    std::map<DateTime, std::vector<int>> const& rollDic() { return ud ? ud->SaveAllRollDic.get() : localRollDic; }
    int ab_jxmb() const { return ud ? ud->ab_jxmb.get() : 0; }
    bool testGroup() const { return ud && !ud->sTestDate.get().empty(); }
};

} // namespace

std::string listXML::listname() const { return Language::GetCategoryName(id); }

std::vector<std::vector<int>> const& listXML::GetSvgList(int)
{
    switch (id) {
    case 0:
        GetNewList();
        return svglist;
    case 100:
        return svglist;
    case 101:
        return s_empty;
    case 10001:
        if (svglist.empty())
            svglist.emplace_back();
        if (auto* rewards = engine::seam<CatalogueRewards>())
            svglist[0] = rewards->GetWelfareSvg();
        else
            svglist[0].clear();
        return svglist;
    default:
        GetDefList();
        return svglist;
    }
}

void listXML::GetDefList()
{
    if (isDeflist)
        return;
    isDeflist = true;
    auto* root = XMLRoot::inst.get();
    if (svglist.empty())
        svglist.emplace_back();
    DateTime T = today();
    bool testGroup = UserData::inst && !UserData::inst->sTestDate.get().empty();
    std::vector<int> kept;
    for (int mb : svglist[0]) {
        levelXML const* level = root ? root->levelXMLDict.find(mb) : nullptr;
        if (!level || level->showtime.empty())
            continue;
        // A picture released today gives 0 and stays, one due at midnight tomorrow gives -1 and
        // goes, unless the player is in the test group and isTestMB lets it in.
        int days = (T - CFunc::ObjToDateTime(level->showtime)).Days();
        bool keep;
        if (!testGroup)
            keep = days >= 0;
        else
            keep = (days >= 0 && !root->isHideMB(mb)) || root->isTestMB(mb);
        if (keep)
            kept.push_back(mb);
    }
    svglist[0] = std::move(kept);
}

void listXML::GetNewList()
{
    if (isNewlist)
        return;
    isNewlist = true;
    svglist.clear();
    auto* root = XMLRoot::inst.get();
    if (!root)
        return;
    configJson const& config = root->Config();
    DateTime T = today();
    m_groups =
        groups_of(ABData::getAB(ABKeys::newmobanab) == int(ABNums::b) ? config.boutique_group2 : config.boutique_group);
    ListState state;
    std::vector<std::string> collected;

    // Login days: entry n is the day on which group n became due.
    auto& loginTime = state.loginTime();
    // With ab_jxmb at 0 or 1 the list shrinks to the registration day alone, so only the first
    // boutique group can come due.
    if (loginTime.empty() || state.ab_jxmb() <= 1)
        loginTime = {(DB::inst && DB::inst->user ? DB::inst->user->regtime.get() : DateTime{}).ToString("yyyy-MM-dd")};
    // Above 1, a run on a later day adds one entry until there is one per group. With three
    // entries, seven groups and a last entry of yesterday, today becomes the fourth; a second run
    // today adds nothing. Fewer groups than entries cuts the surplus.
    if (state.ab_jxmb() > 1) {
        size_t n = loginTime.size();
        if (n < m_groups.size() && T > CFunc::ObjToDateTime(loginTime.back()))
            loginTime.push_back(T.ToString("yyyy-MM-dd"));
        else if (n > m_groups.size())
            loginTime.resize(m_groups.size());
    }

    // The test group sees a coming day early and not today's own pictures.
    DateTime lastShown = T;
    std::optional<DateTime> testLimit;
    if (state.testGroup()) {
        lastShown = T.AddDays(-1);
        testLimit = T.AddDays(config.new_listtestday);
    }

    int waiting = int(loginTime.size());
    m_loginTime = &loginTime;
    auto const& days = config.new_list;
    std::vector<std::pair<std::string, std::string>> keys;
    if (days.is_object()) {
        for (auto it = days.begin(); it != days.end(); ++it)
            keys.emplace_back(it.key(), CFunc::ObjToStr(it.value()));
    }
    // Keys are walked backwards, which gives the latest day first when the document lists its days
    // in rising order. AddBoutique and testLimit both depend on falling dates.
    for (auto k = keys.rbegin(); k != keys.rend(); ++k) {
        auto parsed = DateTime::TryParse(k->first);
        if (!parsed) {
            engine::Log::error("listXML: new_list key \"" + k->first + "\" is not a date");
            continue;
        }
        DateTime D = *parsed;
        std::vector<std::string> ids = split_ids(k->second);
        if (testLimit) {
            // Example with today the 10th and new_listtestday 3: the limit is the 13th and
            // lastShown the 9th. The 14th is skipped; if the 13th has ids, they are shown and the
            // limit is cleared, so the 12th to the 10th add no daily pictures and the normal path
            // resumes at the 9th.
            if (D > *testLimit)
                continue;
            if (!ids.empty() && (D - lastShown).ticks >= kDay) {
                ids = GetRandomTestIdx(ids);
                for (auto const& s : ids) {
                    if (!contains(state.rolled(), CFunc::ObjToInt32(s)))
                        collected.push_back(s);
                }
                root->szTestShowId = ids;
                testLimit.reset();
            } else {
                // Moves the limit to the day before D while that is still after lastShown;
                // otherwise the search for a coming day ends.
                DateTime before = D.AddDays(-1);
                if ((before - lastShown).ticks >= kDay)
                    testLimit = before;
                else
                    testLimit.reset();
            }
        }
        // Called before the day's own ids are added on the normal path, so a group comes ahead of
        // the pictures of the day it is placed at.
        waiting = AddBoutique(D, waiting, collected);
        if (D == T)
            root->szTestNowId = ids;
        if (D <= lastShown) {
            for (auto const& s : ids) {
                if (!contains(state.rolled(), CFunc::ObjToInt32(s)))
                    collected.push_back(s);
            }
            auto const& rollDic = state.rollDic();
            if (auto it = rollDic.find(D); it != rollDic.end()) {
                for (int mb : it->second)
                    collected.push_back(std::to_string(mb));
            }
        }
    }

    // The pointer may refer to the local list inside state, which dies with this call, so it must
    // not outlive it.
    m_loginTime = nullptr;
    std::vector<int> list;
    list.reserve(collected.size());
    for (auto const& s : collected) {
        int mb = CFunc::ObjToInt32(s);
        if (root->levelXMLDict.contains(mb))
            list.push_back(mb);
    }
    svglist.push_back(std::move(list));
}

// Places the groups whose login day is dd or later, from the last one down, and returns how many
// remain. With login days 1st, 2nd and 3rd, ncount 3 and dd the 2nd, groups 2 and 1 are added,
// group 0 is held back because dd is past the 1st, and 1 is returned. Ids from groups after the
// first also go to szJxId.
int listXML::AddBoutique(DateTime dd, int ncount, std::vector<std::string>& szStr)
{
    auto* root = XMLRoot::inst.get();
    std::vector<std::string> none;
    auto const& loginTime = m_loginTime ? *m_loginTime : UserData::inst ? UserData::inst->szLoginTime.get() : none;
    while (ncount > 0) {
        int g = ncount - 1;
        if (size_t(g) >= loginTime.size() || size_t(g) >= m_groups.size())
            break;
        if (dd > CFunc::ObjToDateTime(loginTime[size_t(g)]))
            break;
        for (int mb : m_groups[size_t(g)]) {
            szStr.push_back(std::to_string(mb));
            if (g >= 1 && root)
                root->szJxId.push_back(std::to_string(mb));
        }
        ncount = g;
    }
    return ncount;
}

// Returns szval in a random order that is stored as indices in the player's data and reused, so
// the order stays the same between calls. Stored indices are redrawn when their count differs from
// that of szval.
std::vector<std::string> listXML::GetRandomTestIdx(std::vector<std::string> const& szval)
{
    std::vector<int> idx = UserData::inst ? UserData::inst->szTestIdx.get() : std::vector<int>{};
    if (idx.size() != szval.size())
        idx.clear();
    if (idx.empty()) {
        std::vector<std::string> pool = szval;
        for (size_t i = 0; i < szval.size(); ++i) {
            int r = CFunc::myRandom(0, int(pool.size()));
            std::string picked = pool[size_t(r)];
            pool.erase(pool.begin() + r);
            // Stores the position in szval, not the id: picking c, a, b out of {a, b, c} gives 2,
            // 0, 1.
            idx.push_back(int(std::find(szval.begin(), szval.end(), picked) - szval.begin()));
        }
    }
    std::vector<std::string> out;
    out.reserve(idx.size());
    for (int i : idx) {
        // Stored indices were checked by count alone, so one that is out of range is dropped here.
        if (i >= 0 && size_t(i) < szval.size())
            out.push_back(szval[size_t(i)]);
    }
    if (UserData::inst)
        UserData::inst->szTestIdx = idx;
    return out;
}
