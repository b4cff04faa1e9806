// The video module: VideoBackend over libavformat, libavcodec and libswscale. Built as
// libcbn_ffmpeg.so and opened by VideoDecoder on first use; it links FFmpeg, the app does not.

#include "engine/media/VideoBackend.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <memory>

namespace engine::media {

namespace {

// Turns a libav error code into readable text for the messages below. The buffer starts zeroed and
// has the size FFmpeg asks for, so the result is terminated.
std::string av_text(int err)
{
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(err, buf, sizeof buf);
    return buf;
}

// libavformat calls this while it blocks in opening, reading or seeking; returning 1 makes that
// call give up with an error. The flag is read through a raw pointer, so it must outlive the State
// that holds it. A null flag means no interruption.
int interrupt_cb(void* opaque)
{
    auto const* flag = static_cast<std::atomic<bool> const*>(opaque);
    return flag && flag->load() ? 1 : 0;
}

// libavformat reads local files by path.
std::string source_of(std::string const& url)
{
    if (url.rfind("file://", 0) == 0)
        return url.substr(7);
    return url;
}

// Everything that belongs to one opened clip. open() replaces the whole object, so nothing of an
// earlier clip carries over.
struct State {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* sws = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    int stream = -1;
    // Seconds per timestamp unit of the chosen stream.
    double time_base = 0;
    // Set once the file has ended and the decoder was told so; from then on only frames it still
    // holds come out, until rewind() clears it.
    bool draining = false;
    bool pending = false; // `packet` still waits to be sent

    ~State()
    {
        // Each of these calls accepts null, so a State that open() filled only partly is released
        // the same way as a complete one.
        sws_freeContext(sws);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

class FfmpegBackend final : public VideoBackend {
public:
    bool open(std::string const& url, std::atomic<bool> const* interrupt, std::string& error) override;
    Next next_frame(Pixels pixels, void* owner, double& time, std::string& error) override;
    bool rewind(std::string& error) override;
    int width() const override { return m->codec ? m->codec->width : 0; }
    int height() const override { return m->codec ? m->codec->height : 0; }
    double frame_rate() const override;

private:
    std::unique_ptr<State> m = std::make_unique<State>();
};

bool fail(std::string& error, std::string text)
{
    error = std::move(text);
    return false;
}

// Works in stages: container, stream information, best video stream, decoder, then the frame and
// packet that next_frame() reuses. Each stage needs the one before. A failure fills error and
// returns false, and what was already allocated stays in m until the next open() or the
// destructor.
bool FfmpegBackend::open(std::string const& url, std::atomic<bool> const* interrupt, std::string& error)
{
    m = std::make_unique<State>();
    m->format = avformat_alloc_context();
    if (!m->format)
        return fail(error, "VideoDecoder: out of memory");
    // Set before the open call so that a slow connection can already be interrupted.
    m->format->interrupt_callback.callback = interrupt_cb;
    m->format->interrupt_callback.opaque = const_cast<std::atomic<bool>*>(interrupt);
    AVDictionary* options = nullptr;
    av_dict_set(&options, "rw_timeout", "15000000", 0); // a stalled server is a failure
    int err = avformat_open_input(&m->format, source_of(url).c_str(), nullptr, &options);
    // The open call leaves the options it did not use in the dictionary, so it is freed on success
    // and failure alike.
    av_dict_free(&options);
    if (err < 0) {
        m->format = nullptr; // freed by the failed open
        return fail(error, "VideoDecoder: cannot open " + url + ": " + av_text(err));
    }
    if ((err = avformat_find_stream_info(m->format, nullptr)) < 0)
        return fail(error, "VideoDecoder: no stream information in " + url + ": " + av_text(err));
    AVCodec const* decoder = nullptr;
    m->stream = av_find_best_stream(m->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (m->stream < 0 || !decoder)
        return fail(error, "VideoDecoder: no video stream in " + url);
    AVStream* st = m->format->streams[m->stream];
    m->codec = avcodec_alloc_context3(decoder);
    if (!m->codec || avcodec_parameters_to_context(m->codec, st->codecpar) < 0)
        return fail(error, "VideoDecoder: cannot set up the decoder for " + url);
    if ((err = avcodec_open2(m->codec, decoder, nullptr)) < 0)
        return fail(error, "VideoDecoder: cannot open the decoder for " + url + ": " + av_text(err));
    if (m->codec->width <= 0 || m->codec->height <= 0)
        return fail(error, "VideoDecoder: the video of " + url + " has no size");
    m->time_base = av_q2d(st->time_base);
    m->frame = av_frame_alloc();
    m->packet = av_packet_alloc();
    if (!m->frame || !m->packet)
        return fail(error, "VideoDecoder: out of memory");
    return true;
}

// Asks the decoder for a frame first and feeds it a packet only when it wants more input, because
// one packet may yield no frame or several. The finished frame is converted to RGBA straight into
// the memory that pixels returns.
VideoBackend::Next FfmpegBackend::next_frame(Pixels pixels, void* owner, double& time, std::string& error)
{
    auto failed = [&](std::string text) {
        error = std::move(text);
        return Next::Failed;
    };
    if (!m->codec)
        return failed("VideoDecoder: not open");
    while (true) {
        int err = avcodec_receive_frame(m->codec, m->frame);
        if (err == 0)
            break;
        if (err == AVERROR_EOF)
            return Next::End;
        if (err != AVERROR(EAGAIN))
            return failed("VideoDecoder: decoding failed: " + av_text(err));
        // After the null packet nothing more may be sent, so a decoder asking for input here
        // counts as the end.
        if (m->draining)
            return Next::End;
        // A packet the decoder refused earlier is still in m->packet; reading another now would
        // overwrite it and lose its data.
        if (!m->pending) {
            err = av_read_frame(m->format, m->packet);
            if (err == AVERROR_EOF) {
                m->draining = true;
                // The null packet starts draining: a decoder that holds back two frames for
                // reordering still gives both before it reports the end.
                avcodec_send_packet(m->codec, nullptr);
                continue;
            }
            if (err < 0)
                return failed("VideoDecoder: reading failed: " + av_text(err));
            // Audio and other streams are interleaved with the video; their packets are released
            // and skipped.
            if (m->packet->stream_index != m->stream) {
                av_packet_unref(m->packet);
                continue;
            }
        }
        err = avcodec_send_packet(m->codec, m->packet);
        // A full decoder keeps the packet for after the next frame it gives.
        m->pending = err == AVERROR(EAGAIN);
        if (!m->pending)
            av_packet_unref(m->packet);
        if (err < 0 && err != AVERROR(EAGAIN))
            return failed("VideoDecoder: decoding failed: " + av_text(err));
    }

    int w = m->frame->width, h = m->frame->height;
    // The size comes from the frame, not the codec, so it follows a change within the stream. The
    // cached context is reused as long as size and format stay the same.
    m->sws = sws_getCachedContext(m->sws, w, h, AVPixelFormat(m->frame->format), w, h, AV_PIX_FMT_RGBA, SWS_BILINEAR,
                                  nullptr, nullptr, nullptr);
    if (!m->sws) {
        av_frame_unref(m->frame);
        return failed("VideoDecoder: cannot convert the frame's pixel format");
    }
    // The buffer must hold w * 4 * h bytes with no padding between rows: a frame 1920 wide has a
    // stride of 7680.
    uint8_t* dst[4] = {pixels(owner, w, h), nullptr, nullptr, nullptr};
    int dst_stride[4] = {w * 4, 0, 0, 0};
    sws_scale(m->sws, m->frame->data, m->frame->linesize, 0, h, dst, dst_stride);
    int64_t pts = m->frame->best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE)
        pts = m->frame->pts;
    // Times count from the stream's own start. With a start of 900, a timestamp of 4500 and a time
    // base of 1/90000, the result is 3600/90000 = 0.04 s.
    int64_t start = m->format->streams[m->stream]->start_time;
    if (pts != AV_NOPTS_VALUE && start != AV_NOPTS_VALUE)
        pts -= start;
    time = pts == AV_NOPTS_VALUE ? 0 : double(pts) * m->time_base;
    av_frame_unref(m->frame);
    return Next::Frame;
}

// Seeks to the start and resets the decoder, so next_frame() can follow again even after it
// returned End.
bool FfmpegBackend::rewind(std::string& error)
{
    if (!m->format || !m->codec)
        return fail(error, "VideoDecoder: not open");
    int err = av_seek_frame(m->format, m->stream, 0, AVSEEK_FLAG_BACKWARD);
    if (err < 0)
        err = avformat_seek_file(m->format, -1, INT64_MIN, 0, 0, 0);
    if (err < 0)
        return fail(error, "VideoDecoder: cannot go back to the start: " + av_text(err));
    // Without the flush the decoder would keep frames from before the seek and stay in its drained
    // state.
    avcodec_flush_buffers(m->codec);
    if (m->pending)
        av_packet_unref(m->packet);
    m->pending = false;
    m->draining = false;
    return true;
}

// The average rate of the stream, for example 30000/1001 = 29.97. A zero denominator or a rate of
// zero gives 30.
double FfmpegBackend::frame_rate() const
{
    if (!m->format || m->stream < 0)
        return 30;
    AVRational r = m->format->streams[m->stream]->avg_frame_rate;
    double fps = r.den ? av_q2d(r) : 0;
    return fps > 0 ? fps : 30;
}

} // namespace

} // namespace engine::media

// C linkage keeps the name unmangled, so it can be looked up in the loaded library, and the
// visibility attribute exports it. The caller owns the returned object.
extern "C" __attribute__((visibility("default"))) engine::media::VideoBackend* cbn_create_video_backend()
{
    return new engine::media::FfmpegBackend();
}
