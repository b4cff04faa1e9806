/*
 * Routes a failed check: it is logged, then either recorded by the innermost capture or passed to
 * the handler. Captures form a stack linked through m_outer, with the top in a global that one
 * mutex guards together with the recorded messages.
 */
#include "engine/core/Check.h"

#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace engine {

namespace {

// Null stands for the default handler. Atomic, so it can be replaced while another thread fails a
// check.
std::atomic<CheckHandler> s_handler{nullptr};
// The innermost capture; guarded by s_capture_mutex, since checks may fail on worker threads.
std::mutex s_capture_mutex;
ScopedCheckCapture* s_capture = nullptr;

} // namespace

void default_check_handler(std::string_view message)
{
#ifndef NDEBUG
    // A string_view need not end in NUL, so the length is passed along.
    std::fprintf(stderr, "engine check failed: %.*s\n", int(message.size()), message.data());
    std::fflush(stderr);
    std::abort();
#else
    (void)message;
#endif
}

void check_failed(std::string_view message)
{
    Log::error(std::string("engine: ") + std::string(message));
    {
        // The lock ends with this block, so a handler may fail a check or open a capture itself
        // without a deadlock.
        std::lock_guard lock(s_capture_mutex);
        if (s_capture) {
            s_capture->m_messages.emplace_back(message);
            return;
        }
    }
    CheckHandler handler = s_handler.load();
    (handler ? handler : default_check_handler)(message);
}

// Passing the returned value back in restores the earlier handler, also when it was null.
CheckHandler set_check_handler(CheckHandler handler) { return s_handler.exchange(handler); }

ScopedCheckCapture::ScopedCheckCapture()
{
    std::lock_guard lock(s_capture_mutex);
    m_outer = s_capture;
    s_capture = this;
}

ScopedCheckCapture::~ScopedCheckCapture()
{
    std::lock_guard lock(s_capture_mutex);
    if (s_capture == this)
        s_capture = m_outer;
}

std::vector<std::string> ScopedCheckCapture::messages() const
{
    std::lock_guard lock(s_capture_mutex);
    // Returns a copy, as other threads may still be adding messages.
    return m_messages;
}

size_t ScopedCheckCapture::count() const
{
    std::lock_guard lock(s_capture_mutex);
    return m_messages.size();
}

bool ScopedCheckCapture::contains(std::string_view text) const
{
    std::lock_guard lock(s_capture_mutex);
    for (auto const& m : m_messages) {
        if (m.find(text) != std::string::npos)
            return true;
    }
    return false;
}

} // namespace engine
