#pragma once
// A scriptable HTTP server on 127.0.0.1 (a free port) for tests that talk to a web server.
// Handlers run on the server's threads; register them before the first request. A handler may
// call wait_until_released() to model a reply that never comes: it returns when the test
// releases the hold or the server stops.

#include "tests/support/LoopbackServer.h"

#include "engine/net/HttpClient.h"

#include <httplib.h>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace cbn_test {

struct SeenRequest {
    std::string method;
    std::string path;
    std::string body;
    std::multimap<std::string, std::string> headers;
    std::string header(std::string const& name) const;
};

class FakeWebServer {
public:
    using Handler = std::function<void(httplib::Request const&, httplib::Response&)>;

    FakeWebServer();
    ~FakeWebServer();
    FakeWebServer(FakeWebServer const&) = delete;
    FakeWebServer& operator=(FakeWebServer const&) = delete;

    // "http://127.0.0.1:<port>"
    std::string base_url() const { return m_loop.base_url(); }
    int port() const { return m_loop.port(); }

    // Routes by exact path; any method. An unknown path answers 404.
    void route(std::string const& path, Handler handler);

    std::vector<SeenRequest> requests() const;
    size_t request_count() const;

    // Stops listening (connections are refused) or listens again on the same port.
    void set_refusing(bool refusing) { m_loop.set_refusing(refusing); }

    // Blocks a handler until release_holds() or the server stops.
    void wait_until_released() { m_loop.wait_until_released(); }
    void release_holds() { m_loop.release_holds(); }

private:
    void dispatch(httplib::Request const& req, httplib::Response& res);

    mutable std::mutex m_mutex;
    std::map<std::string, Handler> m_routes;
    std::vector<SeenRequest> m_requests;
    // Last: it stops serving before the routes it dispatches to go.
    LoopbackServer m_loop;
};

// Calls `frame` (one engine frame of 1/60 s) until `done` holds or `real_seconds` of real time
// pass; true when it held. The time-out is a guard against a hang, not a measure: keep it
// generous. Network replies arrive in real time while the engine runs on its simulated clock;
// while HTTP requests are in flight the simulated clock runs no faster than the real one, so on a
// loaded machine a slow reply does not meet an app timer that ran ahead of it.
template<typename Frame, typename Done>
bool pump_until(Frame&& frame, Done&& done, double real_seconds = 30.0)
{
    using Clock = std::chrono::steady_clock;
    auto deadline = Clock::now() + std::chrono::duration<double>(real_seconds);
    auto next_frame = Clock::now();
    while (!done()) {
        auto now = Clock::now();
        if (now > deadline)
            return false;
        if (engine::HttpClient::instance().pending() > 0 && now < next_frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        frame();
        next_frame = now + std::chrono::microseconds(16667);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

} // namespace cbn_test
