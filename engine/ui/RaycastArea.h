#pragma once
// RaycastArea: a graphic that draws nothing but takes touches in its rectangle, for lists and
// backdrops that must catch touches between their children.

#include "engine/ui/Graphic.h"

namespace engine::ui {

class RaycastArea : public Graphic {
protected:
    void on_populate_mesh(UiMesh&, Rect) override {}
};

} // namespace engine::ui
