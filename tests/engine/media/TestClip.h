#pragma once
// Writes small test clips: MP4 files of solid-colour frames, made with libavcodec's own MPEG-4
// encoder so no outside codec is needed. Frame i has colour colour_of(i).

#include "engine/core/Math.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace cbn_test {

inline engine::Color32 clip_colour_of(int i)
{
    engine::Color32 const colours[] = {{230, 40, 40, 255}, {40, 200, 60, 255}, {40, 60, 230, 255}, {230, 220, 40, 255}};
    return colours[i % 4];
}

// `frames` frames of w x h at `fps`; false when the clip could not be written.
inline bool write_test_clip(std::filesystem::path const& path, int frames, int fps = 10, int w = 64, int h = 48)
{
    std::filesystem::create_directories(path.parent_path());
    AVFormatContext* fmt = nullptr;
    if (avformat_alloc_output_context2(&fmt, nullptr, "mp4", path.c_str()) < 0 || !fmt)
        return false;
    AVCodec const* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    AVStream* st = codec ? avformat_new_stream(fmt, nullptr) : nullptr;
    AVCodecContext* c = codec ? avcodec_alloc_context3(codec) : nullptr;
    bool ok = st && c;
    if (ok) {
        c->width = w;
        c->height = h;
        c->pix_fmt = AV_PIX_FMT_YUV420P;
        c->time_base = {1, fps};
        c->framerate = {fps, 1};
        c->gop_size = 5;
        c->bit_rate = 400000;
        if (fmt->oformat->flags & AVFMT_GLOBALHEADER)
            c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        ok = avcodec_open2(c, codec, nullptr) >= 0 && avcodec_parameters_from_context(st->codecpar, c) >= 0;
        st->time_base = c->time_base;
    }
    ok = ok && avio_open(&fmt->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0 && avformat_write_header(fmt, nullptr) >= 0;
    AVFrame* frame = av_frame_alloc();
    AVPacket* pkt = av_packet_alloc();
    SwsContext* sws =
        sws_getContext(w, h, AV_PIX_FMT_RGBA, w, h, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    auto drain = [&] {
        while (avcodec_receive_packet(c, pkt) == 0) {
            pkt->duration = 1; // one frame: without it the last frame falls outside the clip
            av_packet_rescale_ts(pkt, c->time_base, st->time_base);
            pkt->stream_index = st->index;
            av_interleaved_write_frame(fmt, pkt);
        }
    };
    if (ok) {
        frame->format = c->pix_fmt;
        frame->width = w;
        frame->height = h;
        ok = av_frame_get_buffer(frame, 0) >= 0;
    }
    std::vector<engine::Color32> rgba(size_t(w * h));
    for (int i = 0; ok && i < frames; ++i) {
        std::fill(rgba.begin(), rgba.end(), clip_colour_of(i));
        av_frame_make_writable(frame);
        uint8_t const* src[1] = {reinterpret_cast<uint8_t const*>(rgba.data())};
        int stride[1] = {w * 4};
        sws_scale(sws, src, stride, 0, h, frame->data, frame->linesize);
        frame->pts = i;
        ok = avcodec_send_frame(c, frame) >= 0;
        drain();
    }
    if (ok) {
        avcodec_send_frame(c, nullptr);
        drain();
        av_write_trailer(fmt);
    }
    sws_freeContext(sws);
    av_packet_free(&pkt);
    av_frame_free(&frame);
    avcodec_free_context(&c);
    if (fmt && fmt->pb)
        avio_closep(&fmt->pb);
    avformat_free_context(fmt);
    return ok;
}

// Runs `frame` (one engine frame) until `done` holds or `seconds` of real time pass (a guard
// against a hang, not a measure); the player's reader works in real time on its own thread.
inline bool wait_for(std::function<void()> const& frame, std::function<bool()> const& done, double seconds = 30)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace cbn_test
