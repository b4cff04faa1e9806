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

// Awaitable form for steps: co_await until_done(task). The predicate keeps the task alive.
inline Until until_done(std::shared_ptr<HttpTask> task)
{
    return Until{[task = std::move(task)] { return !task || task->done() || task->cancelled(); }};
}

} // namespace engine
