#pragma once
// UIGame: the painting screen, the interface layer shown over the picture while it is painted:
// the back and recover buttons, the hint and magic-pen buttons with their "∞" counters, the
// palette bar, the tips (choose a colour, the hint tip, the block-choice tip), the first-picture
// hint animation, the "+n" labels of arriving items, the magic pen's running indicator, the
// start banner and the story-line bubble of comic pictures. The painting engine opens it when
// a mission starts (ShowGame), completes it when the picture is ready (showGameButton), strips
// it for the finish show (HideBtn) and leaves through OnBack. The user-interface root owns it
// (UIMain.inst.uiGame); the painting engine and the touch input reach it as UIGame::inst.
//
// The implementation: UIGame.cpp builds the screen; UIGameFlow.cpp opens, completes and leaves
// it and runs its buttons; UIGameTips.cpp holds the tips, the hint animation, the item fly-in,
// the story-line bubble and the per-frame step.

#include "painting/PlotDetails.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Step.h"

#include <string>

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class RawImage;
class RectTransform;
class Text;
} // namespace engine::ui

class SelectUI;

namespace engine::anim {
class SkeletonAnimation;
}

class UIGame : public engine::Component {
public:
    // The screen made last, while it exists.
    static inline engine::Handle<UIGame> inst;

    engine::Handle<engine::GameObject> itemPanel;
    engine::Handle<engine::ui::Button> btnHint;
    engine::Handle<engine::ui::Text> txtHint;
    engine::Handle<engine::ui::Image> hintTipBg;
    engine::Handle<engine::ui::Text> hintTipTxt;
    engine::Handle<engine::ui::Button> btnMgPaint;
    engine::Handle<engine::ui::Text> txtMgPaint;
    engine::Handle<engine::ui::Button> btnBack;
    engine::Handle<engine::ui::Button> btnRecover;
    engine::Handle<engine::ui::Image> tipBlock;
    engine::Handle<engine::ui::Text> tipBlockTxt;
    engine::Handle<engine::ui::CanvasGroup> tipBlockChs;
    engine::Handle<engine::ui::Text> tipBlockChsTxt;
    engine::Handle<engine::GameObject> BlockChsPanel;
    engine::Handle<engine::GameObject> tipBlockClose;
    engine::Handle<engine::ui::Button> btnSoftboot;
    engine::Handle<engine::ui::Image> softIcon;
    engine::Handle<engine::ui::Image> softTxtBg;
    engine::Handle<engine::ui::Text> softTxt;
    // The hint's skeleton, with the animations "in", "play" and "out".
    engine::Handle<engine::anim::SkeletonAnimation> softAnim;
    engine::Handle<engine::ui::RectTransform> tipDengpao;
    engine::Handle<engine::ui::Text> tipDengpaoTxt;
    engine::Handle<engine::ui::RectTransform> tipMgPaint;
    engine::Handle<engine::ui::Text> tipMgPaintTxt;
    engine::Handle<engine::GameObject> magicPaintAnim;
    engine::Handle<engine::ui::Image> mgAnimBar;
    engine::Handle<engine::ui::Text> mgAnimTxt;
    engine::Handle<engine::ui::Image> gameStartImg;
    engine::Handle<SelectUI> uiSelect;
    engine::Handle<engine::ui::RectTransform> bottomBar_Rect;
    bool inited = false;
    float showTime = 0;
    engine::Handle<engine::GameObject> plot_obj;
    engine::Handle<engine::ui::CanvasGroup> plotGroup;
    engine::Handle<engine::ui::RectTransform> plot_Rect;
    engine::Handle<engine::ui::RawImage> plotAvatar_Image;
    engine::Handle<engine::ui::RectTransform> plotTextBg;
    engine::Handle<engine::ui::Text> plotText;
    engine::Handle<engine::ui::RectTransform> btnHint_Rect;
    engine::Handle<engine::ui::RectTransform> btnMgPaint_Rect;
    engine::Color gameCol{0.9490196f, 0.9490196f, 0.9490196f, 1};
    bool isNewFourFrame = false;
    bool isMagicClick = false;
    int softAnimState = 0;
    float moveTime = 0;
    int moveCount = 0;
    int mcid_Parm = 0;
    std::string mbver_Parm;
    std::string mbkind_Parm;
    std::string mbid_Parm;
    bool isParm = false;

    // Builds the screen over the whole of `parent` (a canvas of the reference width).
    static UIGame* Create(engine::GameObject* parent);

    void InitUIGame();
    void init();
    void ShowGame();
    void showGameButton();
    void HideBtn();
    void gameFinish();
    // srea: "btnback", "keyback", "over", "neterr".
    void OnBack(std::string const& srea);
    void refreshHint();
    void refreshMgPaint();
    void CheckRecoverBtn(float sz);
    void ShowTipBlock();
    void HideTipBlock();
    void OnShowTipLb(bool b);
    void ShowTipBlockChs(int mcid, std::string const& mbver, std::string const& mbkind, std::string const& mbid);
    void HideTipBlockChs();
    void CloseTipBlockChs(engine::GameObject* go);
    void SetSoftAnim(int ns);
    void SoftbootAnimClose();
    void SoftbootAnimCom(std::string const& name);
    void PlayItemEff(std::string const& sitem, int nnum, std::string const& srea);
    void ShowPlotAniamtion(PlotDetails const& details);
    void SetFourFrameGame();

    void onbtnHint(engine::GameObject* go);
    void onBtnMagicPaint(engine::GameObject* go);
    void onbtnBack(engine::GameObject* go);
    void onbtnRecover(engine::GameObject* go);
    void onbtnSoftboot(engine::GameObject* go);

    // The magic pen's running indicator: its bar grows over `seconds`, or it is hidden.
    void ShowMagicPaintAnim(float seconds);
    void HideMagicPaintAnim();

    // The reference width of the canvas: 1600 on a tablet, 1080 otherwise.
    // The tablet layout of the interface root; a phone's without the root.
    static bool IsPad();
    static float CanvasWidth();

protected:
    void update() override;
    void on_destroy() override;

private:
    void OnCreated();
    engine::Step WaitTransition();
    engine::Step PlotContinueRoutinue(PlotDetails details);
    void EndPlot();
};
