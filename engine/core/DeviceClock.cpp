/*
 * Gives the wall clock and a wrapping tick counter, read either from the machine or from simulated
 * time that moves only through advance_simulated. Both modes add the offsets last, so an offset
 * shifts either source in the same way.
 */
#include "engine/core/DeviceClock.h"

#include <chrono>

namespace engine {

int64_t DeviceClock::s_wall_offset = 0;
int64_t DeviceClock::s_tick_offset = 0;
bool DeviceClock::s_simulated = false;
int64_t DeviceClock::s_sim_wall_ms = 0;
double DeviceClock::s_sim_elapsed = 0;

int64_t DeviceClock::now_ms()
{
    if (s_simulated)
        return s_sim_wall_ms + int64_t(s_sim_elapsed * 1000.0) + s_wall_offset;
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count() + s_wall_offset;
}

int32_t DeviceClock::tick_count()
{
    int64_t ms;
    if (s_simulated) {
        ms = int64_t(s_sim_elapsed * 1000.0);
    } else {
        auto now = std::chrono::steady_clock::now().time_since_epoch();
        ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    }
    // Keeps the low 32 bits and reads them as signed: 2147483647 is followed by -2147483648.
    // Callers must allow for negative values.
    return int32_t(uint32_t(uint64_t(ms + s_tick_offset)));
}

void DeviceClock::set_wall_offset_ms(int64_t offset) { s_wall_offset = offset; }
void DeviceClock::set_tick_offset_ms(int64_t offset) { s_tick_offset = offset; }

void DeviceClock::set_simulated(bool simulated, int64_t start_wall_ms)
{
    s_simulated = simulated;
    s_sim_elapsed = 0;
    if (simulated) {
        // A start of 0 means the machine's current time, read once; after that the simulated clock
        // moves on its own.
        if (start_wall_ms == 0) {
            auto now = std::chrono::system_clock::now().time_since_epoch();
            start_wall_ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
        }
        s_sim_wall_ms = start_wall_ms;
    }
}

void DeviceClock::advance_simulated(double seconds) { s_sim_elapsed += seconds; }

} // namespace engine
