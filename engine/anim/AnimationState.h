#pragma once
// AnimationState: plays animations of one SkeletonData on tracks. Each track has a current
// entry, a queue of entries waiting behind it, and, while a change of animation is being
// mixed, the entries it is mixing out of. Higher tracks are layered over lower ones.
//
// Per frame: update(delta) advances the tracks (starting queued entries, finishing mixes),
// then apply(skeleton) poses the skeleton; update_world_transform() is the caller's. Every
// property any entry keys is first put back to its set-up value, so the pose depends only on
// the state, never on what earlier frames left behind. On track 0 each entry adds its change
// from set-up weighted by its share of the mix (so a mix from A to B is A x (1 - t) + B x t and a
// mix to an empty animation fades to set-up); higher tracks blend over what lies below them.
// Attachments and the draw order follow the current entries alone.
//
// Time of an entry: a queued entry's delay counts from the start of the entry before it; an
// entry that is current waits out its delay before its time runs. A looping entry wraps at its
// animation's duration; a non-looping one holds its last pose.
//
// Events, delivered to the entry's listener and then to the state's, in the order they
// happened, after the call that caused them:
//   Start      the entry became current.
//   Interrupt  another entry replaced it; it keeps being applied while it mixes out.
//   End        it will never be applied again (mixed out, or its track was cleared).
//   Dispose    the state lets go of it (after End, or at once for a queued entry never started).
//   Complete   its animation reached its end (every loop, or once when not looping).
//   Event      a key of its event timeline was passed (not while it mixes out).
// A listener may set, queue or clear animations; those events follow the current batch.
//
// Entries are shared: set_animation and add_animation return the entry, which stays readable
// after the state lets it go. Do not capture an entry in its own listener (the listener is
// handed the entry); that would keep it alive for ever.

#include "engine/anim/Animation.h"
#include "engine/anim/SkeletonData.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::anim {

class AnimationState;
class Skeleton;
class TrackEntry;

enum class TrackEventType { Start, Interrupt, End, Dispose, Complete, Event };

char const* to_string(TrackEventType type);

// `event` is set for TrackEventType::Event only.
using TrackListener = std::function<void(TrackEntry& entry, TrackEventType type, Event const* event)>;

class TrackEntry : public std::enable_shared_from_this<TrackEntry> {
public:
    Animation const& animation() const { return *m_animation; }
    int track_index() const { return m_track; }

    bool loop = false;
    // Seconds before it starts (see the header comment); negative values count as 0.
    float delay = 0;
    float time_scale = 1;
    float alpha = 1;
    // Seconds to mix from the entry before it; set from the state's mixes, may be changed
    // until the entry starts.
    float mix_duration = 0;
    TrackListener listener;

    // Seconds this entry has played (after its delay). Setting it jumps (events in between are
    // not fired).
    float track_time() const { return m_track_time; }
    void set_track_time(float seconds)
    {
        m_track_time = seconds > 0 ? seconds : 0;
        if (m_track_last >= 0)
            m_track_last = m_track_time;
    }
    // The animation's time: track time wrapped when looping.
    float animation_time() const { return Animation::wrap(m_track_time, m_animation->duration, loop); }
    float mix_time() const { return m_mix_time; }
    // The entry being mixed out of, and the one queued after this, or null.
    TrackEntry* mixing_from() const { return m_mixing_from.get(); }
    TrackEntry* next() const { return m_next.get(); }
    // A non-looping entry that has reached its animation's end.
    bool is_complete() const { return !loop && m_track_time >= m_animation->duration; }
    bool is_disposed() const { return m_disposed; }

private:
    friend class AnimationState;

    Animation const* m_animation = nullptr;
    int m_track = 0;
    float m_track_time = 0;
    float m_track_last = -1; // the track time last applied; -1 before the first apply
    float m_mix_time = 0;
    bool m_mix_applied = false; // applied once with the mix complete (its mixing-out entry at weight 0)
    bool m_started = false;
    bool m_ended = false;
    bool m_disposed = false;
    std::shared_ptr<TrackEntry> m_mixing_from;
    std::shared_ptr<TrackEntry> m_next;
};

class AnimationState {
public:
    static constexpr int kMaxTracks = 16;

    explicit AnimationState(std::shared_ptr<SkeletonData const> data);
    ~AnimationState();
    AnimationState(AnimationState const&) = delete;
    AnimationState& operator=(AnimationState const&) = delete;

    SkeletonData const& data() const { return *m_data; }

    // Mix durations: by pair of animation names, else the default.
    void set_default_mix(float seconds) { m_default_mix = seconds > 0 ? seconds : 0; }
    float default_mix() const { return m_default_mix; }
    void set_mix(std::string_view from, std::string_view to, float seconds);
    float mix(Animation const& from, Animation const& to) const;

    // Plays an animation now, mixing from what the track played. Null (and a logged error) for
    // an unknown name or track.
    std::shared_ptr<TrackEntry> set_animation(int track, std::string_view name, bool loop);
    // Queues an animation after the track's last entry. With delay <= 0 it starts when the last
    // entry ends (after its loop in progress, when looping), minus the mix duration, plus delay.
    std::shared_ptr<TrackEntry> add_animation(int track, std::string_view name, bool loop, float delay = 0);
    // Mixes the track back to the set-up pose over `mix_duration` seconds.
    std::shared_ptr<TrackEntry> set_empty_animation(int track, float mix_duration);
    std::shared_ptr<TrackEntry> add_empty_animation(int track, float mix_duration, float delay = 0);
    void set_empty_animations(float mix_duration);

    // Ends the track's entries at once; the pose stays as it is.
    void clear_track(int track);
    void clear_tracks();

    TrackEntry* current(int track) const;
    bool has_tracks() const;

    void update(float delta);
    // Poses the skeleton; returns false when no entry applied anything.
    bool apply(Skeleton& skeleton);
    // False when apply() would leave the pose as the last apply did: no track playing, or every
    // current entry non-looping, past its end, already applied there, and not mixing.
    bool needs_apply() const;

    float time_scale = 1;
    TrackListener listener;

private:
    struct Queued {
        std::shared_ptr<TrackEntry> entry;
        TrackEventType type;
        Event const* event;
    };

    std::shared_ptr<TrackEntry> start_entry(int track, Animation const& animation, bool loop);
    std::shared_ptr<TrackEntry> queue_entry(int track, Animation const& animation, bool loop, float delay,
                                            float const* mix_duration = nullptr);
    std::shared_ptr<TrackEntry> new_entry(int track, Animation const& animation, bool loop, TrackEntry const* last);
    void set_current(int track, std::shared_ptr<TrackEntry> entry, bool interrupt);
    void update_mixing_from(TrackEntry& to, float delta);
    void apply_entry(TrackEntry& entry, Skeleton& skeleton, float weight, MixBlend blend, bool mixing_out);
    void apply_chain(TrackEntry& entry, Skeleton& skeleton, float weight, MixBlend blend, bool mixing_out);
    void reset_chain(TrackEntry& entry, Skeleton& skeleton);
    void queue_events(TrackEntry& entry, bool mixing_out);
    void end(std::shared_ptr<TrackEntry> const& entry);
    void dispose_queue_after(TrackEntry& entry);
    void push(std::shared_ptr<TrackEntry> const& entry, TrackEventType type, Event const* event = nullptr);
    void drain();
    void deliver(TrackEntry& entry, TrackEventType type, Event const* event);
    Animation const* find(std::string_view name, int track) const;

    std::shared_ptr<SkeletonData const> m_data;
    std::vector<std::shared_ptr<TrackEntry>> m_tracks;
    std::map<std::string, float, std::less<>> m_mixes; // "from\x1fto"
    float m_default_mix = 0;
    std::vector<Queued> m_queue;        // cleared, not freed
    std::vector<Event const*> m_events; // scratch of queue_events
    bool m_draining = false;
};

} // namespace engine::anim
