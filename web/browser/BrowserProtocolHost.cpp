#include "web/browser/BrowserProtocolHost.h"

void TBrowserProtocolHost::ControlGone() noexcept
{
    m_sink.Reset();
    m_bindInfo.Reset();
    TDocHost::ControlGone();
}

HRESULT TBrowserProtocolHost::FindInterface(REFIID iid, void** object)
{
    if (iid != IID_IInternetProtocol && iid != IID_IInternetProtocolRoot)
        return TDocHost::FindInterface(iid, object);
    *object = static_cast<IInternetProtocol*>(this);
    AddRef();
    return S_OK;
}

HRESULT TBrowserProtocolHost::Start(LPCWSTR url, IInternetProtocolSink* sink, IInternetBindInfo* bindInfo, DWORD,
                                    HANDLE_PTR) noexcept
{
    m_sink = sink;
    m_bindInfo = bindInfo;
    ComPtr<IServiceProvider> provider;
    ComPtr<IHttpNegotiate> negotiate;
    if (sink && SUCCEEDED(sink->QueryInterface(IID_PPV_ARGS(&provider))) &&
        SUCCEEDED(provider->QueryService(IID_IHttpNegotiate, IID_PPV_ARGS(&negotiate))) && negotiate) {
        LPWSTR additionalHeaders = nullptr;
        negotiate->BeginningTransaction(url, L"", 0, &additionalHeaders);
        ::CoTaskMemFree(additionalHeaders);
    }
    return INET_E_USE_DEFAULT_PROTOCOLHANDLER;
}

HRESULT TBrowserProtocolHost::Terminate(DWORD) noexcept
{
    // The transaction is over: its sink and bind information are not ours to keep.
    m_sink.Reset();
    m_bindInfo.Reset();
    return S_OK;
}

HRESULT TBrowserProtocolHost::Read(void*, ULONG, ULONG* read) noexcept
{
    if (read)
        *read = 0;
    return S_OK;
}
