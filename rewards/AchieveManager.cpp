/*
 * Tracks achievement counters, claimed medals and award pictures, and judges achievement targets
 * from them. The three lists live in the user record as comma-separated text and are held here as
 * flat key, value vectors; follow_user reloads them when the record changes, so methods call it
 * before touching the lists. Content from ReadAchieveJson fills achieveDict and medalDict. A
 * counter change is stored, written to the record and then passed to re_evaluate, which moves
 * targets from 0 (not reached) to 1 (claimable); ClaimTarget books the award and moves the target
 * to 2 (claimed).
 */
#include "rewards/AchieveManager.h"

#include "app/CFunc.h"
#include "app/Fun.h"
#include "content/XMLRoot.h"
#include "data/DB.h"
#include "data/UserData.h"
#include "data/tbl_user.h"
#include "platform/CAnalytics.h"
#include "rewards/ItemManager.h"
#include "screens/HomeUICon.h"
#include "screens/MainPageListAdapter.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <set>

namespace {

// The grant reason of an achievement's award in the pending-reward queue.
constexpr char const* kClaimReason = "achieveaward";

using json = nlohmann::ordered_json;

tbl_user* current_user() { return DB::inst ? DB::inst->user.get() : nullptr; }

CAnalytics* analytics() { return CAnalytics::inst.get(); }

levelXML const* level_of(int id) { return XMLRoot::inst ? XMLRoot::inst->levelXMLDict.find(id) : nullptr; }

// Keeps empty parts: "a##b" gives "a", "", "b", and an empty text gives one empty part, so the
// result has at least one element.
std::vector<std::string> split(std::string const& text, char sep)
{
    std::vector<std::string> out;
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find(sep, at);
        if (end == std::string::npos)
            end = text.size();
        out.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

// A stored list: texts split at "," without empty ones, key and value alternating.
std::vector<std::string> read_list(std::string const& text, char const* what)
{
    std::vector<std::string> out;
    for (auto& t : split(text, ','))
        if (!t.empty())
            out.push_back(std::move(t));
    // The pair walk in value_of and the count in GetMedalNum rely on an even length.
    if (out.size() % 2 != 0) {
        engine::Log::error(std::string("AchieveManager: the stored ") + what
                           + " ends in a key without a value; it is dropped");
        out.pop_back();
    }
    return out;
}

// The reverse of read_list. Nothing is escaped, so a key or value must not hold a comma.
std::string join(std::vector<std::string> const& list)
{
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i)
            out += ',';
        out += list[i];
    }
    return out;
}

// The number before the first "#".
int first_number(std::string const& value) { return CFunc::ObjToInt32(value.substr(0, value.find('#'))); }

// A counter from a server or a damaged file must not wrap round.
int saturating_add(int value, int add)
{
    // Summed in 64 bits and then clamped: 2147483647 + 5 stays 2147483647.
    long long sum = static_cast<long long>(value) + add;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

std::string now_text() { return Fun::GetServerDate().ToString(); }
std::string today_text() { return Fun::GetServerDate().ToString("yyyy-MM-dd"); }

int int_of(json const& obj, char const* key)
{
    auto it = obj.find(key);
    return it == obj.end() ? 0 : CFunc::ObjToInt32(*it);
}

std::string str_of(json const& obj, char const* key)
{
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null())
        return "";
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// Reason 1 is a picture from an achievement award, 2 one granted through AddAwardMoBan. An id
// without a level entry is not reported.
void send_pic_reward(int id, int reason)
{
    levelXML const* level = level_of(id);
    CAnalytics* a = analytics();
    if (level && a)
        a->OnPicReward(level->mbid, std::string("PicReward"), level->mbver, reason);
}

} // namespace

// [SECTION] Targets and achievements ------------------------------------------------------------

void AchieveTarg::SetState(int reason)
{
    AchieveManager& m = AchieveManager::inst();
    getTime = m.GetTime(medalid);
    // Read even for a claimed target, because GetUserNum can also raise the stored counter.
    int n = m.GetUserNum(targType);
    // A recorded medal time outranks the count. Without one, neednum 10 gives state 0 at a count
    // of 9 and state 1 at 10; reason 1 also reports a target found reached.
    if (!getTime.empty()) {
        awardState = 2;
    } else if (n < neednum) {
        awardState = 0;
    } else {
        awardState = 1;
        if (reason == 1) {
            if (CAnalytics* a = analytics())
                a->OnAchieveEvent(targType, id, awardtype == AchieveManager::Achieve_Award_Svg ? 2 : 1, awardid, 1);
        }
    }
}

void AchieveData::InitData()
{
    // The kind goes into all targets before the first is judged: judging can raise a counter, and
    // re_evaluate then goes through this whole list, later targets included.
    for (auto& t : data)
        t.targType = id;
    for (auto& t : data)
        t.SetState(0);
}

// Judges again just the targets below nstate: 1 leaves claimable ones alone, so their reaching is
// not reported twice, while 2 includes them so that a claim can move them on.
void AchieveData::SetState(int nstate)
{
    for (auto& t : data)
        if (t.awardState < nstate)
            t.SetState(1);
}

// The claimed target furthest down the list gives the medal, with 1 as the flag. With medals 11,
// 12, 13 and the first two claimed the result is {12, 1}; with none claimed it is {11, 0}, and
// without targets {0, 0}.
std::array<int, 2> AchieveData::GetNowMedal() const
{
    for (auto it = data.rbegin(); it != data.rend(); ++it)
        if (it->awardState == 2)
            return {it->medalid, 1};
    if (data.empty())
        return {0, 0};
    return {data.front().medalid, 0};
}

// The first unclaimed target, or the last one once all are claimed; null without targets. The
// pointer leads into data, so reading the content again invalidates it.
AchieveTarg const* AchieveData::GetNowTarget() const
{
    for (auto const& t : data)
        if (t.awardState != 2)
            return &t;
    return data.empty() ? nullptr : &data.back();
}

// True as soon as one target has been reached, claimed or not.
bool AchieveData::IsAchieveLock() const
{
    return std::any_of(data.begin(), data.end(), [](AchieveTarg const& t) { return t.awardState >= 1; });
}

// [SECTION] Instance -----------------------------------------------------------------------------

AchieveManager& AchieveManager::inst()
{
    if (!s_inst)
        s_inst.reset(new AchieveManager());
    return *s_inst;
}

void AchieveManager::Destroy() { s_inst.reset(); }

AchieveManager::AchieveManager() { InitAchieveData(); }

AchieveManager::~AchieveManager() = default;

// [SECTION] Stored lists -------------------------------------------------------------------------

void AchieveManager::InitAchieveData()
{
    std::shared_ptr<tbl_user> user = DB::inst ? DB::inst->user : nullptr;
    m_user = user;
    achieveSave = read_list(user ? user->achievedata.get() : "", "achievement counters");
    achieveMedal = read_list(user ? user->achievemedal.get() : "", "medals");
    achieveSvg = read_list(user ? user->achievesvg.get() : "", "award pictures");
}

void AchieveManager::follow_user()
{
    // Made before the record store opened, or the record was swapped behind our back: writing
    // the lists we hold would overwrite the record's own.
    if (!DB::inst || !DB::inst->user)
        return;
    // An expired reference also covers lists made without a record. Reloading replaces what is
    // held in memory with the record's values.
    if (m_user.expired() || m_user.lock() != DB::inst->user)
        InitAchieveData();
}

std::string* AchieveManager::value_of(std::vector<std::string>& list, std::string const& key)
{
    // Steps over pairs and compares keys alone, so a value that equals the key does not match. The
    // returned pointer holds until the list grows or is reloaded.
    for (size_t i = 0; i + 1 < list.size(); i += 2)
        if (list[i] == key)
            return &list[i + 1];
    return nullptr;
}

void AchieveManager::write_save()
{
    if (tbl_user* user = current_user())
        user->achievedata = join(achieveSave);
}

void AchieveManager::write_medal()
{
    if (tbl_user* user = current_user())
        user->achievemedal = join(achieveMedal);
}

void AchieveManager::write_svg()
{
    if (tbl_user* user = current_user())
        user->achievesvg = join(achieveSvg);
}

void AchieveManager::re_evaluate(int kind, int nstate)
{
    auto it = achieveDict.find(kind);
    if (it != achieveDict.end())
        it->second.SetState(nstate);
}

// [SECTION] Content ------------------------------------------------------------------------------

bool AchieveManager::ReadAchieveJson(std::string const& txt)
{
    // Text that does not read leaves the earlier content in place. Past the clear below, a failure
    // returns false with what was read up to then.
    auto parsed = engine::parse_json(txt);
    if (parsed.is_error() || !parsed->is_object()) {
        engine::Log::error("AchieveManager: the achievement entry does not read");
        return false;
    }
    auto const& doc = *parsed;
    follow_user();
    achieveDict.clear();
    medalDict.clear();
    auto array_of = [&doc](char const* key) -> json const* {
        auto it = doc.find(key);
        return it != doc.end() && it->is_array() ? &*it : nullptr;
    };
    for (char const* key : {"achieve", "medal"}) {
        auto it = doc.find(key);
        if (it != doc.end() && !it->is_null() && !it->is_array()) {
            engine::Log::error(std::string("AchieveManager: \"") + key + "\" of the achievement entry is not a list");
            return false;
        }
    }
    if (json const* list = array_of("achieve")) {
        for (auto const& e : *list) {
            if (!e.is_object()) {
                engine::Log::error("AchieveManager: an achievement is not an object");
                return false;
            }
            AchieveData a;
            a.id = int_of(e, "id");
            a.type = int_of(e, "type");
            a.name = int_of(e, "name");
            a.desc = int_of(e, "desc");
            a.getdesc = int_of(e, "getdesc");
            if (auto d = e.find("data"); d != e.end() && d->is_array()) {
                for (auto const& te : *d) {
                    if (!te.is_object())
                        continue;
                    AchieveTarg t;
                    t.id = int_of(te, "id");
                    t.neednum = int_of(te, "neednum");
                    t.medalid = int_of(te, "medalid");
                    t.awardtype = str_of(te, "awardtype");
                    t.awardid = int_of(te, "awardid");
                    t.awardnum = int_of(te, "awardnum");
                    t.urlinfo = str_of(te, "urlinfo");
                    t.urlidx = int_of(te, "urlidx");
                    t.gotoinfo = str_of(te, "gotoinfo");
                    t.gotoidx = int_of(te, "gotoidx");
                    a.data.push_back(std::move(t));
                }
            }
            auto [it, added] = achieveDict.emplace(a.id, std::move(a));
            if (!added) {
                engine::Log::error("AchieveManager: achievement " + std::to_string(it->first) + " is listed twice");
                return false;
            }
            // Judged after it is in the dictionary, because a counter raised on the way is passed
            // to re_evaluate, which looks the achievement up there.
            it->second.InitData();
        }
    }
    if (json const* list = array_of("medal")) {
        for (auto const& e : *list) {
            if (!e.is_object()) {
                engine::Log::error("AchieveManager: a medal is not an object");
                return false;
            }
            MedalData m;
            m.id = int_of(e, "id");
            m.achieveid = int_of(e, "achieveid");
            m.name = int_of(e, "name");
            m.icon = str_of(e, "icon");
            if (!medalDict.emplace(m.id, m).second) {
                engine::Log::error("AchieveManager: medal " + std::to_string(m.id) + " is listed twice");
                return false;
            }
        }
    }
    return true;
}

void AchieveManager::InitAchieveXML()
{
    follow_user();
    for (auto& [id, a] : achieveDict)
        for (auto& t : a.data)
            t.SetState(0);
}

// [SECTION] Counters -----------------------------------------------------------------------------

void AchieveManager::AddAchieveNum(int ntype, int nadd)
{
    if (nadd <= 0)
        return;
    follow_user();
    std::string key = std::to_string(ntype);
    std::string* value = value_of(achieveSave, key);
    if (!value) {
        achieveSave.push_back(key);
        // The finishing run is stored as best#day#run, other kinds as count#0. A first entry of 1
        // makes best and run both 1.
        if (ntype == Achieve_LXTS)
            achieveSave.push_back(std::to_string(nadd) + "#" + today_text() + "#" + std::to_string(nadd));
        else
            achieveSave.push_back(std::to_string(nadd) + "#0");
    } else {
        std::vector<std::string> parts = split(*value, '#');
        int c = CFunc::ObjToInt32(parts[0]);
        if (ntype == Achieve_LXTS) {
            DateTime today = Fun::GetServerDate().Date();
            int d = 0;
            if (parts.size() > 1) {
                if (auto day = DateTime::TryParse(parts[1]))
                    d = (today - day->Date()).Days();
                else
                    engine::Log::error("AchieveManager: the stored day of the finishing run does not read: "
                                       + parts[1]);
            }
            int cur = parts.size() > 2 ? CFunc::ObjToInt32(parts[2]) : 0;
            // d is the number of days since the stored one. With best 5 and run 3 stored
            // yesterday, adding 1 gives run 4 and best 5; after a gap of 3 days the run restarts
            // at 1 and the best stays 5. On the same day the run is kept as it is, and an
            // unreadable day counts the same because d stays 0.
            int run = d == 1 ? saturating_add(cur, nadd) : d < 2 ? cur : nadd;
            int best = std::max(c, run);
            *value = std::to_string(best) + "#" + today_text() + "#" + std::to_string(run);
        } else {
            *value = std::to_string(saturating_add(c, nadd)) + "#0";
        }
    }
    write_save();
    re_evaluate(ntype, 1);
}

// Raises a counter and never lowers it. With 8 stored, 5 changes nothing and returns 8, while 10
// is stored and returned. A negative number is handed back without a look at the list.
int AchieveManager::SetAchieveNum(int ntype, int nnum)
{
    if (nnum < 0)
        return nnum;
    follow_user();
    std::string key = std::to_string(ntype);
    std::string* value = value_of(achieveSave, key);
    if (!value) {
        achieveSave.push_back(key);
        achieveSave.push_back(std::to_string(nnum) + "#0");
    } else {
        int stored = first_number(*value);
        if (stored >= nnum)
            return stored;
        *value = std::to_string(nnum) + "#0";
    }
    write_save();
    // This can come back here through SetState and GetUserNum. The value is already stored, so the
    // inner call finds stored >= nnum and returns, which ends the recursion; judging before
    // storing would recurse without end.
    re_evaluate(ntype, 1);
    return nnum;
}

// Reading is not passive: for the kinds kept elsewhere it copies the present figure into the
// counter through SetAchieveNum, which can change target states.
int AchieveManager::GetUserNum(int ntype)
{
    follow_user();
    auto stored = [this](int kind) {
        std::string* v = value_of(achieveSave, std::to_string(kind));
        return v ? first_number(*v) : 0;
    };
    switch (ntype) {
    case Achieve_TotalLogIn: {
        tbl_user* user = current_user();
        if (!user)
            return stored(ntype);
        // Both sides take the larger figure: with 30 stored and 12 in the record, logindays
        // becomes 30 and is sent to analytics.
        int r = SetAchieveNum(ntype, user->logindays);
        if (r > user->logindays) {
            user->logindays = r;
            if (CAnalytics* a = analytics())
                a->WriteSingleAttrib("logindays", int32_t(r));
        }
        return r;
    }
    case Achieve_FinishNum:
        return SetAchieveNum(ntype, UserData::inst ? UserData::inst->finishNum.get() : 0);
    case Achieve_Feature:
        return SetAchieveNum(ntype, XMLRoot::inst ? XMLRoot::inst->GetFeatureCompNum() : 0);
    case Achieve_Share:
    case Achieve_GetItem:
    case Achieve_Dengpao:
    case Achieve_LXTS:
        return stored(ntype);
    case Achieve_Mofabi:
        if (value_of(achieveSave, std::to_string(ntype)))
            return stored(ntype);
        // Without a counter of its own, this kind starts from the Achieve_Dengpao count, say 20,
        // and is then counted separately.
        return SetAchieveNum(ntype, stored(Achieve_Dengpao));
    default:
        return 0;
    }
}

// [SECTION] Claims and award pictures ------------------------------------------------------------

void AchieveManager::refresh_home_rewards()
{
    isGetAwardSvg = true;
    HomeUICon* home = HomeUICon::inst.get();
    if (home)
        home->reFreshTable();
    if (XMLRoot::inst)
        XMLRoot::inst->RefreshRewardList();
    if (home) {
        if (auto* pager = home->PageAdapter())
            pager->rebind_visible();
    }
}

// Books a claim in the medal and picture lists; the items themselves are added by ClaimTarget. A
// medal already held keeps its first time and is not reported again, but a picture award is still
// added up.
void AchieveManager::GetAchieveAward(int ntype, int ntarg, int medalid, std::string const& awardtype, int awardid,
                                     int awardnum)
{
    follow_user();
    CAnalytics* a = analytics();
    std::string medalKey = std::to_string(medalid);
    if (!value_of(achieveMedal, medalKey)) {
        achieveMedal.push_back(medalKey);
        achieveMedal.push_back("1#" + now_text());
        write_medal();
        if (a)
            a->OnAchieveEvent(ntype, ntarg, 1, awardid, 2);
    }
    if (awardtype == Achieve_Award_Svg) {
        std::string key = std::to_string(awardid);
        // With "1#time" stored and awardnum 1 the entry becomes "2#" and the present time.
        if (std::string* value = value_of(achieveSvg, key))
            *value = std::to_string(saturating_add(first_number(*value), awardnum)) + "#" + now_text();
        else {
            achieveSvg.push_back(key);
            achieveSvg.push_back(std::to_string(awardnum) + "#" + now_text());
        }
        write_svg();
        isGetAwardSvg = true;
        if (HomeUICon* home = HomeUICon::inst.get())
            home->reFreshTable();
        if (DB::inst)
            DB::inst->addUnLockMb(awardid);
        if (XMLRoot::inst)
            XMLRoot::inst->RefreshRewardList();
        if (HomeUICon* home = HomeUICon::inst.get()) {
            if (auto* pager = home->PageAdapter())
                pager->rebind_visible();
        }
        if (a)
            a->OnAchieveEvent(ntype, ntarg, 2, awardid, 2);
        send_pic_reward(awardid, 1);
    }
    // 2 is needed here: the target just claimed is at 1, and re_evaluate with 1 would pass over it
    // and leave it claimable.
    re_evaluate(ntype, 2);
}

bool AchieveManager::ClaimTarget(int achieveId, int targId)
{
    follow_user();
    auto it = achieveDict.find(achieveId);
    if (it == achieveDict.end())
        return false;
    auto found = std::find_if(it->second.data.begin(), it->second.data.end(),
                              [targId](AchieveTarg const& t) { return t.id == targId; });
    if (found == it->second.data.end())
        return false;
    // Judged again on the spot, so a second claim finds the recorded medal, state 2, and is
    // refused.
    found->SetState(0);
    if (found->awardState != 1)
        return false;
    // Copies: the claim evaluates the achievement's targets again.
    AchieveTarg const t = *found;
    GetAchieveAward(t.targType, t.id, t.medalid, t.awardtype, t.awardid, t.awardnum);
    // A picture goes in as one item with its id, a counted item with awardnum. With another award
    // type the medal is the whole prize.
    if (t.awardtype == Achieve_Award_Svg)
        ItemManager::inst().AddItem(Item::MOBAN, 1, kClaimReason, {std::to_string(t.awardid)});
    else if (t.awardtype == Item::DENGPAO || t.awardtype == Item::MOFABI || t.awardtype == Item::ADFREE)
        ItemManager::inst().AddItem(t.awardtype, t.awardnum, kClaimReason, {});
    return true;
}

void AchieveManager::AddAwardMoBan(std::vector<std::string> const& szid, std::string const& sreason)
{
    follow_user();
    std::vector<std::string> granted;
    for (auto const& text : szid) {
        int id = CFunc::ObjToInt32(text);
        std::string key = std::to_string(id);
        // The key is added as the loop goes, so an id repeated in szid is granted once: {"7", "7"}
        // gives one picture.
        if (!level_of(id) || value_of(achieveSvg, key))
            continue;
        achieveSvg.push_back(key);
        achieveSvg.push_back("1#" + now_text());
        granted.push_back(key);
        send_pic_reward(id, 2);
    }
    if (granted.empty())
        return;
    ItemManager::inst().AddItem(Item::MOBAN, int(granted.size()), sreason, granted);
    write_svg();
    refresh_home_rewards();
}

// [SECTION] Queries ------------------------------------------------------------------------------

int AchieveManager::GetMedalNum()
{
    follow_user();
    return int(achieveMedal.size() / 2);
}

int AchieveManager::GetAwardNum() const
{
    int n = 0;
    for (auto const& [id, a] : achieveDict)
        for (auto const& t : a.data)
            if (t.awardState == 1)
                ++n;
    return n;
}

std::string AchieveManager::GetTime(int medalid)
{
    follow_user();
    std::string* value = value_of(achieveMedal, std::to_string(medalid));
    if (!value)
        return "";
    size_t hash = value->find('#');
    // Both a medal not held and an entry without a "#" give "", which SetState takes as not
    // claimed.
    return hash == std::string::npos ? "" : value->substr(hash + 1);
}

std::array<int, 5> AchieveManager::GetShowMedal()
{
    follow_user();
    std::array<int, 5> out{};
    size_t filled = 0;
    std::set<int> taken;
    // Walks from the last added medal to the first and takes one per achievement, showing that
    // achievement's furthest claimed medal. With 11, 21, 12 added in that order and 11 and 12 of
    // one achievement, the result is {12, 21, 0, 0, 0}.
    for (size_t pair = achieveMedal.size() / 2; pair > 0 && filled < out.size(); --pair) {
        auto medal = medalDict.find(CFunc::ObjToInt32(achieveMedal[(pair - 1) * 2]));
        if (medal == medalDict.end() || !taken.insert(medal->second.achieveid).second)
            continue;
        auto achieve = achieveDict.find(medal->second.achieveid);
        if (achieve == achieveDict.end())
            continue;
        auto now = achieve->second.GetNowMedal();
        if (now[1] == 1)
            out[filled++] = now[0];
    }
    return out;
}

std::string AchieveManager::MedalIcon(int medalid) const
{
    auto it = medalDict.find(medalid);
    return it == medalDict.end() ? "" : it->second.icon;
}
