/*
 * Switches a block's piece between two layers as its colour is selected or dropped, with `showing`
 * turning repeated calls into no-ops.
 */
#include "painting/paintData.h"

#include "painting/PaintLayers.h"

#include "engine/core/GameObject.h"

namespace {

// The piece object: the renderer's, else the dissolve's (both sit on it).
engine::GameObject* piece_of(paintData const& block)
{
    if (auto* renderer = block.mrender.get())
        return renderer->game_object();
    if (auto* dissolve = block.showone.get())
        return dissolve->game_object();
    // With neither handle live, show() and hide() still flip `showing` but set no layer.
    return nullptr;
}

} // namespace

void paintData::show()
{
    if (showing)
        return;
    showing = true;
    if (auto* piece = piece_of(*this))
        piece->set_layer(PaintLayers::NeonBlock);
}

void paintData::hide()
{
    if (!showing)
        return;
    showing = false;
    // `showing` is already false here, so a later show() still sets the layer.
    if (auto* dissolve = showone.get(); dissolve && dissolve->hiding)
        return;
    if (auto* piece = piece_of(*this))
        piece->set_layer(PaintLayers::NeonOther);
}
