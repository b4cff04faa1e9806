/*
 * Restyles a tab's caption and underline on the spot and remembers nothing, so the caller must
 * mute the old tab itself when it shows another as chosen.
 */
#include "screens/TabCellBase.h"

#include "engine/ui/UiBuild.h"

#include "app/AnimAssets.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;

namespace Brackwen {

Color TabCellBase::lightColor() { return hex_color("323232"); }
Color TabCellBase::disableColor() { return hex_color("B9B9CB"); }

void TabCellBase::ShowChosen(Text* caption, anim::SkeletonAnimation* underline)
{
    if (caption) {
        caption->set_color(lightColor());
        caption->set_font_size(kLightSize);
    }
    if (underline) {
        // The underline's object is activated before it plays, since ShowMuted may have switched
        // it off.
        underline->game_object()->set_active(true);
        AnimAssets::PlayFromSetup(underline, "Sprite", false);
    }
}

void TabCellBase::ShowMuted(Text* caption, anim::SkeletonAnimation* underline)
{
    if (caption) {
        caption->set_color(disableColor());
        caption->set_font_size(kDisableSize);
    }
    if (underline)
        underline->game_object()->set_active(false);
}

} // namespace Brackwen
