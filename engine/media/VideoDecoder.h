#pragma once
// VideoDecoder: reads a video stream (a file path, "file://" or an http(s) address) with
// libavformat and libavcodec and hands out its frames as RGBA images in display order with their
// times. It blocks while it reads, so the video player runs it on a worker thread; an interrupt
// flag lets a blocked read give up. FFmpeg lives in the video module (VideoBackend.h), opened on
// the first open() of the run from the executable's folder or the one above; without it every
// open fails with the reason.

#include "engine/core/Result.h"
#include "engine/media/VideoBackend.h"
#include "engine/render/Image.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

namespace engine::media {

struct VideoFrame {
    Image image;     // RGBA, top row first
    double time = 0; // seconds from the start of the stream
};

class VideoDecoder {
public:
    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(VideoDecoder const&) = delete;
    VideoDecoder& operator=(VideoDecoder const&) = delete;

    // Opens the first video stream of `url`. `interrupt`, when set, aborts blocking reads.
    Result<void> open(std::string const& url, std::atomic<bool> const* interrupt = nullptr);
    // The next frame; an error "VideoDecoder: end of stream" at the end, another error on failure.
    Result<VideoFrame> next_frame();
    bool at_end() const;
    // Back to the first frame.
    Result<void> rewind();

    int width() const;
    int height() const;
    double frame_rate() const; // frames per second, 30 when the stream does not say

    // Opens `file` as the video module and gives its backend maker; the error says why it
    // cannot serve. The module stays loaded for the run.
    static Result<CreateVideoBackend> open_module(std::filesystem::path const& file);

private:
    struct State;
    std::unique_ptr<State> m;
};

} // namespace engine::media
