/*
 * Shows one text in either of two layouts and fades them as one group. ShowHint writes the text,
 * fits the centre box, picks the layout and then either starts the fade-in or, when the toast is
 * already up, restarts the wait. The end of the fade-in schedules CloseTip, whose fade-out ends by
 * deactivating the root. tipState tells ShowHint which of these stages a new text has arrived in.
 */
#include "app/UITextHint.h"

#include "app/UILook.h"
#include "app/seams/PaintingState.h"
#include "engine/core/Seam.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"

#include <algorithm>

using namespace engine;
using namespace engine::ui;

namespace {
constexpr float kFade = 0.3f;
constexpr float kStay = 2.0f;
constexpr float kBoxMaxText = 840;
constexpr float kBoxPadX = 48;
constexpr float kBoxPadY = 30;
} // namespace

UITextHint* UITextHint::Create(GameObject* parent)
{
    GameObject* root = ui_stretch("UITextHint", parent);
    auto* group = root->add_component<CanvasGroup>();
    group->set_blocks_raycasts(false);
    group->set_interactable(false);

    // Top strip: the width of the screen, under its top edge.
    GameObject* top = ui_rect("TopHint", root, {{0, 140}, {0, 0}, {0.5f, 1}, {0.5f, 1}});
    rect_of(top)->set_anchors({0, 1}, {1, 1});
    top->add_component<engine::ui::Image>()->set_color({0.12f, 0.12f, 0.14f, 0.88f});
    Text* top_txt = ui_text("Text", top, {}, "", UILook::kBody, Color::white());
    rect_of(top_txt)->stretch_to_parent();
    rect_of(top_txt)->set_offset_min({40, 0});
    rect_of(top_txt)->set_offset_max({-40, 0});

    // Centre box: sized to its text when shown.
    engine::ui::Image* box =
        ui_rounded("CenterHint", root, {{400, 120}}, {0.12f, 0.12f, 0.14f, 0.88f}, UILook::kCorner);
    Text* center_txt = ui_text("Text", box->game_object(), {{kBoxMaxText, 60}}, "", UILook::kBody, Color::white());
    center_txt->set_line_spacing(1.1f);

    auto* ui = root->add_component<UITextHint>();
    ui->cvsGroup = group;
    ui->topHint = rect_of(top);
    ui->topTxt = top_txt;
    ui->centerHint = rect_of(box);
    ui->centerTxt = center_txt;
    root->set_active(false);
    return ui;
}

void UITextHint::FitCenterBox()
{
    Text* t = centerTxt.get();
    RectTransform* box = centerHint.get();
    if (!t || !box)
        return;
    auto* trt = rect_of(t);
    // Each fit starts from the full text width, so the narrower size left by the last text does
    // not enter the measuring.
    trt->set_size_delta({kBoxMaxText, trt->size_delta().y});
    float w = std::min(kBoxMaxText, t->preferred_width());
    trt->set_size_delta({w, trt->size_delta().y});
    // The height depends on where the lines wrap, so it is read only after the final width is set.
    float h = t->preferred_height();
    trt->set_size_delta({w, h});
    // A text of 300 by 50 gives a box 300 + 96 = 396 wide; its padded height of 110 is raised to
    // the minimum of 120.
    box->set_size_delta({w + 2 * kBoxPadX, std::max(UILook::kTouch, h + 2 * kBoxPadY)});
}

void UITextHint::ScheduleClose()
{
    // Drops the timer of an earlier text, which would otherwise close the new one too soon.
    cancel_invoke("CloseTip");
    Handle<UITextHint> self(this);
    invoke("CloseTip", kStay, [self] {
        if (auto* s = self.get())
            s->CloseTip();
    });
}

void UITextHint::ShowHint(std::string const& txt)
{
    if (auto* t = topTxt.get())
        t->set_text(txt);
    if (auto* t = centerTxt.get())
        t->set_text(txt);
    FitCenterBox();

    // Without a PaintingState the toast counts as not playing and uses the centre box.
    auto* painting = engine::seam<PaintingState>();
    bool playing = painting && painting->isPlaying();
    if (auto* top = topHint.get())
        top->game_object()->set_active(playing);
    if (auto* centre = centerHint.get())
        centre->game_object()->set_active(!playing);

    CanvasGroup* group = cvsGroup.get();
    if (!game_object()->active_self()) {
        tipState = 1;
        game_object()->set_active(true);
        if (!group)
            return;
        TweenManager::kill(group);
        group->set_alpha(0);
        Handle<UITextHint> self(this);
        do_fade(*group, 1, kFade).set_ease(Ease::Linear).on_complete([self] {
            if (auto* s = self.get()) {
                // The toast counts as shown only from here, so the stay is measured from full
                // opacity.
                s->tipState = 2;
                s->ScheduleClose();
            }
        });
        return;
    }
    if (tipState == 2 || tipState == 3) {
        if (group) {
            // This matters most in state 3: a fade-out left running would end by deactivating the
            // root under the new text.
            TweenManager::kill(group);
            group->set_alpha(1);
        }
        ScheduleClose();
    }
    // While fading in, only the text changes; the fade schedules the close.
}

void UITextHint::CloseTip()
{
    // Set before the fade begins, so that a ShowHint arriving during it takes the branch that
    // brings the toast back.
    tipState = 3;
    CanvasGroup* group = cvsGroup.get();
    if (!group) {
        tipState = 0;
        game_object()->set_active(false);
        return;
    }
    Handle<UITextHint> self(this);
    do_fade(*group, 0, kFade).set_ease(Ease::Linear).on_complete([self] {
        if (auto* s = self.get()) {
            s->tipState = 0;
            s->game_object()->set_active(false);
        }
    });
}
