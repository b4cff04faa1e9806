#include "rewards/ItemManager.h"

#include "app/CFunc.h"
#include "app/Fun.h"
#include "app/Language.h"
#include "content/XMLRoot.h"
#include "data/DB.h"
#include "data/NetLiving.h"
#include "data/UserData.h"
#include "painting/CGameMain.h"
#include "painting/UIGame.h"
#include "platform/CAnalytics.h"
#include "rewards/AchieveManager.h"
#include "rewards/AwardTip.h"
#include "screens/HomeUICon.h"
#include "screens/UIMain.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <climits>

namespace {

constexpr size_t kEntryTexts = 4;
// The achievement kind that counts hint bulbs and magic pens received.
constexpr int kItemsAchieveKind = 14;

std::vector<std::string>* queue() { return UserData::inst ? &UserData::inst->ItemHis.ref() : nullptr; }

// Every change of the queue is written with the next save, so that a kill after it neither
// loses a grant nor applies one twice (the counts it adds are saved with the same save).
void queue_changed()
{
    if (UserData::inst)
        UserData::inst->needsave = true;
}

levelXML const* level_of(int id) { return XMLRoot::inst ? XMLRoot::inst->levelXMLDict.find(id) : nullptr; }

// A grant from a server or a damaged file must not wrap the count round.
int saturating_add(int value, int add)
{
    long long sum = static_cast<long long>(value) + add;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

CAnalytics* analytics() { return CAnalytics::inst.get(); }

UIGame* game_screen() { return UIMain::inst ? UIMain::inst->uiGame.get() : nullptr; }

} // namespace

ItemManager& ItemManager::inst()
{
    static ItemManager s_inst;
    return s_inst;
}

int ItemManager::ReasonCode(std::string const& reason)
{
    if (reason == "age_reward")
        return 3;
    if (reason == "qqportalaward")
        return 5;
    if (reason == "signin")
        return 6;
    if (reason == "buqian")
        return 8;
    if (reason == "cdkey")
        return 9;
    return -1; // "welfareaward" and every other reason
}

int ItemManager::TypeCode(std::string const& key)
{
    if (key == Item::DENGPAO)
        return 1;
    if (key == Item::MOFABI)
        return 2;
    return -1;
}

void ItemManager::AddItem(std::string const& item, int num, std::string const& srea,
                          std::vector<std::string> const& szMcid)
{
    std::vector<std::string> ids;
    int count = num;
    if (item == Item::MOBAN) {
        for (auto const& text : szMcid) {
            int id = CFunc::ObjToInt32(text);
            if (!level_of(id))
                return;
            if (DB::inst)
                DB::inst->addUnLockMb(id);
            ids.push_back(text);
        }
        count = static_cast<int>(ids.size());
    } else {
        ids.push_back("0");
    }
    if (count <= 0)
        return;
    auto* q = queue();
    if (!q) {
        engine::Log::error("ItemManager: no day data to queue the grant of " + item + " in");
        return;
    }
    q->insert(q->end(), {item, std::to_string(count), srea, ids.front()});
    queue_changed();
    CheckShowTip();
}

void ItemManager::CheckShowTip()
{
    auto* q = queue();
    if (isOnShow || !q || q->size() < kEntryTexts)
        return;
    // Without the notice the entry waits: the next check announces it, or the next start
    // applies it.
    AwardTip* tip = UIMain::inst ? engine::handle_cast<AwardTip>(UIMain::inst->uiAwardTip).get() : nullptr;
    if (!tip)
        return;
    std::string url;
    if (levelXML const* level = level_of(CFunc::ObjToInt32((*q)[3])))
        url = level->fullpath + "_ok.png";
    // Copies: the notice may reach back into the queue.
    std::string key = (*q)[0];
    int count = CFunc::ObjToInt32((*q)[1]);
    std::string reason = (*q)[2];
    isOnShow = true;
    tip->OnShowTip(Language::GetLang(3103), key, count, Language::GetLang(3102), true, reason, url, "");
}

void ItemManager::ConfirmShowTip()
{
    auto* q = queue();
    if (!q || q->size() < kEntryTexts) {
        isOnShow = false;
        return;
    }
    if (m_flying)
        return; // the head is already on its way to the tool button
    std::string key = (*q)[0];
    int count = CFunc::ObjToInt32((*q)[1]);
    std::string reason = (*q)[2];
    bool tool = key == Item::DENGPAO || key == Item::MOFABI;
    if (tool && CGameMain::inst && CGameMain::inst->isPlaying) {
        if (UIGame* game = game_screen()) {
            m_flying = true;
            game->PlayItemEff(key, count, reason);
            return;
        }
    }
    OnAddItem(key, count, reason, true);
}

void ItemManager::OnAddItem(std::string const& item, int nadd, std::string const& srea, bool cut)
{
    tbl_user* user = DB::inst ? DB::inst->user.get() : nullptr;
    if (nadd <= 0) {
        // Only a damaged saved entry gets here: AddItem never queues such a count.
        engine::Log::error("ItemManager: a pending " + item + " grant of " + std::to_string(nadd) + " is dropped");
    } else {
        if (item == Item::DENGPAO) {
            if (user)
                user->tstimes = saturating_add(user->tstimes, nadd);
            if (UIGame* game = game_screen())
                game->refreshHint();
            if (AchieveManager::Exists())
                AchieveManager::inst().AddAchieveNum(kItemsAchieveKind, nadd);
            if (CAnalytics* a = analytics(); a && user)
                a->WriteSingleAttrib("itemnum", int32_t(user->tstimes.get()));
        } else if (item == Item::MOFABI) {
            if (user)
                user->magicnum = saturating_add(user->magicnum, nadd);
            if (UIGame* game = game_screen())
                game->refreshMgPaint();
            if (AchieveManager::Exists())
                AchieveManager::inst().AddAchieveNum(kItemsAchieveKind, nadd);
        } else if (item == Item::ADFREE) {
            if (user)
                user->ad_free = 1;
            if (HomeUICon* home = HomeUICon::inst.get())
                home->RefreshBannerData();
        }
        WriteAnalyticGetItem(item, nadd, srea);
        // A hint bought with a rewarded video counts as used by the picture being painted.
        if ((srea == "ad" || srea == "ad2") && NetLiving::inst)
            NetLiving::inst->hintRefreshBack(1, nullptr);
    }
    isOnShow = false;
    m_flying = false;
    if (!cut)
        return;
    if (auto* q = queue(); q && !q->empty()) {
        q->erase(q->begin(), q->begin() + std::min(kEntryTexts, q->size()));
        queue_changed();
    }
    CheckShowTip();
}

void ItemManager::OnLoginAward()
{
    auto* q = queue();
    isOnShow = false;
    m_flying = false;
    if (!q || q->empty())
        return;
    std::vector<std::string> pending = std::move(*q);
    q->clear();
    queue_changed();
    if (pending.size() % kEntryTexts != 0)
        engine::Log::error("ItemManager: the pending rewards end in a broken entry; it is dropped");
    for (size_t at = 0; at + kEntryTexts <= pending.size(); at += kEntryTexts)
        OnAddItem(pending[at], CFunc::ObjToInt32(pending[at + 1]), pending[at + 2], false);
}

void ItemManager::WriteAnalyticGetItem(std::string const& key, int val, std::string const& reason)
{
    if (CAnalytics* a = analytics())
        a->OnGetItem(ReasonCode(reason), TypeCode(key), val);
}

void ItemManager::NoticeGone()
{
    isOnShow = false;
    m_flying = false;
}
