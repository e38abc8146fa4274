#pragma once
// A filter with one input that takes any type and records what it receives, for the tee's tests.
#include "pipeline/framework/MFBaseFilter.h"
#include "pipeline/framework/MFBaseInputPin.h"

#include <wrl/client.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct TReceivedSample {
    std::vector<uint8_t> Data;
    REFERENCE_TIME Start = -1;
    REFERENCE_TIME Stop = -1;
};

class TTestSinkPin : public TMFBaseInputPin {
public:
    TTestSinkPin(TMFBaseFilter* filter, TMFCritSec* lock);
    HRESULT CheckMediaType(const AM_MEDIA_TYPE* type) override;
    HRESULT STDMETHODCALLTYPE Receive(IMediaSample* sample) override;
    HRESULT STDMETHODCALLTYPE EndOfStream() override;
    HRESULT STDMETHODCALLTYPE BeginFlush() override;
    HRESULT STDMETHODCALLTYPE EndFlush() override;
    HRESULT STDMETHODCALLTYPE NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) override;

    void SetAnswer(HRESULT answer) { m_answer = answer; }
    // Each sample is held this long before it is taken, as by a busy encoder downstream.
    void SetReceiveDelay(DWORD milliseconds) { m_receiveDelay = milliseconds; }
    // Takes only this video subtype from now on (as the preview renderer takes only RGB24).
    void RequireSubtype(const GUID& subtype) { m_required = subtype; }
    std::vector<TReceivedSample> Samples();
    int EndOfStreams();
    // The flushes and new segments that came, in order: "begin flush", "end flush", "segment START-STOP xRATE".
    std::vector<std::string> Notices();

private:
    std::mutex m_mutex;
    std::vector<TReceivedSample> m_samples;
    int m_endOfStreams = 0;
    std::vector<std::string> m_notices;
    HRESULT m_answer = S_OK;
    std::atomic<DWORD> m_receiveDelay{0};
    GUID m_required = GUID_NULL;
};

class TTestSink : public TMFBaseFilter {
public:
    TTestSink();
    int GetPinCount() override { return 1; }
    TMFBasePin* GetPin(int index) override { return index == 0 ? m_pin.get() : nullptr; }
    TTestSinkPin& Input() { return *m_pin; }

private:
    std::unique_ptr<TTestSinkPin> m_pin;
};

// The filter's pins in enumeration order.
std::vector<Microsoft::WRL::ComPtr<IPin>> PinsOf(IBaseFilter* filter);

// The bytes written to a stream from CreateStreamOnHGlobal, where a test lets a writer put its file.
std::vector<uint8_t> HGlobalStreamContents(IStream* stream);
