/*
 * Runs the registered recognisers over one snapshot of the frame's input and decides which may
 * start. update() calls process() on each; one that wants to start comes back through begin() to
 * request_begin(), which refuses it or fails its rivals. Loops that can reach callbacks go over a
 * copy of the list, since a callback may add or remove recognisers.
 */
#include "engine/input/GestureHost.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void GestureHost::add(GestureRecogniser& recogniser)
{
    Handle<GestureRecogniser> h(&recogniser);
    if (std::find(m_recognisers.begin(), m_recognisers.end(), h) == m_recognisers.end())
        m_recognisers.push_back(h);
}

void GestureHost::remove(GestureRecogniser& recogniser)
{
    std::erase(m_recognisers, Handle<GestureRecogniser>(&recogniser));
}

int GestureHost::recogniser_count() const
{
    return int(std::count_if(m_recognisers.begin(), m_recognisers.end(), [](auto const& h) { return bool(h); }));
}

bool GestureHost::request_begin(GestureRecogniser& recogniser)
{
    // All running gestures are checked before any rival is failed, so a refused request leaves the
    // others as they were.
    for (auto const& h : m_recognisers) {
        GestureRecogniser* other = h.get();
        if (other && other != &recogniser && other->is_running() && !recogniser.can_run_with(*other))
            return false;
    }
    // Copy: a failing recogniser's callback may change the list.
    auto list = m_recognisers;
    for (auto const& h : list) {
        GestureRecogniser* other = h.get();
        if (other && other != &recogniser && other->state() == GestureState::Possible
            && !recogniser.can_run_with(*other))
            other->fail();
    }
    return true;
}

GestureFrame GestureHost::current_frame()
{
    // A touch that ended stays in `touches` but not in `active`, so recognisers can see the
    // release and still count the fingers that are down.
    GestureFrame f;
    f.touches = Input::touches();
    for (auto const& t : f.touches) {
        if (t.phase != TouchPhase::Ended)
            f.active.push_back(t);
    }
    f.time = Time::unscaled_time();
    f.wheel = Input::mouse_wheel();
    f.wheel_position = Input::wheel_position();
    f.pixels_per_centimetre = Input::pixels_per_centimetre();
    return f;
}

void GestureHost::update()
{
    std::erase_if(m_recognisers, [](auto const& h) { return !h; });
    GestureFrame const frame = current_frame();
    auto list = m_recognisers;
    // A callback may destroy this host, so the handle is tested before any member is touched
    // again.
    Handle<GestureHost> self(this);
    for (auto const& h : list) {
        GestureRecogniser* r = h.get();
        if (!r || r->is_destroying() || !r->is_active_and_enabled())
            continue;
        // Lets begin() reach this host; outside process() the pointer is null and begin() starts
        // without asking.
        r->m_driving_host = this;
        r->process(frame);
        // A callback may have switched the host off or destroyed it.
        if (GestureRecogniser* again = h.get())
            again->m_driving_host = nullptr;
        if (!self || !is_active_and_enabled())
            return;
    }
}

void GestureHost::on_disable()
{
    auto list = m_recognisers;
    for (auto const& h : list) {
        if (GestureRecogniser* r = h.get())
            r->reset();
    }
}

} // namespace engine
