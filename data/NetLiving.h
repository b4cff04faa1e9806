#pragma once
// NetLiving: the player object, one per run (gameRoot.HeroPlayer). Screens ask it about a
// picture's progress; painting grants hint bulbs through it; at start-up it applies the device
// settings and reports the player to analytics. It owns the scene object "player" with the
// impression batcher and the sound player, and the login sync's counters.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

class CPlayerSound;
class NetInfo;

class NetLiving {
public:
    using json = nlohmann::ordered_json;
    using WebCallBack = std::function<void(int, json const&)>;

    // The player object of the run (the root object's HeroPlayer): made once the configuration is
    // in hand, null before.
    static inline std::shared_ptr<NetLiving> inst;

    engine::Handle<NetInfo> info;
    engine::Handle<CPlayerSound> playerSound;
    engine::Handle<engine::GameObject> player;
    int nn = 0;
    int na = 0;
    bool gameing = false;

    // Sets the player object up at start-up; `googleId` is the advertising id the Android side
    // has sent so far, or "".
    void InitNet(std::string const& googleId);

    // -4 outside the catalogue; else the store's progress (-3 without an entry, -1 erased).
    float GetProgPaint(int idx) const;
    void ResetFinishNum();
    void paintFinish(int idx, float usetime);
    void hintAdd(int num, std::string const& reason);
    void hintRefreshBack(int isok, json const& parm);
    void SetAccountId(std::string const& adsid);
    bool IsMoneyEnough(int val) const;
    // Purchases with the in-game currency end here: no balance changes, no callback.
    void SubUserMoney(int num, std::string const& reason, WebCallBack callback, json customParam) {}
    void AddUserMoney(int num, std::string const& reason, WebCallBack callback, json customParam) {}
    void LvUp() {}
    void onLineTime() {}
    void saveuserData(std::string const& skm);

    // What GetProgPaint and ResetFinishNum do; they need only the record store.
    static float ProgressOf(int idx);
    static void RecountFinished();
};
