#pragma once
// HTTP over libcurl on one worker thread. Requests go into a queue; the worker runs them all at
// once through a curl multi handle, reads "file://" URLs from disk itself, and hands finished
// exchanges back. Completions run on the main thread in the input phase of the next frame of the
// current Engine (the client hooks itself into each new Engine); without an Engine the host calls
// deliver_completions() itself. A completion from a request sent under an earlier Engine is
// dropped, and a cancelled request never completes.
//
// Owners that can go away capture a Handle or a weak_ptr in their completion (and compare the
// task's token when they keep only the newest request).

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpTask.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class HttpClient {
public:
    static HttpClient& instance();
    ~HttpClient();
    HttpClient(HttpClient const&) = delete;
    HttpClient& operator=(HttpClient const&) = delete;

    // Main thread. The completion may be empty (the sender waits on the task instead).
    std::shared_ptr<HttpTask> send(HttpRequest request, HttpTask::Completion completion = {});
    std::shared_ptr<HttpTask> get(std::string url, double timeout = 0, HttpTask::Completion completion = {});
    std::shared_ptr<HttpTask> post(std::string url, std::string body, std::vector<HttpHeader> headers,
                                   double timeout = 0, HttpTask::Completion completion = {});

    // Main thread: runs the completions of the exchanges that ended since the last call.
    void deliver_completions();
    // Requests sent and not yet delivered (or dropped).
    size_t pending() const;
    // Stops the worker; requests in flight end as cancelled. send() starts it again.
    void shutdown();

private:
    struct Job;
    struct Worker;
    HttpClient();
    void ensure_worker();
    void ensure_engine_hook();
    void on_hook_gone();

    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<Job>> m_incoming;
    std::vector<std::shared_ptr<Job>> m_completed;
    std::unique_ptr<Worker> m_worker;
    uint64_t m_next_token = 1;
    uint64_t m_generation = 1;
    bool m_hook_installed = false;
    size_t m_pending = 0;
};

} // namespace engine
