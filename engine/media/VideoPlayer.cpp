/*
 * Plays a video by decoding on a worker thread and showing frames from the player's update. The
 * worker fills a short queue and sleeps when it is full; poll() takes out the frames that are due
 * by m_clock, puts the image in a texture and wakes the worker. Errors travel the same way, as
 * text under the mutex, and are reported by poll() outside the lock. stop() has to join the thread
 * before the Worker is let go.
 */
#include "engine/media/VideoPlayer.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/media/VideoDecoder.h"
#include "engine/ui/RawImage.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace engine::media {

namespace {

// Frames decoded ahead of the one shown.
constexpr size_t kAhead = 3;

} // namespace

// What the worker thread and the player share. The worker owns the decoder; everything else is
// guarded by the mutex.
struct VideoPlayer::Worker {
    std::string url;
    bool looping = true;
    // Atomic because the decoder reads it as its interrupt flag without holding the mutex.
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable room;
    std::deque<VideoFrame> frames;
    // Set with the first queued frame, not when the decoder opens.
    bool opened = false;
    bool finished = false;
    std::string error;
    std::thread thread;

    void run()
    {
        VideoDecoder decoder;
        if (auto r = decoder.open(url, &stop); r.is_error()) {
            std::lock_guard lock(mutex);
            error = r.error().message;
            return;
        }
        double offset = 0; // time of the loops already played
        double last = 0;   // time of the last frame handed out, this loop
        double step = 1.0 / decoder.frame_rate();
        bool any = false;
        while (!stop) {
            auto frame = decoder.next_frame();
            if (frame.is_error()) {
                // A read cut short by halt() also fails; that is no error to report.
                if (stop)
                    return;
                if (decoder.at_end() && looping && any) {
                    // If the last frame is at 1.96 s and the step is 0.04 s, the next loop starts
                    // at 2.00, so times keep rising with the player's clock. A stream without
                    // frames never gets here, or it would loop for ever.
                    offset += last + step;
                    last = 0;
                    if (auto r = decoder.rewind(); r.is_ok())
                        continue;
                }
                std::lock_guard lock(mutex);
                if (!decoder.at_end() || !any)
                    error = frame.error().message;
                finished = true;
                return;
            }
            any = true;
            last = frame.value().time;
            frame.value().time += offset;
            std::unique_lock lock(mutex);
            // The frame was decoded without the lock, so poll() is not held up by decoding. The
            // wait releases the mutex, and testing stop lets halt() end it.
            room.wait(lock, [&] { return stop || frames.size() < kAhead; });
            if (stop)
                return;
            frames.push_back(frame.release_value());
            opened = true;
        }
    }

    void halt()
    {
        // Set under the mutex: otherwise the worker can test the flag, miss this wake-up and
        // sleep in wait() while join() waits for it.
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        room.notify_all();
        // The test makes a second halt() harmless, as the thread has been joined by then.
        if (thread.joinable())
            thread.join();
    }
};

VideoPlayer::~VideoPlayer()
{
    // The thread's lambda holds its own reference to the Worker, so without this the thread would
    // outlive the player.
    if (m_worker)
        m_worker->halt();
}

// Does nothing while a Worker exists, even one that has finished or failed; stop() has to drop it
// before a new start. The url and looping flag are copied before the thread starts, which lets the
// worker read them without the lock.
void VideoPlayer::prepare()
{
    if (m_worker)
        return;
    m_prepared = false;
    m_error_told = false;
    m_clock = 0;
    if (m_url.empty()) {
        Log::error("VideoPlayer: no address to play");
        return;
    }
    auto w = std::make_shared<Worker>();
    w->url = m_url;
    w->looping = is_looping;
    w->thread = std::thread([w] { w->run(); });
    m_worker = std::move(w);
}

void VideoPlayer::play()
{
    prepare();
    m_playing = m_worker != nullptr;
}

// Only the clock stands still; the worker fills its queue and then waits.
void VideoPlayer::pause() { m_playing = false; }

void VideoPlayer::stop()
{
    m_playing = false;
    m_prepared = false;
    m_clock = 0;
    if (m_worker) {
        m_worker->halt();
        m_worker.reset();
    }
}

size_t VideoPlayer::frames_ahead() const
{
    if (!m_worker)
        return 0;
    std::lock_guard lock(m_worker->mutex);
    return m_worker->frames.size();
}

void VideoPlayer::on_enable()
{
    // A player enabled before it was given an address waits for one: that is no error.
    if (play_on_awake && !m_url.empty())
        play();
}

void VideoPlayer::on_disable() { stop(); }

void VideoPlayer::on_destroy() { stop(); }

void VideoPlayer::update() { poll(); }

// Under the lock it only moves data out; logging, texture work and handlers come after, so a
// handler can call stop() or frames_ahead() without blocking on the mutex.
void VideoPlayer::poll()
{
    Worker* w = m_worker.get();
    if (!w)
        return;
    std::optional<VideoFrame> shown;
    std::string error;
    bool just_prepared = false;
    {
        std::lock_guard lock(w->mutex);
        if (!w->error.empty() && !m_error_told) {
            error = w->error;
            m_error_told = true;
        }
        // The first frame is shown as soon as it is there, even when not playing, and the clock
        // does not advance in this call.
        if (!m_prepared && w->opened && !w->frames.empty()) {
            m_prepared = true;
            just_prepared = true;
            shown = std::move(w->frames.front());
            w->frames.pop_front();
        } else if (m_prepared && m_playing) {
            m_clock += Time::delta_time();
            // The latest frame that is due; frames passed over are dropped.
            while (!w->frames.empty() && w->frames.front().time <= m_clock) {
                shown = std::move(w->frames.front());
                w->frames.pop_front();
            }
        }
    }
    w->room.notify_all();
    // A handler may destroy this player, so the handle is tested before members are used again.
    Handle<VideoPlayer> self(this);
    if (!error.empty()) {
        Log::error(error);
        m_error_received.invoke(this, error);
        if (!self)
            return;
    }
    if (!shown)
        return;
    Image& img = shown->image;
    // Frames of the same size reuse the texture, so whatever already shows it keeps a valid one.
    if (!m_texture || m_texture->width() != img.width() || m_texture->height() != img.height())
        m_texture = Texture::from_image(std::move(img));
    else
        m_texture->image() = std::move(img);
    ++m_frames_shown;
    if (auto* raw = target_image.get(); raw && raw->texture() != m_texture)
        raw->set_texture(m_texture);
    // Comes last, so the handler finds the first frame in place and no member is touched after it.
    if (just_prepared)
        m_prepare_completed.invoke(this);
}

} // namespace engine::media
