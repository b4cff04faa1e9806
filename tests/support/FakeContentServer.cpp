/*
 * Answers GET requests with files below a root folder, or with a failure scripted for that path.
 * The loopback server calls handle, which records the path, picks up its script and date, then
 * either replies at once or goes on to read the file. Test code and handler share the scripts,
 * paths and date, so access to them goes through m_mutex.
 */
#include "tests/support/FakeContentServer.h"

#include <ctime>
#include <fstream>
#include <sstream>

namespace cbn_test {

namespace {

std::string http_date_now()
{
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    // HTTP dates are in GMT, and gmtime_r fills a local struct, so concurrent requests don't share
    // gmtime's static buffer.
    gmtime_r(&t, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, "%a, %d %b %Y %H:%M:%S GMT", &tm);
    return buf;
}

} // namespace

FakeContentServer::FakeContentServer(std::filesystem::path root)
    : m_root(std::move(root)), m_loop([this](httplib::Request const& req, httplib::Response& res) { handle(req, res); },
                                      LoopbackServer::Methods::Get)
{}

FakeContentServer::~FakeContentServer() = default;

void FakeContentServer::script(std::string const& path, Reply reply)
{
    std::lock_guard lock(m_mutex);
    // Serve is stored as the absence of an entry, which handle reads as its default.
    if (reply == Reply::Serve)
        m_scripts.erase(path);
    else
        m_scripts[path] = reply;
}

void FakeContentServer::clear_scripts()
{
    std::lock_guard lock(m_mutex);
    m_scripts.clear();
}

void FakeContentServer::set_date(std::string http_date)
{
    std::lock_guard lock(m_mutex);
    m_date = std::move(http_date);
}

std::vector<std::string> FakeContentServer::paths() const
{
    std::lock_guard lock(m_mutex);
    return m_paths;
}

size_t FakeContentServer::count(std::string const& path) const
{
    std::lock_guard lock(m_mutex);
    size_t n = 0;
    for (auto const& p : m_paths)
        n += p == path;
    return n;
}

void FakeContentServer::handle(httplib::Request const& req, httplib::Response& res)
{
    Reply reply = Reply::Serve;
    std::string date;
    {
        // The lock covers only the bookkeeping. Holding it into the Stall wait would block other
        // requests as well as script() and paths() until the release.
        std::lock_guard lock(m_mutex);
        m_paths.push_back(req.path);
        if (auto it = m_scripts.find(req.path); it != m_scripts.end())
            reply = it->second;
        date = m_date.empty() ? http_date_now() : m_date;
    }
    res.set_header("Date", date);
    switch (reply) {
    case Reply::NotFound:
        res.status = 404;
        res.set_content("not found", "text/plain");
        return;
    case Reply::ServerError:
        res.status = 500;
        res.set_content("server error", "text/plain");
        return;
    case Reply::Html:
        res.status = 200;
        res.set_content("<html><body>Please sign in to the hotel network</body></html>", "text/html");
        return;
    case Reply::Stall:
        m_loop.wait_until_released();
        res.status = 500;
        return;
    default:
        break;
    }
    // Leading slashes are stripped because joining an absolute path would discard m_root:
    // "/zh_android/game.json" becomes "zh_android/game.json". A path of slashes alone becomes
    // empty and names the root folder, which isn't a regular file and so gives 404.
    auto path =
        m_root
        / req.path.substr(req.path.find_first_not_of('/') == std::string::npos ? req.path.size()
                                                                               : req.path.find_first_not_of('/'));
    std::ifstream in(path, std::ios::binary);
    // Two dots anywhere in the path give 404, even inside a file name such as "a..b".
    if (req.path.find("..") != std::string::npos || !std::filesystem::is_regular_file(path) || !in) {
        res.status = 404;
        res.set_content("not found", "text/plain");
        return;
    }
    std::ostringstream body;
    body << in.rdbuf();
    std::string bytes = std::move(body).str();
    if (reply == Reply::Truncated) {
        // Announce the whole length, send half, then drop the connection.
        auto half = std::make_shared<std::string>(bytes.substr(0, bytes.size() / 2));
        // The provider runs after handle has returned, so the shared pointer keeps the half alive.
        // For a 10-byte file the announced length is 10: the call at offset 0 writes 5 bytes and
        // returns true, the next at offset 5 returns false, which ends the transfer early.
        res.set_content_provider(bytes.size(), "application/octet-stream",
                                 [half](size_t offset, size_t, httplib::DataSink& sink) {
                                     if (offset < half->size())
                                         sink.write(half->data() + offset, half->size() - offset);
                                     return offset < half->size();
                                 });
        return;
    }
    res.set_content(bytes, "application/octet-stream");
}

} // namespace cbn_test
