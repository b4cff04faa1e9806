#pragma once
// LevelOne: one section of an episode's strip: the picture cell of one picture to paint and the
// panels, speech bubbles, badges and buttons the layout places around it. It draws itself by its
// state and its picture's progress, plays the unlock of a level that has just opened and starts
// the level's story block. The layout's "default" level (the episode's "continue" marker and
// its next, last and story buttons) is a LevelOne too.
//
// Placement: the level sits at the centre of the strip content; an image (x, y, w, h) of a strip
// W by H is placed at (x - W/2, y - H/2), decorations 6 units higher except backgrounds of the
// comic at index 2.

#include "comics/LevelInfo.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Step.h"

#include <functional>
#include <optional>
#include <vector>

namespace engine::ui {
class Button;
class RawImage;
class RectTransform;
} // namespace engine::ui

class SvgOne;

enum class LevelStatus { UnLocked = 0, Locked = 1 };

class LevelOne : public engine::Component {
public:
    engine::Handle<SvgOne> listOne;
    engine::Handle<engine::ui::RectTransform> listBtnRt;
    std::vector<engine::Handle<engine::GameObject>> dialogs;
    LevelStatus status = LevelStatus::UnLocked;
    engine::Handle<engine::GameObject> finishIcon;
    engine::Handle<engine::GameObject> unfinishIcon;
    engine::Handle<engine::GameObject> guideOn;
    engine::Handle<engine::GameObject> unlockAni;
    engine::Handle<engine::GameObject> continueGo;
    engine::Handle<engine::ui::Button> plotBtn;
    engine::Handle<engine::ui::Button> prevBtn;
    engine::Handle<engine::ui::Button> nextBtn;
    engine::Handle<engine::ui::Button> playStoryBtn;
    int imageId = 0;
    int index = 0;
    int chapterIndex = 0;
    int storyIndex = 0;
    std::optional<LevelInfo> levelInfo;

    // The level template: an empty level with its picture cell, under `parent`.
    static LevelOne* Build(engine::GameObject* parent);

    void Init(LevelInfo const& info);
    void Init();
    void SetStatus(LevelStatus newStatus, bool isAnim);
    void RefreshLevel();
    void RefreshSvgOne();
    void RefreshSvgOneUnlocked(int i);
    void OnPlayPlot();

    // The picture's progress in percent (-3 without a history entry).
    static float Progress(int id);
    // The plot object name "{TopicStoryId}-{storyIndex + 1}" and block "1-{index}-Scene".
    std::string PlotObjName() const;
    std::string PlotBlockName() const;

private:
    engine::Step UnlockRoutine();
    void MakeImage(ImageItem const& item, float W, float H, bool storyThree);
    bool StoryThree() const;
    bool m_scrollStarted = false;
};
