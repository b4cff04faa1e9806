#pragma once
// The FFmpeg side of the video decoder. It is built as a module of its own (libcbn_ffmpeg.so)
// that VideoDecoder opens the first time a video is opened, so the app starts without loading
// the FFmpeg libraries. Only plain types cross between the two: the module needs nothing of the
// engine.

#include <atomic>
#include <cstdint>
#include <string>

namespace engine::media {

class VideoBackend {
public:
    enum class Next { Frame, End, Failed };
    // Gives the RGBA rows (w * 4 bytes each, top row first) of a frame of w x h to fill.
    using Pixels = uint8_t* (*)(void* owner, int w, int h);

    virtual ~VideoBackend() = default;
    // False with `error` set ("VideoDecoder: ...") when `url` cannot be read.
    virtual bool open(std::string const& url, std::atomic<bool> const* interrupt, std::string& error) = 0;
    // Frame: the pixels were filled and `time` set (seconds from the start). Failed sets `error`.
    virtual Next next_frame(Pixels pixels, void* owner, double& time, std::string& error) = 0;
    virtual bool rewind(std::string& error) = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual double frame_rate() const = 0;
};

// The module's one export, a C function that makes a backend.
using CreateVideoBackend = VideoBackend* (*)();
inline constexpr char const* kVideoModuleFile = "libcbn_ffmpeg.so";
inline constexpr char const* kVideoModuleEntry = "cbn_create_video_backend";

} // namespace engine::media
