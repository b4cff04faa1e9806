/*
 * Links nested coroutines and records what a suspended one waits for. The steps of one chain share
 * a StepState: awaiting a child moves its top down to the child, and the child's end moves it back
 * to the parent. The other awaiters only fill in that state and suspend; resuming is left to
 * whoever reads it.
 */
#include "engine/core/Step.h"

#include "engine/core/Check.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <exception>

namespace engine {

namespace {

StepState* state_of(Step::Handle h)
{
    StepState* s = h.promise().state;
    if (!s)
        check_failed("a step awaited outside Component::start_step never resumes");
    return s;
}

void wait_for(Step::Handle h, WaitKind kind, double target = 0, std::function<bool()> pred = {})
{
    StepState* s = state_of(h);
    if (!s)
        return;
    s->wait = kind;
    s->target = target;
    // Recording the starting frame lets a wait begun in this frame be told from an older one.
    s->wait_frame = Time::frame_count();
    s->predicate = std::move(pred);
}

} // namespace

std::coroutine_handle<> Step::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept
{
    auto& p = h.promise();
    if (p.continuation) {
        // Set before the parent resumes, so top no longer names the finished child.
        if (p.state)
            p.state->top = p.continuation;
        return p.continuation;
    }
    // An outermost step has no one to continue, so control returns to whoever resumed it.
    return std::noop_coroutine();
}

// Logs and swallows the exception. The coroutine then goes on to final_suspend, so an awaiting
// parent resumes as it would after a normal end.
void Step::promise_type::unhandled_exception()
{
    try {
        std::rethrow_exception(std::current_exception());
    } catch (std::exception const& e) {
        Log::error(std::string("engine: a step ended by an exception: ") + e.what());
    } catch (...) {
        Log::error("engine: a step ended by an unknown exception");
    }
}

std::coroutine_handle<> Step::await_suspend(Handle parent) noexcept
{
    auto& child = m_handle.promise();
    child.state = parent.promise().state;
    child.continuation = parent;
    if (child.state)
        child.state->top = m_handle;
    // Returning the handle transfers straight into the child instead of nesting a resume() call on
    // the stack.
    return m_handle;
}

void NextFrame::await_suspend(Step::Handle h) const noexcept { wait_for(h, WaitKind::NextFrame); }

void Seconds::await_suspend(Step::Handle h) const noexcept
{
    // The target is an absolute time: at game time 10.0, Seconds{0.5} stores 10.5.
    wait_for(h, WaitKind::Seconds, Time::time_precise() + double(seconds));
}

void SecondsRealtime::await_suspend(Step::Handle h) const noexcept
{
    wait_for(h, WaitKind::SecondsRealtime, double(Time::realtime_since_startup()) + double(seconds));
}

void Until::await_suspend(Step::Handle h) const noexcept { wait_for(h, WaitKind::Until, 0, predicate); }

void EndOfFrame::await_suspend(Step::Handle h) const noexcept { wait_for(h, WaitKind::EndOfFrame); }

} // namespace engine
