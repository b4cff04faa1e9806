#pragma once
// The rewards layer's tables and counters that the catalogue fills and moves (AchieveManager,
// WelfareManager, rewards). The layer installs them when it comes up; until then the catalogue
// checks the entries itself and keeps nothing of them.

#include <functional>
#include <string>
#include <vector>

struct RewardsSeam {
    // Reads the "achieve2" text into AchieveManager.inst (achievements with InitData, then
    // medals); false when the text does not read or an id repeats.
    static inline std::function<bool(std::string const&)> readAchieve;
    // Adds a WelfareAwardData (InitData(ym, mcid, day)) under its day text; false when the
    // day is already in WelfareManager.inst.welfareDict.
    static inline std::function<bool(std::string const& ym, int mcid, int day)> addWelfareDay;
    // Empties WelfareManager.inst's calendar (and its newest-first day list) before the
    // package's "welfare" entry is read again.
    static inline std::function<void()> clearWelfareDays;
    // WelfareManager.inst.GetWelfareSvg().
    static inline std::function<std::vector<int>()> getWelfareSvg;
    // AchieveManager.inst.SetAchieveNum(kind, n) and AddAchieveNum(kind, n).
    static inline std::function<void(int, int)> setAchieveNum;
    static inline std::function<void(int, int)> addAchieveNum;

    static std::vector<int> GetWelfareSvg() { return getWelfareSvg ? getWelfareSvg() : std::vector<int>{}; }
    static void SetAchieveNum(int kind, int n)
    {
        if (setAchieveNum)
            setAchieveNum(kind, n);
    }
    static void AddAchieveNum(int kind, int n)
    {
        if (addAchieveNum)
            addAchieveNum(kind, n);
    }
    static void Reset()
    {
        readAchieve = nullptr;
        addWelfareDay = nullptr;
        clearWelfareDays = nullptr;
        getWelfareSvg = nullptr;
        setAchieveNum = nullptr;
        addAchieveNum = nullptr;
    }
};
