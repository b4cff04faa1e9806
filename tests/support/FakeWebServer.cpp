/*
 * Logs each request a loopback server hands over, then answers it from a table of handlers keyed
 * by path. The constructor gives the server a lambda that calls dispatch on the server's threads,
 * while a test adds routes and reads the log from its own thread, so one mutex guards both
 * containers.
 */
#include "tests/support/FakeWebServer.h"

#include <algorithm>
#include <cctype>

namespace cbn_test {

std::string SeenRequest::header(std::string const& name) const
{
    for (auto const& [k, v] : headers) {
        // Header names match whatever their case; the casts keep std::tolower defined for bytes
        // above 127.
        if (k.size() == name.size() && std::equal(k.begin(), k.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            }))
            return v;
    }
    return "";
}

FakeWebServer::FakeWebServer()
    : m_loop([this](httplib::Request const& req, httplib::Response& res) { dispatch(req, res); },
             LoopbackServer::Methods::Any)
{}

FakeWebServer::~FakeWebServer() = default;

void FakeWebServer::route(std::string const& path, Handler handler)
{
    std::lock_guard lock(m_mutex);
    m_routes[path] = std::move(handler);
}

std::vector<SeenRequest> FakeWebServer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

size_t FakeWebServer::request_count() const
{
    std::lock_guard lock(m_mutex);
    return m_requests.size();
}

void FakeWebServer::dispatch(httplib::Request const& req, httplib::Response& res)
{
    // The handler is copied under the lock but run after it is released, so one blocked in
    // wait_until_released() does not also block requests() or route().
    Handler handler;
    {
        std::lock_guard lock(m_mutex);
        SeenRequest seen{req.method, req.path, req.body, {}};
        for (auto const& [k, v] : req.headers)
            seen.headers.emplace(k, v);
        m_requests.push_back(std::move(seen));
        auto it = m_routes.find(req.path);
        if (it != m_routes.end())
            handler = it->second;
    }
    if (!handler) {
        res.status = 404;
        res.set_content("not found", "text/plain");
        return;
    }
    handler(req, res);
}

} // namespace cbn_test
