// Zoom and pan. The camera never moves during a mission: the picture root does. Its uniform
// scale is the zoom (1 shows the whole picture in its frame) and its position the pan.

#include "painting/CGameMain.h"

#include "painting/SVGWrapper.h"
#include "painting/detail/GameScreen.h"

#include "content/levelXML.h"
#include "data/NetLiving.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace {

bool painting_allowed() { return NetLiving::inst && NetLiving::inst->gameing; }

} // namespace

// The zoom is read from x alone, which is enough because every place here that sets the scale
// keeps it uniform.
float CGameMain::Zoom() const
{
    engine::GameObject* root = neonRoot.get();
    return root ? root->transform().local_scale().x : 1.0f;
}

// The limit is never below 1, so the clamp in scaleTarget always has a valid range of 1 to
// MaxSize.
int CGameMain::MaxSize() const { return levelXml ? std::max(1, levelXml->maxsize) : 18; }

engine::Vec3 CGameMain::SuperSmoothLerp(engine::Vec3 x0, engine::Vec3 y0, engine::Vec3 yt, float t, float k)
{
    float d = k * t;
    // No time, no movement (and no division by zero).
    if (!(d > 0))
        return x0;
    engine::Vec3 f = (yt - y0) / d;
    return yt - f + (x0 - y0 + f) * std::exp(-d);
}

// Moves only the pan target by a screen-space delta; UpdatePanMove then brings the root there. mvx
// and mvy report an axis stopped at its bound, and the result is true when both are stopped or the
// pan is ignored.
bool CGameMain::moveTarget(engine::Vec3 move, bool& mvx, bool& mvy)
{
    mvx = false;
    mvy = false;
    engine::GameObject* root = neonRoot.get();
    engine::Camera* camera = myCamera.get();
    if (!root || !camera || scaleCenter || autoPaint || painting_detail::magic_click())
        return true;

    float depth = std::fabs(moveToTargetV3.z - camera->transform().position().z);
    // Subtracting the world point of the screen origin at the same depth leaves the pure
    // displacement, free of the camera's own position.
    movepos0 = camera->screen_to_world_point({0, 0, depth});
    movepos = camera->screen_to_world_point({move.x, move.y, depth});
    float dx = movepos.x - movepos0.x;
    float dy = movepos.y - movepos0.y;

    // The margin corners where the target puts them: the picture's corners pushed out by m.
    float zoom = Zoom();
    // Multiplied by the zoom below, this becomes 1.1 + zoom: 2.1 at zoom 1 and 5.1 at zoom 4. The
    // margin past the scaled corner is thus the same world distance at every zoom.
    float m = moverangeadd / zoom + moverangemin;
    engine::Vec3 lt = moveToTargetV3 + v3LT * (m * zoom);
    engine::Vec3 rb = moveToTargetV3 + v3RB * (m * zoom);

    // A step that would cross the bound is replaced by one that lands on it. With lt.x = -5, a
    // bound of -4 and dx = 2, the target moves by 1, not 2. The other axis is still free to move.
    if (lt.x + dx > rectLeftTop.x) {
        moveToTargetV3.x -= lt.x - rectLeftTop.x;
        mvx = true;
    } else if (rb.x + dx < rectRightBottom.x) {
        moveToTargetV3.x -= rb.x - rectRightBottom.x;
        mvx = true;
    } else {
        moveToTargetV3.x += dx;
    }
    if (lt.y + dy < rectLeftTop.y) {
        moveToTargetV3.y -= lt.y - rectLeftTop.y;
        mvy = true;
    } else if (rb.y + dy > rectRightBottom.y) {
        moveToTargetV3.y -= rb.y - rectRightBottom.y;
        mvy = true;
    } else {
        moveToTargetV3.y += dy;
    }
    moveToTargetV3.z = 0;
    return mvx && mvy;
}

void CGameMain::UpdatePanMove()
{
    engine::GameObject* root = neonRoot.get();
    if (!root)
        return;
    // With no elapsed time SuperSmoothLerp returns the current position, so the root stays where
    // it is.
    auto& t = root->transform();
    engine::Vec3 next =
        lerpMove ? SuperSmoothLerp(t.position(), oldWantTo, moveToTargetV3, engine::Time::delta_time(), lerpexp)
                 : moveToTargetV3;
    t.set_position(next);
    oldWantTo = t.position();
}

void CGameMain::scaleTarget(float scale, engine::Vec3 scaleFoucus)
{
    engine::GameObject* root = neonRoot.get();
    engine::Camera* camera = myCamera.get();
    // Writing the test as !(scale > 0) also rejects NaN, which would otherwise spread into the
    // root's transform.
    if (!root || !camera || autoPaint || painting_detail::magic_click() || !(scale > 0) || !std::isfinite(scale))
        return;
    auto& t = root->transform();
    engine::Vec3 p0 = t.position();
    float depth = std::fabs(p0.z - camera->transform().position().z);
    engine::Vec3 f = camera->screen_to_world_point({scaleFoucus.x, scaleFoucus.y, depth});
    // The focus is remembered in picture coordinates before the scale changes. Afterwards the root
    // is shifted so that this same point lies under the fingers again.
    engine::Vec3 fl = t.inverse_transform_point(f);

    engine::Vec3 s = t.local_scale() * scale;
    float most = float(MaxSize());
    if (s.x < 1)
        s = {1, 1, 1};
    else if (s.x > most)
        s = {most, most, most};
    t.set_local_scale(s);
    CheckSizeText(s.x);

    engine::Vec3 f2 = t.transform_point(fl);
    // With the root at 0, a focus at 2 and the scale going from 1 to 2, the point drifts to 4, so
    // the root moves to -2 and the point is back at 2.
    engine::Vec3 target = p0 + (f - f2);
    t.set_position(target);
    // Both pan values follow at once; otherwise the next UpdatePanMove would pull the root back
    // towards the old target.
    moveToTargetV3 = target;
    oldWantTo = target;

    painting_detail::check_recover_btn(s.x);
    // While painting is allowed, a pinch cancels a running zoom-out. Otherwise scaleIng carries on
    // to its end, where the completion hand-off waits.
    if (painting_allowed()) {
        scaleCenter = false;
        painting_detail::show_tip_lb(false);
        painting_detail::set_move_time(engine::Time::time());
    }
}

void CGameMain::ScaleIngCenter()
{
    engine::GameObject* root = neonRoot.get();
    if (!root)
        return;
    scaleCenter = true;
    scalebTime = engine::Time::time();
    scalebScale = root->transform().local_scale();
    scalebPos = root->transform().position();
    // A picture at the largest zoom runs at speed 1 and arrives in one second; at zoom 1 of 18 the
    // speed is about 2.9, roughly a third of a second.
    scalesizespd = engine::lerp(3, 1, engine::clamp01(scalebScale.x / float(MaxSize())));
}

void CGameMain::scaleIng()
{
    engine::GameObject* root = neonRoot.get();
    if (!scaleCenter || !root)
        return;
    float s = (engine::Time::time() - scalebTime) * scalesizespd;
    float c = engine::clamp01(s);
    auto& t = root->transform();
    t.set_local_scale(scalebScale + (engine::Vec3::one() - scalebScale) * c);
    // Scale and position share the same fraction, so both reach the resting state, scale 1 at the
    // origin, together.
    t.set_position(scalebPos + (engine::Vec3{} - scalebPos) * c);
    moveToTargetV3 = t.position();
    oldWantTo = t.position();
    CheckSizeText(t.local_scale().x);
    painting_detail::check_recover_btn(t.local_scale().x);
    // c stops at 1 while s runs on to 1.5, so the whole picture rests for a moment before the
    // hand-off. Clearing scaleCenter first makes the hand-off happen once per zoom-out.
    if (s > 1.5f) {
        scaleCenter = false;
        if (!painting_allowed() && missionFinished)
            CompletionHandOff();
    }
}

void CGameMain::CheckSizeText(float sz)
{
    if (!svgHead)
        return;
    int level = SVGWrapper::GetTxtSizeLevel(sz);
    for (auto const& name : svgHead->blocks) {
        auto layer = svgHead->layer(name);
        if (!layer)
            continue;
        for (size_t j = 0; j < layer->objTxt.size(); ++j) {
            engine::GameObject* label = layer->objTxt[j].get();
            // Levels add up: at level 2 the labels of levels 0, 1 and 2 are all shown.
            bool want = int(j) <= level;
            if (label && label->active_self() != want)
                label->set_active(want);
        }
    }
}

engine::Vec3 CGameMain::GetRangePos(engine::Vec3 at, float sizebig) const
{
    engine::GameObject* root = neonRoot.get();
    if (!root)
        return at;
    auto const& t = root->transform();
    engine::Vec3 p = t.position();
    engine::Vec3 lt = t.transform_point(v3LT);
    engine::Vec3 rb = t.transform_point(v3RB);
    // Predicts the corner for a root placed at `at` with its scale multiplied by sizebig, without
    // touching the root: the corner's present distance from the root is scaled and added to `at`.
    // For example, at.x = 3, a corner 5 to the left and sizebig 2 give -7.
    float left = at.x - p.x * sizebig + lt.x * sizebig;
    float top = at.y - p.y * sizebig + lt.y * sizebig;
    float right = at.x - p.x * sizebig + rb.x * sizebig;
    float bottom = at.y - p.y * sizebig + rb.y * sizebig;
    engine::Vec3 out = at;
    // Unlike moveTarget, this uses the bare corners without a margin, so the picture's own edge is
    // brought back to the bound.
    if (left > rectLeftTop.x)
        out.x = at.x - (left - rectLeftTop.x);
    else if (right < rectRightBottom.x)
        out.x = at.x - (right - rectRightBottom.x);
    if (top < rectLeftTop.y)
        out.y = at.y - (top - rectLeftTop.y);
    else if (bottom > rectRightBottom.y)
        out.y = at.y - (bottom - rectRightBottom.y);
    return out;
}
