#pragma once
// CanvasGroup: group opacity and input switches for a subtree. Alpha multiplies down the tree;
// interactable false greys out and disables the Selectables below; blocks_raycasts false makes
// the subtree transparent to touches (they reach whatever is behind it). A group with
// ignore_parent_groups stops the walk up.

#include "engine/core/Component.h"

namespace engine::ui {

class CanvasGroup : public Component {
public:
    float alpha() const { return m_alpha; }
    void set_alpha(float a) { m_alpha = a < 0 ? 0 : (a > 1 ? 1 : a); }
    bool interactable() const { return m_interactable; }
    void set_interactable(bool v) { m_interactable = v; }
    bool blocks_raycasts() const { return m_blocks_raycasts; }
    void set_blocks_raycasts(bool v) { m_blocks_raycasts = v; }
    bool ignore_parent_groups() const { return m_ignore_parent_groups; }
    void set_ignore_parent_groups(bool v) { m_ignore_parent_groups = v; }

    // The product of the active groups' alphas from `object` up.
    static float alpha_of(GameObject const* object);
    static bool raycasts_allowed(GameObject const* object);
    static bool interaction_allowed(GameObject const* object);

private:
    float m_alpha = 1;
    bool m_interactable = true;
    bool m_blocks_raycasts = true;
    bool m_ignore_parent_groups = false;
};

} // namespace engine::ui
