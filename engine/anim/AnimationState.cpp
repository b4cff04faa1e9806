// The animation state.
//
// [SECTION] Mixes and lookups
// [SECTION] Setting, queueing and clearing
// [SECTION] Update
// [SECTION] Apply
// [SECTION] Events

#include "engine/anim/AnimationState.h"

#include "engine/anim/Skeleton.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine::anim {

char const* to_string(TrackEventType type)
{
    switch (type) {
    case TrackEventType::Start:
        return "start";
    case TrackEventType::Interrupt:
        return "interrupt";
    case TrackEventType::End:
        return "end";
    case TrackEventType::Dispose:
        return "dispose";
    case TrackEventType::Complete:
        return "complete";
    case TrackEventType::Event:
        return "event";
    }
    return "?";
}

// [SECTION] Mixes and lookups

namespace {

// The separator keeps pairs apart: ("ab", "c") and ("a", "bc") would otherwise share the key
// "abc".
std::string mix_key(std::string_view from, std::string_view to)
{
    std::string key(from);
    key += '\x1f';
    key += to;
    return key;
}

} // namespace

AnimationState::AnimationState(std::shared_ptr<SkeletonData const> data) : m_data(std::move(data))
{
    if (!m_data) {
        Log::error("engine: an animation state needs skeleton data");
        m_data = std::make_shared<SkeletonData const>();
    }
}

AnimationState::~AnimationState()
{
    // No events from a state going away; only the links (and listeners) are broken so that
    // entries kept elsewhere hold nothing.
    for (auto& track : m_tracks) {
        // Links are moved out one by one, so a long chain is taken down in a loop and not by
        // nested shared_ptr destructors.
        std::shared_ptr<TrackEntry> entry = std::move(track);
        while (entry) {
            entry->m_disposed = true;
            entry->listener = nullptr;
            std::shared_ptr<TrackEntry> next = std::move(entry->m_next);
            for (auto from = std::move(entry->m_mixing_from); from;) {
                from->m_disposed = true;
                from->listener = nullptr;
                from->m_next.reset();
                auto deeper = std::move(from->m_mixing_from);
                from = std::move(deeper);
            }
            entry = std::move(next);
        }
    }
}

void AnimationState::set_mix(std::string_view from, std::string_view to, float seconds)
{
    m_mixes.insert_or_assign(mix_key(from, to), seconds > 0 ? seconds : 0);
}

float AnimationState::mix(Animation const& from, Animation const& to) const
{
    auto it = m_mixes.find(mix_key(from.name, to.name));
    return it == m_mixes.end() ? m_default_mix : it->second;
}

// The track check here also guards the indexing in start_entry and queue_entry; the
// empty-animation calls skip this lookup and check for themselves.
Animation const* AnimationState::find(std::string_view name, int track) const
{
    ENGINE_CHECK(track >= 0 && track < kMaxTracks, "animation track out of range", nullptr);
    Animation const* a = m_data->find_animation(name);
    if (!a)
        Log::error("Skeleton: no animation named " + std::string(name));
    return a;
}

TrackEntry* AnimationState::current(int track) const
{
    if (track < 0 || size_t(track) >= m_tracks.size())
        return nullptr;
    return m_tracks[size_t(track)].get();
}

bool AnimationState::has_tracks() const
{
    return std::any_of(m_tracks.begin(), m_tracks.end(), [](auto const& t) { return t != nullptr; });
}

// [SECTION] Setting, queueing and clearing

std::shared_ptr<TrackEntry> AnimationState::new_entry(int track, Animation const& animation, bool loop,
                                                      TrackEntry const* last)
{
    auto entry = std::make_shared<TrackEntry>();
    entry->m_animation = &animation;
    entry->m_track = track;
    entry->loop = loop;
    entry->mix_duration = last ? mix(last->animation(), animation) : 0;
    return entry;
}

// Hangs the old entry under the new one as m_mixing_from, so starting A, B, then C in the middle
// of a mix leaves C mixing from B mixing from A. The slot must already exist, and the caller
// drains the events queued here.
void AnimationState::set_current(int track, std::shared_ptr<TrackEntry> entry, bool interrupt)
{
    std::shared_ptr<TrackEntry> from = std::move(m_tracks[size_t(track)]);
    m_tracks[size_t(track)] = entry;
    if (from) {
        if (interrupt)
            push(from, TrackEventType::Interrupt);
        entry->m_mixing_from = std::move(from);
        entry->m_mix_time = 0;
    }
    entry->m_started = true;
    push(entry, TrackEventType::Start);
}

std::shared_ptr<TrackEntry> AnimationState::start_entry(int track, Animation const& animation, bool loop)
{
    if (m_tracks.size() <= size_t(track))
        m_tracks.resize(size_t(track) + 1);
    bool interrupt = true;
    std::shared_ptr<TrackEntry> current = m_tracks[size_t(track)];
    if (current) {
        if (current->m_track_last < 0) {
            // Never applied: replaced outright, and what it was mixing from carries on.
            m_tracks[size_t(track)] = current->m_mixing_from;
            push(current, TrackEventType::Interrupt);
            end(current);
            dispose_queue_after(*current);
            // The new entry now mixes from the one further down. That one got its Interrupt when
            // the dropped entry replaced it, so interrupt goes false to avoid a second.
            current = current->m_mixing_from;
            interrupt = false;
        } else {
            dispose_queue_after(*current);
        }
    }
    auto entry = new_entry(track, animation, loop, current.get());
    set_current(track, entry, interrupt);
    drain();
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::queue_entry(int track, Animation const& animation, bool loop, float delay,
                                                        float const* mix_duration)
{
    if (m_tracks.size() <= size_t(track))
        m_tracks.resize(size_t(track) + 1);
    TrackEntry* last = m_tracks[size_t(track)].get();
    while (last && last->m_next)
        last = last->m_next.get();
    auto entry = new_entry(track, animation, loop, last);
    if (mix_duration)
        entry->mix_duration = *mix_duration;
    if (!last) {
        set_current(track, entry, true);
    } else {
        last->m_next = entry;
        // A delay of 0 or less is turned into a time on the last entry's clock. Take a 2 second
        // animation at track time 5, a 0.25 second mix and delay 0: looping gives 2 * (1 +
        // floor(2.5)) - 0.25 = 5.75, not looping gives max(2, 5) - 0.25 = 4.75.
        if (delay <= 0) {
            float duration = last->animation().duration;
            if (duration > 0) {
                if (last->loop)
                    delay += duration * (1 + std::floor(last->m_track_time / duration));
                else
                    delay += std::max(duration, last->m_track_time);
                delay -= entry->mix_duration;
            } else {
                // With no length to wait for, the new entry can take over once apply has brought
                // m_track_last up to the present track time.
                delay = last->m_track_time;
            }
        }
    }
    entry->delay = delay;
    drain();
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::set_animation(int track, std::string_view name, bool loop)
{
    Animation const* a = find(name, track);
    return a ? start_entry(track, *a, loop) : nullptr;
}

std::shared_ptr<TrackEntry> AnimationState::add_animation(int track, std::string_view name, bool loop, float delay)
{
    Animation const* a = find(name, track);
    return a ? queue_entry(track, *a, loop, delay) : nullptr;
}

std::shared_ptr<TrackEntry> AnimationState::set_empty_animation(int track, float mix_duration)
{
    ENGINE_CHECK(track >= 0 && track < kMaxTracks, "animation track out of range", nullptr);
    auto entry = start_entry(track, Animation::empty(), false);
    entry->mix_duration = std::max(0.0f, mix_duration);
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::add_empty_animation(int track, float mix_duration, float delay)
{
    ENGINE_CHECK(track >= 0 && track < kMaxTracks, "animation track out of range", nullptr);
    float mix = std::max(0.0f, mix_duration);
    // The mix goes in with the call because queue_entry subtracts it when working out the delay;
    // set afterwards, it would come too late for that.
    return queue_entry(track, Animation::empty(), false, delay, &mix);
}

void AnimationState::set_empty_animations(float mix_duration)
{
    for (size_t i = 0; i < m_tracks.size(); ++i) {
        if (m_tracks[i])
            set_empty_animation(int(i), mix_duration);
    }
}

void AnimationState::clear_track(int track)
{
    if (track < 0 || size_t(track) >= m_tracks.size() || !m_tracks[size_t(track)])
        return;
    // The slot is emptied before events go out, so a listener finds the track free and may start
    // something on it.
    std::shared_ptr<TrackEntry> current = std::move(m_tracks[size_t(track)]);
    end(current);
    dispose_queue_after(*current);
    for (auto from = current->m_mixing_from; from; from = from->m_mixing_from)
        end(from);
    drain();
}

void AnimationState::clear_tracks()
{
    for (size_t i = 0; i < m_tracks.size(); ++i)
        clear_track(int(i));
}

// [SECTION] Update

void AnimationState::update(float delta)
{
    // The state's scale reaches every clock and mix. An entry's own scale changes its delay and
    // playing time, but not the speed of its mix.
    delta *= time_scale;
    for (size_t i = 0; i < m_tracks.size(); ++i) {
        TrackEntry* current = m_tracks[i].get();
        if (!current)
            continue;
        float current_delta = delta * current->time_scale;
        if (current->delay > 0) {
            current->delay -= current_delta;
            if (current->delay > 0)
                continue;
            // What lies below zero is time left over for playing: a delay of 0.1 less a step of
            // 0.25 leaves -0.15, so the entry plays 0.15 seconds this frame.
            current_delta = -current->delay;
            current->delay = 0;
        }
        if (std::shared_ptr<TrackEntry> next = current->m_next) {
            // The next entry's delay is measured on this one's time, as last applied.
            float next_time = current->m_track_last - next->delay;
            if (next_time >= 0) {
                next->delay = 0;
                // Carries the overshoot into the next entry. With m_track_last 1.1, next delay 1,
                // current scale 2, next scale 1 and delta 0.1, it starts at 0.1 / 2 + 0.1 = 0.15.
                // A current scale of 0 is handled apart to avoid dividing by it.
                next->m_track_time +=
                    current->time_scale == 0 ? 0 : (next_time / current->time_scale + delta) * next->time_scale;
                current->m_track_time += current_delta;
                // Without this the old entry would own the new one while the new one owns it as
                // m_mixing_from, a cycle of shared pointers.
                current->m_next.reset();
                set_current(int(i), next, true);
                // set_current zeroed the new mix and the continue below skips update_mixing_from,
                // so this frame's delta is added here to each mix of the chain.
                for (TrackEntry* e = next.get(); e->m_mixing_from; e = e->m_mixing_from.get())
                    e->m_mix_time += delta;
                continue;
            }
        }
        if (current->m_mixing_from)
            update_mixing_from(*current, delta);
        current->m_track_time += current_delta;
    }
    drain();
}

// Advances the entries being mixed out, deepest first. They are dropped one update after apply has
// run with the mix complete, not as soon as the time is up, so they get a last apply at zero
// weight that still queues their Complete.
void AnimationState::update_mixing_from(TrackEntry& to, float delta)
{
    TrackEntry* from = to.m_mixing_from.get();
    if (!from)
        return;
    update_mixing_from(*from, delta);
    if (to.m_mix_applied) {
        // The last apply gave everything below `to` no weight: it is done.
        for (auto e = std::move(to.m_mixing_from); e; e = e->m_mixing_from)
            end(e);
        return;
    }
    from->m_track_time += delta * from->time_scale;
    to.m_mix_time += delta;
}

bool AnimationState::needs_apply() const
{
    for (auto const& current : m_tracks) {
        if (!current || current->delay > 0)
            continue;
        // A waiting next entry counts because update measures the handover on m_track_last, which
        // apply moves forward. A running mix counts because apply sets the flag that lets update
        // drop the old entries.
        if (current->m_mixing_from || current->m_next || current->loop || current->m_track_last < 0
            || current->m_track_last < current->animation().duration)
            return true;
    }
    return false;
}

// [SECTION] Apply

void AnimationState::reset_chain(TrackEntry& entry, Skeleton& skeleton)
{
    for (TrackEntry* e = &entry; e; e = e->m_mixing_from.get())
        e->animation().reset_keyed_to_setup(skeleton);
}

void AnimationState::apply_chain(TrackEntry& entry, Skeleton& skeleton, float weight, MixBlend blend, bool mixing_out)
{
    float own = weight;
    if (entry.m_mixing_from) {
        // A mix duration of 0 counts as complete, which avoids the division and gives the new
        // entry full weight on its first apply.
        float m = entry.mix_duration > 0 ? std::min(1.0f, entry.m_mix_time / entry.mix_duration) : 1.0f;
        apply_chain(*entry.m_mixing_from, skeleton, weight * (1 - m), blend, true);
        if (m >= 1)
            entry.m_mix_applied = true;
        own = weight * m;
    }
    apply_entry(entry, skeleton, own, blend, mixing_out);
}

void AnimationState::apply_entry(TrackEntry& entry, Skeleton& skeleton, float weight, MixBlend blend, bool mixing_out)
{
    // An entry mixing out at zero weight leaves the pose alone but still goes through the steps
    // below. A current entry is applied even at alpha 0, since attachments and draw order follow
    // it.
    float alpha = weight * entry.alpha;
    if (alpha > 0 || !mixing_out)
        entry.animation().apply(skeleton, entry.animation_time(), false, alpha, blend, !mixing_out);
    queue_events(entry, mixing_out);
    // Must come after queue_events, which reads the old value as the start of the span it
    // searches.
    entry.m_track_last = entry.m_track_time;
}

bool AnimationState::apply(Skeleton& skeleton)
{
    // Compares addresses, not contents, so a skeleton made from an equal copy of the data is
    // turned away too.
    if (&skeleton.data() != m_data.get()) {
        Log::error("engine: an animation state applied to a skeleton of other data");
        return false;
    }
    bool any = false;
    // Every track is reset before any is applied; resetting track by track would wipe what a lower
    // track had just written to a property both key.
    for (auto const& current : m_tracks) {
        if (current && current->delay <= 0)
            reset_chain(*current, skeleton);
    }
    for (size_t i = 0; i < m_tracks.size(); ++i) {
        TrackEntry* current = m_tracks[i].get();
        if (!current || current->delay > 0)
            continue;
        apply_chain(*current, skeleton, 1.0f, i == 0 ? MixBlend::Add : MixBlend::Replace, false);
        any = true;
    }
    drain();
    return any;
}

// [SECTION] Events

void AnimationState::queue_events(TrackEntry& entry, bool mixing_out)
{
    float duration = entry.animation().duration;
    float last = entry.m_track_last, now = entry.m_track_time;
    // Time that stood still or went back passes no events. The initial m_track_last of -1 lets the
    // first apply through even at time 0.
    if (last >= 0 && now <= last)
        return;
    auto self = entry.shared_from_this();
    m_events.clear();
    Animation const& animation = entry.animation();
    auto push_events = [&] {
        for (Event const* e : m_events)
            push(self, TrackEventType::Event, e);
        m_events.clear();
    };
    if (entry.loop) {
        if (duration <= 0) {
            push(self, TrackEventType::Complete);
            return;
        }
        float last_wrapped = last < 0 ? -1.0f : std::fmod(last, duration);
        float now_wrapped = std::fmod(now, duration);
        float last_loops = last < 0 ? 0.0f : std::floor(last / duration);
        // Crossing a loop end splits the search in two. With duration 1, last 0.9 and now 1.2, the
        // loop count goes from 0 to 1: events from 0.9 to 1 are queued, then Complete, then those
        // up to 0.2. The second search starts at -1 so that time 0 lies inside the span.
        if (std::floor(now / duration) > last_loops) {
            if (!mixing_out) {
                animation.collect_events(last_wrapped, duration, m_events);
                push_events();
            }
            push(self, TrackEventType::Complete);
            if (!mixing_out) {
                animation.collect_events(-1, now_wrapped, m_events);
                push_events();
            }
        } else if (!mixing_out) {
            animation.collect_events(last_wrapped, now_wrapped, m_events);
            push_events();
        }
        return;
    }
    // Past the end there is nothing left to pass; holding the last pose must not queue Complete
    // again on each apply.
    if (last >= duration)
        return;
    if (!mixing_out) {
        animation.collect_events(last, std::min(now, duration), m_events);
        push_events();
    }
    if (now >= duration)
        push(self, TrackEventType::Complete);
}

void AnimationState::end(std::shared_ptr<TrackEntry> const& entry)
{
    // The flag goes up on queueing, not on delivery, so an entry met again before the drain still
    // gets a single End.
    if (entry->m_ended)
        return;
    entry->m_ended = true;
    push(entry, TrackEventType::End);
}

void AnimationState::dispose_queue_after(TrackEntry& entry)
{
    for (auto next = std::move(entry.m_next); next; next = next->m_next)
        push(next, TrackEventType::Dispose);
}

void AnimationState::push(std::shared_ptr<TrackEntry> const& entry, TrackEventType type, Event const* event)
{
    m_queue.push_back({entry, type, event});
}

void AnimationState::deliver(TrackEntry& entry, TrackEventType type, Event const* event)
{
    // Copies: a listener may replace itself while it runs.
    if (entry.listener) {
        TrackListener l = entry.listener;
        l(entry, type, event);
    }
    if (listener) {
        TrackListener l = listener;
        l(entry, type, event);
    }
}

void AnimationState::drain()
{
    // A listener that calls back into the state gets here while the outer walk is running.
    // Returning leaves its events to that walk, so none is delivered twice.
    if (m_draining)
        return;
    m_draining = true;
    // Listeners may queue more; the index walk takes those too.
    for (size_t i = 0; i < m_queue.size(); ++i) {
        // Copied because a listener may push and make the vector reallocate; the copy also keeps
        // the entry alive for the whole pass.
        Queued q = m_queue[i];
        TrackEntry& e = *q.entry;
        if (e.m_disposed)
            continue;
        deliver(e, q.type, q.event);
        // End brings its Dispose along at once, which is why end queues just one event.
        if (q.type == TrackEventType::End) {
            deliver(e, TrackEventType::Dispose, nullptr);
            q.type = TrackEventType::Dispose;
        }
        if (q.type == TrackEventType::Dispose) {
            e.m_disposed = true;
            // Dropping the listener and the links frees what they hold, even when a caller keeps
            // the entry itself.
            e.listener = nullptr;
            e.m_next.reset();
            e.m_mixing_from.reset();
        }
    }
    m_queue.clear();
    m_draining = false;
}

} // namespace engine::anim
