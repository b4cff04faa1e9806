#pragma once
// Engine log. Info and warnings go to stderr; errors also go to an in-memory error log that
// tests read (Log::errors()). Messages are single lines; callers format them.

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

    // The errors logged since the last clear, oldest first.
    static std::vector<std::string> errors();
    static bool has_error_containing(std::string_view text);
    static void clear();

    // Info lines are dropped unless verbose (the flag --verbose, or tests that want them).
    static void set_verbose(bool verbose);
    static void set_quiet_errors(bool quiet); // errors still recorded, not printed

private:
    static std::mutex s_mutex;
    static std::vector<std::string> s_errors;
    static bool s_verbose;
    static bool s_quiet_errors;
};

} // namespace engine

// Misuse of the engine: log one line and return a safe default; assert in debug builds.
#define ENGINE_CHECK(cond, message, ...)                                                                               \
    do {                                                                                                               \
        if (!(cond)) [[unlikely]] {                                                                                    \
            ::engine::Log::error(std::string("engine: ") + (message));                                                 \
            return __VA_ARGS__;                                                                                        \
        }                                                                                                              \
    } while (0)
