#pragma once
// Content versions: what a renderer compares to tell that a mesh, a material or a texture changed
// since it last drew it. Every change takes a new number from one counter shared by all of them,
// so a version never repeats, not even for a new object at the address of a freed one.

#include <atomic>
#include <cstdint>

namespace engine {

namespace detail {
inline std::atomic<uint64_t> g_content_versions{0};
}

inline uint64_t next_content_version() { return detail::g_content_versions.fetch_add(1, std::memory_order_relaxed) + 1; }

// The last version handed out: when it did not move, no mesh, material or texture changed.
inline uint64_t latest_content_version() { return detail::g_content_versions.load(std::memory_order_relaxed); }

} // namespace engine
