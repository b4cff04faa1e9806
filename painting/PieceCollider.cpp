/*
 * Gives pieces their triangle colliders, switches these on and off, and finds the piece that a
 * thick ray meets first. Colliders are passed around as handles, so SetEnabled does nothing for an
 * empty one and Cast reports no hit.
 */
#include "painting/PieceCollider.h"

#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

engine::Handle<engine::MeshCollider> PieceCollider::Add(engine::GameObject* piece, std::vector<engine::Vec3> positions,
                                                        std::vector<uint32_t> indices)
{
    // A null piece gives an empty handle, which SetEnabled accepts.
    if (!piece)
        return nullptr;
    auto* collider = piece->add_component<engine::MeshCollider>();
    collider->set_mesh(std::move(positions), std::move(indices));
    return collider;
}

void PieceCollider::SetEnabled(engine::Handle<engine::MeshCollider> const& collider, bool enabled)
{
    if (auto* c = collider.get())
        c->set_enabled(enabled);
}

std::optional<PieceCollider::Hit> PieceCollider::Cast(engine::Vec3 origin, engine::Vec3 direction, float radius,
                                                      float distance, uint32_t mask)
{
    auto hit = engine::Physics::sphere_cast(origin, radius, direction, distance, mask);
    if (!hit)
        return std::nullopt;
    // The piece is reached through its collider, so without the collider there is no object to
    // report.
    engine::MeshCollider* collider = hit->collider.get();
    if (!collider)
        return std::nullopt;
    return Hit{collider->game_object(), hit->collider, hit->point};
}
