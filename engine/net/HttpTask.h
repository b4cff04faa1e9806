#pragma once
// The shared state of one request in flight. The client keeps it until the exchange ends; the
// sender keeps it as long as it wants the answer. Completion is seen on the main thread only:
// done() turns true in the input phase of the frame that delivers it, just before the
// completion callback runs, so a step can wait with co_await until_done(task).

#include "engine/core/Step.h"
#include "engine/net/HttpRequest.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class HttpClient;

class HttpTask {
public:
    using Completion = std::function<void(HttpTask&)>;

    HttpTask(uint64_t token, HttpRequest request) : m_token(token), m_request(std::move(request)) {}

    // Unique per request in the run; lets an owner drop a stale reply.
    uint64_t token() const { return m_token; }
    HttpRequest const& request() const { return m_request; }
    bool done() const { return m_done; }
    HttpResponse const& response() const { return m_response; }

    // Stops the exchange; the completion is never called. Main thread.
    void cancel() { m_cancelled.store(true); }
    bool cancelled() const { return m_cancelled.load(); }

private:
    friend class HttpClient;

    uint64_t m_token = 0;
    HttpRequest m_request;
    HttpResponse m_response;
    Completion m_completion;
    uint64_t m_generation = 0;
    bool m_done = false;
    std::atomic<bool> m_cancelled{false};
};

// Awaitable form for steps: co_await until_done(task). A task that has already ended (one sent
// frames before it is awaited) goes on at once, in the same frame; otherwise the step waits
// frame by frame. The predicate keeps the task alive.
struct UntilDone {
    std::shared_ptr<HttpTask> task;
    static bool ended(HttpTask const* t) { return !t || t->done() || t->cancelled(); }
    bool await_ready() const noexcept { return ended(task.get()); }
    void await_suspend(Step::Handle h) const noexcept
    {
        Until{[task = task] { return ended(task.get()); }}.await_suspend(h);
    }
    void await_resume() const noexcept {}
};

inline UntilDone until_done(std::shared_ptr<HttpTask> task) { return UntilDone{std::move(task)}; }

} // namespace engine
