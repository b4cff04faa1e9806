#include "rewards/WelfareHooks.h"

#include "content/seams/RewardsSeam.h"
#include "rewards/WelfareManager.h"

void WelfareHooks::awake()
{
    // The calendar lives as long as the scene: the screens find it from the start.
    WelfareManager::inst();
    RewardsSeam::addWelfareDay = [](std::string const& ym, int mcid, int day) {
        return WelfareManager::inst().AddWelfareDay(ym, mcid, day);
    };
    RewardsSeam::getWelfareSvg = [] { return WelfareManager::inst().GetWelfareSvg(); };
}

void WelfareHooks::on_destroy()
{
    RewardsSeam::addWelfareDay = nullptr;
    RewardsSeam::getWelfareSvg = nullptr;
    WelfareManager::Release();
}
