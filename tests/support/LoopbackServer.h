#pragma once
// The core the loopback fakes share: a cpp-httplib server on 127.0.0.1 (a free port) that hands
// every request to one dispatch function, can refuse connections and listen again on the same
// port, and lets a handler hold its reply until the test releases it or the server stops.
// Construct it after the state its dispatch uses and destroy it first (declare it last).

#include <httplib.h>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace cbn_test {

class LoopbackServer {
public:
    using Dispatch = std::function<void(httplib::Request const&, httplib::Response&)>;
    enum class Methods { Get, Any };

    LoopbackServer(Dispatch dispatch, Methods methods);
    ~LoopbackServer();
    LoopbackServer(LoopbackServer const&) = delete;
    LoopbackServer& operator=(LoopbackServer const&) = delete;

    // "http://127.0.0.1:<port>"
    std::string base_url() const;
    int port() const { return m_port; }

    // Stops listening (connections are refused) or listens again on the same port.
    void set_refusing(bool refusing);

    // Blocks a handler until release_holds() or the server stops.
    void wait_until_released();
    void release_holds();

private:
    void listen_on_thread();
    void stop_listening();

    Dispatch m_dispatch;
    Methods m_methods;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    uint64_t m_hold_epoch = 0;
    bool m_stopping = false;
};

} // namespace cbn_test
