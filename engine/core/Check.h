#pragma once
// Engine checks: misuse of the engine (a null handle, an index out of range) logs one line
// ("engine: ...") and the caller goes on with a safe default. After the line the check handler
// runs; by default it aborts in debug builds, so the misuse stops where it happened, and does
// nothing in release builds. Tests that provoke misuse on purpose record the checks instead with
// ScopedCheckCapture.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Called after the check's line is logged, on the thread that failed the check.
using CheckHandler = void (*)(std::string_view message);

// Logs "engine: <message>" and runs the capture or the handler.
void check_failed(std::string_view message);

// Replaces the handler (nullptr: the default); returns the one it replaces.
CheckHandler set_check_handler(CheckHandler handler);
// The default: prints the message and aborts in debug builds, nothing in release builds.
void default_check_handler(std::string_view message);

// While one lives, failed checks are recorded here instead of reaching the handler. Captures
// nest; the innermost records. Create and destroy it on one thread.
class ScopedCheckCapture {
public:
    ScopedCheckCapture();
    ~ScopedCheckCapture();
    ScopedCheckCapture(ScopedCheckCapture const&) = delete;
    ScopedCheckCapture& operator=(ScopedCheckCapture const&) = delete;

    std::vector<std::string> messages() const;
    size_t count() const;
    bool contains(std::string_view text) const;

private:
    friend void check_failed(std::string_view message);
    ScopedCheckCapture* m_outer = nullptr;
    std::vector<std::string> m_messages;
};

} // namespace engine

// Misuse of the engine: `return __VA_ARGS__;` after check_failed when `cond` is false.
#define ENGINE_CHECK(cond, message, ...)                                                                               \
    do {                                                                                                               \
        if (!(cond)) [[unlikely]] {                                                                                    \
            ::engine::check_failed(message);                                                                           \
            return __VA_ARGS__;                                                                                        \
        }                                                                                                              \
    } while (0)
