#pragma once
// One sound stream: resamples the PCM to what the codec takes, cuts it into the codec's frames and
// encodes. The stream starts at 0 and runs by the samples; where the time stamps of the input leave room
// (a sound input that starts late, a gap in its capture) the room is filled with silence, so that every
// container, whatever it makes of a stream's start, plays the sound at its time.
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
    // Silence in the input's format up to `start` (100-ns units), when the input's sound so far ends
    // clearly before it.
    void FillGapBefore(int64_t start, const TPacketHandler& deliver);
    void Convert(const uint8_t** data, int count);
    void SendFullFrames(const TPacketHandler& deliver);
    void Send(const AVFrame* frame, const TPacketHandler& deliver);

    int m_inputFrameBytes;  // bytes of one sample of every channel
    int m_inputRate;
    uint8_t m_inputSilence;  // the value of a silent byte: 8-bit PCM is unsigned
    int64_t m_inputSamples = 0;  // taken in so far, silence included
    TAvCodecContextPtr m_context;
    TSwrContextPtr m_resampler;
    TAvAudioFifoPtr m_fifo;
    TAvFramePtr m_converted;
    TAvFramePtr m_frame;
    TAvPacketPtr m_packet;
    int64_t m_nextPts = -1;  // -1 until the first sound
};
