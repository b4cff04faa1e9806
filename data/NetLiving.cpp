/*
 * Prepares the player at start-up and passes later events on to the records, the analytics seam
 * and the open picture. InitNet creates the scene object first, then applies sound settings,
 * channel, version and advertising id, and reports the test group last. Records and seams may be
 * absent, in which case the step concerned is skipped or works with a default value.
 */
#include "data/NetLiving.h"

#include "app/CPlayerSound.h"
#include "app/CSoundManager.h"
#include "app/Fun.h"
#include "data/DB.h"
#include "data/NetInfo.h"
#include "data/UserData.h"
#include "data/seams/AndroidCalls.h"
#include "data/seams/CatalogueHolder.h"
#include "data/seams/ItemGrants.h"
#include "data/seams/OpenPicture.h"
#include "data/seams/RemoteConfig.h"
#include "data/seams/UserAnalytics.h"
#include "engine/analytics/AnalyticsClient.h"
#include "engine/core/Seam.h"

namespace {

UserAnalytics* analytics() { return engine::seam<UserAnalytics>(); }

} // namespace

void NetLiving::InitNet(std::string const& googleId)
{
    auto* object = engine::GameObject::create("player");
    player = object;
    info = object->add_component<NetInfo>();
    playerSound = object->add_component<CPlayerSound>();

    UserData* state = UserData::inst.get();
    tbl_user* user = DB::inst ? DB::inst->user.get() : nullptr;
    if (CSoundManager* sound = CSoundManager::Instance.get()) {
        sound->openVol();
        if (state && state->setupMusic == 1)
            sound->openMusicVol();
        // A setting other than 1, and a missing UserData, closes the sound.
        if (state && state->setupSound == 1)
            sound->openSoundVol();
        else
            sound->closeSoundVol();
    }

    AndroidCalls* android = engine::seam<AndroidCalls>();
    std::string channel = android ? android->GetChannelName() : std::string();
    // An empty name leaves the stored channel as it is. A name equal to the stored one is not
    // assigned, because assigning a Property marks its record changed even when the value stays
    // the same.
    if (channel.empty())
        Fun::Log("========渠道为空=========");
    else if (user && channel != user->channel.get())
        user->channel = channel;

    // The flag is cleared even without analytics, so a further InitNet on this record takes the
    // other branch. A new player's first start therefore skips the version check, and
    // app_release_no is first compared at a later one.
    if (user && user->isNewUser) {
        user->isNewUser = false;
        if (analytics()) {
            analytics()->WriteNewUser();
            analytics()->isNewPlayer(true);
        }
    } else if (state) {
        int code = android ? android->GetVerCode() : 0;
        if (code != state->app_release_no) {
            state->app_release_no = code;
            if (analytics())
                analytics()->WriteSingleAttrib("app_release_no", code);
        }
    }

    // An empty id must not reach SetAccountId, which would overwrite the stored adsid with it.
    if (!googleId.empty())
        SetAccountId(googleId);

    int64_t cid = user ? user->cid.get() : 0;
    if (analytics())
        analytics()->OnAnalyticTestGroup(cid);
    if (auto* config = engine::seam<RemoteConfig>(); config && config->nVLOpen() >= 1) {
        std::string group = state ? state->sTestDate.get() : std::string();
        engine::analytics::PropertySet props;
        props.add("cid", cid);
        props.add("testgroup", group);
        // Here istest tells whether the player has a test group; in NetInfo's "show" event it
        // tells which list was sent.
        props.add("istest", int32_t(group.empty() ? 0 : 1));
        engine::analytics::AnalyticsClient::instance().track("TestGroup", props);
    }
}

float NetLiving::GetProgPaint(int idx) const { return ProgressOf(idx); }

void NetLiving::ResetFinishNum() { RecountFinished(); }

float NetLiving::ProgressOf(int idx)
{
    auto* catalogue = engine::seam<CatalogueHolder>();
    // The catalogue is asked first, so a picture with stored progress still gives -4 when the
    // catalogue does not have it; a missing catalogue counts the same.
    if (!catalogue || !catalogue->HasLevel(idx))
        return -4;
    return DB::inst ? DB::inst->getMbprogress(idx) : -3.0f;
}

void NetLiving::RecountFinished()
{
    UserData* state = UserData::inst.get();
    if (!state || !DB::inst)
        return;
    // Read before the assignments below, since analytics gets only the counts that changed: going
    // from 4 finished and 2 unfinished to 5 and 1 sends both, going to 4 and 3 sends only the
    // second.
    int oldFinish = state->finishNum;
    int oldUnfinish = state->unFinishNum;
    int finish = 0, unfinish = 0;
    for (auto const& [id, p] : DB::inst->hislist.hlist) {
        // Zero and negative marks such as -1 count as neither finished nor unfinished.
        if (p > 0 && p >= 100)
            ++finish;
        else if (p > 0)
            ++unfinish;
    }
    state->finishNum = finish;
    state->unFinishNum = unfinish;
    if (finish != oldFinish && analytics())
        analytics()->WriteSingleAttrib("finishNum", finish);
    if (unfinish != oldUnfinish && analytics())
        analytics()->WriteSingleAttrib("unfinishNum", unfinish);
}

void NetLiving::paintFinish(int idx, float usetime)
{
    if (!DB::inst)
        return;
    // A picture without an entry in historyTmp is passed over; no entry is made for it.
    if (auto it = DB::inst->historyTmp.find(idx); it != DB::inst->historyTmp.end())
        it->second->playSec += usetime;
}

void NetLiving::hintAdd(int num, std::string const& reason)
{
    if (auto* items = engine::seam<ItemGrants>())
        items->AddItem(Item::DENGPAO, num, reason);
}

void NetLiving::hintRefreshBack(int isok, json const& parm)
{
    if (isok != 1)
        return;
    if (auto* picture = engine::seam<OpenPicture>())
        picture->OnHintOk();
}

void NetLiving::SetAccountId(std::string const& adsid)
{
    if (UserData::inst)
        UserData::inst->adsid = std::optional<std::string>(adsid);
    if (analytics())
        analytics()->WriteSingleAttrib("adsid", adsid);
}

bool NetLiving::IsMoneyEnough(int val) const { return DB::inst && DB::inst->user && DB::inst->user->money >= val; }

void NetLiving::saveuserData(std::string const& skm) { UserData::saveuserData(skm); }
