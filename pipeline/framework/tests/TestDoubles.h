#pragma once
// Stand-ins the framework's tests drive: a reference clock whose time the test sets, a graph that
// records the events its filters send, small filters and pins with scripted answers.
#include <windows.h>
#include <strmif.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <wrl/client.h>

#include "pipeline/framework/MFBaseFilter.h"
#include "pipeline/framework/MFBaseInputPin.h"
#include "pipeline/framework/MFBaseOutputPin.h"
#include "pipeline/framework/MFBaseRenderer.h"
#include "pipeline/framework/MFSource.h"
#include "pipeline/framework/MFSourceStream.h"

namespace pipeline_test {

// A COM object counted on its own, for doubles that are not framework objects.
template <typename... Interfaces>
class TCounted : public Interfaces... {
public:
    virtual ~TCounted() = default;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = --m_refs;
        if (left == 0)
            delete this;
        return left;
    }
    ULONG Refs() const { return m_refs; }

private:
    std::atomic<ULONG> m_refs{1};
};

// A reference clock that stands still until the test moves it; advises fire when it passes them.
class TFakeClock : public TCounted<IReferenceClock> {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    HRESULT STDMETHODCALLTYPE GetTime(REFERENCE_TIME* time) override;
    HRESULT STDMETHODCALLTYPE AdviseTime(REFERENCE_TIME base, REFERENCE_TIME offset, HEVENT event,
                                         DWORD_PTR* cookie) override;
    HRESULT STDMETHODCALLTYPE AdvisePeriodic(REFERENCE_TIME, REFERENCE_TIME, HSEMAPHORE, DWORD_PTR*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD_PTR cookie) override;

    void SetTime(REFERENCE_TIME time);
    size_t PendingAdvises();

private:
    struct TAdvise {
        DWORD_PTR cookie;
        REFERENCE_TIME due;
        HANDLE event;
    };
    std::mutex m_mutex;
    REFERENCE_TIME m_now = 0;
    DWORD_PTR m_nextCookie = 1;
    std::vector<TAdvise> m_advises;
};

struct TEvent {
    long code;
    LONG_PTR param1;
    LONG_PTR param2;
};

// A filter graph that only records events (IMediaEventSink); everything else is refused.
class TFakeGraph : public TCounted<IFilterGraph, IMediaEventSink> {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    HRESULT STDMETHODCALLTYPE AddFilter(IBaseFilter*, LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RemoveFilter(IBaseFilter*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFilters(IEnumFilters**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE FindFilterByName(LPCWSTR, IBaseFilter**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ConnectDirect(IPin*, IPin*, const AM_MEDIA_TYPE*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reconnect(IPin*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Disconnect(IPin*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetDefaultSyncSource() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Notify(long code, LONG_PTR param1, LONG_PTR param2) override;

    std::vector<TEvent> Events();
    int Count(long code);
    // Waits (bounded) until `code` has arrived `times` times.
    bool WaitFor(long code, int times = 1, DWORD timeout = 30000);

private:
    std::mutex m_mutex;
    std::vector<TEvent> m_events;
};

// The type the test pins speak: 8 x 8 RGB32 video.
void MakeVideoType(AM_MEDIA_TYPE* type, LONG width = 8);
// A committed system allocator of `buffers` buffers of 256 bytes, for samples a test delivers itself.
Microsoft::WRL::ComPtr<IMemAllocator> CommittedAllocator(long buffers);

// A filter whose pins the test adds and removes.
class TTestFilter : public TMFBaseFilter {
public:
    TTestFilter();
    ~TTestFilter() override;
    int GetPinCount() override;
    TMFBasePin* GetPin(int index) override;
    template <typename Pin, typename... Args>
    Pin* AddPin(Args&&... args)
    {
        HRESULT hr = S_OK;
        auto* pin = new Pin(this, &hr, std::forward<Args>(args)...);
        m_pins.emplace_back(pin);
        IncrementPinVersion();
        return pin;
    }
    void RemovePin(TMFBasePin* pin);

private:
    std::vector<std::unique_ptr<TMFBasePin>> m_pins;
};

// An output pin offering a list of types; it refuses types outside its list.
class TTestOutputPin : public TMFBaseOutputPin {
public:
    TTestOutputPin(TTestFilter* filter, HRESULT* result, const wchar_t* name);
    HRESULT CheckMediaType(const AM_MEDIA_TYPE* type) override;
    HRESULT GetMediaType(int position, AM_MEDIA_TYPE* type) override;
    HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) override;
    void ChangeTypes(std::vector<LONG> widths);

    std::vector<LONG> Widths{8};
    int Buffers = 2;
};

// An input pin with scripted answers to type checks; it counts what arrives.
class TTestInputPin : public TMFBaseInputPin {
public:
    TTestInputPin(TTestFilter* filter, HRESULT* result, const wchar_t* name);
    HRESULT CheckMediaType(const AM_MEDIA_TYPE* type) override;
    HRESULT GetMediaType(int position, AM_MEDIA_TYPE* type) override;
    HRESULT STDMETHODCALLTYPE Receive(IMediaSample* sample) override;
    HRESULT STDMETHODCALLTYPE EndOfStream() override;

    // Width -> answer; widths not listed are accepted.
    std::function<HRESULT(LONG width)> Answer = [](LONG) { return S_OK; };
    std::vector<LONG> Offered;
    std::function<HRESULT(int index)> ReceiveAnswer = [](int) { return S_OK; };
    std::atomic<int> Received{0};
    std::atomic<int> EndsOfStream{0};
};

// A push source with one pin that stamps its samples in steps of 100 ms and ends after Limit
// samples of a run (never for -1), answering FailWith then.
class TTestSource : public TMFSource {
public:
    TTestSource();
};

class TTestStream : public TMFSourceStream {
public:
    TTestStream(TTestSource* source, HRESULT* result);
    HRESULT GetMediaType(AM_MEDIA_TYPE* type) override;
    using TMFSourceStream::GetMediaType;
    HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) override;
    HRESULT FillBuffer(IMediaSample* sample) override;
    // Each run of the thread stamps from 0 again, as the stream time does.
    HRESULT OnThreadCreate() override;
    HRESULT OnThreadStartPlay() override;
    // Sends the streaming thread a request as the graph's thread would (init or pause).
    HRESULT SendRequest(TCommand command)
    {
        if (command == CmdInit)
            return Init();
        return command == CmdPause ? Pause() : E_INVALIDARG;
    }

    std::atomic<int> Limit{-1};
    std::atomic<int> PlayStarts{0};
    HRESULT FailWith = S_FALSE;
    std::atomic<int> Filled{0};

private:
    int m_index = 0;
};

// A renderer that records what it renders.
class TTestRenderer : public TMFBaseRenderer {
public:
    TTestRenderer();
    HRESULT CheckMediaType(const AM_MEDIA_TYPE* type) override;
    HRESULT DoRenderSample(IMediaSample* sample) override;

    std::atomic<int> Rendered{0};
    std::atomic<REFERENCE_TIME> LastStop{0};
};

// A sample that hides the IMediaSample2 of the sample it wraps, so that receivers read it through
// IMediaSample alone.
class TPlainSample : public TCounted<IMediaSample> {
public:
    explicit TPlainSample(IMediaSample* inner) : m_inner(inner) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    HRESULT STDMETHODCALLTYPE GetPointer(BYTE** buffer) override { return m_inner->GetPointer(buffer); }
    long STDMETHODCALLTYPE GetSize() override { return m_inner->GetSize(); }
    HRESULT STDMETHODCALLTYPE GetTime(REFERENCE_TIME* start, REFERENCE_TIME* stop) override
    {
        return m_inner->GetTime(start, stop);
    }
    HRESULT STDMETHODCALLTYPE SetTime(REFERENCE_TIME* start, REFERENCE_TIME* stop) override
    {
        return m_inner->SetTime(start, stop);
    }
    HRESULT STDMETHODCALLTYPE IsSyncPoint() override { return m_inner->IsSyncPoint(); }
    HRESULT STDMETHODCALLTYPE SetSyncPoint(BOOL value) override { return m_inner->SetSyncPoint(value); }
    HRESULT STDMETHODCALLTYPE IsPreroll() override { return m_inner->IsPreroll(); }
    HRESULT STDMETHODCALLTYPE SetPreroll(BOOL value) override { return m_inner->SetPreroll(value); }
    long STDMETHODCALLTYPE GetActualDataLength() override { return m_inner->GetActualDataLength(); }
    HRESULT STDMETHODCALLTYPE SetActualDataLength(long length) override { return m_inner->SetActualDataLength(length); }
    HRESULT STDMETHODCALLTYPE GetMediaType(AM_MEDIA_TYPE** type) override { return m_inner->GetMediaType(type); }
    HRESULT STDMETHODCALLTYPE SetMediaType(AM_MEDIA_TYPE* type) override { return m_inner->SetMediaType(type); }
    HRESULT STDMETHODCALLTYPE IsDiscontinuity() override { return m_inner->IsDiscontinuity(); }
    HRESULT STDMETHODCALLTYPE SetDiscontinuity(BOOL value) override { return m_inner->SetDiscontinuity(value); }
    HRESULT STDMETHODCALLTYPE GetMediaTime(LONGLONG* start, LONGLONG* stop) override
    {
        return m_inner->GetMediaTime(start, stop);
    }
    HRESULT STDMETHODCALLTYPE SetMediaTime(LONGLONG* start, LONGLONG* stop) override
    {
        return m_inner->SetMediaTime(start, stop);
    }

private:
    Microsoft::WRL::ComPtr<IMediaSample> m_inner;
};

// Waits (bounded, pumping) for `done`.
bool WaitUntil(const std::function<bool()>& done, DWORD timeout = 30000);

extern const CLSID CLSID_TestFilter;

}  // namespace pipeline_test
