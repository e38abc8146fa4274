#include "TestSink.h"

#include <vfwmsgs.h>

TTestSinkPin::TTestSinkPin(TMFBaseFilter* filter, TMFCritSec* lock)
    : TMFBaseInputPin(L"Test sink pin", filter, lock, nullptr, L"In")
{
}

HRESULT TTestSinkPin::CheckMediaType(const AM_MEDIA_TYPE* type)
{
    if (!type)
        return E_POINTER;
    return m_required == GUID_NULL || type->subtype == m_required ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT STDMETHODCALLTYPE TTestSinkPin::Receive(IMediaSample* sample)
{
    const HRESULT hr = TMFBaseInputPin::Receive(sample);
    if (hr != S_OK)
        return hr;
    if (const DWORD delay = m_receiveDelay)
        ::Sleep(delay);  // a sink made slow on purpose: the scenario of the tests that ask for it
    TReceivedSample received;
    BYTE* data = nullptr;
    sample->GetPointer(&data);
    received.Data.assign(data, data + sample->GetActualDataLength());
    sample->GetTime(&received.Start, &received.Stop);
    const std::lock_guard lock(m_mutex);
    m_samples.push_back(std::move(received));
    return m_answer;
}

HRESULT STDMETHODCALLTYPE TTestSinkPin::EndOfStream()
{
    const std::lock_guard lock(m_mutex);
    ++m_endOfStreams;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TTestSinkPin::BeginFlush()
{
    {
        const std::lock_guard lock(m_mutex);
        m_notices.emplace_back("begin flush");
    }
    return TMFBaseInputPin::BeginFlush();
}

HRESULT STDMETHODCALLTYPE TTestSinkPin::EndFlush()
{
    {
        const std::lock_guard lock(m_mutex);
        m_notices.emplace_back("end flush");
    }
    return TMFBaseInputPin::EndFlush();
}

HRESULT STDMETHODCALLTYPE TTestSinkPin::NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate)
{
    {
        const std::lock_guard lock(m_mutex);
        m_notices.push_back("segment " + std::to_string(start) + "-" + std::to_string(stop) + " x" +
                            std::to_string(rate));
    }
    return TMFBaseInputPin::NewSegment(start, stop, rate);
}

std::vector<std::string> TTestSinkPin::Notices()
{
    const std::lock_guard lock(m_mutex);
    return m_notices;
}

std::vector<TReceivedSample> TTestSinkPin::Samples()
{
    const std::lock_guard lock(m_mutex);
    return m_samples;
}

int TTestSinkPin::EndOfStreams()
{
    const std::lock_guard lock(m_mutex);
    return m_endOfStreams;
}

TTestSink::TTestSink()
    : TMFBaseFilter(L"Test sink", GUID_NULL, std::make_unique<TMFCritSec>(), nullptr),
      m_pin(std::make_unique<TTestSinkPin>(this, &Lock()))
{
}

std::vector<Microsoft::WRL::ComPtr<IPin>> PinsOf(IBaseFilter* filter)
{
    std::vector<Microsoft::WRL::ComPtr<IPin>> result;
    Microsoft::WRL::ComPtr<IEnumPins> pins;
    if (FAILED(filter->EnumPins(pins.GetAddressOf())))
        return result;
    Microsoft::WRL::ComPtr<IPin> pin;
    while (pins->Next(1, pin.ReleaseAndGetAddressOf(), nullptr) == S_OK)
        result.push_back(pin);
    return result;
}

std::vector<uint8_t> HGlobalStreamContents(IStream* stream)
{
    HGLOBAL memory = nullptr;
    STATSTG stat{};
    if (FAILED(::GetHGlobalFromStream(stream, &memory)) || FAILED(stream->Stat(&stat, STATFLAG_NONAME)))
        return {};
    const auto* first = static_cast<const uint8_t*>(::GlobalLock(memory));
    std::vector<uint8_t> bytes(first, first + stat.cbSize.QuadPart);
    ::GlobalUnlock(memory);
    return bytes;
}
