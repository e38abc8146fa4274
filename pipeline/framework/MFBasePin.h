#pragma once
// The common base of every pin: IPin and IQualityControl, the connection protocol (type agreement
// over both pins' type lists, connection, disconnection), the connection's type and the segment.
// A pin counts through its filter, so it lives as long as the filter does.
#include <windows.h>
#include <strmif.h>

#include <atomic>

#include <wrl/client.h>

#include "pipeline/framework/MFCritSec.h"
#include "pipeline/framework/MFMediaType.h"
#include "pipeline/framework/MFUnknown.h"

class TMFBaseFilter;

class TMFBasePin : public TMFUnknown, public TMFImplements<TMFBasePin, IQualityControl, IPin> {
public:
    // `lock` is the filter's. The result pointer is for descendants that can fail to construct.
    TMFBasePin(String objectName, TMFBaseFilter* filter, TMFCritSec* lock, HRESULT* result, String pinName,
               PIN_DIRECTION direction);
    ~TMFBasePin() override;

    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE NonDelegatingAddRef() override;
    ULONG STDMETHODCALLTYPE NonDelegatingRelease() override;

    // IPin
    HRESULT STDMETHODCALLTYPE Connect(IPin* receivePin, const AM_MEDIA_TYPE* type) override;
    HRESULT STDMETHODCALLTYPE ReceiveConnection(IPin* connector, const AM_MEDIA_TYPE* type) override;
    HRESULT STDMETHODCALLTYPE Disconnect() override;
    HRESULT STDMETHODCALLTYPE ConnectedTo(IPin** pin) override;
    HRESULT STDMETHODCALLTYPE ConnectionMediaType(AM_MEDIA_TYPE* type) override;
    HRESULT STDMETHODCALLTYPE QueryPinInfo(PIN_INFO* info) override;
    HRESULT STDMETHODCALLTYPE QueryDirection(PIN_DIRECTION* direction) override;
    HRESULT STDMETHODCALLTYPE QueryId(LPWSTR* id) override;
    HRESULT STDMETHODCALLTYPE QueryAccept(const AM_MEDIA_TYPE* type) override;
    HRESULT STDMETHODCALLTYPE EnumMediaTypes(IEnumMediaTypes** enumerator) override;
    HRESULT STDMETHODCALLTYPE QueryInternalConnections(IPin** pins, ULONG* count) override;
    HRESULT STDMETHODCALLTYPE EndOfStream() override;
    HRESULT STDMETHODCALLTYPE NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) override;
    // IQualityControl
    HRESULT STDMETHODCALLTYPE Notify(IBaseFilter* sender, Quality quality) override;
    HRESULT STDMETHODCALLTYPE SetSink(IQualityControl* sink) override;

    virtual LONG GetMediaTypeVersion();
    // Called by the filter for connected pins: paused from stopped, stopped, running.
    virtual HRESULT Active();
    virtual HRESULT Inactive();
    virtual HRESULT Run(REFERENCE_TIME start);
    virtual HRESULT CheckMediaType(const AM_MEDIA_TYPE* type) = 0;
    virtual HRESULT SetMediaType(const AM_MEDIA_TYPE* type);
    virtual HRESULT CheckConnect(IPin* peer);
    virtual HRESULT BreakConnect();
    virtual HRESULT CompleteConnect(IPin* receivePin);
    // The preferred type at `position`: S_OK, VFW_S_NO_MORE_ITEMS past the end.
    virtual HRESULT GetMediaType(int position, AM_MEDIA_TYPE* type);

    IPin* Pin() { return static_cast<IPin*>(this); }
    const String& PinName() const { return m_pinName; }
    PIN_DIRECTION Direction() const { return m_direction; }
    bool IsConnected() const { return m_connected != nullptr; }
    bool IsStopped() const;
    IPin* ConnectedPin() const { return m_connected.Get(); }
    AM_MEDIA_TYPE* CurrentMediaType() { return &m_mediaType; }
    TMFBaseFilter* Filter() const { return m_filter; }
    TMFCritSec& Lock() const { return *m_lock; }
    REFERENCE_TIME SegmentStart() const { return m_segmentStart; }
    REFERENCE_TIME SegmentStop() const { return m_segmentStop; }
    double SegmentRate() const { return m_segmentRate; }

    bool RunTimeError() const { return m_runTimeError; }
    void SetRunTimeError(bool value) { m_runTimeError = value; }
    bool CanReconnectWhenActive() const { return m_canReconnectWhenActive; }
    void SetCanReconnectWhenActive(bool value) { m_canReconnectWhenActive = value; }
    bool TryMyTypesFirst() const { return m_tryMyTypesFirst; }
    void SetTryMyTypesFirst(bool value) { m_tryMyTypesFirst = value; }

protected:
    HRESULT AgreeMediaType(IPin* receivePin, const AM_MEDIA_TYPE* type);
    HRESULT TryMediaTypes(IPin* receivePin, const AM_MEDIA_TYPE* type, IEnumMediaTypes* enumerator);
    HRESULT AttemptConnection(IPin* receivePin, const AM_MEDIA_TYPE* type);
    HRESULT DisconnectInternal();
    // VFW_E_ALREADY_CONNECTED or VFW_E_NOT_STOPPED when no connection may be made now.
    HRESULT CanConnect() const;
    // Descendants whose type list changes call this so that open enumerators report it.
    void IncrementTypeVersion() { ++m_typeVersion; }
    IQualityControl* QualitySink() const { return m_qualitySink.Get(); }

private:
    String m_pinName;
    Microsoft::WRL::ComPtr<IPin> m_connected;
    PIN_DIRECTION m_direction;
    TMFCritSec* m_lock;
    std::atomic<bool> m_runTimeError{false};
    bool m_canReconnectWhenActive = false;
    bool m_tryMyTypesFirst = false;
    TMFBaseFilter* m_filter;
    Microsoft::WRL::ComPtr<IQualityControl> m_qualitySink;
    std::atomic<LONG> m_typeVersion{1};
    AM_MEDIA_TYPE m_mediaType{};
    REFERENCE_TIME m_segmentStart = 0;
    REFERENCE_TIME m_segmentStop = MAXLONGLONG;
    double m_segmentRate = 1.0;
};
