#pragma once
// Runs a task once after a delay, as a step of a given component, and cancels what is pending.
// Only the component of the last Schedule is remembered.

#include "engine/core/Component.h"

#include <functional>

class TimerSchedule {
public:
    using Task = std::function<void()>;

    static inline engine::Handle<engine::Component> behaviour;

    static void Schedule(engine::Component* _behaviour, float delay, Task task);
    // Stops every step of the stored component, the pending calls among them.
    static void Cancel();
};
