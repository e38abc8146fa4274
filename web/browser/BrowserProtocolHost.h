#pragma once
// The embedded browser's site adds a protocol object to the document host's interfaces: asked to
// start, it lets the transaction's negotiator add its headers and hands the work back to the
// platform's own handler. No protocol is registered with it here; a caller may.
#include "web/browser/DocHost.h"

#include <urlmon.h>

class TBrowserProtocolHost final : public TDocHost, public IInternetProtocol {
public:
    explicit TBrowserProtocolHost(TCustomEmbeddedBrowser* browser) : TDocHost(browser) {}
    void ControlGone() noexcept override;

    HRESULT FindInterface(REFIID iid, void** object) override;

    // IUnknown: the site's
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) noexcept override
    {
        return TDocHost::QueryInterface(iid, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() noexcept override { return TDocHost::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() noexcept override { return TDocHost::Release(); }

    // IInternetProtocolRoot
    HRESULT STDMETHODCALLTYPE Start(LPCWSTR url, IInternetProtocolSink* sink, IInternetBindInfo* bindInfo,
                                    DWORD flags, HANDLE_PTR reserved) noexcept override;
    HRESULT STDMETHODCALLTYPE Continue(PROTOCOLDATA*) noexcept override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Abort(HRESULT, DWORD) noexcept override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Terminate(DWORD) noexcept override;
    HRESULT STDMETHODCALLTYPE Suspend() noexcept override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Resume() noexcept override { return E_NOTIMPL; }
    // IInternetProtocol
    HRESULT STDMETHODCALLTYPE Read(void*, ULONG, ULONG* read) noexcept override;
    HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) noexcept override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE LockRequest(DWORD) noexcept override { return S_OK; }
    HRESULT STDMETHODCALLTYPE UnlockRequest() noexcept override { return S_OK; }

private:
    ComPtr<IInternetProtocolSink> m_sink;
    ComPtr<IInternetBindInfo> m_bindInfo;
};
