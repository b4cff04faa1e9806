#pragma once
// FourFrameComicCon: the comic tab, a page of the bottom tab bar. A vertical outer list of two
// items, the banner carousel of the configuration's "bannermanga" and a horizontal pager of two
// pages, each a vertical list of every comic's cell. Opening an episode slides the tab away to
// the episode screen. On the player's very first visit an A/B bucket may open an episode
// directly instead; the list is built when the player comes back from it.

#include "comics/FourFrameJson.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RecyclerView.h"

#include <string>

namespace engine::anim {
class SkeletonAnimation;
}

namespace engine::ui {
class CanvasGroup;
class RectTransform;
} // namespace engine::ui

namespace Brackwen {
class MainBannerAdapter;
}

class FourFrameComicCon : public engine::Component {
public:
    static inline engine::Handle<FourFrameComicCon> inst;

    engine::Handle<engine::ui::RectTransform> theRectTransform;
    engine::Handle<engine::ui::RecyclerView> mainAdapter;
    engine::Handle<engine::ui::CanvasGroup> titleCvs;
    // The title's eye: it rolls once ("rotate") each time the title becomes fully shown.
    engine::Handle<engine::anim::SkeletonAnimation> titleEyeEffect;
    float freezeMoveHeight = 585;
    int defaultClass = 1;
    engine::Handle<Brackwen::MainBannerAdapter> bannerAdapter;
    engine::Handle<engine::ui::RecyclerView> ThemeAdapter;
    engine::Handle<engine::ui::RecyclerView> pageAdapter;
    engine::Handle<engine::ui::RecyclerView> currentAdapter;
    bool InitOk = false;
    bool loadDataOk = false;

    static constexpr float kBannerHeight = 600;
    static constexpr float kCellHeight = 470;
    static constexpr int kPages = 2;

    // Builds the page under `parent` (the main canvas), hidden.
    static FourFrameComicCon* Create(engine::GameObject* parent);

    void InitScrollMain();
    void MenuShowMain();
    void CloseUI();
    void SmoothToTop();
    void LoadMainScrollData();
    void onEnterFourFramePageEvent(int nItmeId, int idx, std::string const& gTopicName, int nComplete, int chapter);
    static int GetNowChapterFinishNum(FourFramecontent const& onedata);
    void SetTitleCvs(float alpha);
    void InitBannerData(Brackwen::MainBannerAdapter* adapter);
    void InitPageData(engine::ui::RecyclerView* pager);
    void InitThemeData(engine::ui::RecyclerView* list);

    // What the first visit does with a bucket: the comic whose first episode opens, or -1 to
    // build the list (also for a comic the catalogue does not hold).
    static int FirstVisitComic(int bucket, int comicCount);

protected:
    void late_update() override;

private:
    void ApplyFirstVisit();
    // Page i's stored list position (1 = top).
    double m_lastpos[kPages] = {1, 1};
};
