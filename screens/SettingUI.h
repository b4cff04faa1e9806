#pragma once
// SettingUI: the settings page, UIMain::inst->uiSetting. It slides up over the my-works page
// when the gear is tapped and holds the player's switches (sound, vibration, automatic colour
// choice, hiding finished pictures, the block background style), the help bubble of the
// automatic choice, and the buttons for feedback, the terms, the privacy policy, the
// age-rating notice, the QQ group invitation, logging out and the developers' frame-rate
// display. The settings themselves live in UserData::inst; the page reads and writes them and
// applies the sound switch at once. While shown it holds "UISetting" in level 3 of the
// window-type register.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <string>

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class ScrollRect;
class Text;
} // namespace engine::ui

class SettingUI : public engine::Component {
public:
    engine::Handle<engine::ui::Button> btnFps;
    engine::Handle<engine::ui::Button> btnClose;
    engine::Handle<engine::ui::Button> btnVibrate;
    engine::Handle<engine::ui::Button> btnSound;
    engine::Handle<engine::ui::Button> btnAutoBlock;
    engine::Handle<engine::ui::Button> btnTerms;
    engine::Handle<engine::ui::Button> btnPolicy;
    engine::Handle<engine::ui::Button> btnBlockBg;
    engine::Handle<engine::ui::Button> btnExitLogin;
    engine::Handle<engine::ui::Button> btnOKFinish;
    engine::Handle<engine::ui::Button> btnFeedback;
    engine::Handle<engine::ui::Button> sybut;
    // Opens the QQ group invitation (QQPortalAward::ShowQQPortal).
    engine::Handle<engine::ui::Button> btnQQGroup;
    // Opens the gift-code window (UICDKey::ShowCdKey).
    engine::Handle<engine::ui::Button> btnCdKey;
    engine::Handle<engine::ui::Text> txtCdKey;
    // The rows' scroll view: they scroll when the screen is shorter than they are.
    engine::Handle<engine::ui::ScrollRect> rowsScroll;

    engine::Handle<engine::ui::Text> txtTitle;
    engine::Handle<engine::ui::Text> txtVibrate;
    engine::Handle<engine::ui::Text> txtSound;
    engine::Handle<engine::ui::Text> txtAutoBlock;
    engine::Handle<engine::ui::Text> txtTerms;
    engine::Handle<engine::ui::Text> txtPolicy;
    engine::Handle<engine::ui::Text> txtBlockBg;
    engine::Handle<engine::ui::Text> txtOkFinish;
    engine::Handle<engine::ui::Text> txtExitLogin;
    engine::Handle<engine::ui::Text> txtFeedback;
    engine::Handle<engine::ui::Text> txtShiLin;
    engine::Handle<engine::ui::Text> txtQQGroup;

    engine::Handle<engine::ui::Image> imgVibrate;
    engine::Handle<engine::ui::Image> imgSound;
    engine::Handle<engine::ui::Image> imgAutoBlock;
    engine::Handle<engine::ui::Image> imgOkFinish;
    engine::Handle<engine::ui::RectTransform> ydVibrate;
    engine::Handle<engine::ui::RectTransform> ydSound;
    engine::Handle<engine::ui::RectTransform> ydAutoBlock;
    engine::Handle<engine::ui::RectTransform> ydOkFinish;
    engine::Handle<engine::ui::Image> imgBlockBg;
    engine::Handle<engine::ui::Image> imgAutoTip;
    engine::Handle<engine::ui::CanvasGroup> autoTip;
    engine::Handle<engine::ui::Text> autoTipTxt;
    engine::Handle<engine::ui::RectTransform> setContent;
    engine::Handle<engine::GameObject> blockChs;
    engine::Handle<engine::ui::CanvasGroup> blockCg;

    bool inited = false;
    bool isAutoTip = false;

    // Builds the page (hidden) under `parent`, covering it.
    static SettingUI* Create(engine::GameObject* parent);

    void InitSettingUI();
    // The back key's way out (level 3 held "UISetting").
    void onbtnHome();
    static void OpenFeedBackUrl();
    // The feedback page's address as OpenFeedBackUrl opens it.
    static std::string FeedBackUrl();

    void onbtnFps(engine::GameObject* obj);
    void onbtnClose(engine::GameObject* obj);
    void OnBgClick(engine::GameObject* obj);
    void onbtnVibrate(engine::GameObject* obj);
    void onbtnSound(engine::GameObject* obj);
    void onbtnAutoBlock(engine::GameObject* obj);
    void onbtnTerms(engine::GameObject* obj);
    void onbtnPolicy(engine::GameObject* obj);
    void onbtnBlockBg(engine::GameObject* obj);
    void onbtnExitLgoin(engine::GameObject* obj);
    void onAutoTip(engine::GameObject* obj);
    void onOkFinish(engine::GameObject* obj);
    void onbtnFeedback(engine::GameObject* obj);
    void onbtnShiLin(engine::GameObject* obj);
    void onbtnQQGroup(engine::GameObject* obj);
    void onbtnCdKey(engine::GameObject* obj);
    // The logout confirmation's yes: the user record forgets its ids, the record folder is
    // emptied and the app quits.
    void ExitConfirm();

private:
    void init();
    // While the help bubble shows, a tap only hides it: true when it did.
    bool HideTipFirst();
    void ShowAutoTip(bool show);
    void ShowBlockBg();
};
