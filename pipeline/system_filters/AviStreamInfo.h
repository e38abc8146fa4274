#pragma once
// What the AVI multiplexer needs to know of one input's media type: the stream's kind, its format
// block as the file stores it (strf) and the rates its header (strh) is computed from.
#include <windows.h>
#include <strmif.h>

#include <cstdint>
#include <vector>

struct TAviStreamInfo {
    bool Video = false;
    // Video: '00dc' chunks and key frames from the samples' sync points; uncompressed frames are all key
    // frames ('00db').
    bool Compressed = false;
    std::vector<uint8_t> Format;  // BITMAPINFOHEADER (and colours) or WAVEFORMATEX (and its extra bytes)
    DWORD Handler = 0;  // video: the compression's four-character code, 0 for RGB
    LONG Width = 0, Height = 0;
    REFERENCE_TIME FrameDuration = 0;  // video
    DWORD BlockAlign = 0, BytesPerSecond = 0;  // audio
};

// Video (FORMAT_VideoInfo) or audio (FORMAT_WaveFormatEx) whose format block is as long as it claims;
// VFW_E_TYPE_NOT_ACCEPTED for anything else.
HRESULT AviStreamInfoFromType(const AM_MEDIA_TYPE& type, TAviStreamInfo& info);
