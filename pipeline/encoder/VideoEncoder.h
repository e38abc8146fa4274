#pragma once
// One video stream: converts the DIB frames, keeps a constant frame rate by repeating the last frame
// over gaps in the time stamps (and in the slots before a late first frame), and encodes. The caller's
// thread converts; a thread of the encoder's own encodes and delivers, one picture behind, so that the
// conversion of a frame overlaps the encoding of the one before.
#include "pipeline/encoder/AvPtr.h"
#include "pipeline/encoder/EncodeThread.h"
#include "pipeline/encoder/EncoderCodec.h"
#include "pipeline/encoder/EncoderFormat.h"
#include "pipeline/encoder/EncoderParams.h"
#include "pipeline/encoder/FrameConverter.h"

#include <array>
#include <memory>

class TVideoEncoder {
public:
    TVideoEncoder(const TEncoderFormat& format, const TVideoInput& input, const TVideoSettings& settings,
                  bool globalHeader);

    const AVCodecContext& Context() const { return *m_context; }
    // start and stop in 100-ns units; stop <= start when the sample has no end time. `deliver` gets this
    // frame's packets on the encoder's thread, after Encode returned; a failure there (the encoder's or
    // `deliver`'s) raises from the next Encode or from Finish.
    void Encode(const uint8_t* pixels, size_t size, int64_t start, int64_t stop, const TPacketHandler& deliver);
    // Waits for the frame in hand, then flushes on the caller's thread.
    void Finish(const TPacketHandler& deliver);

private:
    // On the encoder's thread: the frame's slots of the output rate, and those of a gap before it.
    void EncodeConverted(AVFrame& picture, int64_t index, int64_t start, int64_t stop, const TPacketHandler& deliver);
    int64_t ToFrameIndex(int64_t time) const;
    void Send(const AVFrame* frame, const TPacketHandler& deliver);
    // A fresh buffer for `picture`, of the encoder's size and format.
    void NewPicture(AVFrame& picture);

    TVideoInput m_input;
    TAvCodecContextPtr m_context;
    std::unique_ptr<TFrameConverter> m_converter;
    // In turn: the caller converts into one while the encoder's thread encodes the next and may still
    // repeat the third, the frame before.
    std::array<TAvFramePtr, 3> m_pictures;
    size_t m_nextPicture = 0;
    AVFrame* m_last = nullptr;  // of m_pictures: the last frame encoded
    TAvPacketPtr m_packet;
    int64_t m_postedEnd = 0;   // the caller's: the first frame index after those of the frames handed over
    int64_t m_nextIndex = -1;  // the frame index the next frame gets; -1 before the first
    int64_t m_endIndex = 0;    // where the last frame's time ends
    TEncodeThread m_thread;    // last: it ends first, with the job in hand
};
