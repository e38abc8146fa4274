#pragma once
// Owners for the FFmpeg objects the encoder holds; each frees its object the way FFmpeg asks for it.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/audio_fifo.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <memory>

struct TAvCodecContextFree {
    void operator()(AVCodecContext* context) const noexcept { avcodec_free_context(&context); }
};
struct TAvFrameFree {
    void operator()(AVFrame* frame) const noexcept { av_frame_free(&frame); }
};
struct TAvPacketFree {
    void operator()(AVPacket* packet) const noexcept { av_packet_free(&packet); }
};
struct TSwsContextFree {
    void operator()(SwsContext* context) const noexcept { sws_freeContext(context); }
};
struct TSwrContextFree {
    void operator()(SwrContext* context) const noexcept { swr_free(&context); }
};
struct TAvAudioFifoFree {
    void operator()(AVAudioFifo* fifo) const noexcept { av_audio_fifo_free(fifo); }
};

using TAvCodecContextPtr = std::unique_ptr<AVCodecContext, TAvCodecContextFree>;
using TAvFramePtr = std::unique_ptr<AVFrame, TAvFrameFree>;
using TAvPacketPtr = std::unique_ptr<AVPacket, TAvPacketFree>;
using TSwsContextPtr = std::unique_ptr<SwsContext, TSwsContextFree>;
using TSwrContextPtr = std::unique_ptr<SwrContext, TSwrContextFree>;
using TAvAudioFifoPtr = std::unique_ptr<AVAudioFifo, TAvAudioFifoFree>;
