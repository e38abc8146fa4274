#include "pipeline/encoder/EncoderFormat.h"

namespace {

constexpr uint32_t FourCC(char a, char b, char c, char d)
{
    return uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 | uint32_t(uint8_t(c)) << 16 |
           uint32_t(uint8_t(d)) << 24;
}

// MPEG-1 and MPEG-2 video know only a few frame rates, so their streams run at 30 and repeat source
// frames. The MPEG-4 family carries any rate. 3GP takes MPEG-4 video rather than H.263, which would
// allow only five frame sizes. FLV and the MPEG-4 containers get AAC; MPEG and AVI files get MPEG
// layer II sound, which every player of those containers reads. AVI's MPEG-4 is tagged XVID, the tag
// most players map to a decoder. MPEG-1 stores a quantised coefficient in -255..255: from a quantiser
// of 4 up no coefficient of 8-bit pictures (at most 2040 / 2q) falls outside, where finer quantisers,
// which rate control reaches on sharp text at the bit rates the recorder asks for, clip coefficients
// and leave grey blocks. The recorder's status names these codecs in its own table
// (recorder/core/FormRules.cpp): a change of codec here changes it there.
constexpr TEncoderFormat kFormats[] = {
    {1, "MPEG-1", "mpeg", AV_CODEC_ID_MPEG1VIDEO, AV_CODEC_ID_MP2, 0, 30, 4},
    {2, "MPEG-2", "vob", AV_CODEC_ID_MPEG2VIDEO, AV_CODEC_ID_MP2, 0, 30},
    {8, "MPEG-4", "mp4", AV_CODEC_ID_MPEG4, AV_CODEC_ID_AAC, 0, 0},
    {9, "3GP", "3gp", AV_CODEC_ID_MPEG4, AV_CODEC_ID_AAC, 0, 0},
    {13, "MPEG-4 AVI", "avi", AV_CODEC_ID_MPEG4, AV_CODEC_ID_MP2, FourCC('X', 'V', 'I', 'D'), 0},
    {16, "Flash Video", "flv", AV_CODEC_ID_FLV1, AV_CODEC_ID_AAC, 0, 0},
};

}  // namespace

const TEncoderFormat* FindEncoderFormat(int code)
{
    for (const auto& format : kFormats)
        if (format.Code == code)
            return &format;
    return nullptr;
}
