#pragma once
// RectMask: clips the drawing and the touches of everything below it (itself included) to its
// rectangle, taken as the axis-aligned bounds of its corners on the screen.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <optional>

namespace engine::ui {

class RectMask : public Component {
public:
    // The screen rectangle this mask allows.
    Rect screen_rect() const;

    // The intersection of the masks above `object` (itself included), none when unclipped.
    static std::optional<Rect> clip_of(GameObject const* object);
    static bool point_visible(GameObject const* object, Vec2 screen);
};

Rect intersect(Rect a, Rect b);

} // namespace engine::ui
