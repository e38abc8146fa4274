#pragma once
// One sound stream: resamples the PCM to what the codec takes, cuts it into the codec's frames and
// encodes; the stream's time runs by the samples, starting from the first sample's time stamp.
#include "pipeline/encoder/AvPtr.h"
#include "pipeline/encoder/EncoderCodec.h"
#include "pipeline/encoder/EncoderFormat.h"
#include "pipeline/encoder/EncoderParams.h"

class TAudioEncoder {
public:
    TAudioEncoder(const TEncoderFormat& format, const TAudioInput& input, bool globalHeader);

    const AVCodecContext& Context() const { return *m_context; }
    // start in 100-ns units, negative when the sample has no time stamp.
    void Encode(const uint8_t* data, size_t size, int64_t start, const TPacketHandler& deliver);
    void Finish(const TPacketHandler& deliver);

private:
    void Convert(const uint8_t** data, int count);
    void SendFullFrames(const TPacketHandler& deliver);
    void Send(const AVFrame* frame, const TPacketHandler& deliver);

    int m_inputFrameBytes;  // bytes of one sample of every channel
    TAvCodecContextPtr m_context;
    TSwrContextPtr m_resampler;
    TAvAudioFifoPtr m_fifo;
    TAvFramePtr m_converted;
    TAvFramePtr m_frame;
    TAvPacketPtr m_packet;
    int64_t m_nextPts = -1;
};
