#pragma once
// UIAgeChoose: the one-screen age questionnaire. The player picks an age group; confirming stores
// its index in the user record (tbl_user.ageindex, uploaded with it), reports it to analytics and
// grants two hint bulbs or two magic pens by the group. Confirming without a choice flashes the
// choices' frames instead.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <memory>
#include <vector>

class UIAgeChoose : public engine::Component {
public:
    // The highlight frame and the label of each choice, in choice order.
    std::vector<engine::Handle<engine::ui::Image>> ageChooseBox;
    std::vector<engine::Handle<engine::ui::Text>> agechoose_Text;
    engine::Color chooseText_Normal;
    engine::Color chooseText_Heigth;
    engine::Handle<engine::ui::Image> confimButton;
    std::shared_ptr<engine::ui::Sprite> confim_Heigth;
    engine::Handle<engine::ui::Text> confim_ButtonText;
    engine::Handle<engine::ui::CanvasGroup> ageChoose_CanvasGroup;
    engine::Handle<engine::ui::CanvasGroup> questionnaire_CanvasGroup;
    engine::Handle<engine::ui::RectTransform> ani_BG_Questionnaire;
    // The reward's glyph: a hint bulb or a magic pen.
    engine::Handle<engine::ui::Text> rewardIcon;
    char32_t tipsSprite = 0xf0eb;
    char32_t superTipsprite = 0xf1fc;
    engine::Handle<engine::ui::Text> rewardNumberAndRewardType_Text;
    engine::Handle<engine::ui::Text> txtGongxi;

    int currentChooseAgeIndex = -1;
    int preChooseAgeIndex = -1;
    bool isShake = false;
    std::vector<engine::Tween> sequences;
    // The reward kind (1 hint bulbs, 2 magic pens; -1 none) and count; preset for choices beyond
    // the sixth.
    int rewardType = -1;
    int rewardNum = 0;

    // Builds the questionnaire (hidden) under `parent`, covering it.
    static UIAgeChoose* Create(engine::GameObject* parent);

    void InitAge();
    void AgeChooseShow();
    void OnClickAgeChoose(int index);
    void OnClickComfim();
    void OnClickClose();
    void OnClickGetRewardButton() {}
    void NoChooseClickConfim();

private:
    void StopFlash();
    void Hide(engine::Handle<engine::ui::CanvasGroup> const& fading);
    int m_flashDone = 0;
};
