#pragma once
// A source filter the test pushes samples through by hand: one output pin for video and one for sound,
// each offering a single media type, delivering on the test's own thread.
#include "pipeline/framework/MFBaseFilter.h"
#include "pipeline/framework/MFBaseOutputPin.h"
#include "pipeline/framework/MFMediaType.h"

#include <objbase.h>

#include <memory>
#include <vector>

class TFeederPin : public TMFBaseOutputPin {
public:
    TFeederPin(TMFBaseFilter* filter, TMFCritSec* lock, const AM_MEDIA_TYPE& type, const wchar_t* name);
    ~TFeederPin() override;

    HRESULT CheckMediaType(const AM_MEDIA_TYPE* type) override;
    HRESULT GetMediaType(int position, AM_MEDIA_TYPE* type) override;
    HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) override;

    // start < 0: a sample without times. A preroll sample is one that readies the graph before the stream.
    HRESULT Send(const std::vector<uint8_t>& data, REFERENCE_TIME start, REFERENCE_TIME stop, bool preroll = false);

private:
    TMFMediaType m_type;
};

class TFeeder : public TMFBaseFilter {
public:
    TFeeder(const AM_MEDIA_TYPE& video, const AM_MEDIA_TYPE& audio);
    int GetPinCount() override { return 2; }
    TMFBasePin* GetPin(int index) override;
    TFeederPin& Video() { return *m_video; }
    TFeederPin& Audio() { return *m_audio; }

private:
    std::unique_ptr<TFeederPin> m_video;
    std::unique_ptr<TFeederPin> m_audio;
};

// COM for a test's thread, as the recorder's GUI thread has it.
class TComApartment {
public:
    TComApartment() { ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    ~TComApartment() { ::CoUninitialize(); }
    TComApartment(const TComApartment&) = delete;
    TComApartment& operator=(const TComApartment&) = delete;
};

// Media types for TFeeder: RGB DIB video and 16-bit PCM.
void MakeRgbVideoType(TMFMediaType& type, const GUID& subtype, int bits, int width, int height,
                      REFERENCE_TIME frameDuration);
void MakePcmType(TMFMediaType& type, int sampleRate, int channels, int bits);
