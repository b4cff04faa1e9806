#pragma once
// ScaleAndRotate: lets the fingers handle a scene object: one finger turns it about its own
// downward axis by the finger's horizontal travel (pixels taken as degrees); two fingers scale
// it by the change of their distance / 1000, never below 0.01 on any axis.

#include "engine/core/Component.h"
#include "engine/input/Input.h"

class ScaleAndRotate : public engine::Component {
public:
    engine::Touch oldTouch1;
    engine::Touch oldTouch2;

protected:
    void update() override;
};
