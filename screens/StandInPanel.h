#pragma once
// What the stand-in panels of the main interface share until their screens are built: opening
// shows the panel's object, closing hides it. A real panel replaces its stand-in header.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace stand_in_panel {

inline void show(engine::Component* panel, bool on)
{
    if (panel && panel->game_object() && panel->game_object()->active_self() != on)
        panel->game_object()->set_active(on);
}

inline bool shown(engine::Component const* panel)
{
    return panel && panel->game_object() && panel->game_object()->active_in_hierarchy();
}

} // namespace stand_in_panel
