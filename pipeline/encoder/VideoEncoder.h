#pragma once
// One video stream: converts the DIB frames, keeps a constant frame rate by repeating the last frame
// over gaps in the time stamps (and in the slots before a late first frame), and encodes.
#include "pipeline/encoder/AvPtr.h"
#include "pipeline/encoder/EncoderCodec.h"
#include "pipeline/encoder/EncoderFormat.h"
#include "pipeline/encoder/EncoderParams.h"
#include "pipeline/encoder/FrameConverter.h"

#include <memory>

class TVideoEncoder {
public:
    TVideoEncoder(const TEncoderFormat& format, const TVideoInput& input, const TVideoSettings& settings,
                  bool globalHeader);

    const AVCodecContext& Context() const { return *m_context; }
    // start and stop in 100-ns units; stop <= start when the sample has no end time.
    void Encode(const uint8_t* pixels, size_t size, int64_t start, int64_t stop, const TPacketHandler& deliver);
    void Finish(const TPacketHandler& deliver);

private:
    int64_t ToFrameIndex(int64_t time) const;
    void Send(const AVFrame* frame, const TPacketHandler& deliver);
    // A fresh buffer for m_picture, of the encoder's size and format.
    void NewPicture();

    TVideoInput m_input;
    TAvCodecContextPtr m_context;
    std::unique_ptr<TFrameConverter> m_converter;
    TAvFramePtr m_picture;   // the last frame, converted
    TAvPacketPtr m_packet;
    int64_t m_nextIndex = -1;  // the frame index the next frame gets; -1 before the first
    int64_t m_endIndex = 0;    // where the last frame's time ends
};
