/*
 * Turns a delayed call into a step that waits and then runs the task.
 */
#include "app/TimerSchedule.h"

#include "engine/core/Step.h"

namespace {
// The task is taken by value, so the coroutine keeps its own copy across the wait.
engine::Step delayed(float delay, TimerSchedule::Task task)
{
    co_await engine::Seconds{delay};
    if (task)
        task();
}
} // namespace

void TimerSchedule::Schedule(engine::Component* _behaviour, float delay, Task task)
{
    if (!_behaviour)
        return;
    behaviour = _behaviour;
    _behaviour->start_step(delayed(delay, std::move(task)));
}

void TimerSchedule::Cancel()
{
    if (engine::Component* c = behaviour.get())
        c->stop_all_steps();
    behaviour.reset();
}
