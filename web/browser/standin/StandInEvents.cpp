#include "web/browser/standin/StandInEvents.h"

#include <exdisp.h>
#include <olectl.h>

Microsoft::WRL::ComPtr<TStandInConnectionPoint> MakeConnectionPoint(IConnectionPointContainer* container)
{
    Microsoft::WRL::ComPtr<TStandInConnectionPoint> point;
    *point.ReleaseAndGetAddressOf() = new TStandInConnectionPoint(container);
    return point;
}

HRESULT TStandInConnectionPoint::QueryInterface(REFIID iid, void** object) noexcept
{
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IConnectionPoint) {
        *object = static_cast<IConnectionPoint*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG TStandInConnectionPoint::Release() noexcept
{
    const ULONG left = --m_refs;
    if (left == 0)
        delete this;
    return left;
}

HRESULT TStandInConnectionPoint::GetConnectionInterface(IID* iid) noexcept
{
    if (!iid)
        return E_POINTER;
    *iid = DIID_DWebBrowserEvents2;
    return S_OK;
}

HRESULT TStandInConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container) noexcept
{
    if (!container)
        return E_POINTER;
    *container = m_container;
    m_container->AddRef();
    return S_OK;
}

HRESULT TStandInConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) noexcept
{
    if (!sink || !cookie)
        return E_POINTER;
    Microsoft::WRL::ComPtr<IDispatch> dispatch;
    if (FAILED(sink->QueryInterface(DIID_DWebBrowserEvents2, reinterpret_cast<void**>(dispatch.GetAddressOf()))))
        return CONNECT_E_CANNOTCONNECT;
    m_sinks.push_back(dispatch);
    *cookie = static_cast<DWORD>(m_sinks.size());
    return S_OK;
}

HRESULT TStandInConnectionPoint::Unadvise(DWORD cookie) noexcept
{
    if (cookie == 0 || cookie > m_sinks.size() || !m_sinks[cookie - 1])
        return CONNECT_E_NOCONNECTION;
    m_sinks[cookie - 1].Reset();
    return S_OK;
}

int TStandInConnectionPoint::SinkCount() const
{
    int count = 0;
    for (const auto& sink : m_sinks)
        count += sink ? 1 : 0;
    return count;
}

void TStandInConnectionPoint::Fire(DISPID dispid, std::vector<VARIANT> arguments)
{
    std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    const auto sinks = m_sinks;  // a handler may unadvise
    for (const auto& sink : sinks) {
        if (sink)
            sink->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    }
}
