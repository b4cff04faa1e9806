#pragma once
// The frame clock. Game time is scaled by time_scale; unscaled and real time are not. The host
// advances it once per frame (real time in the window, fixed 1/60 s steps headless), so every
// reader sees one value for the whole frame.

#include <cstdint>

namespace engine {

class Time {
public:
    // Seconds of game time since start, at the beginning of this frame.
    static float time() { return float(s_time); }
    static double time_precise() { return s_time; }
    static float delta_time() { return s_delta; }
    static float unscaled_time() { return float(s_unscaled_time); }
    static float unscaled_delta_time() { return s_unscaled_delta; }
    // Seconds since start by the host's clock, also between frames.
    static float realtime_since_startup() { return float(s_realtime); }
    static uint64_t frame_count() { return s_frame_count; }
    static float time_scale() { return s_time_scale; }
    static void set_time_scale(float scale) { s_time_scale = scale < 0 ? 0 : scale; }
    static int target_frame_rate() { return s_target_frame_rate; }
    static void set_target_frame_rate(int fps) { s_target_frame_rate = fps; }
    // How long the last frame really took by the wall clock, as the host measured it (seconds):
    // what frame-rate meters read. Without a measurement it is the unscaled delta.
    static float real_frame_seconds() { return s_real_frame; }

    // Host side.
    static void begin_frame(float unscaled_delta);
    static void set_realtime(double seconds) { s_realtime = seconds; }
    // The wall-clock length of the frame before the next one, for real_frame_seconds().
    static void set_measured_frame_seconds(double seconds) { s_measured_frame = seconds; }
    static void reset();

private:
    static double s_time;
    static double s_unscaled_time;
    static double s_realtime;
    static float s_delta;
    static float s_unscaled_delta;
    static float s_time_scale;
    static uint64_t s_frame_count;
    static int s_target_frame_rate;
    static inline float s_real_frame = 0;
    static inline double s_measured_frame = -1;
};

} // namespace engine
