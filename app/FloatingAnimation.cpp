/*
 * Picks one tween by type in start, loops it without end and kills it when the component is
 * destroyed.
 */
#include "app/FloatingAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

void FloatingAnimation::start()
{
    auto* rt = ui::rect_of(game_object());
    theRt = rt;
    if (!rt)
        return;
    switch (type) {
    case 0: {
        ShakeSettings s;
        s.strength = {5, 5, 5};
        s.vibrato = 2;
        s.randomness = 90;
        s.snapping = false;
        s.fade_out = true;
        tween = do_shake_anchor_pos(*rt, 3, s);
        break;
    }
    case 1:
        tween = do_punch_anchor_pos(*rt, {0, 20}, 0.8f, {5, 1, false});
        break;
    case 2:
        tween = do_punch_scale(*rt, {0.15f, 0.15f, 0.15f}, 1, {1, 0, false});
        break;
    // Leaves before set_loops, because no tween was created for this type.
    default:
        return;
    }
    // Each run restarts from its beginning; the bob, for example, repeats its 0.8 second punch of
    // 20 units along y.
    tween.set_loops(-1, LoopType::Restart);
}

// An endless tween does not finish by itself, so it has to be stopped here.
void FloatingAnimation::on_destroy() { tween.kill(); }
