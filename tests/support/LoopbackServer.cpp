/*
 * Runs an httplib server on its own thread and passes its requests to the dispatch function. The
 * constructor picks the port once; refusing destroys the server, and accepting again builds a new
 * one on the remembered port. Held handlers sleep on a condition variable that both a release and
 * a stop can wake.
 */
#include "tests/support/LoopbackServer.h"

#include <chrono>

namespace cbn_test {

LoopbackServer::LoopbackServer(Dispatch dispatch, Methods methods) : m_dispatch(std::move(dispatch)), m_methods(methods)
{
    m_server = std::make_unique<httplib::Server>();
    m_port = m_server->bind_to_any_port("127.0.0.1");
    listen_on_thread();
}

LoopbackServer::~LoopbackServer() { stop_listening(); }

std::string LoopbackServer::base_url() const { return "http://127.0.0.1:" + std::to_string(m_port); }

void LoopbackServer::listen_on_thread()
{
    auto dispatch = [this](httplib::Request const& req, httplib::Response& res) { m_dispatch(req, res); };
    // One request per connection, so stopping never waits for an idle keep-alive.
    m_server->set_keep_alive_max_count(1);
    m_server->Get(".*", dispatch);
    if (m_methods == Methods::Any) {
        m_server->Post(".*", dispatch);
        m_server->Put(".*", dispatch);
        m_server->Delete(".*", dispatch);
    }
    {
        // Cleared before listening; after a restart the old value would make every hold return at
        // once.
        std::lock_guard lock(m_mutex);
        m_stopping = false;
    }
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // Polls for up to 400 x 5 ms, about 2 s, so requests sent after this returns normally find the
    // server accepting.
    for (int i = 0; i < 400 && !m_server->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

void LoopbackServer::stop_listening()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    // Held handlers are woken before the join: the listening thread cannot finish while one still
    // blocks.
    m_cv.notify_all();
    // The server is null while refusing, so the destructor can come here again after
    // set_refusing(true).
    if (m_server)
        m_server->stop();
    if (m_thread.joinable())
        m_thread.join();
}

void LoopbackServer::set_refusing(bool refusing)
{
    if (refusing) {
        stop_listening();
        m_server.reset();
        return;
    }
    if (m_server)
        return;
    m_server = std::make_unique<httplib::Server>();
    // The port was ours a moment ago; take it again so the client's base address still holds.
    for (int attempt = 0; attempt < 50 && !m_server->bind_to_port("127.0.0.1", m_port); ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    listen_on_thread();
}

void LoopbackServer::wait_until_released()
{
    std::unique_lock lock(m_mutex);
    // Each waiter remembers the count it started with, so a release frees the handlers already
    // waiting, and a later one waits for the next release.
    uint64_t epoch = m_hold_epoch;
    m_cv.wait(lock, [&] { return m_stopping || m_hold_epoch != epoch; });
}

void LoopbackServer::release_holds()
{
    {
        std::lock_guard lock(m_mutex);
        ++m_hold_epoch;
    }
    m_cv.notify_all();
}

} // namespace cbn_test
