/*
 * Keeps the running angle in euler, which start() seeds, so update() overwrites the whole local
 * rotation without reading it back.
 */
#include "app/CloudMove.h"

#include "app/CFunc.h"
#include "engine/core/GameObject.h"

#include <cmath>
#include <random>

void CloudMove::start()
{
    // Both ends included.
    std::uniform_real_distribution<float> angle(0.0f, std::nextafter(300.0f, 400.0f));
    // The distribution excludes its upper bound, so that bound sits one float above 300; min()
    // trims a draw rounded up to it.
    euler.y = std::min(angle(CFunc::randomn()), 300.0f);
}

void CloudMove::update()
{
    euler.y += spd;
    game_object()->transform().set_local_euler_angles(euler);
}
