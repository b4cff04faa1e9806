#pragma once
// UIPingJia: the five-star store-rating prompt of the main interface, UIMain::inst->uipingjia.
// UIMain::CheckOpenPingJia decides when it opens. Five stars go to the store's review flow and
// never ask again; fewer stars open the feedback page, and declining or rating below five asks
// again seven days later. While shown it holds "UIPingJia" in level 4 of the window-type register.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <string>

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
} // namespace engine::ui

class UIPingJia : public engine::Component {
public:
    engine::Handle<engine::ui::Text> txtTitle;
    engine::Handle<engine::ui::Text> txtYes;
    engine::Handle<engine::ui::Text> txtNo;
    engine::Handle<engine::ui::Text> txttip;
    engine::Handle<engine::ui::Text> txttip2;
    engine::Handle<engine::ui::Button> btnYes;
    engine::Handle<engine::ui::Button> btnNo;
    engine::Handle<engine::GameObject> oStarList;
    engine::Handle<engine::GameObject> oTip;
    engine::Handle<engine::GameObject> pingfenwin;
    engine::Handle<engine::ui::CanvasGroup> pingjiawin_CanvasGroup;
    engine::Handle<engine::ui::CanvasGroup> pjbody_CanvasGroup;
    engine::Handle<engine::ui::RectTransform> ani_BG_pingjiawin;
    engine::Handle<engine::GameObject> oFristBody;
    engine::Handle<engine::GameObject> oTherBody;
    engine::Handle<engine::ui::Button> bXhBut;
    engine::Handle<engine::ui::Button> bOtherBut;
    engine::Handle<engine::ui::Text> tXhTxt;
    engine::Handle<engine::ui::Text> tOtherTxt;
    engine::Handle<engine::GameObject> layout2;
    engine::Handle<engine::ui::Image> submitBtn;

    bool inited = false;
    int nSelectStar = 0;
    int nEnterType = 0;

    // The widest tip that still fits the one-line layout.
    static constexpr float kOneLineTipWidth = 592;

    // Builds the prompt (hidden) under `parent`, covering it.
    static UIPingJia* Create(engine::GameObject* parent);

    void OnShowUI(int nType);
    void Close();
    void OnSelectStar(std::string const& sName);
    void onbtnYes(engine::GameObject* obj);
    void onbtnNo(engine::GameObject* obj);

    // The sprite a star shows: "star" (empty) or "star1" (chosen).
    static std::string StarSprite(int star, int selected) { return selected < star ? "star" : "star1"; }

private:
    void init();
    void ShowStars(int selected);
    void DelayCloseTipMsg();
    void OnBeforeBack();
    // Remembers the refusal: ask again seven days after the server's today.
    void AskAgainInAWeek();
};
