// What a test makes the stand-in ask its host, one question at a time, with the answer as text.
#include "web/browser/standin/StandInBrowser.h"

#include <downloadmgr.h>
#include <mshtmhst.h>
#include <shobjidl.h>
#include <urlmon.h>

#include <cstdio>
#include <sstream>

namespace {

// {F38BC242-B950-11D1-8918-00C04FC2C836}
constexpr GUID kDocHostCommandHandler = {0xF38BC242, 0xB950, 0x11D1, {0x89, 0x18, 0x00, 0xC0, 0x4F, 0xC2, 0xC8, 0x36}};

std::wstring Hex(HRESULT hr)
{
    wchar_t text[16];
    std::swprintf(text, 16, L"%08lX", static_cast<unsigned long>(hr));
    return text;
}

std::wstring Text(const wchar_t* value)
{
    return value ? value : L"";
}

// The platform's side of a protocol's start: a sink whose service provider hands out a negotiator,
// which notes the URL of the transaction it was told of.
class TProtocolSink final : public IInternetProtocolSink, public IServiceProvider, public IHttpNegotiate {
public:
    std::wstring TransactionUrl = L"-";

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) noexcept override
    {
        if (!object)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IInternetProtocolSink)
            *object = static_cast<IInternetProtocolSink*>(this);
        else if (iid == IID_IServiceProvider)
            *object = static_cast<IServiceProvider*>(this);
        else if (iid == IID_IHttpNegotiate)
            *object = static_cast<IHttpNegotiate*>(this);
        else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() noexcept override { return ++m_refs; }
    ULONG STDMETHODCALLTYPE Release() noexcept override { return --m_refs; }  // lives on the asker's stack
    ULONG References() const { return m_refs; }

    HRESULT STDMETHODCALLTYPE Switch(PROTOCOLDATA*) noexcept override { return S_OK; }
    HRESULT STDMETHODCALLTYPE ReportProgress(ULONG, LPCWSTR) noexcept override { return S_OK; }
    HRESULT STDMETHODCALLTYPE ReportData(DWORD, ULONG, ULONG) noexcept override { return S_OK; }
    HRESULT STDMETHODCALLTYPE ReportResult(HRESULT, DWORD, LPCWSTR) noexcept override { return S_OK; }
    HRESULT STDMETHODCALLTYPE QueryService(REFGUID service, REFIID iid, void** object) noexcept override
    {
        if (service != IID_IHttpNegotiate)
            return E_NOINTERFACE;
        return QueryInterface(iid, object);
    }
    HRESULT STDMETHODCALLTYPE BeginningTransaction(LPCWSTR url, LPCWSTR, DWORD, LPWSTR* additional) noexcept override
    {
        TransactionUrl = Text(url);
        if (additional)
            *additional = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnResponse(DWORD, LPCWSTR, LPCWSTR, LPWSTR*) noexcept override { return S_OK; }

private:
    ULONG m_refs = 1;
};

}  // namespace

std::wstring TStandInBrowser::AskHost(const std::wstring& command)
{
    std::wistringstream words(command);
    std::wstring verb;
    words >> verb;
    std::wstring rest;
    std::getline(words, rest);
    if (!rest.empty() && rest[0] == L' ')
        rest.erase(0, 1);

    if (verb == L"hostinfo") {
        const auto handler = HostInterface<IDocHostUIHandler>();
        if (!handler)
            return L"none";
        DOCHOSTUIINFO info{};
        info.cbSize = sizeof(info);
        const HRESULT hr = handler->GetHostInfo(&info);
        std::wstring answer = L"hr=" + Hex(hr) + L" flags=" + Hex(static_cast<HRESULT>(info.dwFlags)) +
                              L" dbl=" + std::to_wstring(info.dwDoubleClick) + L" css=" + Text(info.pchHostCss) +
                              L" ns=" + Text(info.pchHostNS);
        ::CoTaskMemFree(info.pchHostCss);
        ::CoTaskMemFree(info.pchHostNS);
        return answer;
    }
    if (verb == L"contextmenu") {
        const auto handler = HostInterface<IDocHostUIHandler>();
        POINT point{10, 10};
        return handler ? L"hr=" + Hex(handler->ShowContextMenu(std::stoul(rest), &point, nullptr, nullptr)) : L"none";
    }
    if (verb == L"accelerator") {
        std::wistringstream keys(rest);
        UINT key = 0;
        std::wstring modifiers;
        keys >> key >> modifiers;
        return AskAccelerator(key, modifiers.find(L"ctrl") != std::wstring::npos,
                              modifiers.find(L"shift") != std::wstring::npos);
    }
    if (verb == L"external") {
        const auto handler = HostInterface<IDocHostUIHandler>();
        if (!handler)
            return L"none";
        IDispatch* external = nullptr;
        const HRESULT hr = handler->GetExternal(&external);
        const bool got = external != nullptr;
        if (external)
            external->Release();
        return L"hr=" + Hex(hr) + L" external=" + std::to_wstring(got);
    }
    if (verb == L"newwindow") {
        const auto manager = HostService<INewWindowManager>(__uuidof(INewWindowManager));
        if (!manager)
            return L"noservice";
        return L"hr=" + Hex(manager->EvaluateNewWindow(rest.c_str(), L"", m_url.c_str(), L"", FALSE, 0, 0));
    }
    if (verb == L"download") {
        const auto manager = HostService<IDownloadManager>(__uuidof(IDownloadManager));
        if (!manager)
            return L"noservice";
        ComPtr<IMoniker> moniker;
        ::CreateURLMonikerEx(nullptr, rest.c_str(), &moniker, URL_MK_UNIFORM);
        BINDINFO info{};
        info.cbSize = sizeof(info);
        return L"hr=" + Hex(manager->Download(moniker.Get(), nullptr, 0, 0, &info, nullptr, nullptr, 0));
    }
    if (verb == L"protocol")
        return AskProtocol(rest);
    if (verb == L"useragent")
        return AskAmbient(-5513);
    if (verb == L"lastuseragent")
        return m_lastUserAgent;
    if (verb == L"downloadcontrol")
        return AskAmbient(-5512);
    if (verb == L"invoke")
        return AskInvoke(std::stol(rest));
    if (verb == L"scripterror") {
        ComPtr<IOleCommandTarget> target = HostInterface<IOleCommandTarget>();
        if (!target)
            return L"none";
        VARIANT out;
        ::VariantInit(&out);
        const HRESULT hr = target->Exec(&kDocHostCommandHandler, OLECMDID_SHOWSCRIPTERROR, 0, nullptr, &out);
        const std::wstring answer =
            L"hr=" + Hex(hr) + L" out=" + (out.vt == VT_BOOL ? std::to_wstring(out.boolVal != VARIANT_FALSE) : L"-");
        ::VariantClear(&out);
        return answer;
    }
    if (verb == L"dialog")
        return AskDialog(rest);
    if (verb == L"ownmenus")
        return std::to_wstring(m_ownMenus);
    if (verb == L"wheel")
        return std::to_wstring(m_wheelTurns);
    if (verb == L"typed")
        return m_typed;
    if (verb == L"sinks")
        return std::to_wstring(m_events->SinkCount());
    return L"unknown";
}

std::wstring TStandInBrowser::AskProtocol(const std::wstring& url)
{
    const auto protocol = HostInterface<IInternetProtocol>();
    const auto root = HostInterface<IInternetProtocolRoot>();
    if (!protocol || !root)
        return L"none";
    TProtocolSink sink;
    const HRESULT started = root->Start(url.c_str(), &sink, nullptr, 0, 0);
    std::wstring answer = L"start=" + Hex(started) + L" url=" + sink.TransactionUrl;
    PROTOCOLDATA data{};
    BYTE buffer[8];
    ULONG read = 99;
    LARGE_INTEGER move{};
    // One call a statement: the answer's parts are joined in no fixed order.
    answer += L" continue=" + Hex(protocol->Continue(&data));
    const HRESULT readResult = protocol->Read(buffer, sizeof(buffer), &read);
    answer += L" read=" + Hex(readResult) + L"/" + std::to_wstring(read);
    answer += L" lock=" + Hex(protocol->LockRequest(0));
    answer += L" unlock=" + Hex(protocol->UnlockRequest());
    answer += L" abort=" + Hex(protocol->Abort(E_ABORT, 0));
    answer += L" suspend=" + Hex(protocol->Suspend());
    answer += L" resume=" + Hex(protocol->Resume());
    answer += L" seek=" + Hex(protocol->Seek(move, 0, nullptr));
    const bool keptSink = sink.References() > 1;
    const HRESULT terminated = protocol->Terminate(0);
    answer += L" terminate=" + Hex(terminated) + L" kept=" + std::to_wstring(keptSink) +
              L" released=" + std::to_wstring(sink.References() == 1);
    return answer;
}

std::wstring TStandInBrowser::AskAmbient(DISPID dispid)
{
    ComPtr<IDispatch> ambient;
    if (!m_site || FAILED(m_site.As(&ambient)))
        return L"none";
    DISPPARAMS none{};
    VARIANT value;
    ::VariantInit(&value);
    const HRESULT hr =
        ambient->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr);
    std::wstring answer = L"hr=" + Hex(hr);
    if (value.vt == VT_BSTR)
        answer += L" value=" + Text(value.bstrVal);
    else if (value.vt == VT_I4)
        answer += L" value=" + Hex(value.lVal);
    else if (value.vt == VT_BOOL)
        answer += L" value=" + std::to_wstring(value.boolVal != VARIANT_FALSE);
    ::VariantClear(&value);
    return answer;
}

std::wstring TStandInBrowser::AskInvoke(DISPID dispid)
{
    ComPtr<IDispatch> ambient;
    if (!m_site || FAILED(m_site.As(&ambient)))
        return L"none";
    DISPPARAMS none{};
    VARIANT value;
    ::VariantInit(&value);
    EXCEPINFO exception{};
    const HRESULT hr =
        ambient->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &value, &exception, nullptr);
    std::wstring answer = L"hr=" + Hex(hr) + L" scode=" + std::to_wstring(exception.scode) +
                          L" source=" + Text(exception.bstrSource) + L" text=" + Text(exception.bstrDescription);
    ::SysFreeString(exception.bstrSource);
    ::SysFreeString(exception.bstrDescription);
    ::SysFreeString(exception.bstrHelpFile);
    ::VariantClear(&value);
    return answer;
}

std::wstring TStandInBrowser::AskAccelerator(UINT key, bool ctrl, bool shift)
{
    const auto handler = HostInterface<IDocHostUIHandler>();
    if (!handler)
        return L"none";
    // The keys held down are the thread's key state, as when the user presses them.
    BYTE saved[256];
    ::GetKeyboardState(saved);
    BYTE state[256];
    ::GetKeyboardState(state);
    state[VK_CONTROL] = ctrl ? 0x80 : 0;
    state[VK_SHIFT] = shift ? 0x80 : 0;
    state[VK_MENU] = 0;
    ::SetKeyboardState(state);
    MSG msg{m_server, WM_KEYDOWN, key, 1, 0, {}};
    const HRESULT hr = handler->TranslateAccelerator(&msg, &kMshtmlCommands, 0);
    ::SetKeyboardState(saved);
    return L"hr=" + Hex(hr);
}

std::wstring TStandInBrowser::AskDialog(const std::wstring& caption)
{
    // As the platform's control shows a dialog of its own: the host hears EnableModeless(FALSE)
    // first, and the dialog belongs to the top-level window the control sits in.
    const auto handler = HostInterface<IDocHostUIHandler>();
    if (handler)
        handler->EnableModeless(FALSE);
    const HWND owner = m_embedding ? ::GetAncestor(m_embedding, GA_ROOT) : nullptr;
    const HWND dialog = ::CreateWindowExW(WS_EX_DLGMODALFRAME, L"#32770", caption.c_str(),
                                          WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 50, 50, 200, 100, owner,
                                          nullptr, nullptr, nullptr);
    std::wstring answer;
    if (dialog) {
        ::SetActiveWindow(dialog);
        const DWORD start = ::GetTickCount();
        MSG msg;
        while (::IsWindow(dialog) && ::GetTickCount() - start < 1000) {
            while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
            ::Sleep(5);
        }
        const bool alive = ::IsWindow(dialog);
        wchar_t text[256] = {};
        if (alive)
            ::GetWindowTextW(dialog, text, 256);
        answer = L"alive=" + std::to_wstring(alive) + L" caption=" + text;
        if (alive)
            ::DestroyWindow(dialog);
    }
    if (handler)
        handler->EnableModeless(TRUE);
    return answer;
}
