/*
 * Answers what the groups above an object add up to, by walking from the object to its root. Alpha
 * multiplies along the way, while the two switches stop at the first group that says no.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

namespace {

template<typename Fn>
void walk_groups(GameObject const* object, Fn&& fn)
{
    for (GameObject const* o = object; o; o = o->parent()) {
        for (auto const& c : o->components()) {
            auto* g = dynamic_cast<CanvasGroup*>(c.get());
            // Disabled groups are passed over entirely, including their ignore_parent_groups flag.
            if (!g || !g->enabled() || g->is_destroying())
                continue;
            if (!fn(*g))
                return;
            // Tested after fn, so the group's own setting still counts: alpha 0.5 under a parent
            // of 0.8 gives 0.4, or 0.5 with the flag set.
            if (g->ignore_parent_groups())
                return;
        }
    }
}

} // namespace

float CanvasGroup::alpha_of(GameObject const* object)
{
    float a = 1;
    walk_groups(object, [&](CanvasGroup const& g) {
        a *= g.alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::raycasts_allowed(GameObject const* object)
{
    bool ok = true;
    walk_groups(object, [&](CanvasGroup const& g) {
        ok = g.blocks_raycasts();
        return ok;
    });
    return ok;
}

bool CanvasGroup::interaction_allowed(GameObject const* object)
{
    bool ok = true;
    walk_groups(object, [&](CanvasGroup const& g) {
        ok = g.interactable();
        return ok;
    });
    return ok;
}

} // namespace engine::ui
