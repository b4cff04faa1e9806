#pragma once
// Engine log. Info and warnings go to stderr; errors also go to an in-memory error log that
// tests read (Log::errors()). Messages are single lines; callers format them. The error log keeps
// the newest kMaxErrors lines and counts the older ones it dropped. ENGINE_CHECK (Check.h) comes
// with it.

#include "engine/core/Check.h"

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    static void write(LogLevel level, std::string_view message);
    static void info(std::string_view message) { write(LogLevel::Info, message); }
    static void warning(std::string_view message) { write(LogLevel::Warning, message); }
    static void error(std::string_view message) { write(LogLevel::Error, message); }

    static constexpr size_t kMaxErrors = 1000;

    // The errors logged since the last clear, oldest first; at most kMaxErrors.
    static std::vector<std::string> errors();
    // Errors logged since the last clear that no longer fit.
    static size_t dropped_errors();
    static bool has_error_containing(std::string_view text);
    static void clear();

    // Info lines are dropped unless verbose (the flag --verbose, or tests that want them).
    static void set_verbose(bool verbose);
    static void set_quiet_errors(bool quiet); // errors still recorded, not printed

private:
    static std::mutex s_mutex;
    static std::deque<std::string> s_errors;
    static size_t s_dropped;
    static bool s_verbose;
    static bool s_quiet_errors;
};

} // namespace engine
