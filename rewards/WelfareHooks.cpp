#include "rewards/WelfareHooks.h"

#include "rewards/WelfareManager.h"
#include "screens/UILogin.h"
#include "screens/seams/HomeRewardsSeam.h"

void WelfareHooks::awake()
{
    HomeRewardsSeam::welfareHasDays = [] { return !WelfareManager::inst().welfareDict.empty(); };
    HomeRewardsSeam::getWelfareAward = [](std::string const& key) { WelfareManager::inst().GetWelfareAward(key); };
    HomeRewardsSeam::welfareNewSvg = [] { return WelfareManager::inst().isGetAwardSvg; };
    HomeRewardsSeam::setWelfareNewSvg = [](bool v) { WelfareManager::inst().isGetAwardSvg = v; };
    UILogin::initWelfareData = [] { WelfareManager::inst().InitWelfareData(); };
}

void WelfareHooks::on_destroy()
{
    HomeRewardsSeam::welfareHasDays = nullptr;
    HomeRewardsSeam::getWelfareAward = nullptr;
    HomeRewardsSeam::welfareNewSvg = nullptr;
    HomeRewardsSeam::setWelfareNewSvg = nullptr;
    UILogin::initWelfareData = nullptr;
    WelfareManager::Release();
}
