/*
 * Keeps the quality level in one atomic, so threads can read it while another thread sets it.
 */
#include "engine/render/Quality.h"

#include <atomic>

namespace engine::render {

namespace {
std::atomic<int> s_quality{1};
}

void set_quality(int level) { s_quality.store(level); }

int quality() { return s_quality.load(); }

int samples_for_quality(int level) { return level <= 0 ? 1 : 4; }

int samples_for_quality() { return samples_for_quality(quality()); }

} // namespace engine::render
