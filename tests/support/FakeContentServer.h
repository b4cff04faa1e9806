#pragma once
// A content server on 127.0.0.1 that serves a folder (a sample content root) over HTTP, with a
// Date header on every reply, and can be scripted per path: 404, 500, a body cut off half way,
// an HTML page instead of the file, or a reply that stalls until released. The whole server can
// refuse connections. Paths are matched without their query.

#include "tests/support/LoopbackServer.h"

#include <httplib.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace cbn_test {

class FakeContentServer {
public:
    enum class Reply { Serve, NotFound, ServerError, Truncated, Html, Stall };

    explicit FakeContentServer(std::filesystem::path root);
    ~FakeContentServer();
    FakeContentServer(FakeContentServer const&) = delete;
    FakeContentServer& operator=(FakeContentServer const&) = delete;

    // "http://127.0.0.1:<port>"
    std::string base_url() const { return m_loop.base_url(); }

    // How the server answers a path ("/zh_android/game.json"); Serve undoes a script.
    void script(std::string const& path, Reply reply);
    void clear_scripts();
    // The Date header's value (an HTTP date); empty: the current time.
    void set_date(std::string http_date);
    // Stops listening (connections are refused) or listens again on the same port.
    void set_refusing(bool refusing) { m_loop.set_refusing(refusing); }
    // Lets stalled replies go (they then fail the connection).
    void release_stalls() { m_loop.release_holds(); }

    // Paths asked for, in order, without queries.
    std::vector<std::string> paths() const;
    size_t count(std::string const& path) const;

private:
    void handle(httplib::Request const& req, httplib::Response& res);

    std::filesystem::path m_root;
    mutable std::mutex m_mutex;
    std::map<std::string, Reply> m_scripts;
    std::vector<std::string> m_paths;
    std::string m_date;
    // Last: it stops serving before the state its handler reads goes.
    LoopbackServer m_loop;
};

} // namespace cbn_test
