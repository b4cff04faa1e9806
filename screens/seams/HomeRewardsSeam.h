#pragma once
// What the screens ask of the rewards layer (ItemManager, WelfareManager, AchieveManager in
// rewards/) until those parts land: pending rewards at login, welfare pictures by date, and the
// "new picture" flags behind the red dots of lists 10001 and 10000. The layer installs the
// hooks; without them there are no welfare days and no red dots.

#include <functional>
#include <string>

struct HomeRewardsSeam {
    // ItemManager.OnLoginAward(): applies the rewards still queued from an earlier run.
    static inline std::function<void()> onLoginAward;
    // WelfareManager.inst.welfareDict is not empty.
    static inline std::function<bool()> welfareHasDays;
    // WelfareManager.GetWelfareAward(key): a date key, or "allpic".
    static inline std::function<void(std::string const&)> getWelfareAward;
    // WelfareManager.isGetAwardSvg and AchieveManager.isGetAwardSvg.
    static inline std::function<bool()> welfareNewSvg;
    static inline std::function<void(bool)> setWelfareNewSvg;
    static inline std::function<bool()> achieveNewSvg;
    static inline std::function<void(bool)> setAchieveNewSvg;
    // AchieveManager.InitAchieveXML(): recomputes the achievement states.
    static inline std::function<void()> initAchieveXML;

    static void OnLoginAward() { call(onLoginAward); }
    static bool WelfareHasDays() { return welfareHasDays && welfareHasDays(); }
    static void GetWelfareAward(std::string const& key)
    {
        if (getWelfareAward)
            getWelfareAward(key);
    }
    static bool WelfareNewSvg() { return welfareNewSvg && welfareNewSvg(); }
    static void SetWelfareNewSvg(bool v)
    {
        if (setWelfareNewSvg)
            setWelfareNewSvg(v);
    }
    static bool AchieveNewSvg() { return achieveNewSvg && achieveNewSvg(); }
    static void SetAchieveNewSvg(bool v)
    {
        if (setAchieveNewSvg)
            setAchieveNewSvg(v);
    }
    static void InitAchieveXML() { call(initAchieveXML); }
    static void Reset()
    {
        onLoginAward = nullptr;
        welfareHasDays = nullptr;
        getWelfareAward = nullptr;
        welfareNewSvg = nullptr;
        setWelfareNewSvg = nullptr;
        achieveNewSvg = nullptr;
        setAchieveNewSvg = nullptr;
        initAchieveXML = nullptr;
    }

private:
    static void call(std::function<void()> const& fn)
    {
        if (fn)
            fn();
    }
};
