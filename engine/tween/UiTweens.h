#pragma once
// Tween shortcuts for the UI toolkit. Each tween targets the element it animates (the rectangle,
// graphic, canvas group or scroll view), so TweenManager::kill(element) stops it and destroying
// the element drops it.

#include "engine/tween/Tween.h"

namespace engine::ui {
class RectTransform;
class Graphic;
class Image;
class CanvasGroup;
class ScrollRect;
} // namespace engine::ui

namespace engine {

Tween do_anchor_pos(ui::RectTransform& rect, Vec2 end, float duration);
Tween do_anchor_pos_x(ui::RectTransform& rect, float end, float duration);
Tween do_anchor_pos_y(ui::RectTransform& rect, float end, float duration);
Tween do_size_delta(ui::RectTransform& rect, Vec2 end, float duration);
Tween do_jump_anchor_pos(ui::RectTransform& rect, Vec2 end, float power, int count, float duration);
// Each ends exactly where it began; the z strength of a shake is ignored.
Tween do_punch_anchor_pos(ui::RectTransform& rect, Vec2 punch, float duration, PunchSettings settings = {});
Tween do_shake_anchor_pos(ui::RectTransform& rect, float duration, ShakeSettings settings = {});

// Images, raw images and texts.
Tween do_color(ui::Graphic& graphic, Color end, float duration);
Tween do_fade(ui::Graphic& graphic, float alpha, float duration);
Tween do_fade(ui::CanvasGroup& group, float alpha, float duration);
Tween do_fill_amount(ui::Image& image, float end, float duration);

// Normalised scroll positions (0..1 per axis; vertical 1 is the top).
Tween do_normalized_pos(ui::ScrollRect& scroll, Vec2 end, float duration);
Tween do_horizontal_normalized_pos(ui::ScrollRect& scroll, float end, float duration);
Tween do_vertical_normalized_pos(ui::ScrollRect& scroll, float end, float duration);

} // namespace engine
