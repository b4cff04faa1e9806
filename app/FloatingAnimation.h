#pragma once
// FloatingAnimation: keeps a decoration moving for as long as it lives: a shake (type 0), a
// vertical bob (type 1) or a pulse of its scale (type 2), one endless tween started when the
// component starts. Any other type leaves the object still.

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class RectTransform;
}

class FloatingAnimation : public engine::Component {
public:
    int type = 0;

    engine::Handle<engine::ui::RectTransform> theRt;
    engine::Tween tween;

protected:
    void start() override;
    void on_destroy() override;
};
