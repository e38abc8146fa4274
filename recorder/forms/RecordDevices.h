#pragma once
// The lists the record-setup and options dialogs offer from the system's device enumerations: the
// video and audio codecs ("No Compress" first, then only filters that compress: the encoder component
// and the video compressors; decoders and DMO wrappers left out), the audio inputs that deliver sound
// (else the program folder's own, see TAudioInputs) and the input lines of the chosen audio input, and
// the output formats with their extensions.
#include "pipeline/capture/FolderFilters.h"
#include "pipeline/framework/SysDevEnum.h"
#include "rtl/String.h"

#include <windows.h>

#include <vector>

class TStrings;

// The output formats, in list order.
struct TOutputFormat {
    const wchar_t* Item;
    const wchar_t* Extension;
};
extern const TOutputFormat kOutputFormats[7];
constexpr int kOutputFormatCount = 7;
// The frame rates' items, in list order (the index is what the recording and the settings keep).
extern const wchar_t* const kFrameRates[8];
constexpr int kFrameRateCount = 8;

// The index of the entry so named, else `fallback` (clamped to the list).
int IndexOfNamed(const TStrings* items, const String& name, int fallback);

// The codec lists' first entry, and the first format's, as the settings keep it ("VideoCodec" and
// "AudioCodec" hold codec names). The lists show it in the user's language.
extern const wchar_t* const kNoCompressName;

class TRecordDevices {
public:
    TRecordDevices();

    void FillVideoCodecs(TStrings* items) const { FillCodecs(m_videoCompressors, items); }
    void FillAudioCodecs(TStrings* items) const;
    void FillAudioInputs(TStrings* items) const;
    // The input pins of audio input `device`, in pin order, into both lists (emptied first).
    void FillAudioLines(int device, TStrings* line1, TStrings* line2) const;
    // The class id of the codec so named in the video (list 1) or audio list; GUID_NULL when none.
    GUID FindFilterClsid(int list, const String& name) const;

    TSysDevEnum VideoCodecEnum;
    TSysDevEnum AudioCodecEnum;
    TAudioInputs AudioInputs;

private:
    static void FillCodecs(const std::vector<TDeviceEntry>& entries, TStrings* items);
    // What the video list offers: the encoder component, then the video compressors (of the DirectShow
    // filters at large, most are splitters, converters and renderers).
    std::vector<TDeviceEntry> m_videoCompressors;
};
