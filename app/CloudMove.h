#pragma once
// CloudMove: turns its object steadily about the vertical axis, `spd` degrees every frame (not
// scaled by the frame time), from a random start between 0 and 300 degrees.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class CloudMove : public engine::Component {
public:
    float spd = 1;
    engine::Vec3 euler;

protected:
    void start() override;
    void update() override;
};
