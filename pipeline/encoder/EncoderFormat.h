#pragma once
// The output formats of the encoder component, by the format code the recorder selects.
extern "C" {
#include <libavcodec/codec_id.h>
}

#include <cstdint>

struct TEncoderFormat {
    int Code;
    const char* Name;        // for messages and tests
    const char* Muxer;       // libavformat's short name
    AVCodecID VideoCodec;
    AVCodecID AudioCodec;
    uint32_t VideoTag;       // container tag to write, 0 for the muxer's own choice
    int FixedFrameRate;      // frames a second the format demands, 0 to follow the source
    int LeastQuantiser = 0;  // the finest quantiser rate control may use, 0 for the codec's own
};

// nullptr for a code that names no format.
const TEncoderFormat* FindEncoderFormat(int code);
