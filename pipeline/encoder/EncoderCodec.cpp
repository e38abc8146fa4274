#include "pipeline/encoder/EncoderCodec.h"

#include "pipeline/encoder/EncoderError.h"

#include <string>

TAvCodecContextPtr NewEncoderContext(AVCodecID id, const char* formatName, const AVCodec*& codec)
{
    codec = avcodec_find_encoder(id);
    if (!codec)
        RaiseEncoderError(std::string("no encoder for ") + avcodec_get_name(id) + " in " + formatName);
    TAvCodecContextPtr context(avcodec_alloc_context3(codec));
    if (!context)
        RaiseEncoderError("out of memory");
    return context;
}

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
