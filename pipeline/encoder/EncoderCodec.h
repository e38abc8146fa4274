#pragma once
// What the video and sound encoders share: making a codec context, and feeding it.
#include "pipeline/encoder/AvPtr.h"

#include <functional>

using TPacketHandler = std::function<void(AVPacket&)>;

// A context for FFmpeg's encoder of `id`, not yet opened; raises EEncoderError when there is none.
TAvCodecContextPtr NewEncoderContext(AVCodecID id, const char* formatName, const AVCodec*& codec);

// Hands one frame (nullptr: the end) to an encoder and passes on every packet it has ready.
void EncodeAndDeliver(AVCodecContext& context, const AVFrame* frame, AVPacket& packet,
                      const TPacketHandler& deliver);
