/*
 * Caches the object's camera and its target at start; both stay null without one.
 */
#include "app/RenderCamera.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

void RenderCamera::start()
{
    auto* c = game_object()->get_component<engine::Camera>();
    camera = c;
    renderTexture = c ? c->target_texture() : nullptr;
}
