/*
 * Builds the age questionnaire and runs it through taps: a row tap records and highlights a
 * choice, confirm stores it, reports it and hands out the reward, and the close button leaves the
 * record unwritten. Widgets are reached through handles that are looked up again at each use, so
 * one that has gone is skipped. currentChooseAgeIndex links the handlers; while it is -1, confirm
 * only flashes the frames. Create leaves the root inactive, AgeChooseShow brings it up, and Hide
 * switches it off again once its fade has ended.
 */
#include "screens/UIAgeChoose.h"

#include "app/Language.h"
#include "app/UILook.h"
#include "data/DB.h"
#include "platform/CAnalytics.h"
#include "screens/MyListScrollView.h"
#include "screens/UIMain.h"
#include "screens/seams/ItemRewards.h"

#include "engine/core/Seam.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RaycastArea.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiBuild.h"

#include <string>

using namespace engine;
using namespace engine::ui;

namespace {

// The rows take text ids 2450 to 2455. Id 2456 is the reward line's starting text, so a seventh
// row would need its label from elsewhere.
constexpr int kChoices = 6;

// The same rounded sprite with its white texels turned into `tint`, for a face that shows its
// colour under an opaque white vertex colour.
std::shared_ptr<Sprite> tinted(std::shared_ptr<Sprite> const& base, Color tint)
{
    // With no texture to recolour, the base comes back as it is, null included.
    if (!base || !base->texture)
        return base;
    engine::Image image = base->texture->image();
    Color32 t = Color32::from(tint);
    for (auto* p = image.data(); p != image.data() + size_t(image.width()) * size_t(image.height()); ++p) {
        // Each channel is scaled by the tint's share of 255: under a tint of 100, white 255
        // becomes 100 and 128 becomes 50. Alpha is left alone, so the rounded edge keeps its
        // smoothing.
        p->r = uint8_t(p->r * t.r / 255);
        p->g = uint8_t(p->g * t.g / 255);
        p->b = uint8_t(p->b * t.b / 255);
    }
    // The sprite is copied to keep its other settings, and the new texture goes into the copy, so
    // whoever else holds the base still sees it untinted.
    auto sprite = std::make_shared<Sprite>(*base);
    sprite->texture = Texture::from_image(std::move(image), base->texture->filter(), base->texture->wrap());
    sprite->solid_center = false;
    return sprite;
}

// The tap is taken by the row object itself. The faces, frames and labels placed inside turn their
// raycast target off so that they do not catch it first.
Button* tap_area(GameObject* go)
{
    go->add_component<RaycastArea>();
    return go->add_component<Button>();
}

} // namespace

UIAgeChoose* UIAgeChoose::Create(GameObject* parent)
{
    GameObject* root = ui_stretch("UIAgeChoose", parent);
    root->add_component<ui::Image>()->set_color(UILook::Backdrop(0.5f));
    // Two canvas groups are nested: this one fades the backdrop and the card together, the one on
    // the card fades the card alone. Confirm fades this one, close fades the inner one.
    auto* questionnaire = root->add_component<CanvasGroup>();
    auto* ui = root->add_component<UIAgeChoose>();
    ui->questionnaire_CanvasGroup = questionnaire;

    ui::Image* card = ui_rounded("ani_BG_Questionnaire", root, {{920, 1400}}, UILook::Page(), UILook::kCorner);
    GameObject* c = card->game_object();
    ui->ani_BG_Questionnaire = rect_of(card);
    ui->ageChoose_CanvasGroup = c->add_component<CanvasGroup>();
    ui_text("Title", c, {{800, 80}, {0, 590}}, Language::GetLang(2449), UILook::kTitle, UILook::TextDark())
        ->set_font_style(FontStyle::Bold);

    ui->chooseText_Normal = UILook::TextDark();
    ui->chooseText_Heigth = UILook::Accent();
    for (int i = 0; i < kChoices; ++i) {
        // Rows go down in steps of 150: row 0 sits at 440 and row 5 at -310, which leaves 20
        // between rows 130 high.
        float y = 440 - 150.0f * float(i);
        GameObject* row = ui_rect("choice" + std::to_string(i), c, {{760, 130}, {0, y}});
        ui::Image* face = ui_rounded("Face", row, {{760, 120}}, UILook::Soft(), UILook::kCorner);
        face->set_raycast_target(false);
        // The frame reaches 6 beyond the face on each side, and Inner covers all but its outermost
        // 8, so a thin ring shows when it is enabled.
        ui::Image* frame = ui_rounded("Frame", row, {{772, 132}}, UILook::Accent(), UILook::kCorner + 6);
        frame->set_raycast_target(false);
        frame->set_enabled(false);
        // The frame is a ring: the face is drawn again over its middle.
        ui_rounded("Inner", frame->game_object(), {{756, 116}}, UILook::Soft(), UILook::kCorner - 2)
            ->set_raycast_target(false);
        Text* label =
            ui_text("Text", row, {{700, 100}}, Language::GetLang(2450 + i), UILook::kBody, ui->chooseText_Normal);
        label->set_raycast_target(false);
        Button* button = tap_area(row);
        // The listener keeps a handle and looks it up on each tap, so a tap that outlives the
        // component does nothing.
        Handle<UIAgeChoose> self(ui);
        button->on_click().set_listener([self, i] {
            if (auto* s = self.get())
                s->OnClickAgeChoose(i);
        });
        // Both lists grow once per row, so entry i of each belongs to row i; the click handlers
        // index them that way.
        ui->ageChooseBox.push_back(frame);
        ui->agechoose_Text.push_back(label);
    }

    // The reward the choice brings.
    ui->txtGongxi =
        ui_text("txtGongxi", c, {{300, 60}, {-200, -470}}, "", 34, UILook::TextMuted(), TextAnchor::MiddleRight);
    ui->rewardIcon = ui_icon("rewardIcon", c, {{70, 70}, {-10, -470}}, ui->superTipsprite, 48, UILook::Accent());
    ui->rewardNumberAndRewardType_Text =
        ui_text("rewardNumberAndRewardType_Text", c, {{300, 60}, {180, -470}}, Language::GetLang(2456), 34,
                UILook::TextDark(), TextAnchor::MiddleLeft);

    GameObject* confirm = ui_rect("confimButton", c, {{640, UILook::kTouch}, {0, -590}});
    ui::Image* face = ui_rounded("Face", confirm, {{640, 100}}, UILook::Soft(), UILook::kCorner);
    face->set_raycast_target(false);
    ui->confimButton = face;
    // The accent version is made ahead of time from the face's own sprite. OnClickAgeChoose swaps
    // it in when the first choice is made.
    ui->confim_Heigth = tinted(face->sprite(), UILook::Accent());
    ui->confim_ButtonText =
        ui_text("Text", confirm, {{600, 100}}, Language::GetLang(1011), UILook::kBody, UILook::TextMuted());
    ui->confim_ButtonText->set_raycast_target(false);
    Handle<UIAgeChoose> self(ui);
    tap_area(confirm)->on_click().set_listener([self] {
        if (auto* s = self.get())
            s->OnClickComfim();
    });

    GameObject* close = ui_rect("closeBtn", c, {{UILook::kTouch, UILook::kTouch}, {-20, -20}, {1, 1}, {1, 1}});
    ui_icon("Icon", close, {{UILook::kTouch, UILook::kTouch}}, 0xf00d, 56, UILook::TextMuted())
        ->set_raycast_target(false);
    tap_area(close)->on_click().set_listener([self] {
        if (auto* s = self.get())
            s->OnClickClose();
    });
    ui->InitAge();
    root->set_active(false);
    return ui;
}

void UIAgeChoose::InitAge()
{
    if (auto* t = txtGongxi.get())
        t->set_text(Language::GetLang(3103));
}

// Opens the page and plays its entrance. The choice is not reset, so a row picked during an
// earlier showing is still picked.
void UIAgeChoose::AgeChooseShow()
{
    auto* outer = questionnaire_CanvasGroup.get();
    if (!outer)
        return;
    // Alpha goes to 0 before the object is activated, so the page does not flash up at full
    // strength ahead of the fade.
    outer->set_alpha(0);
    outer->game_object()->set_active(true);
    if (auto* inner = ageChoose_CanvasGroup.get()) {
        // A closing fade may still be running on this group, and its completion would switch the
        // root off. The outer group is cleared below for the same reason, since Hide can fade
        // either one.
        TweenManager::kill(inner);
        inner->set_alpha(0);
        do_fade(*inner, 1, 0.4f);
    }
    if (auto* bg = ani_BG_Questionnaire.get()) {
        TweenManager::kill(&bg->transform());
        bg->set_local_scale({1.2f, 1.2f, 0});
        do_scale(bg->transform(), Vec3::one(), 0.4f);
    }
    TweenManager::kill(outer);
    do_fade(*outer, 1, 0.4f);
}

// Stops the flash midway and does for every frame what the sequences' completions would have done:
// white again, disabled, and isShake cleared.
void UIAgeChoose::StopFlash()
{
    for (auto& s : sequences)
        s.kill();
    sequences.clear();
    for (auto const& box : ageChooseBox) {
        if (auto* frame = box.get()) {
            frame->set_color(Color::white());
            frame->set_enabled(false);
        }
    }
    isShake = false;
}

void UIAgeChoose::OnClickAgeChoose(int index)
{
    if (index < 0 || index >= int(ageChooseBox.size()))
        return;
    // This has to come before the new frame is enabled, because StopFlash disables all of them.
    if (isShake)
        StopFlash();
    // The old index was range-checked when it was stored, so the frame list is used directly; the
    // label list is checked by its own size. Going from row 2 to row 4 clears row 2 first, and
    // tapping the same row again turns it off and back on.
    if (currentChooseAgeIndex >= 0) {
        preChooseAgeIndex = currentChooseAgeIndex;
        if (auto* frame = ageChooseBox[size_t(preChooseAgeIndex)].get())
            frame->set_enabled(false);
        if (size_t(preChooseAgeIndex) < agechoose_Text.size())
            if (auto* t = agechoose_Text[size_t(preChooseAgeIndex)].get())
                t->set_color(chooseText_Normal);
    }
    currentChooseAgeIndex = index;
    if (auto* frame = ageChooseBox[size_t(index)].get())
        frame->set_enabled(true);
    if (size_t(index) < agechoose_Text.size())
        if (auto* t = agechoose_Text[size_t(index)].get())
            t->set_color(chooseText_Heigth);
    if (auto* button = confimButton.get()) {
        button->set_sprite(confim_Heigth);
        button->set_color(Color::white());
    }
    if (auto* t = confim_ButtonText.get())
        t->set_color(Color::white());
}

void UIAgeChoose::NoChooseClickConfim()
{
    // Another confirm tap during the flash is ignored, so sequences do not pile up on the same
    // frames.
    if (isShake)
        return;
    sequences.clear();
    isShake = true;
    // Counts the frames that are finished. A missing frame counts at once, so with six rows the
    // total still reaches six and isShake is released.
    m_flashDone = 0;
    Handle<UIAgeChoose> self(this);
    for (auto const& box : ageChooseBox) {
        auto* frame = box.get();
        if (!frame) {
            ++m_flashDone;
            continue;
        }
        // The frame starts transparent, so enabling it shows nothing until the fade-in begins.
        frame->set_color({1, 1, 1, 0});
        frame->set_enabled(true);
        Handle<ui::Image> h = box;
        Sequence seq = Sequence::create();
        // One flash lasts 0.6 seconds: 0.2 in and 0.4 out.
        seq.append(do_fade(*frame, 1, 0.2f)).append(do_fade(*frame, 0, 0.4f)).on_complete([self, h] {
            if (auto* f = h.get()) {
                f->set_enabled(false);
                f->set_color(Color::white());
            }
            auto* s = self.get();
            if (s && ++s->m_flashDone >= int(s->ageChooseBox.size()))
                s->isShake = false;
        });
        sequences.push_back(seq);
    }
    // If no frame was left to animate, no completion will run, so the flag is released here.
    if (m_flashDone >= int(ageChooseBox.size()))
        isShake = false;
}

void UIAgeChoose::Hide(Handle<CanvasGroup> const& fading)
{
    Handle<UIAgeChoose> self(this);
    if (auto* bg = ani_BG_Questionnaire.get())
        do_scale(bg->transform(), {0.85f, 0.85f, 0}, 0.3f);
    auto hide = [self] {
        if (auto* s = self.get())
            if (auto* q = s->questionnaire_CanvasGroup.get())
                q->game_object()->set_active(false);
    };
    // The root is switched off only when the fade completes; without a group to fade, that happens
    // at once.
    if (auto* group = fading.get())
        do_fade(*group, 0, 0.3f).on_complete(hide);
    else
        hide();
}

void UIAgeChoose::OnClickComfim()
{
    if (currentChooseAgeIndex < 0) {
        NoChooseClickConfim();
        return;
    }
    tbl_user* user = DB::inst ? DB::inst->user.get() : nullptr;
    // Without a user record nothing is stored, reported or granted, and the page stays open.
    if (!user)
        return;
    user->ageindex = currentChooseAgeIndex;
    if (CAnalytics::inst) {
        CAnalytics::inst->WriteSingleAttrib("ageindex", int32_t(currentChooseAgeIndex));
        CAnalytics::inst->OnClickAgeSelect(currentChooseAgeIndex);
    }
    if (MyListScrollView::inst && MyListScrollView::inst->userInfo)
        MyListScrollView::inst->userInfo->RefreshUserInfo();
    Hide(questionnaire_CanvasGroup);

    int index = user->ageindex;
    if (index >= 0 && index < kChoices) {
        // Even indexes give type 2 and odd ones type 1: index 3 grants two "tstimes", index 4 two
        // "magicnum".
        rewardType = index % 2 == 0 ? 2 : 1;
        rewardNum = 2;
    }
    if (rewardType == 1 || rewardType == 2) {
        if (auto* t = rewardNumberAndRewardType_Text.get())
            t->set_text((rewardType == 1 ? "提示道具 *" : "自动画笔 *") + std::to_string(rewardNum));
        if (auto* icon = rewardIcon.get())
            icon->set_text(encode_utf8(std::u32string(1, rewardType == 1 ? tipsSprite : superTipsprite)));
    }
    if (auto* items = engine::seam<ItemRewards>())
        items->AddItem(rewardType == 1 ? "tstimes" : "magicnum", rewardNum, "age_reward", {});
}

void UIAgeChoose::OnClickClose()
{
    Hide(ageChoose_CanvasGroup);
    // Analytics gets the index in the user record, not the row highlighted now: tapping row 3 and
    // then closing still reports -1 if that is what is stored. -1 also stands for a missing
    // record.
    int stored = DB::inst && DB::inst->user ? DB::inst->user->ageindex.get() : -1;
    if (CAnalytics::inst)
        CAnalytics::inst->OnClickAgeSelect(stored);
}
