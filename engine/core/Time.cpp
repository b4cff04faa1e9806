/*
 * Holds the clock's state and advances it in begin_frame. A measured frame length has to be set
 * before that call, which uses it once and clears it.
 */
#include "engine/core/Time.h"

namespace engine {

double Time::s_time = 0;
double Time::s_unscaled_time = 0;
double Time::s_realtime = 0;
float Time::s_delta = 0;
float Time::s_unscaled_delta = 0;
float Time::s_time_scale = 1;
uint64_t Time::s_frame_count = 0;
int Time::s_target_frame_rate = -1;

void Time::begin_frame(float unscaled_delta)
{
    // Written as a negation because NaN fails every ordered comparison, so `< 0` would let it
    // through.
    if (!(unscaled_delta >= 0))
        unscaled_delta = 0; // NaN or negative from a broken host clock
    s_unscaled_delta = unscaled_delta;
    // At scale 0.5, a 0.02 s frame adds 0.01 to s_time but 0.02 to s_unscaled_time.
    s_delta = unscaled_delta * s_time_scale;
    s_unscaled_time += unscaled_delta;
    s_time += s_delta;
    ++s_frame_count;
    s_real_frame = s_measured_frame >= 0 ? float(s_measured_frame) : unscaled_delta;
    s_measured_frame = -1;
}

void Time::reset()
{
    s_time = s_unscaled_time = s_realtime = 0;
    s_delta = s_unscaled_delta = 0;
    s_time_scale = 1;
    s_frame_count = 0;
    s_target_frame_rate = -1;
    s_real_frame = 0;
    s_measured_frame = -1;
}

} // namespace engine
