#pragma once
// The device's clocks, which the user can change (wall clock) or which restart with the device
// (tick counter). Tests move both through the offsets to simulate a changed device clock or a
// tick counter close to its wrap.

#include <cstdint>

namespace engine {

class DeviceClock {
public:
    // Milliseconds since 1970-01-01 UTC by the device's wall clock.
    static int64_t now_ms();
    // Milliseconds since device start as a wrapping 32-bit signed counter.
    static int32_t tick_count();

    static void set_wall_offset_ms(int64_t offset);
    static void set_tick_offset_ms(int64_t offset);
    // In headless runs the clocks follow the simulated frame clock instead of the machine's.
    static void set_simulated(bool simulated, int64_t start_wall_ms = 0);
    static void advance_simulated(double seconds);

private:
    static int64_t s_wall_offset;
    static int64_t s_tick_offset;
    static bool s_simulated;
    static int64_t s_sim_wall_ms;
    static double s_sim_elapsed;
};

} // namespace engine
