#pragma once
// What the screens ask of the welfare calendar (WelfareManager, rewards/): whether it has days,
// collecting pictures for a deep link, reading the collected list again after a login, and the
// red dot of home category 10001. Before the calendar exists there are no days and no red dot.

#include <string>

class WelfareRewards {
public:
    static constexpr char const* seam_name = "WelfareRewards";
    virtual ~WelfareRewards() = default;

    // WelfareManager.inst.welfareDict is not empty.
    virtual bool HasWelfareDays() = 0;
    // WelfareManager.GetWelfareAward(key): a date key, or "allpic".
    virtual void GetWelfareAward(std::string const& key) = 0;
    // WelfareManager.InitWelfareData().
    virtual void InitWelfareData() = 0;
    // WelfareManager.isGetAwardSvg, read and written.
    virtual bool WelfareNewSvg() = 0;
    virtual void SetWelfareNewSvg(bool on) = 0;
};
