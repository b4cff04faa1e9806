#pragma once
// Shows or hides a screen part held by a handle that may have gone.

#include "engine/core/GameObject.h"

#include <type_traits>

namespace uishow {

inline void show(engine::GameObject* go, bool on)
{
    if (go)
        go->set_active(on);
}

template<typename T>
void show(engine::Handle<T> const& h, bool on)
{
    if (auto* target = h.get()) {
        if constexpr (std::is_same_v<T, engine::GameObject>)
            show(target, on);
        else
            show(target->game_object(), on);
    }
}

} // namespace uishow
