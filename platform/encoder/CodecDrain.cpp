#include "encoder/CodecDrain.h"

#include "encoder/EncoderError.h"

void EncodeAndDeliver(AVCodecContext& context, const AVFrame* frame, AVPacket& packet,
                      const TPacketHandler& deliver)
{
    CheckAv(avcodec_send_frame(&context, frame), "encoding");
    for (;;) {
        const int result = avcodec_receive_packet(&context, &packet);
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            return;
        CheckAv(result, "encoding");
        deliver(packet);
        av_packet_unref(&packet);
    }
}
