#pragma once
// ComicDetailUI: the episode screen. One episode of one comic as a tall strip that the user
// scrolls, cut into levels (LevelOne), one per picture; levels open one after the other as their
// pictures are finished. The strip is built from the episode's layout file, fetched once and
// kept on the device, and reused across paintings: coming back from painting only refreshes the
// states and animates what opened. A finished episode offers the next one and, once per
// episode, the comic rating pop-up.
//
// [SECTION] Showing and building   [SECTION] Refreshing and scrolling   [SECTION] Buttons

#include "comics/LevelOne.h"
#include "comics/LoadLevelJson.h"

#include "app/ZuSingleMono.h"

#include "engine/core/GameObject.h"
#include "engine/core/Step.h"
#include "engine/ui/UiBuild.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::ui {
class Button;
class ScrollRect;
class Text;
} // namespace engine::ui

class ToggleBtn;
class UICommentPanel;

class ComicDetailUI : public ZuSingleMono<ComicDetailUI> {
public:
    // [SECTION] Showing and building -----------------------------------------------------------

    engine::Handle<ToggleBtn> exceptionalBtn;
    engine::Handle<ToggleBtn> bellBtn;
    std::function<LevelOne*(engine::GameObject*)> levelPrefab;
    engine::ui::Template scrollRectPrefab;
    engine::Handle<engine::ui::RectTransform> theRectTransform;
    engine::Handle<engine::ui::RectTransform> indicator;
    engine::Handle<UICommentPanel> commentPanel;
    engine::Handle<engine::ui::Text> titleTxt;
    // The notice of a layout that could not be had, with its way back.
    engine::Handle<engine::GameObject> netErrNotice;

    std::vector<engine::Handle<LevelOne>> levelList;
    LoadLevelJson levelLoader;
    std::vector<int> levelIds;
    bool inited = false;
    engine::Handle<engine::ui::ScrollRect> curScrollRect;
    engine::Handle<engine::ui::RectTransform> pivot;
    engine::Handle<engine::GameObject> continueGo;
    engine::Handle<engine::ui::Button> nextBtn;
    engine::Handle<engine::ui::Button> prevBtn;
    engine::Handle<engine::ui::Button> plotBtn;
    std::string jsonPath;
    std::vector<std::string> szLoadPathList;

    int chapterIndex = 1;
    int storyIndex = 1;

    // Builds the screen under `parent` (the main canvas), hidden.
    static ComicDetailUI* Create(engine::GameObject* parent);

    // args: comic index, episode index. An episode outside the catalogue is logged and ignored.
    void OnShow(int c, int e);
    void InitLevel(std::string const& text);
    void BuildLevel();
    void RemoveLoadPathList(std::string const& path);
    // The skeleton of the comic's unlock animation, "comic_unlock_<TopicStoryId>"; empty for
    // story-3 comics, which have none.
    std::string CurUnlockPrefab() const;
    void OnClose();
    bool Shown() const;

    // The layout file's place on the device ("file://" URL).
    static std::string LocalLayoutPath(std::string const& filename);
    // The text of a layout download: the UTF-8 byte-order mark dropped only when it is there.
    static std::string LayoutText(std::string body);

    // [SECTION] Refreshing and scrolling ---------------------------------------------------------

    void OnRefresh(bool isAnim, bool refreshSvgOne);
    void RefreshSvgOne();
    void ShowExtraUI(bool allFinished);
    // `started` runs once the scroll's tween has begun (the unlock sequence waits for it).
    void SmoothScrollToLevel(LevelOne* lo, float waitTime, float duration, std::function<void()> started = {});

    // The unlock rule over the levels' picture ids and a progress source: level 0 open, level
    // i + 1 open exactly when level i has a picture (id > 0) that is finished.
    static std::vector<LevelStatus> UnlockStatuses(std::vector<int> const& ids,
                                                   std::function<float(int)> const& progress);
    // The current level: from the last towards the first, the first open level whose picture is
    // not finished; -1 when none.
    static int CurrentLevel(std::vector<int> const& ids, std::vector<LevelStatus> const& statuses,
                            std::function<float(int)> const& progress);

    // [SECTION] Buttons ----------------------------------------------------------------------------

    void OnClickBackBtn();
    void OnClickNextLevel();
    void OnClickPrevLevel();
    void OnClickPlotBtn();

private:
    void DropStrip();
    void FetchLayout(std::string const& filename);
    void LayoutFailed();
    void ShowLoading(bool on);
    engine::Step SmoothScrollStep(engine::Handle<LevelOne> lo, float waitTime, float duration,
                                  std::function<void()> started);
    // Tells a layout reply for the episode asked for from a late one.
    int m_request = 0;
};
