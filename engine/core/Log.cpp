/*
 * Writes log lines to stderr and keeps a bounded list of recent errors in memory. One mutex guards
 * that list, the drop count and both flags. Each function holds it for its whole body, so no
 * function here may call another while holding it. Errors are recorded even when their printing is
 * switched off.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

std::mutex Log::s_mutex;
std::deque<std::string> Log::s_errors;
size_t Log::s_dropped = 0;
bool Log::s_verbose = false;
bool Log::s_quiet_errors = false;

void Log::write(LogLevel level, std::string_view message)
{
    std::lock_guard lock(s_mutex);
    switch (level) {
    case LogLevel::Info:
        if (s_verbose)
            std::fprintf(stderr, "[info] %.*s\n", int(message.size()), message.data());
        break;
    case LogLevel::Warning:
        std::fprintf(stderr, "[warning] %.*s\n", int(message.size()), message.data());
        break;
    case LogLevel::Error:
        // The oldest line makes room first: with 1000 stored, one more error leaves 1000 lines and
        // raises the drop count by 1.
        if (s_errors.size() == kMaxErrors) {
            s_errors.pop_front();
            ++s_dropped;
        }
        s_errors.emplace_back(message);
        if (!s_quiet_errors)
            std::fprintf(stderr, "[error] %.*s\n", int(message.size()), message.data());
        break;
    }
}

std::vector<std::string> Log::errors()
{
    std::lock_guard lock(s_mutex);
    // A copy made under the lock, so the caller can walk it while other threads log.
    return {s_errors.begin(), s_errors.end()};
}

size_t Log::dropped_errors()
{
    std::lock_guard lock(s_mutex);
    return s_dropped;
}

bool Log::has_error_containing(std::string_view text)
{
    std::lock_guard lock(s_mutex);
    for (auto const& e : s_errors) {
        if (e.find(text) != std::string::npos)
            return true;
    }
    return false;
}

void Log::clear()
{
    std::lock_guard lock(s_mutex);
    s_errors.clear();
    s_dropped = 0;
}

void Log::set_verbose(bool verbose)
{
    std::lock_guard lock(s_mutex);
    s_verbose = verbose;
}

void Log::set_quiet_errors(bool quiet)
{
    std::lock_guard lock(s_mutex);
    s_quiet_errors = quiet;
}

} // namespace engine
