#pragma once
// Hands one frame (nullptr: the end) to an encoder and passes on every packet it has ready.
#include "encoder/AvPtr.h"

#include <functional>

using TPacketHandler = std::function<void(AVPacket&)>;

void EncodeAndDeliver(AVCodecContext& context, const AVFrame* frame, AVPacket& packet,
                      const TPacketHandler& deliver);
