#pragma once
// The common base of every media filter: IBaseFilter and IAMovieSetup, the filter state, the
// reference clock, the graph and its event sink, and the walk over the pins a descendant supplies.
#include <windows.h>
#include <strmif.h>

#include <atomic>
#include <memory>

#include <wrl/client.h>

#include "pipeline/framework/MFCritSec.h"
#include "pipeline/framework/MFUnknown.h"

class TMFBasePin;

class TMFBaseFilter : public TMFUnknown, public TMFImplements<TMFBaseFilter, IBaseFilter, IAMovieSetup> {
public:
    // The filter owns `lock` and shares it with its pins.
    TMFBaseFilter(String name, const CLSID& clsid, std::unique_ptr<TMFCritSec> lock, IUnknown* owner);
    ~TMFBaseFilter() override;

    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** object) override;

    // IPersist
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* clsid) override;
    // IMediaFilter
    HRESULT STDMETHODCALLTYPE Stop() override;
    HRESULT STDMETHODCALLTYPE Pause() override;
    HRESULT STDMETHODCALLTYPE Run(REFERENCE_TIME start) override;
    HRESULT STDMETHODCALLTYPE GetState(DWORD timeout, FILTER_STATE* state) override;
    HRESULT STDMETHODCALLTYPE SetSyncSource(IReferenceClock* clock) override;
    HRESULT STDMETHODCALLTYPE GetSyncSource(IReferenceClock** clock) override;
    // IBaseFilter
    HRESULT STDMETHODCALLTYPE EnumPins(IEnumPins** pins) override;
    HRESULT STDMETHODCALLTYPE FindPin(LPCWSTR id, IPin** pin) override;
    HRESULT STDMETHODCALLTYPE QueryFilterInfo(FILTER_INFO* info) override;
    HRESULT STDMETHODCALLTYPE JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) override;
    HRESULT STDMETHODCALLTYPE QueryVendorInfo(LPWSTR* vendorInfo) override;
    // IAMovieSetup: registration through the class factory listed for our CLSID
    HRESULT STDMETHODCALLTYPE Register() override;
    HRESULT STDMETHODCALLTYPE Unregister() override;

    // The current time of the clock relative to the start of the stream; VFW_E_NO_CLOCK without one.
    virtual HRESULT StreamTime(REFERENCE_TIME& time);
    virtual LONG GetPinVersion();
    virtual int GetPinCount() = 0;
    // The pin at `index`, or null; the filter owns its pins.
    virtual TMFBasePin* GetPin(int index) = 0;

    // Sends an event to the graph; EC_COMPLETE always names this filter. E_NOTIMPL outside a graph.
    HRESULT NotifyEvent(long code, LONG_PTR param1, LONG_PTR param2);
    bool IsActive();
    bool IsStopped() const { return m_state == State_Stopped; }
    FILTER_STATE State() const { return m_state; }
    TMFCritSec& Lock() { return *m_lock; }
    const CLSID& ClassId() const { return m_clsid; }
    REFERENCE_TIME StartTime() const { return m_startTime; }
    // The clock, not counted; read under Lock.
    IReferenceClock* Clock() const { return m_clock.Get(); }
    IFilterGraph* Graph() const { return m_graph; }
    IMediaEventSink* Sink() const { return m_sink; }
    IBaseFilter* BaseFilter() { return static_cast<IBaseFilter*>(this); }

protected:
    // Descendants that add or remove pins call this so that open enumerators start over.
    void IncrementPinVersion() { ++m_pinVersion; }

    std::atomic<FILTER_STATE> m_state{State_Stopped};
    REFERENCE_TIME m_startTime = 0;

private:
    Microsoft::WRL::ComPtr<IReferenceClock> m_clock;
    CLSID m_clsid;
    std::unique_ptr<TMFCritSec> m_lock;
    String m_filterName;
    // Held without a reference: the graph holds us, a reference would make a cycle.
    IFilterGraph* m_graph = nullptr;
    IMediaEventSink* m_sink = nullptr;
    std::atomic<LONG> m_pinVersion{1};
};
