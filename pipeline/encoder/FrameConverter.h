#pragma once
// Turns the source's DIB frames into the encoder's pictures (its size, 4:2:0), on the calling thread.
#include "pipeline/encoder/AvPtr.h"
#include "pipeline/encoder/EncoderParams.h"

class TFrameConverter {
public:
    // Converts to `width` x `height` 4:2:0 pictures. Raises EEncoderError when FFmpeg has no converter for
    // the source's layout.
    TFrameConverter(const TVideoInput& input, int width, int height);

    // `pixels` hold a whole frame of the source; `picture` is writable, of the size and format above.
    void Convert(const uint8_t* pixels, size_t size, AVFrame& picture);

private:
    // The caller's pixels as a frame the converter can take, without copying them.
    void WrapSource(const uint8_t* pixels, size_t size);

    TVideoInput m_input;
    TSwsContextPtr m_converter;
    TAvFramePtr m_source;
};
