// UIGame: the tips, the first-picture hint animation, the item fly-in, the story-line bubble
// and the per-frame step.

#include "painting/UIGame.h"
#include "painting/UiShow.h"

#include "engine/anim/SkeletonAnimation.h"
#include "painting/CGameMain.h"
#include "painting/seams/PaintingRewards.h"
#include "painting/seams/StoryLines.h"

#include "app/UISoftboot.h"
#include "content/LoadRoot.h"
#include "content/XMLRoot.h"
#include "data/UserData.h"
#include "platform/CAnalytics.h"

#include "engine/core/GameObject.h"
#include "engine/core/Seam.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Handle;
using engine::Vec2;
using engine::Vec3;

namespace {

using uishow::show;

CAnalytics* analytics() { return CAnalytics::inst.get(); }

} // namespace

// [Choose-a-colour tip]

void UIGame::ShowTipBlock()
{
    // A pending hide means the tip is on screen. Asking again makes it blink: it fades out in 0.1
    // s, and the delayed call comes back here with no hide pending and shows it afresh.
    if (is_invoking("HideTipBlock")) {
        cancel_invoke("HideTipBlock");
        HideTipBlock();
        invoke("ShowTipBlock", 0.1f, [this] { ShowTipBlock(); });
        return;
    }
    // A direct request may arrive during that 0.1 s gap. It takes over, so the delayed call must
    // not follow and make the tip blink once more.
    cancel_invoke("ShowTipBlock");
    auto* tip = tipBlock.get();
    auto* text = tipBlockTxt.get();
    // The tip is shown while it is asked for, and fades away on its own.
    show(tipBlock, true);
    if (tip) {
        // A fade-out may still be running and would go on pulling the colour towards transparent,
        // so it is killed before the opaque colour is set.
        engine::TweenManager::kill(tip);
        tip->set_color(Color::white());
    }
    if (text) {
        engine::TweenManager::kill(text);
        text->set_color(Color::black());
    }
    invoke("HideTipBlock", 2.0f, [this] { HideTipBlock(); });
}

void UIGame::HideTipBlock()
{
    // Only the colours fade. The object stays active at alpha 0, which is why ShowTipBlock has to
    // restore both colours each time.
    if (auto* tip = tipBlock.get())
        engine::do_color(*tip, {1, 1, 1, 0}, 0.1f);
    if (auto* text = tipBlockTxt.get())
        engine::do_color(*text, {0, 0, 0, 0}, 0.1f);
}

// [Hint tip]

void UIGame::OnShowTipLb(bool b)
{
    // The bubble shows when the engine asks for it (after many missed taps) and goes on any
    // other request, on a fill, and 20 s after the last missed tap.
    show(hintTipBg, b);
}

// [Block-choice tip]

void UIGame::ShowTipBlockChs(int mcid, std::string const& mbver, std::string const& mbkind, std::string const& mbid)
{
    // The tip is skipped once nTipBlockChs or nUseBlockChs is non-zero. The first is set below as
    // soon as the tip opens, so a later call returns here.
    UserData* ud = UserData::inst.get();
    if (!ud || ud->nTipBlockChs.get() != 0 || ud->nUseBlockChs.get() != 0)
        return;
    // This is tested before the flag is set, so a missing or already open panel does not use up
    // the one showing.
    GameObject* panel = BlockChsPanel.get();
    if (!panel || panel->active_self())
        return;
    ud->nTipBlockChs = 1;
    show(panel, true);
    if (auto* fader = tipBlockChs.get()) {
        // HideTipBlockChs may have left a fade running whose completion hides the panel, so it is
        // killed before the fade-in starts.
        engine::TweenManager::kill(fader);
        fader->set_blocks_raycasts(true);
        fader->set_alpha(0);
        engine::do_fade(*fader, 1, 0.2f).set_ease(engine::Ease::Linear);
    }
    // The arguments are kept so that HideTipBlockChs can report the closing with the same values.
    // The last event argument is 1 for opening and 2 for closing.
    mcid_Parm = mcid;
    mbver_Parm = mbver;
    mbkind_Parm = mbkind;
    mbid_Parm = mbid;
    isParm = true;
    if (CAnalytics* a = analytics())
        a->TipBlockChsEvent(mcid, mbver, mbkind, mbid, 1);
}

void UIGame::HideTipBlockChs()
{
    GameObject* panel = BlockChsPanel.get();
    if (!panel || !panel->active_self())
        return;
    if (CGameMain* game = CGameMain::inst.get())
        game->isBlockChsTip = false;
    if (auto* fader = tipBlockChs.get()) {
        engine::TweenManager::kill(fader);
        // The fading tip takes no more touches.
        fader->set_blocks_raycasts(false);
        // The panel stays active until the fade ends 0.2 s later. The callback holds a handle
        // rather than the pointer because the object may be destroyed in between.
        Handle<GameObject> hp(panel);
        engine::do_fade(*fader, 0, 0.2f).set_ease(engine::Ease::Linear).on_complete([hp] { show(hp.get(), false); });
    } else {
        show(panel, false);
    }
    // Clearing isParm makes the closing event go out once per opening, even if this is called
    // again while the panel is still fading.
    if (isParm) {
        isParm = false;
        if (CAnalytics* a = analytics())
            a->TipBlockChsEvent(mcid_Parm, mbver_Parm, mbkind_Parm, mbid_Parm, 2);
    }
}

void UIGame::CloseTipBlockChs(GameObject*) { HideTipBlockChs(); }

// [First-picture hint animation]

namespace {

// Stops every animation of the hint and puts it back in its set-up pose.
void StopAll(engine::anim::SkeletonAnimation* anim)
{
    if (!anim || !anim->has_skeleton())
        return;
    // Clearing the tracks alone would leave the skeleton in the pose it had reached, so the set-up
    // pose is restored as well.
    anim->state()->clear_tracks();
    anim->skeleton()->set_to_setup_pose();
    anim->invalidate();
}

// False means that nothing was started, so no end of that animation can be waited for.
// SoftbootAnimClose depends on this result.
bool Play(engine::anim::SkeletonAnimation* anim, char const* name, bool loop)
{
    return anim && anim->has_skeleton() && anim->state()->set_animation(0, name, loop) != nullptr;
}

} // namespace

// Drives the hint through softAnimState: 0 idle, 1 "in" playing, 2 "play" looping, 3 "out"
// playing, 4 "out" finished. An ns of 1 opens the tutorial panel instead, 0 starts the hint, and
// other values close it if it is running.
void UIGame::SetSoftAnim(int ns)
{
    if (ns == 1) {
        if (UISoftboot* panel = UISoftboot::inst.get())
            panel->ShowMain();
        return;
    }
    if (ns == 0) {
        // A hint that is already running is left alone, so repeated requests do not restart "in".
        if (softAnimState != 0)
            return;
        show(softIcon, false);
        engine::anim::SkeletonAnimation* anim = softAnim.get();
        if (anim && anim->has_skeleton()) {
            show(anim->game_object(), true);
            StopAll(anim);
            // The state is set before the animation starts, because SoftbootAnimCom accepts the
            // end of "in" only in state 1.
            softAnimState = 1;
            Play(anim, "in", false);
        }
        if (auto* bubble = softTxtBg.get()) {
            show(bubble->game_object(), true);
            engine::TweenManager::kill(bubble);
            bubble->set_fill_amount(0);
            engine::do_fill_amount(*bubble, 1, 0.3f);
        }
        return;
    }
    if (softAnimState > 0)
        SoftbootAnimClose();
}

// Runs twice in a normal close. The first call starts "out" and returns in state 3.
// SoftbootAnimCom then sets state 4 and calls again, which skips the first part and does the
// clean-up. A close request during state 3 also goes straight to the clean-up and cuts "out"
// short.
void UIGame::SoftbootAnimClose()
{
    engine::anim::SkeletonAnimation* anim = softAnim.get();
    if (softAnimState == 1 || softAnimState == 2) {
        // "out" starts from the pose "in" or "play" has reached.
        if (anim && anim->has_skeleton())
            anim->state()->clear_tracks();
        // If "out" cannot be played there will be no end to wait for, so the state becomes 0 and
        // the clean-up below follows at once.
        softAnimState = Play(anim, "out", false) ? 3 : 0;
        if (auto* bubble = softTxtBg.get()) {
            engine::TweenManager::kill(bubble);
            engine::do_fill_amount(*bubble, 0, 0.3f);
        }
        if (softAnimState == 3)
            return;
    }
    if (anim) {
        StopAll(anim);
        show(anim->game_object(), false);
    }
    softAnimState = 0;
    show(softTxtBg, false);
    show(softIcon, true);
}

// Takes the name of a finished animation and moves the hint on. The name must match the current
// state, so a late end of "in" that arrives after closing has begun is ignored.
void UIGame::SoftbootAnimCom(std::string const& name)
{
    if (name == "in" && softAnimState == 1) {
        softAnimState = 2;
        Play(softAnim.get(), "play", true);
    } else if (name == "out" && softAnimState == 3) {
        softAnimState = 4;
        SoftbootAnimClose();
    }
}

// [Item fly-in]

void UIGame::PlayItemEff(std::string const& sitem, int nnum, std::string const& srea)
{
    // The item "tstimes" uses the hint-bulb label and button; any other item uses those of the
    // magic pen.
    bool hint = sitem == "tstimes";
    ui::RectTransform* label = hint ? tipDengpao.get() : tipMgPaint.get();
    ui::Text* text = hint ? tipDengpaoTxt.get() : tipMgPaintTxt.get();
    ui::Button* button = hint ? btnHint.get() : btnMgPaint.get();
    // With nothing to animate the item is still added, at once instead of at the end of the
    // flight.
    if (!label || !button) {
        if (auto* rewards = engine::seam<PaintingRewards>())
            rewards->OnAddItem(sitem, nnum, srea, true);
        return;
    }
    if (text)
        text->set_text("+" + std::to_string(nnum));
    label->set_local_position({0, 0, 0});
    label->set_local_scale({1, 1, 1});
    Vec2 centre = ui::rect_of(button)->world_rect().center();
    // The button's centre is a world position, while do_local_move works in the space of the
    // label's parent, so it is converted here.
    Vec3 target = label->parent() ? label->parent()->inverse_transform_point({centre.x, centre.y, 0})
                                  : Vec3{centre.x, centre.y, 0};
    if (auto* rewards = engine::seam<PaintingRewards>()) {
        // The flight starts at the reward notice's icon if its position is known, otherwise at the
        // label's local origin set above.
        if (auto icon = rewards->AwardIconPosition(hint))
            label->set_position(*icon);
    }
    show(label->game_object(), true);
    engine::TweenManager::kill(label, engine::KillMode::Complete);
    // Set after the kill, so that completing an older flight cannot overwrite the starting scale.
    label->set_local_scale({0.5f, 0.5f, 0.5f});

    Handle<UIGame> self(this);
    Handle<ui::RectTransform> hl(label);
    Handle<ui::Button> hb(button);
    auto seq = engine::Sequence::create();
    // The label grows for 0.4 s, settles for 0.4 s, then shrinks while flying to the button for
    // 0.3 s. The item is therefore added 1.1 s after the start.
    seq.append(engine::do_scale(*label, 1.5f, 0.4f));
    seq.append(engine::do_scale(*label, 1.0f, 0.4f));
    seq.append(engine::do_scale(*label, 0.3f, 0.3f));
    seq.join(engine::do_local_move(*label, target, 0.3f));
    // The item is added before the label and button are looked up, so it arrives even if either of
    // them has gone during the flight.
    seq.append_callback([self, hl, hb, sitem, nnum, srea] {
        if (auto* rewards = engine::seam<PaintingRewards>())
            rewards->OnAddItem(sitem, nnum, srea, true);
        if (auto* l = hl.get())
            show(l->game_object(), false);
        if (auto* b = hb.get()) {
            engine::Transform& t = b->transform();
            // The previous bump is ended first, so that two quick rewards do not scale the button
            // against each other.
            engine::TweenManager::kill(&t, engine::KillMode::Complete);
            auto bump = engine::Sequence::create();
            bump.append(engine::do_scale(t, 1.2f, 0.3f));
            bump.append(engine::do_scale(t, 1.0f, 0.3f));
            bump.set_target(&t);
        }
    });
    // Makes the label the target of the whole sequence, so that the kill by label above finds it
    // on the next call.
    seq.set_target(label);
}

// [Story-line bubble]

void UIGame::ShowPlotAniamtion(PlotDetails const& details)
{
    if (auto* t = plotText.get()) {
        t->set_text(details.dialog);
        // Long lines are capped to leave 420 units free: on a canvas 1080 wide, a text preferring
        // 900 gets 660. PlotContinueRoutinue later sizes the bubble from this width.
        float width = std::min(t->preferred_width(), CanvasWidth() - 420);
        ui::rect_of(t)->set_size_delta({width, 108});
    }
    if (LoadRoot* loader = LoadRoot::inst.get(); loader && plotAvatar_Image)
        loader->cdnLoad("Manga/S1/all/" + details.iconPath, Handle<engine::Component>(plotAvatar_Image.get()), true);
    show(plot_obj, true);
    show(plotTextBg, false);

    // The avatar slides from 138 - x to x - 138, that is from -402 to 402, or from -662 to 662 on
    // a pad.
    float x = IsPad() ? 800.0f : 540.0f;
    ui::RectTransform* rt = plot_Rect.get();
    ui::CanvasGroup* fader = plotGroup.get();
    if (!rt || !fader)
        return;
    engine::TweenManager::kill(rt);
    engine::TweenManager::kill(fader);
    rt->set_anchored_position({138 - x, -261});
    fader->set_alpha(0);

    Handle<UIGame> self(this);
    auto seq = engine::Sequence::create();
    seq.append(engine::do_fade(*fader, 1, 0.5f));
    seq.append(
        engine::do_local_rotate(*rt, {0, 0, -720}, 2.0f, engine::RotateMode::Shortest).set_ease(engine::Ease::OutBack));
    seq.join(engine::do_anchor_pos_x(*rt, x - 138, 2.0f).set_ease(engine::Ease::OutBack));
    seq.append_callback([self, details] {
        UIGame* g = self.get();
        if (!g)
            return;
        // The bubble background starts with no width, so that the coroutine can unroll it from
        // there.
        if (auto* bg = g->plotTextBg.get()) {
            bg->set_size_delta({0, 108});
            show(bg->game_object(), true);
        }
        // The coroutine is started only on an active screen. Otherwise the plot is hidden here and
        // the animation flag released, as no later step would do it.
        if (g->game_object()->active_in_hierarchy()) {
            g->start_step(g->PlotContinueRoutinue(details));
        } else {
            show(g->plot_obj, false);
            if (auto* lines = engine::seam<StoryLines>())
                lines->SetIsAnimation(false);
        }
    });
    seq.set_target(rt);
}

engine::Step UIGame::PlotContinueRoutinue(PlotDetails details)
{
    co_await engine::EndOfFrame{};
    // The parts are looked up again after the wait because they may have gone meanwhile. The line
    // is then ended through EndPlot, so the story can go on.
    ui::RectTransform* bg = plotTextBg.get();
    ui::RectTransform* rt = plot_Rect.get();
    ui::CanvasGroup* fader = plotGroup.get();
    if (!bg || !rt || !fader) {
        EndPlot();
        co_return;
    }
    float textWidth = plotText ? ui::rect_of(plotText.get())->size().x : 0;
    Handle<UIGame> self(this);
    auto seq = engine::Sequence::create();
    seq.append(engine::do_size_delta(*bg, {textWidth + 54 + 108, 108}, 1.0f));
    // In both branches the bubble starts to shrink stayTime seconds after it is fully open, since
    // the joined shrink begins counting together with the shake. Without a shake, a stayTime of 3
    // gives 1 s opening, 3 s reading, 1 s closing and 0.5 s fading.
    auto shrink = engine::do_size_delta(*bg, {0, 108}, 1.0f);
    shrink.set_delay(float(details.stayTime));
    if (details.shouldShock) {
        engine::ShakeSettings shake;
        shake.strength = {30, 30, 0};
        shake.vibrato = 8;
        shake.randomness = 20;
        shake.snapping = true;
        shake.fade_out = true;
        seq.append(engine::do_shake_anchor_pos(*rt, 1.0f, shake));
        seq.join(shrink);
    } else {
        seq.append(shrink);
    }
    seq.append(engine::do_fade(*fader, 0, 0.5f));
    seq.append_callback([self] {
        if (UIGame* g = self.get())
            g->EndPlot();
    });
    seq.set_target(rt);
}

// The finished line is popped and the animation flag cleared before the next line is asked for, so
// the next one does not start on top of stale state.
void UIGame::EndPlot()
{
    show(plot_obj, false);
    if (auto* lines = engine::seam<StoryLines>()) {
        lines->PopCarriedOut();
        lines->SetIsAnimation(false);
        lines->SequentialExecutionPlot();
    }
}

// [Every frame]

void UIGame::update()
{
    // The avatar shows once its image has arrived.
    if (auto* avatar = plotAvatar_Image.get(); avatar && avatar->enabled() != bool(avatar->texture()))
        avatar->set_enabled(bool(avatar->texture()));
    float now = engine::Time::time();
    // A moveTime of 0 means that no countdown runs. It is set back to 0 after hiding the tip, so
    // this happens once per countdown and not on every later frame.
    if (moveTime > 0 && now - moveTime > 20) {
        OnShowTipLb(false);
        moveTime = 0;
    }
    if (showTime > 0) {
        XMLRoot* root = XMLRoot::inst.get();
        // The back button appears when showTime is older than the configured limit, or 10 s
        // without a configuration. showTime is not reset here, so the button is shown again every
        // frame while it stays positive.
        float limit = root ? float(root->Config().svgLoadTime) : 10.0f;
        if (now - showTime > limit)
            show(btnBack, true);
    }
}
