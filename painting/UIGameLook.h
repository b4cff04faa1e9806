#pragma once
// The shapes of the painting screen and its palette bar, drawn once and cached: the progress
// ring of a swatch (radially filled by the images that show it), the flower-shaped swatch
// frame, and the sizes the screen is laid out with, in canvas units of the reference width.

#include "engine/ui/Sprite.h"

#include <memory>

namespace UIGameLook {

// A white anti-aliased ring: outer diameter and thickness in pixels.
std::shared_ptr<engine::ui::Sprite> RingSprite(int diameter, int thickness);
// A white flower: a disc with `petals` rounded bumps on its rim.
std::shared_ptr<engine::ui::Sprite> FlowerSprite(int diameter, int petals);

// The palette bar.
constexpr float kBarHeight = 250;  // the white strip of swatches
constexpr float kCellHeight = 230; // a swatch view, inside the strip
constexpr float kScalePart = 172;  // the flower frame, scaled 1 selected and 0.8 not
constexpr float kRing = 136;       // the progress ring (the logic's 136 x 136)
constexpr float kDisc = 120;       // the colour disc inside the ring
// Swatch colours of our own (the logic's colours are set where they are used).
constexpr engine::Color kTrack{0.89f, 0.89f, 0.91f, 1};
constexpr engine::Color kArc{0.2f, 0.2f, 0.24f, 0.7f};
constexpr engine::Color kShadow{0, 0, 0, 0.08f};
// The painting screen.
constexpr float kToolRowY = 345;  // centre of the tool buttons above the bottom edge
constexpr float kBottomBar = 440; // the bottom bar: palette strip and tool row
constexpr float kToolButton = 140;
constexpr float kTopRowY = -100; // centre of the top buttons below the top edge

} // namespace UIGameLook
