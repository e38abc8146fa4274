#include "pipeline/framework/tests/TestDoubles.h"

#include <amvideo.h>
#include <uuids.h>
#include <vfwmsgs.h>

#include <algorithm>

#include "pipeline/framework/MFMediaType.h"
#include "testing/MessagePump.h"

namespace pipeline_test {

const CLSID CLSID_TestFilter = {0x6B1A2C3D, 0x4E5F, 0x4A6B, {0x8C, 0x9D, 0x0E, 0x1F, 0x2A, 0x3B, 0x4C, 0x5D}};

HRESULT STDMETHODCALLTYPE TFakeClock::QueryInterface(REFIID iid, void** object)
{
    if (iid == IID_IUnknown || iid == IID_IReferenceClock) {
        *object = static_cast<IReferenceClock*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE TFakeClock::GetTime(REFERENCE_TIME* time)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    *time = m_now;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TFakeClock::AdviseTime(REFERENCE_TIME base, REFERENCE_TIME offset, HEVENT event,
                                                 DWORD_PTR* cookie)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto handle = reinterpret_cast<HANDLE>(event);
    if (base + offset <= m_now) {
        ::SetEvent(handle);
        *cookie = 0;
        return S_OK;
    }
    *cookie = m_nextCookie++;
    m_advises.push_back({*cookie, base + offset, handle});
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TFakeClock::Unadvise(DWORD_PTR cookie)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::erase_if(m_advises, [&](const TAdvise& advise) { return advise.cookie == cookie; });
    return S_OK;
}

void TFakeClock::SetTime(REFERENCE_TIME time)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_now = time;
    std::erase_if(m_advises, [&](const TAdvise& advise) {
        if (advise.due > m_now)
            return false;
        ::SetEvent(advise.event);
        return true;
    });
}

size_t TFakeClock::PendingAdvises()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_advises.size();
}

HRESULT STDMETHODCALLTYPE TFakeGraph::QueryInterface(REFIID iid, void** object)
{
    if (iid == IID_IUnknown || iid == IID_IFilterGraph) {
        *object = static_cast<IFilterGraph*>(this);
    } else if (iid == IID_IMediaEventSink) {
        *object = static_cast<IMediaEventSink*>(this);
    } else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TFakeGraph::Notify(long code, LONG_PTR param1, LONG_PTR param2)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_events.push_back({code, param1, param2});
    return S_OK;
}

std::vector<TEvent> TFakeGraph::Events()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_events;
}

int TFakeGraph::Count(long code)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(std::count_if(m_events.begin(), m_events.end(),
                                          [&](const TEvent& event) { return event.code == code; }));
}

bool TFakeGraph::WaitFor(long code, int times, DWORD timeout)
{
    return WaitUntil([&] { return Count(code) >= times; }, timeout);
}

void MakeVideoType(AM_MEDIA_TYPE* type, LONG width)
{
    InitMediaType(type);
    type->majortype = MEDIATYPE_Video;
    type->subtype = MEDIASUBTYPE_RGB32;
    type->formattype = FORMAT_VideoInfo;
    type->cbFormat = sizeof(VIDEOINFOHEADER);
    type->pbFormat = static_cast<BYTE*>(::CoTaskMemAlloc(sizeof(VIDEOINFOHEADER)));
    auto* info = reinterpret_cast<VIDEOINFOHEADER*>(type->pbFormat);
    *info = VIDEOINFOHEADER{};
    info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info->bmiHeader.biWidth = width;
    info->bmiHeader.biHeight = 8;
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = 32;
    info->bmiHeader.biSizeImage = static_cast<DWORD>(width * 8 * 4);
    type->lSampleSize = info->bmiHeader.biSizeImage;
}

static LONG WidthOf(const AM_MEDIA_TYPE* type)
{
    const VIDEOINFOHEADER* info = VideoInfoHeader(type);
    return info ? info->bmiHeader.biWidth : 0;
}

// The video type of the width at `position` of a pin's list.
static HRESULT VideoTypeAt(const std::vector<LONG>& widths, int position, AM_MEDIA_TYPE* type)
{
    if (position < 0)
        return E_INVALIDARG;
    if (position >= static_cast<int>(widths.size()))
        return VFW_S_NO_MORE_ITEMS;
    FreeMediaType(*type);
    MakeVideoType(type, widths[position]);
    return S_OK;
}

static HRESULT SetBuffers(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties, long count)
{
    properties->cBuffers = count;
    properties->cbBuffer = 256;
    ALLOCATOR_PROPERTIES actual{};
    return allocator->SetProperties(properties, &actual);
}

Microsoft::WRL::ComPtr<IMemAllocator> CommittedAllocator(long buffers)
{
    Microsoft::WRL::ComPtr<IMemAllocator> allocator;
    CreateMemoryAllocator(&allocator);
    ALLOCATOR_PROPERTIES properties{0, 0, 1, 0};
    SetBuffers(allocator.Get(), &properties, buffers);
    allocator->Commit();
    return allocator;
}

TTestFilter::TTestFilter() : TMFBaseFilter(L"Test filter", CLSID_TestFilter, std::make_unique<TMFCritSec>(), nullptr)
{
}

TTestFilter::~TTestFilter() = default;

int TTestFilter::GetPinCount()
{
    return static_cast<int>(m_pins.size());
}

TMFBasePin* TTestFilter::GetPin(int index)
{
    return index >= 0 && index < GetPinCount() ? m_pins[index].get() : nullptr;
}

void TTestFilter::RemovePin(TMFBasePin* pin)
{
    std::erase_if(m_pins, [&](const std::unique_ptr<TMFBasePin>& owned) { return owned.get() == pin; });
    IncrementPinVersion();
}

TTestOutputPin::TTestOutputPin(TTestFilter* filter, HRESULT* result, const wchar_t* name)
    : TMFBaseOutputPin(L"Test output pin", filter, &filter->Lock(), result, name)
{
}

HRESULT TTestOutputPin::CheckMediaType(const AM_MEDIA_TYPE* type)
{
    const LONG width = WidthOf(type);
    return std::find(Widths.begin(), Widths.end(), width) != Widths.end() ? S_OK : E_FAIL;
}

HRESULT TTestOutputPin::GetMediaType(int position, AM_MEDIA_TYPE* type)
{
    return VideoTypeAt(Widths, position, type);
}

HRESULT TTestOutputPin::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties)
{
    return SetBuffers(allocator, properties, Buffers);
}

void TTestOutputPin::ChangeTypes(std::vector<LONG> widths)
{
    Widths = std::move(widths);
    IncrementTypeVersion();
}

TTestInputPin::TTestInputPin(TTestFilter* filter, HRESULT* result, const wchar_t* name)
    : TMFBaseInputPin(L"Test input pin", filter, &filter->Lock(), result, name)
{
}

HRESULT TTestInputPin::CheckMediaType(const AM_MEDIA_TYPE* type)
{
    return Answer(WidthOf(type));
}

HRESULT TTestInputPin::GetMediaType(int position, AM_MEDIA_TYPE* type)
{
    return VideoTypeAt(Offered, position, type);
}

HRESULT STDMETHODCALLTYPE TTestInputPin::Receive(IMediaSample* sample)
{
    const HRESULT hr = TMFBaseInputPin::Receive(sample);
    if (hr != S_OK)
        return hr;
    return ReceiveAnswer(Received++);
}

HRESULT STDMETHODCALLTYPE TTestInputPin::EndOfStream()
{
    ++EndsOfStream;
    return S_OK;
}

TTestSource::TTestSource() : TMFSource(L"Test source", nullptr, CLSID_TestFilter)
{
    HRESULT hr = S_OK;
    new TTestStream(this, &hr);  // the source owns its pins
}

TTestStream::TTestStream(TTestSource* source, HRESULT* result)
    : TMFSourceStream(L"Test stream", result, source, L"Out")
{
}

HRESULT TTestStream::GetMediaType(AM_MEDIA_TYPE* type)
{
    FreeMediaType(*type);
    MakeVideoType(type);
    return S_OK;
}

HRESULT TTestStream::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties)
{
    return SetBuffers(allocator, properties, 1);
}

HRESULT TTestStream::OnThreadCreate()
{
    m_index = 0;
    return S_OK;
}

HRESULT TTestStream::OnThreadStartPlay()
{
    ++PlayStarts;
    return S_OK;
}

HRESULT TTestStream::FillBuffer(IMediaSample* sample)
{
    if (Limit >= 0 && m_index >= Limit)
        return FailWith;
    REFERENCE_TIME start = m_index++ * 1000000LL;
    REFERENCE_TIME stop = start + 1000000LL;
    sample->SetTime(&start, &stop);
    sample->SetActualDataLength(256);
    ++Filled;
    return S_OK;
}

TTestRenderer::TTestRenderer() : TMFBaseRenderer(CLSID_TestFilter, L"Test renderer", nullptr, nullptr) {}

HRESULT TTestRenderer::CheckMediaType(const AM_MEDIA_TYPE* type)
{
    return type->majortype == MEDIATYPE_Video ? S_OK : E_FAIL;
}

HRESULT TTestRenderer::DoRenderSample(IMediaSample* sample)
{
    REFERENCE_TIME start = 0;
    REFERENCE_TIME stop = 0;
    if (SUCCEEDED(sample->GetTime(&start, &stop)))
        LastStop = stop;
    ++Rendered;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TPlainSample::QueryInterface(REFIID iid, void** object)
{
    if (iid == IID_IUnknown || iid == IID_IMediaSample) {
        *object = static_cast<IMediaSample*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

bool WaitUntil(const std::function<bool()>& done, DWORD timeout)
{
    return testing_support::PumpUntil(done, std::chrono::milliseconds(timeout));
}

}  // namespace pipeline_test
