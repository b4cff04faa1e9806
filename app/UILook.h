#pragma once
// The app's one visual language, in canvas units of the 1080x1920 reference: light pages, texts
// in the dark grey "323232" and the muted "B9B9CB", one warm accent, rounded corners, body text
// 40 and titles 56, touch targets of at least 120.

#include "engine/ui/UiBuild.h"

namespace UILook {

inline engine::Color TextDark() { return engine::ui::hex_color("323232"); }
inline engine::Color TextMuted() { return engine::ui::hex_color("B9B9CB"); }
inline engine::Color Accent() { return engine::ui::hex_color("FF8A3D"); }
// The accent's deeper shade, for coloured bands that carry white icons and texts.
inline engine::Color AccentDeep() { return engine::ui::hex_color("EE6A3A"); }
inline engine::Color Page() { return engine::Color::white(); }
inline engine::Color Soft() { return engine::ui::hex_color("F2F2F6"); }
inline engine::Color Backdrop(float alpha = 0.5f) { return {0, 0, 0, alpha}; }

constexpr int kCorner = 24;
constexpr float kBody = 40;
constexpr float kTitle = 56;
constexpr float kTouch = 120;

} // namespace UILook
