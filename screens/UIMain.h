#pragma once
// UIMain: the root component of the 2D interface and the way other code reaches a panel
// (UIMain::inst->uiGame, ...). It fits the canvas to the screen, sets the panels up once, keeps
// the four-level window-type register and answers the back key, shows the busy overlay, owns
// the settings gear, plays the home page's tap-a-picture hint, decides when the store-rating
// prompt opens and drives the login sync one record at a time. The main screen's start-up
// (login rewards, deep links, first-show analytics, minors' gate) lives here too.
//
// [SECTION] Panels and state      [SECTION] Set-up and canvas     [SECTION] Window register
// [SECTION] Start-up and links    [SECTION] Gear, hint, rating    [SECTION] Login sync

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::ui {
class Button;
class CanvasScaler;
class Image;
class RectTransform;
class Text;
} // namespace engine::ui

class AchievePage;
class AdUnlock;
class AgeAppropriateTips;
class BackKeyWindow;
class ComicDetailUI;
class FourFrameComicCon;
class HomeUICon;
class LoadingUI;
class MyListScrollView;
class PhoneSetTip;
class QQPortalAward;
class SettingUI;
class SvgLoadUI;
class ThemeDetailUI;
class UIAddictionPrevention;
class UICommentPanel;
class UIFeedBack;
class UIFinish;
class UIFourFrameTransition;
class UIGame;
class UILogin;
class UIMenu;
class UINetErr;
class UIPingJia;
class UIPlot;
class UISvgInfo;
class UITextHint;
class UITishi;
class UIUpdate;
class UIWenJuan;
class UIYesNo;

class UIMain : public engine::Component {
public:
    // [SECTION] Panels and state ---------------------------------------------------------------

    static inline engine::Handle<UIMain> inst;

    static constexpr float pad_rate = 0.63f;
    static constexpr int defaultUIWidth = 1080;
    static constexpr int defaultUIHeight = 1920;
    static constexpr int padUIWidth = 1600;
    static constexpr int padUIHeight = 2844;

    engine::Handle<engine::ui::CanvasScaler> cScaler;
    engine::Handle<engine::ui::Button> btnSetup;
    engine::Handle<engine::ui::Image> setTipBg;
    engine::Handle<engine::ui::Text> setTipTxt;
    engine::Handle<engine::GameObject> loadUI;
    engine::Handle<engine::ui::RectTransform> loadIcon;
    engine::Handle<engine::ui::RectTransform> fitRect;
    engine::Handle<engine::ui::RectTransform> menuRect;
    engine::Handle<engine::ui::RectTransform> buttonsRect;
    engine::Handle<UIGame> uiGame;
    engine::Handle<SettingUI> uiSetting;
    engine::Handle<LoadingUI> uiLoading;
    engine::Handle<UIMenu> uiMenu;
    engine::Handle<UIFinish> uiFinish;
    engine::Handle<UISvgInfo> uiSvgInfo;
    engine::Handle<UIYesNo> uiYN;
    engine::Handle<UITishi> uiTishi;
    engine::Handle<ComicDetailUI> comicDetailUI;
    engine::Handle<ThemeDetailUI> themeDetailUI;
    engine::Handle<UIUpdate> uiUpdate;
    engine::Handle<UILogin> uiLogin;
    engine::Handle<HomeUICon> mainScrollView;
    engine::Handle<MyListScrollView> myScrollView;
    engine::Handle<FourFrameComicCon> fourframeScrollView;
    // The reward windows (this one, uiSignIn and uiCdKey) come from the rewards library.
    engine::Handle<BackKeyWindow> uiAwardTip;
    engine::Handle<AdUnlock> uiAdUnlock;
    engine::Handle<UIPingJia> uipingjia;
    engine::Handle<BackKeyWindow> uiSignIn;
    engine::Handle<UITextHint> uiTextHint;
    engine::Handle<UINetErr> uiNetErr;
    engine::Handle<BackKeyWindow> uiCdKey;
    engine::Handle<SvgLoadUI> uiSvgLoad;
    engine::Handle<UIFeedBack> uiFeedBack;
    engine::Handle<PhoneSetTip> phoneSet;
    engine::Handle<UIWenJuan> uiWenJuan;
    engine::Handle<UIPlot> uiPlot;
    engine::Handle<engine::GameObject> oGuideCanves;
    engine::Handle<engine::ui::RectTransform> oGuideItem;
    engine::Handle<engine::GameObject> oGuideSvgEffect;
    engine::Handle<engine::GameObject> psGuideEff;
    engine::Handle<engine::GameObject> plotUIRoot;
    engine::Handle<UIFourFrameTransition> fourTransition;
    engine::Handle<UIAddictionPrevention> uiaddPrevent;
    engine::Handle<AgeAppropriateTips> ageTips;
    // The windows that write the register without a back action of their own; the back key
    // closes them like a dialog.
    engine::Handle<UICommentPanel> uiCommentPanel;
    engine::Handle<QQPortalAward> uiPortalAward;
    engine::Handle<AchievePage> uiAchieve;

    std::string nowWindowType1;
    std::string nowWindowType2;
    std::string nowWindowType3;
    std::string nowWindowType4;

    bool inited = false;
    float w_h_rate = 0;
    bool isPad = false;

    std::string dp_bonusType;
    std::string dp_bonusId;

    // One step of the tap-a-picture hint: where the hand lands (in the hint canvas) and the cell
    // it bumps.
    struct GuideStep {
        engine::Vec3 position;
        engine::Handle<engine::ui::RectTransform> cell;
    };
    float lastVisitDelaytime = 0;
    float delay_time = 10;
    std::optional<std::vector<GuideStep>> aGuideList;

    // The story scene object last played and the continuation of an opening scene.
    engine::Handle<engine::GameObject> t;
    std::function<void()> OnPlotPlayCompletedCallback;

    // [SECTION] Set-up and canvas --------------------------------------------------------------

    // Builds the interface named by a bundle's first asset ("UIMain" or "UIShare") under a new
    // root canvas drawn for `camera`; null for a name it does not know.
    static engine::GameObject* Instantiate(std::string const& asset, engine::Handle<engine::Component> camera);
    // The root object's interface step: the bundles "ui/uimain.ui" and "ui/uishare.ui" from the
    // downloader's cache, each built as its first asset names it ("UIMain", "UIShare") for the
    // camera, then the loading screen at 0. False (and the bundle's error logged) when the main
    // interface could not be built.
    static bool InitUIRes(engine::Handle<engine::Component> camera);
    // The root object's resume step: the login wait cover goes unless a QQ answer is pending, and
    // the deep link is read again.
    void OnAppResume();

    int UIWidth() const { return isPad ? padUIWidth : defaultUIWidth; }
    int UIHeight() const;
    void InitFirstUI();
    void init();
    void ShowLoadUI(bool show);
    // A screen of w by h pixels counts as a tablet.
    static bool IsPadScreen(int w, int h);

    // [SECTION] Window register ------------------------------------------------------------------

    // One row of the back-key table: the window that writes `name` into `level`, and what the
    // back key does then (nothing when null).
    struct BackKeyRow {
        int level;
        char const* name;
        void (*action)(UIMain&);
    };
    static std::span<BackKeyRow const> BackKeyTable();
    // The register's level 1 to 4.
    std::string& WindowType(int level);
    void checkKeyCode();

    // [SECTION] Start-up and links ----------------------------------------------------------------

    // The link forms of a "pic" bonus: the id is (date key × divisor) + offset.
    static constexpr int kPicLinkOffset = 17;
    static constexpr int kPicLinkDivisor = 31;

    void InitUIMain();
    void initDeepLink();
    // Reads "pimlocoverse://colorbynumber?" links into the pending bonus; false when the text
    // is not such a link.
    bool ParseDeepLink(std::string const& link);
    // The same on a given bonus: a key the link lacks keeps its value.
    static bool ReadDeepLink(std::string const& link, std::string& bonusType, std::string& bonusId);
    // The date key of a "pic" bonus id; text that is no number reads as 0.
    static int PicLinkKey(std::string const& bonusId);
    void CheckDeepLink();
    void CheckAccountUI(std::string const& network);
    void ShowFcmNew();
    void OnFcmYes(std::string const& param);

    // [SECTION] Gear, hint, rating ----------------------------------------------------------------

    void onbtnSetup(engine::GameObject* obj);
    void OnSettingClose();
    void SetBtnSetup();
    void SetSetupBtnColor(float r, float g, float b);
    void CheckMyBtnTip();
    void RefreshUserInfo();
    void InitDelayTime();
    void CheckPlayGuideEffect();
    void StopGuideEffect();
    bool CheckOpenPingJia(int nType);
    void SetProg(float) {}
    void ShowSetupTip(int) {}

    // [SECTION] Login sync --------------------------------------------------------------------------

    void StartNetLoad();
    void NetLoadError(int iwhere, int mbid);
    void RefreshUI();

protected:
    void awake() override;
    void start() override;
    void update() override;
    void on_destroy() override;

private:
    void FitCanvas();
    void PlayGuideStep(GuideStep const& step, bool jump);
    void TurnGear(float z);
};
