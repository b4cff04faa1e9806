/*
 * Turns the frame's touches into a rotation or a uniform scale. The second finger's landing stores
 * both touches, and later frames measure against the stored pair.
 */
#include "app/ScaleAndRotate.h"

#include "engine/core/GameObject.h"

using namespace engine;

void ScaleAndRotate::update()
{
    std::vector<Touch> all = Input::touches();
    if (all.empty())
        return;
    Transform& t = game_object()->transform();
    if (all.size() == 1) {
        float degrees = all[0].delta_position.x;
        t.set_local_rotation(t.local_rotation() * Quat::angle_axis(degrees, {0, -1, 0}));
        return;
    }
    Touch const& n1 = all[0];
    Touch const& n2 = all[1];
    if (n2.phase == TouchPhase::Began) {
        oldTouch1 = n1;
        oldTouch2 = n2;
        return;
    }
    float before = (oldTouch2.position - oldTouch1.position).length();
    float now = (n2.position - n1.position).length();
    // Fingers going from 300 to 400 pixels apart add 0.1, so a scale of 1 becomes 1.1.
    float add = (now - before) / 1000.0f;
    Vec3 s = t.local_scale();
    Vec3 next{s.x + add, s.y + add, s.z + add};
    if (next.x >= 0.01f && next.y >= 0.01f && next.z >= 0.01f)
        t.set_local_scale(next);
    oldTouch1 = n1;
    oldTouch2 = n2;
}
