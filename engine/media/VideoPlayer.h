#pragma once
// VideoPlayer: plays a video from an address into a texture, for a raw image to show. Reading
// and decoding run on a worker thread a few frames ahead; the main thread shows the frame that
// is due each frame. prepare_completed fires on the main thread once the first frame is ready
// (and again after each new preparation); a clip that cannot be read never prepares and reports
// error_received instead. Enabling the player plays it when play_on_awake is set; disabling
// stops it and frees the reader.

#include "engine/core/Component.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiEvent.h"

#include <memory>
#include <string>

namespace engine::ui {
class RawImage;
}

namespace engine::media {

class VideoPlayer : public Component {
public:
    ~VideoPlayer() override;

    std::string const& url() const { return m_url; }
    void set_url(std::string url) { m_url = std::move(url); }
    bool play_on_awake = true;
    bool is_looping = true;
    // The image that shows the video; it gets the texture when the clip is prepared.
    Handle<ui::RawImage> target_image;

    ui::UiEvent<VideoPlayer*>& prepare_completed() { return m_prepare_completed; }
    ui::UiEvent<VideoPlayer*, std::string const&>& error_received() { return m_error_received; }

    // Starts reading the clip without playing it.
    void prepare();
    void play();
    void pause();
    // Stops playing and frees the reader; the next play prepares again.
    void stop();

    bool is_prepared() const { return m_prepared; }
    bool is_playing() const { return m_playing; }
    // Seconds played since the start (growing across loops).
    double time() const { return m_clock; }
    // The frame shown; null until prepared.
    std::shared_ptr<Texture> const& texture() const { return m_texture; }
    int frames_shown() const { return m_frames_shown; }
    // Frames the reader has decoded that wait to be shown (0 without a reader).
    size_t frames_ahead() const;

protected:
    void on_enable() override;
    void on_disable() override;
    void update() override;
    void on_destroy() override;

private:
    struct Worker;
    void poll();

    std::string m_url;
    std::shared_ptr<Worker> m_worker;
    std::shared_ptr<Texture> m_texture;
    bool m_prepared = false;
    bool m_playing = false;
    bool m_error_told = false;
    double m_clock = 0;
    int m_frames_shown = 0;
    ui::UiEvent<VideoPlayer*> m_prepare_completed;
    ui::UiEvent<VideoPlayer*, std::string const&> m_error_received;
};

} // namespace engine::media
