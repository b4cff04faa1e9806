#pragma once
// Recording stand-ins for what the screens ask of the libraries above them (the reward managers
// and windows, the comic story part), installed for the life of the object. The defaults answer
// as the app does before those libraries come up: no welfare days, no awards, no red dots, no
// reward windows, no picture in an episode, no story player and a comic tab that is an empty page.

#include "screens/seams/AchieveRewards.h"
#include "screens/seams/ComicScreens.h"
#include "screens/seams/ComicStory.h"
#include "screens/seams/ItemRewards.h"
#include "screens/seams/RewardPanels.h"
#include "screens/seams/WelfareRewards.h"

#include "app/Fun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Seam.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace cbn_test {

struct FakeItemRewards final : ItemRewards {
    struct Grant {
        std::string item;
        int num = 0;
        std::string reason;
        std::vector<std::string> ids;
        bool operator==(Grant const&) const = default;
    };
    int loginAwards = 0;
    std::vector<Grant> grants;

    void OnLoginAward() override { ++loginAwards; }
    void AddItem(std::string const& item, int num, std::string const& srea,
                 std::vector<std::string> const& szMcid) override
    {
        grants.push_back({item, num, srea, szMcid});
    }
};

struct FakeWelfareRewards final : WelfareRewards {
    bool days = false;
    std::vector<std::string> awards;
    int dataReads = 0;
    bool newSvg = false;

    bool HasWelfareDays() override { return days; }
    void GetWelfareAward(std::string const& key) override { awards.push_back(key); }
    void InitWelfareData() override { ++dataReads; }
    bool WelfareNewSvg() override { return newSvg; }
    void SetWelfareNewSvg(bool on) override { newSvg = on; }
};

struct FakeAchieveRewards final : AchieveRewards {
    int dataReads = 0;
    int evaluations = 0;
    int awardNum = 0;
    std::array<int, 5> medals{};
    std::map<int, std::string> icons;
    bool newSvg = false;

    void InitAchieveData() override { ++dataReads; }
    void InitAchieveXML() override { ++evaluations; }
    int GetAwardNum() override { return awardNum; }
    std::array<int, 5> GetShowMedal() override { return medals; }
    std::string MedalIcon(int medalid) override
    {
        auto it = icons.find(medalid);
        return it == icons.end() ? std::string() : it->second;
    }
    bool AchieveNewSvg() override { return newSvg; }
    void SetAchieveNewSvg(bool on) override { newSvg = on; }
};

// Builds no windows: the interface has no reward notice, gift-code or sign-in window.
struct FakeRewardPanels final : RewardPanels {
    AchievePage* CreateAchieve(engine::GameObject*) override { return nullptr; }
    BackKeyWindow* CreateSignIn(engine::GameObject*) override { return nullptr; }
    void OpenSignIn() override {}
    void OpenCdKey() override {}
    BackKeyWindow* CreateCdKey(engine::GameObject*) override { return nullptr; }
    BackKeyWindow* CreateAwardTip(engine::GameObject*) override { return nullptr; }
};

struct FakeComicStory final : ComicStory {
    std::string picInfo;
    std::string theme;
    // The opening (scene) and closing blocks of every picture's episode.
    std::string sceneBlock;
    std::string closingBlock;
    // "object story" for each story block played.
    std::vector<std::string> plots;
    // A story player is there: the guide dialogue plays.
    bool player = false;
    // "block delay×10[ once]" for each guide dialogue played.
    std::vector<std::string> guides;

    std::string GetComicsPicInfo(levelXML const&) override { return picInfo; }
    std::string GetPlotTheme() override { return theme; }
    std::string GetPlotAnimationName(levelXML const&, bool scene) override { return scene ? sceneBlock : closingBlock; }
    void PlayComicPlot(std::string const& objName, std::string const& storyName) override
    {
        plots.push_back(objName + " " + storyName);
    }
    bool PlayGal(std::string const& block, float delay, bool isPlayOnce) override
    {
        if (!player)
            return false;
        guides.push_back(block + " " + std::to_string(int(delay * 10)) + (isPlayOnce ? " once" : ""));
        return true;
    }
    void CloseAllPlot() override {}
    void CreateStoryPlayers(UIMain&, engine::GameObject*) override {}
};

// The comic tab as a plain page the tab bar slides (shown and hidden by its calls); no episode
// screen, zoom overlay or rating pop-up.
struct FakeComicTab final : ComicScreens {
    engine::Handle<engine::GameObject> page;

    void CreateComicTab(UIMain&, engine::GameObject* parent) override
    {
        engine::GameObject* p = engine::ui::ui_stretch("FourFrameComicCon", parent);
        engine::ui::rect_of(p)->set_offset_min({0, float(Fun::MenuHeight)});
        p->set_active(false);
        page = p;
    }
    void CreateComicDetail(UIMain&, engine::GameObject*) override {}
    void CreateTransition(UIMain&, engine::GameObject*) override {}
    void CreateCommentPanel(UIMain&, engine::GameObject*) override {}
    void InitScrollMain() override {}
    void MenuShowMain() override
    {
        if (auto* p = page.get())
            p->set_active(true);
    }
    void CloseUI() override
    {
        if (auto* p = page.get())
            p->set_active(false);
    }
    void SmoothToTop() override {}
    engine::ui::RectTransform* ComicTabRect() override { return page ? engine::ui::rect_of(page.get()) : nullptr; }
    void OnClickBackBtn() override {}
    void CloseComicDetail() override {}
    bool ComicDetailShown() override { return false; }
    void ShowComicDetail(bool) override {}
    void CloseCommentPanel() override {}
    bool TransitionShown() override { return false; }
};

struct ScreensFakes {
    FakeItemRewards items;
    FakeWelfareRewards welfare;
    FakeAchieveRewards achievements;
    FakeRewardPanels panels;
    FakeComicStory story;
    FakeComicTab comicTab;

    engine::ScopedSeam<ItemRewards> itemsSeam{&items};
    engine::ScopedSeam<WelfareRewards> welfareSeam{&welfare};
    engine::ScopedSeam<AchieveRewards> achievementsSeam{&achievements};
    engine::ScopedSeam<RewardPanels> panelsSeam{&panels};
    engine::ScopedSeam<ComicStory> storySeam{&story};
    engine::ScopedSeam<ComicScreens> comicTabSeam{&comicTab};
};

} // namespace cbn_test
