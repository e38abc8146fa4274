#pragma once
// The stand-in's one connection point, for DWebBrowserEvents2: the sinks it holds hear each event
// through IDispatch::Invoke, as from the platform's control.
#include <ocidl.h>
#include <windows.h>
#include <wrl/client.h>

#include <vector>

class TStandInConnectionPoint final : public IConnectionPoint {
public:
    explicit TStandInConnectionPoint(IConnectionPointContainer* container) : m_container(container) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) noexcept override;
    ULONG STDMETHODCALLTYPE AddRef() noexcept override { return ++m_refs; }
    ULONG STDMETHODCALLTYPE Release() noexcept override;
    HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) noexcept override;
    HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** container) noexcept override;
    HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) noexcept override;
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) noexcept override;
    HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections**) noexcept override { return E_NOTIMPL; }

    // Arguments in declaration order.
    void Fire(DISPID dispid, std::vector<VARIANT> arguments);
    void Clear() { m_sinks.clear(); }
    int SinkCount() const;

private:
    ~TStandInConnectionPoint() = default;
    ULONG m_refs = 1;
    IConnectionPointContainer* m_container;  // the browser, which owns us
    std::vector<Microsoft::WRL::ComPtr<IDispatch>> m_sinks;  // index + 1 is the cookie
};

Microsoft::WRL::ComPtr<TStandInConnectionPoint> MakeConnectionPoint(IConnectionPointContainer* container);
