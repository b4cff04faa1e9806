#pragma once
// Recording stand-ins for what the start-up loader and the catalogue ask of the layers above
// them (content/seams). The rewards stand-in answers as if there were no rewards layer (an
// achievement entry is only checked, a welfare day is taken, no welfare pictures) unless a test
// sets its answers. A fixture installs the ones it needs with engine::ScopedSeam.

#include "content/XMLRoot.h"
#include "content/seams/CatalogueRewards.h"
#include "content/seams/StartupEvents.h"
#include "content/seams/StartupScreens.h"
#include "content/seams/StoreBridge.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace cbn_test {

struct FakeStartupScreens : StartupScreens {
    std::vector<std::string> loadingTexts;
    std::vector<float> sliders;
    std::vector<std::pair<int, int>> windows; // (type, type2) of each network-error window
    std::function<void(int, int)> onNetworkError;
    bool updatePrompt = false;
    std::vector<std::string> updates;

    void SetLoadingText(std::string const& text) override { loadingTexts.push_back(text); }
    void SetLoadingSlider(float value) override { sliders.push_back(value); }
    void ShowNetworkError(int type, int type2) override
    {
        // The window is recorded before the hook runs, so the hook already finds it in windows. If
        // the hook leads to another error window, that one follows it in the list.
        windows.emplace_back(type, type2);
        if (onNetworkError)
            onNetworkError(type, type2);
    }
    bool HasUpdatePrompt() override { return updatePrompt; }
    void InitUpdate(std::string const& store) override { updates.push_back(store); }
};

struct FakeStartupEvents : StartupEvents {
    std::vector<std::string> starts;
    std::vector<std::string> failures;
    int rollBackEmpty = 0;
    std::vector<int> rolledBack;
    // OnAnalyticPicComplete's twelve values, in order, as one array.
    std::vector<nlohmann::ordered_json> completes;
    std::vector<std::pair<std::string, nlohmann::ordered_json>> tracks;
    std::vector<std::pair<std::string, nlohmann::ordered_json>> attribs;

    void AppStartEvent(std::string const& name) override { starts.push_back(name); }
    void AppLoadErrEvent(std::string const& name) override { failures.push_back(name); }
    void OnRollBackListIsNull() override { ++rollBackEmpty; }
    void OnOldPicRollBack(int id, std::string const&, std::string const&, std::string const&) override
    {
        // Only the picture id is kept; the three texts are ignored, so a test can't check them
        // here.
        rolledBack.push_back(id);
    }
    void OnAnalyticPicComplete(int idx, int time, std::string const& mbver, std::string const& mbkinds,
                               std::string const& mbid, std::string const& page, int tip, bool isjx, int ad,
                               int isfirst, std::string const& update_type, std::string const& update_data) override
    {
        // Each value keeps its JSON type, so numbers and booleans must be compared as such, not as
        // text. Positions follow the parameters from 0: completes[0][7] is isjx of the first call
        // and completes[0][11] its update_data.
        completes.push_back(nlohmann::ordered_json::array(
            {idx, time, mbver, mbkinds, mbid, page, tip, isjx, ad, isfirst, update_type, update_data}));
    }
    void Track(std::string const& event, nlohmann::ordered_json const& properties) override
    {
        tracks.emplace_back(event, properties);
    }
    void WriteSingleAttrib(std::string const& name, nlohmann::ordered_json const& value) override
    {
        attribs.emplace_back(name, value);
    }
};

struct FakeStoreBridge : StoreBridge {
    std::string store;
    std::vector<std::string> storeAsks;
    int firstOver = 0;
    std::string channel;

    std::string checkStore(std::string const& shops) override
    {
        // The shops text is recorded but doesn't influence the answer, which is the store field as
        // it stands.
        storeAsks.push_back(shops);
        return store;
    }
    void firstOverMb() override { ++firstOver; }
    std::string GetChannelName() override { return channel; }
};

struct FakeCatalogueRewards : CatalogueRewards {
    std::function<bool(std::string const& ym, int mcid, int day)> addWelfareDay;
    std::vector<int> welfareSvg;
    int welfareClears = 0;
    std::vector<std::pair<int, int>> sets;
    std::vector<std::pair<int, int>> adds;

    // The result is that of the real check in XMLRoot; the text itself isn't recorded.
    bool ReadAchieveJson(std::string const& txt) override { return XMLRoot::CheckAchieveJson(txt); }
    bool AddWelfareDay(std::string const& ym, int mcid, int day) override
    {
        // The test for an empty function is needed because calling one throws
        // std::bad_function_call.
        return addWelfareDay ? addWelfareDay(ym, mcid, day) : true;
    }
    void ClearWelfareDays() override { ++welfareClears; }
    std::vector<int> GetWelfareSvg() override { return welfareSvg; }
    // Sets and adds go to separate lists and no total is kept: SetAchieveNum(2, 5) then
    // AddAchieveNum(2, 1) leaves (2, 5) in sets and (2, 1) in adds.
    void SetAchieveNum(int kind, int n) override { sets.emplace_back(kind, n); }
    void AddAchieveNum(int kind, int n) override { adds.emplace_back(kind, n); }
};

} // namespace cbn_test
