#pragma once
// Coroutine steps: a function returning Step runs on a component (Component::start_step) and
// waits with co_await NextFrame{}, Seconds{t}, SecondsRealtime{t}, Until{pred}, EndOfFrame{} or
// another Step (which runs to its end first). A step's first pass runs at once, inside
// start_step. Steps stop with their component, when its object is deactivated, or on request;
// a stopped step never resumes and its frame is freed safely even when it stops itself.
//
// Write steps as member functions (the component outlives its steps) or as lambdas without
// captures that take what they need as parameters: a lambda's captures live in the closure,
// which is gone after the call that made the step.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

struct StepState;

class [[nodiscard]] Step {
public:
    struct promise_type {
        StepState* state = nullptr;
        std::coroutine_handle<> continuation;

        Step get_return_object() { return Step(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Step() = default;
    explicit Step(Handle h) : m_handle(h) {}
    Step(Step&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Step& operator=(Step&& o) noexcept
    {
        if (this != &o) {
            if (m_handle)
                m_handle.destroy();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    ~Step()
    {
        if (m_handle)
            m_handle.destroy();
    }

    Handle release() { return std::exchange(m_handle, {}); }
    bool valid() const { return bool(m_handle); }

    // Awaiting a Step runs it as a part of the awaiting step.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    Handle m_handle;
};

enum class WaitKind { None, NextFrame, Seconds, SecondsRealtime, Until, EndOfFrame };

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Step::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits `seconds` of game time (which follows the time scale); resumes on the first frame whose
// time has reached the target, never in the frame that started the wait.
struct Seconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Step::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct SecondsRealtime {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Step::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Checks the predicate once a frame, from the next frame on.
struct Until {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Step::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes after this frame was rendered.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Step::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

using StepId = uint64_t;

} // namespace engine
