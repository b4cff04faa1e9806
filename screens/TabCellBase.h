#pragma once
// The look a tab of a tab strip takes when it is chosen or not, shared by the home page's and
// the my-works page's tabs: the chosen one is dark and larger and its underline skeleton plays
// "Sprite" once.

#include "engine/core/Math.h"

namespace engine::anim {
class SkeletonAnimation;
}
namespace engine::ui {
class Text;
} // namespace engine::ui

namespace Brackwen {

struct TabCellBase {
    static constexpr float kLightSize = 48;
    static constexpr float kDisableSize = 40;

    static engine::Color lightColor();
    static engine::Color disableColor();
    // Either may be null.
    static void ShowChosen(engine::ui::Text* caption, engine::anim::SkeletonAnimation* underline);
    static void ShowMuted(engine::ui::Text* caption, engine::anim::SkeletonAnimation* underline);
};

} // namespace Brackwen
