#include "data/NetLiving.h"

#include "app/Fun.h"
#include "content/configJson.h"
#include "content/seams/PlayerObjectSeam.h"
#include "data/DB.h"
#include "data/NetInfo.h"
#include "data/UserData.h"
#include "data/seams/AnalyticsSeam.h"
#include "data/seams/AndroidSeam.h"
#include "data/seams/ScreensSeam.h"
#include "data/seams/SoundSeam.h"
#include "data/seams/XMLRootSeam.h"
#include "engine/analytics/AnalyticsClient.h"
#include "rewards/ItemManager.h"

void NetLiving::InitNet(std::string const& googleId)
{
    // The catalogue asks progress questions through the player object; the answers need only the
    // record store, so they hold whichever player object is current.
    PlayerObjectSeam::getProgPaint = [](int id) { return ProgressOf(id); };
    PlayerObjectSeam::resetFinishNum = [] { RecountFinished(); };

    auto* object = engine::GameObject::create("player");
    player = object;
    info = object->add_component<NetInfo>();
    playerSound = SoundSeam::AddPlayerSound(object);

    UserData* state = UserData::inst.get();
    tbl_user* user = DB::inst ? DB::inst->user.get() : nullptr;
    SoundSeam::SetMainVolume(true);
    if (state && state->setupMusic == 1)
        SoundSeam::SetMusic(true);
    SoundSeam::SetSound(state && state->setupSound == 1);

    std::string channel = AndroidSeam::GetChannelName();
    if (channel.empty())
        Fun::Log("========渠道为空=========");
    else if (user && channel != user->channel.get())
        user->channel = channel;

    if (user && user->isNewUser) {
        user->isNewUser = false;
        AnalyticsSeam::WriteNewUser();
        AnalyticsSeam::IsNewPlayer(true);
    } else if (state) {
        int code = AndroidSeam::GetVerCode();
        if (code != state->app_release_no) {
            state->app_release_no = code;
            AnalyticsSeam::WriteSingleAttrib("app_release_no", code);
        }
    }

    if (!googleId.empty())
        SetAccountId(googleId);

    int64_t cid = user ? user->cid.get() : 0;
    AnalyticsSeam::OnAnalyticTestGroup(cid);
    if (XMLRootSeam::Config().nVLOpen >= 1) {
        std::string group = state ? state->sTestDate.get() : std::string();
        engine::analytics::PropertySet props;
        props.add("cid", cid);
        props.add("testgroup", group);
        props.add("istest", int32_t(group.empty() ? 0 : 1));
        engine::analytics::AnalyticsClient::instance().track("TestGroup", props);
    }
}

float NetLiving::GetProgPaint(int idx) const { return ProgressOf(idx); }

void NetLiving::ResetFinishNum() { RecountFinished(); }

float NetLiving::ProgressOf(int idx)
{
    if (!XMLRootSeam::HasLevel(idx))
        return -4;
    return DB::inst ? DB::inst->getMbprogress(idx) : -3.0f;
}

void NetLiving::RecountFinished()
{
    UserData* state = UserData::inst.get();
    if (!state || !DB::inst)
        return;
    int oldFinish = state->finishNum;
    int oldUnfinish = state->unFinishNum;
    int finish = 0, unfinish = 0;
    for (auto const& [id, p] : DB::inst->hislist.hlist) {
        if (p > 0 && p >= 100)
            ++finish;
        else if (p > 0)
            ++unfinish;
    }
    state->finishNum = finish;
    state->unFinishNum = unfinish;
    if (finish != oldFinish)
        AnalyticsSeam::WriteSingleAttrib("finishNum", finish);
    if (unfinish != oldUnfinish)
        AnalyticsSeam::WriteSingleAttrib("unfinishNum", unfinish);
}

void NetLiving::paintFinish(int idx, float usetime)
{
    if (!DB::inst)
        return;
    if (auto it = DB::inst->historyTmp.find(idx); it != DB::inst->historyTmp.end())
        it->second->playSec += usetime;
}

void NetLiving::hintAdd(int num, std::string const& reason)
{
    ItemManager::inst().AddItem(Item::DENGPAO, num, reason, {});
}

void NetLiving::hintRefreshBack(int isok, json const& parm)
{
    if (isok == 1)
        ScreensSeam::OnHintOk();
}

void NetLiving::SetAccountId(std::string const& adsid)
{
    if (UserData::inst)
        UserData::inst->adsid = std::optional<std::string>(adsid);
    AnalyticsSeam::WriteSingleAttrib("adsid", adsid);
}

bool NetLiving::IsMoneyEnough(int val) const { return DB::inst && DB::inst->user && DB::inst->user->money >= val; }

void NetLiving::saveuserData(std::string const& skm) { UserData::saveuserData(skm); }
