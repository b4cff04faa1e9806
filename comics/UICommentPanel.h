#pragma once
// UICommentPanel: the comic rating pop-up, shown once per finished episode by the episode
// screen: the comic's image, a thank-you text, five stars and yes/no. The stars chosen are only
// reported as an analytics event; nothing is stored and nothing goes to a store. Yes thanks the
// user in a message that stays readable before the pop-up closes.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <string>

namespace engine::ui {
class Button;
class CanvasGroup;
class RawImage;
class RectTransform;
class Text;
} // namespace engine::ui

class UICommentPanel : public engine::Component {
public:
    engine::Handle<engine::ui::RawImage> rawImage;
    engine::Handle<engine::ui::Text> txtTitle, txtDesc, txtYes, txtNo, txttip, pingmsgtxt;
    engine::Handle<engine::ui::Button> btnYes, btnNo;
    engine::Handle<engine::GameObject> oStarList;
    engine::Handle<engine::GameObject> oTip;
    engine::Handle<engine::GameObject> pingfenwin;
    engine::Handle<engine::GameObject> pingmsgwin;
    engine::Handle<engine::ui::CanvasGroup> pingjiawin_CanvasGroup;
    engine::Handle<engine::ui::CanvasGroup> pjbody_CanvasGroup;
    engine::Handle<engine::ui::RectTransform> ani_BG_pingjiawin;
    engine::Handle<engine::ui::CanvasGroup> pjmsgwin_CanvasGroup;
    engine::Handle<engine::ui::RectTransform> ani_BG_pingjiamsgwin;
    bool inited = false;
    int nSelectStar = 0;
    std::string showInfo = "1";
    // How long the thank-you message stays before the pop-up closes.
    static constexpr float kThanksSeconds = 1.5f;

    // Builds the pop-up under `parent` (the main canvas), hidden.
    static UICommentPanel* Create(engine::GameObject* parent);

    void OnShowUI(std::string const& info, std::string const& imageUrl);
    void OnSelectStar(std::string const& sName);
    void OnUpdateStar(int nStarNum);
    void onbtnYes();
    void onbtnNo();
    void Close();
    void DelayCloseTipMsg();

private:
    void init();
    void FadeOut(engine::GameObject* window, engine::ui::RectTransform* back, engine::ui::CanvasGroup* group);
};
