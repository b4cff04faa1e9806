// The hint, which zooms onto an unpainted block of the selected colour, and the magic pen,
// which fills the selected colour's blocks by itself for a while. Both act only on blocks whose
// piece has been built.

#include "painting/CGameMain.h"

#include "painting/detail/GameScreen.h"

#include "content/XMLRoot.h"
#include "data/NetLiving.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace {

bool painting_allowed() { return NetLiving::inst && NetLiving::inst->gameing; }

configJson const* config()
{
    XMLRoot* root = XMLRoot::inst.get();
    return root ? &root->Config() : nullptr;
}

} // namespace

// Finds the block to point at or fill among the selected colour's unpainted ones. The loop has no
// early exit, so the last match in the list wins: with blocks 3, 7 and 9 and only 9 painted, 7 is
// returned. With built set, blocks whose showone is still empty are passed over too. The result is
// null when neonNow is out of range, such as -1 for no colour, or when nothing matches.
std::shared_ptr<paintData> CGameMain::TargetBlock(bool built) const
{
    if (neonNow < 0 || neonNow >= int(paintGroup.size()))
        return nullptr;
    auto it = paintDict.find(paintGroup[size_t(neonNow)]->colorKey);
    if (it == paintDict.end())
        return nullptr;
    std::shared_ptr<paintData> target;
    for (auto const& block : it->second) {
        if (block->beShow || (built && !block->showone))
            continue;
        target = block;
    }
    return target;
}

// The return value says whether the colour still has an unpainted block, not whether a zoom began.
// The zoom is set up just for ntype 1 with the magic pen's timer at 0; gotoHintPos then plays it.
bool CGameMain::hint(int ntype)
{
    if (!TargetBlock(false))
        return false;
    if (ntype != 1 || startMgTime != 0)
        return true;
    auto target = TargetBlock(true);
    engine::GameObject* root = neonRoot.get();
    CShowOne* piece = target ? target->showone.get() : nullptr;
    // Its piece is not built yet: nothing to point at this time.
    if (!root || !piece)
        return true;
    hintFromPos = root->transform().position();
    sizeFrom = Zoom();
    // Growing the picture by sizeStep stretches the root-to-block offset equally, so the scaled
    // offset puts the block at the origin. From zoom 2 to a maximum of 8 the step is 4: with the
    // root at x 1 and the block at x 3, the root goes to (1 - 3) * 4 = -8, and the block lands at
    // -8 + 2 * 4 = 0. sizeFrom must not be zero.
    sizeStep = float(MaxSize()) / sizeFrom;
    engine::Vec3 p = piece->game_object()->transform().transform_point(target->txtPostion);
    hintPos = GetRangePos((hintFromPos - p) * sizeStep, sizeStep);
    hinttime = engine::Time::time();
    hinted = true;
    return true;
}

void CGameMain::gotoHintPos()
{
    if (autoPaint || painting_detail::magic_click()) {
        hinted = false;
        return;
    }
    engine::GameObject* root = neonRoot.get();
    if (!hinted || scaleCenter || !root)
        return;
    float t = engine::Time::time() - hinttime;
    // Progress is hintspeed times the seconds elapsed, capped at 1: at a speed of 2 the zoom is
    // complete after half a second. The hint ends after one second whatever the speed, so a
    // hintspeed below 1 would stop short of the target.
    float c = engine::clamp01(hintspeed * t);
    float zoom = sizeFrom + c * (float(MaxSize()) - sizeFrom);
    root->transform().set_local_scale({zoom, zoom, zoom});
    moveToTargetV3 = engine::Vec3::lerp(hintFromPos, hintPos, c);
    CheckSizeText(zoom);
    painting_detail::check_recover_btn(zoom);
    if (t >= 1)
        hinted = false;
}

void CGameMain::StartMagicPaint()
{
    // A second start while the pen runs is ignored, so it cannot lengthen the running time.
    if (!painting_allowed() || autoPaint)
        return;
    hinted = false;
    autoPaint = true;
    startMgTime = engine::Time::time();
    // Zero lies in the past for PaintAuto's delay check, so the first block is filled without
    // waiting.
    countMgTime = 0;
    if (UIGame* ui = painting_detail::screen()) {
        configJson const* c = config();
        ui->ShowMagicPaintAnim(c ? c->nMagicPaintTime : 10.0f);
    }
}

void CGameMain::PaintAuto()
{
    configJson const* c = config();
    float now = engine::Time::time();
    if (startMgTime > 0) {
        if (now - startMgTime >= (c ? c->nMagicPaintTime : 10.0f)) {
            CloseMagicPaint();
            return;
        }
        if (now < countMgTime)
            return;
        // Earliest time for the next fill: with a delay of 0.3, a fill at 5.0 holds back the calls
        // before 5.3.
        countMgTime = now + (c ? c->nMagicPaintDelay : 0.3f);
    }
    hint(1);
    if (neonNow == -1)
        return;
    auto target = TargetBlock(true);
    CShowOne* piece = target ? target->showone.get() : nullptr;
    if (!piece)
        return;
    if (engine::Camera* camera = myCamera.get())
        scrPos = camera->world_to_screen_point(piece->game_object()->transform().transform_point(target->txtPostion));
    // Block numbers count from 0 and drawNeon is given them from 1, so block 4 is passed as "5".
    drawNeon(std::to_string(target->no + 1));
}

// Resetting startMgTime lets hint start zooms again, and clearing autoPaint stops gotoHintPos from
// cancelling them.
void CGameMain::CloseMagicPaint()
{
    autoPaint = false;
    startMgTime = 0;
    countMgTime = 0;
    if (UIGame* ui = painting_detail::screen())
        ui->HideMagicPaintAnim();
}
