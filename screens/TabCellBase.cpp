#include "screens/TabCellBase.h"

#include "engine/ui/UiBuild.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;

namespace Brackwen {

Color TabCellBase::lightColor() { return hex_color("323232"); }
Color TabCellBase::disableColor() { return hex_color("B9B9CB"); }

void TabCellBase::ShowChosen(Text* caption, ui::Image* underline)
{
    if (caption) {
        caption->set_color(lightColor());
        caption->set_font_size(kLightSize);
    }
    if (underline) {
        underline->game_object()->set_active(true);
        // "Sprite": the underline grows out from its centre once.
        Transform& tr = underline->transform();
        TweenManager::kill(&tr);
        tr.set_local_scale({0.2f, 1, 1});
        do_scale_x(tr, 1, 0.2f);
    }
}

void TabCellBase::ShowMuted(Text* caption, ui::Image* underline)
{
    if (caption) {
        caption->set_color(disableColor());
        caption->set_font_size(kDisableSize);
    }
    if (underline)
        underline->game_object()->set_active(false);
}

} // namespace Brackwen
