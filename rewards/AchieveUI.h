#pragma once
// AchieveUI: the achievement page. A grid with one medal cell per achievement (the achievements
// of the held medals first, newest claim first, then the others by id) and, for one achievement,
// the award view: its targets as a horizontal strip of medals, the selected target's medal,
// description and award picture, a claim button for a reached target and a go button to the home
// category where it can be worked on. Claims go through the achievement manager, which checks
// them again at the moment of the claim. The page holds level 2 of the window-type register
// ("AchieveUI") and the award view level 3 ("AchieveAward"). Built hidden by Create; the
// my-works page's achievement bar opens it (OpenFromMyWorks).

#include "screens/AchievePage.h"

#include "engine/core/Object.h"
#include "engine/ui/RecyclerView.h"

#include <string>

struct AchieveData;
struct AchieveTarg;

namespace engine {
class GameObject;
}
namespace engine::anim {
class Animator;
class ParticleSystem;
} // namespace engine::anim
namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class RawImage;
class RectTransform;
class Text;
} // namespace engine::ui

// The medal grid: one cell per achievement, several to a row.
class AchieveGridVS : public engine::ui::RecyclerView {
public:
    // The row's left inset for a canvas of `uiWidth` units: (W - ceil(W / 270) x 310 + 350) / 2.
    static int RowInset(int uiWidth);
    // Cells per row for that width.
    static int Columns(int uiWidth);
};

// The target strip: three placeholders, the achievement's targets, three placeholders.
class AchieveAwardGridVS : public engine::ui::RecyclerView {
public:
    static constexpr float kNormalSize = 120;
    static constexpr float kExpandFactor = 1.5f;

    // Asks cell i to take size s along the strip; false when i is beyond the items.
    bool RequestChangeItemSizeAndUpdateLayout(int i, float s);
    // Marks cell i expanded (nothing for a placeholder).
    void MarkExpanded(int i);
    int expandedIndex = -1;

protected:
    void late_step() override;

private:
    bool m_wasDragging = false;
};

class AchieveUI : public AchievePage {
public:
    // Page.
    engine::Handle<engine::ui::RectTransform> theRectTransform;
    engine::Handle<engine::ui::Image> backimage;
    engine::Handle<engine::ui::Text> bannerName;
    engine::Handle<engine::ui::Text> medalNum;
    engine::Handle<engine::ui::Button> backBtn;
    engine::Handle<engine::ui::Button> shareBtn;
    engine::Handle<engine::GameObject> shareBg;
    // The way to the daily sign-in: the page of the player's rewards is where it is looked for.
    engine::Handle<engine::ui::Button> signInBtn;
    engine::Handle<AchieveGridVS> gridList;

    // Award view.
    engine::Handle<engine::GameObject> infoObj;
    engine::Handle<engine::ui::RectTransform> infoCard;
    engine::Handle<engine::ui::Button> closeBtn;
    engine::Handle<engine::ui::Image> guangImg;
    engine::Handle<engine::ui::Image> awardIcon;
    engine::Handle<engine::ui::Image> effBgImg;
    engine::Handle<engine::ui::CanvasGroup> awardCvsGroup;
    engine::Handle<engine::ui::Text> achieveName;
    engine::Handle<engine::ui::Text> targetDesc;
    engine::Handle<engine::ui::Text> getDesc;
    engine::Handle<engine::ui::Button> awardBtn;
    engine::Handle<engine::ui::Text> awardBtnTxt;
    engine::Handle<engine::ui::Button> urlBtn;
    engine::Handle<engine::ui::Text> urlBtnTxt;
    engine::Handle<engine::anim::ParticleSystem> partSys;
    engine::Handle<engine::ui::Image> svgBg;
    engine::Handle<engine::ui::RawImage> svgIcon;
    engine::Handle<engine::ui::Image> svgKuang;
    engine::Handle<engine::GameObject> bigShow;
    engine::Handle<engine::ui::Image> bigShowBack;
    engine::Handle<engine::ui::RawImage> bigSvgIcon;
    engine::Handle<AchieveAwardGridVS> awardList;
    engine::Handle<engine::anim::Animator> effAni;

    // State.
    int chsAchieveId = 0; // the achievement in the award view (chsAchieveData), 0 none
    int nSlcTarg = 0;
    int awardCellIndex = -1;
    bool isAwardEff = false;
    bool inited = false;
    bool initDataDone = false;
    bool useUnscaledTime = true;
    bool animating = false;
    float animStart = 0;
    std::string sReason;

    // Builds the page (hidden) under `parent`, covering it.
    static AchieveUI* Create(engine::GameObject* parent);

    void InitData();
    void ShowAchieve();
    void ShowAchieveAward(int achieveId, int targetId, std::string const& srea);
    void ChooseAward(int targetId, int itemIndex, std::string const& srea);
    void OnAwardBtn();
    void OnUrlBtn();
    void OnCloseAward() override;
    void OnCloseAll();
    void OnClickBack() override;
    void OnShareBtn() {}
    void OnSignInBtn();
    void ShowBigSvg();
    void CloseBigShow(engine::GameObject* obj);
    void RefreshUI();
    void ResetIconAlaph();

    // AchievePage: InitData once, ShowAchieve, and the page slides in over the my-works page.
    void OpenFromMyWorks() override;

    // The achievement in the award view, or null.
    AchieveData* chsAchieveData() const;
    // The medal effect background's icon path: the medal's icon with the medal id replaced by
    // the id's hundred ("1203" becomes "1200").
    static std::string EffectIcon(std::string const& icon, int medalid);
    // The page's order of achievements: those of held medals (newest claim first), then the
    // others by id.
    static std::vector<int> AchieveOrder();

protected:
    void update() override;

private:
    float now() const;
    AchieveTarg const* SelectedTarget() const;
    void SetParticles(bool on);
};
