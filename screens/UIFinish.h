#pragma once
// UIFinish: the completion screen of a finished picture. It shows the picture live through the
// capture camera's large target (the main camera is off meanwhile), replays the painting there,
// saves the high-resolution render to the gallery and leads on with Next, which ends the
// mission. Comic pictures get their closing story scene and a story button instead of the
// automatic replay. Built hidden by Create; opened by the painting engine through
// its FinishScreens interface, closed by Next, the close button or the back key.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Step.h"

#include <memory>
#include <string>

namespace engine::ui {
class Button;
class RawImage;
class RectTransform;
class Text;
} // namespace engine::ui
class levelXML;

class UIFinish : public engine::Component {
public:
    static constexpr float kFrameSide = 910;
    static constexpr char const* kGuideBlock = "Guidecomplete";

    engine::Handle<engine::ui::RawImage> rawSvg;
    engine::Handle<engine::ui::RectTransform> svgRect;
    engine::Handle<engine::ui::Button> btnNext;
    engine::Handle<engine::ui::Button> FinishCloseBtn;
    engine::Handle<engine::ui::Button> btnSavepic;
    engine::Handle<engine::ui::Button> btnPlaymc;
    engine::Handle<engine::ui::Button> btnPlayPlot;
    engine::Handle<engine::ui::Text> txtNext;
    engine::Handle<engine::ui::Text> txtSave;
    engine::Handle<engine::ui::Text> txtFanhui;

    std::shared_ptr<levelXML const> xml;
    bool inited = false;
    bool showPlot = false;
    bool shouldShowReplay = false;
    engine::Handle<engine::ui::RectTransform> saveBtn_rect;
    engine::Handle<engine::ui::RectTransform> plotBtn_Rect;

    // Builds the screen (hidden) under `parent`, covering it.
    static UIFinish* Create(engine::GameObject* parent);

    // Opens the screen for the finished picture. `show` is false at the painting engine's call;
    // the screen does the same either way.
    void InitFinish(levelXML const& entry, bool show);
    void ShowBtn();
    void Close();
    // The replay of the painting ended (the painting engine tells it).
    void playFinish();

    void onbtnNext(engine::GameObject* obj);
    void onbtnSavepic(engine::GameObject* obj);
    void onbtnPlaymc(engine::GameObject* obj);
    void OnClickPlot(engine::GameObject* obj);

    // The picture's plot object name: "TopicStoryId-(episode idx + 1)" of the first episode in
    // catalogue order whose cidList holds the picture; "" for a picture in no episode.
    static std::string GetPlotObjName(levelXML const& entry);

protected:
private:
    void initOnce();
    void PlayPlot();
    void SetLayout(bool comic);
    engine::Step WaitReplayEnd();

    engine::StepId m_replayWait{};
};
