#include "web/browser/DocHost.h"

#include "rtl/Exceptions.h"
#include "rtl/Object.h"
#include "web/download/WebAcc.h"
#include "web/download/WebCoreTools.h"
#include "web/browser/WebCore.h"

#include <algorithm>
#include <functional>
#include <typeinfo>

namespace {

template <typename Call>
HRESULT Guarded(Call call) noexcept
{
    try {
        return call();
    } catch (...) {
        return HResultFromException(std::current_exception());
    }
}

template <typename T>
void ClearOut(T** out)
{
    if (out)
        *out = nullptr;
}

}  // namespace

template <typename Event, typename... Args>
HRESULT TDocHost::Notify(Event TCustomEmbeddedBrowser::*event, Args... args) noexcept
{
    if (!m_browser)
        return S_OK;
    return Guarded([&] {
        if (const Event& handler = m_browser->*event)
            handler(m_browser, args...);
        return S_OK;
    });
}

template <typename Event, typename... Args>
HRESULT TDocHost::Decide(HRESULT preset, Event TCustomEmbeddedBrowser::*event, Args... args) noexcept
{
    if (!m_browser)
        return preset;
    return Guarded([&] {
        HRESULT result = preset;
        if (const Event& handler = m_browser->*event)
            handler(m_browser, args..., result);
        return result;
    });
}

template <typename Event, typename... Args>
HRESULT TDocHost::DecideDrop(DWORD* effect, Event TCustomEmbeddedBrowser::*event, Args... args) noexcept
{
    if (!effect)
        return E_POINTER;
    *effect = DROPEFFECT_NONE;
    return Decide(S_OK, event, args..., std::ref(*effect));
}

template <typename T, typename Event, typename... Args>
HRESULT TDocHost::AskForObject(T** out, Event TCustomEmbeddedBrowser::*event, Args... args) noexcept
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (!m_browser)
        return S_FALSE;
    return Guarded([&] {
        if (const Event& handler = m_browser->*event)
            handler(m_browser, args..., *out);
        return *out ? S_OK : S_FALSE;
    });
}

HRESULT TDocHost::OptionKeyPath(LPOLESTR* key, bool overriding) noexcept
{
    if (!key)
        return E_POINTER;
    *key = nullptr;
    if (!m_browser || m_browser->OptionKeyPath().empty() || m_browser->OverrideOptionKeyPath() != overriding)
        return S_FALSE;
    return Guarded([&] {
        *key = StringToTaskMem(m_browser->OptionKeyPath());
        return *key ? S_OK : E_OUTOFMEMORY;
    });
}

HRESULT TDocHost::FindInterface(REFIID iid, void** object)
{
    if (iid == __uuidof(IDocHostUIHandler) || iid == __uuidof(IDocHostUIHandler2))
        *object = static_cast<IDocHostUIHandler2*>(this);
    else if (iid == __uuidof(IDocHostShowUI))
        *object = static_cast<IDocHostShowUI*>(this);
    else if (iid == IID_IOleCommandTarget)
        *object = static_cast<IOleCommandTarget*>(this);
    else if (iid == __uuidof(IServiceProvider))
        *object = static_cast<IServiceProvider*>(this);
    else if (iid == __uuidof(INewWindowManager))
        *object = static_cast<INewWindowManager*>(this);
    else if (iid == __uuidof(IProtectFocus))
        *object = static_cast<IProtectFocus*>(this);
    else if (iid == __uuidof(IDownloadManager))
        *object = static_cast<IDownloadManager*>(this);
    else if (iid == IID_IDropTarget)
        *object = static_cast<IDropTarget*>(this);
    else if (iid == __uuidof(IAuthenticate))
        *object = static_cast<IAuthenticate*>(this);
    else if (iid == __uuidof(IHTMLOMWindowServices))
        *object = static_cast<IHTMLOMWindowServices*>(this);
    else if (iid == __uuidof(IHostBehaviorInit))
        *object = static_cast<IHostBehaviorInit*>(this);
    else if (iid == __uuidof(IZoomEvents))
        *object = static_cast<IZoomEvents*>(this);
    else if (iid == IID_IDispatch)
        *object = static_cast<IDispatch*>(this);
    else
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

HRESULT TDocHost::QueryInterface(REFIID iid, void** object) noexcept
{
    return Outer()->QueryInterface(iid, object);
}

ULONG TDocHost::AddRef() noexcept
{
    return Outer()->AddRef();
}

ULONG TDocHost::Release() noexcept
{
    return Outer()->Release();
}

HRESULT TDocHost::ShowContextMenu(DWORD id, POINT* point, IUnknown* commandTarget, IDispatch* context) noexcept
{
    if (!m_browser)
        return S_FALSE;
    return Guarded([&] { return m_browser->ShowContextMenu(id, point, commandTarget, context); });
}

HRESULT TDocHost::GetHostInfo(DOCHOSTUIINFO* info) noexcept
{
    if (!info)
        return E_POINTER;
    if (!m_browser)
        return E_FAIL;
    return Guarded([&] {
        m_browser->HostInfo(*info);
        return S_OK;
    });
}

HRESULT TDocHost::ShowUI(DWORD id, IOleInPlaceActiveObject* activeObject, IOleCommandTarget* commandTarget,
                         IOleInPlaceFrame* frame, IOleInPlaceUIWindow* document) noexcept
{
    return Decide(S_FALSE, &TCustomEmbeddedBrowser::OnShowUI, id, activeObject, commandTarget, frame, document);
}

HRESULT TDocHost::HideUI() noexcept
{
    return Decide(S_FALSE, &TCustomEmbeddedBrowser::OnHideUI);
}

HRESULT TDocHost::UpdateUI() noexcept
{
    return Decide(S_FALSE, &TCustomEmbeddedBrowser::OnUpdateUI);
}

HRESULT TDocHost::EnableModeless(WINBOOL enable) noexcept
{
    m_modalDepth = enable ? std::max(0, m_modalDepth - 1) : m_modalDepth + 1;
    return Notify(&TCustomEmbeddedBrowser::OnEnableModeless, enable != FALSE);
}

HRESULT TDocHost::OnDocWindowActivate(WINBOOL activate) noexcept
{
    return Notify(&TCustomEmbeddedBrowser::OnOnDocWindowActivate, activate != FALSE);
}

HRESULT TDocHost::OnFrameWindowActivate(WINBOOL activate) noexcept
{
    return Notify(&TCustomEmbeddedBrowser::OnOnFrameWindowActivate, activate != FALSE);
}

HRESULT TDocHost::ResizeBorder(LPCRECT border, IOleInPlaceUIWindow* window, WINBOOL frameWindow) noexcept
{
    return Notify(&TCustomEmbeddedBrowser::OnResizeBorder, border, window, frameWindow != FALSE);
}

HRESULT TDocHost::TranslateAccelerator(LPMSG msg, const GUID* group, DWORD command) noexcept
{
    if (!m_browser || !msg)
        return S_FALSE;
    return Guarded([&] {
        if (m_browser->IsMaskedCtrlShortcut(*msg))
            return S_OK;  // swallowed
        bool done = false;
        if (m_browser->OnTranslateAccelerator)
            m_browser->OnTranslateAccelerator(m_browser, msg, group, command, done);
        return done ? S_OK : S_FALSE;
    });
}

HRESULT TDocHost::GetOptionKeyPath(LPOLESTR* key, DWORD) noexcept { return OptionKeyPath(key, false); }

HRESULT TDocHost::GetOverrideKeyPath(LPOLESTR* key, DWORD) noexcept { return OptionKeyPath(key, true); }

HRESULT TDocHost::GetDropTarget(IDropTarget* proposed, IDropTarget** target) noexcept
{
    if (!target)
        return E_POINTER;
    *target = nullptr;
    if (!m_browser)
        return E_NOTIMPL;
    return Guarded([&] { return m_browser->GetDropTarget(proposed, target); });
}

HRESULT TDocHost::GetExternal(IDispatch** external) noexcept
{
    return AskForObject(external, &TCustomEmbeddedBrowser::OnGetExternal);
}

HRESULT TDocHost::TranslateUrl(DWORD translate, LPWSTR url, LPWSTR* translated) noexcept
{
    if (!translated)
        return E_POINTER;
    *translated = nullptr;
    if (!m_browser)
        return S_FALSE;
    return Guarded([&] {
        String result;
        if (m_browser->OnTranslateUrl)
            m_browser->OnTranslateUrl(m_browser, translate, url ? String(url) : String(), result);
        if (result.empty())
            return S_FALSE;
        *translated = StringToTaskMem(result);
        return *translated ? S_OK : E_OUTOFMEMORY;
    });
}

HRESULT TDocHost::FilterDataObject(IDataObject* object, IDataObject** replacement) noexcept
{
    return AskForObject(replacement, &TCustomEmbeddedBrowser::OnFilterDataObject, object);
}

HRESULT TDocHost::ShowMessage(HWND window, LPOLESTR text, LPOLESTR caption, DWORD type, LPOLESTR helpFile,
                              DWORD helpContext, LRESULT* answer) noexcept
{
    return Decide(S_FALSE, &TCustomEmbeddedBrowser::OnShowMessage, window, text, caption, type, helpFile, helpContext,
                  answer);
}

HRESULT TDocHost::ShowHelp(HWND window, LPOLESTR helpFile, UINT command, DWORD data, POINT mouse,
                           IDispatch* object) noexcept
{
    if (!m_browser)
        return S_FALSE;
    return Guarded([&] {
        if (m_browser->OnShowHelpRequest) {
            HRESULT result = S_FALSE;
            m_browser->OnShowHelpRequest(m_browser, window, helpFile, command, data, mouse, object, result);
            return result;
        }
        if (command == 0 && !m_browser->HelpFile().empty()) {
            HtmlHelp(window, m_browser->HelpFile().c_str(), 0, 0);
            return S_OK;
        }
        return S_FALSE;
    });
}

HRESULT TDocHost::Exec(const GUID* group, DWORD command, DWORD option, VARIANT* in, VARIANT* out) noexcept
{
    if (!m_browser)
        return OLECMDERR_E_NOTSUPPORTED;
    return Guarded([&] { return m_browser->Exec(group, command, option, in, out); });
}

HRESULT TDocHost::QueryService(REFGUID service, REFIID iid, void** object) noexcept
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (!m_browser)
        return E_NOINTERFACE;
    return Guarded([&] { return m_browser->QueryService(service, iid, object); });
}

HRESULT TDocHost::EvaluateNewWindow(LPCWSTR url, LPCWSTR name, LPCWSTR urlContext, LPCWSTR features,
                                    WINBOOL replace, DWORD flags, DWORD userActionTime) noexcept
{
    if (!m_browser)
        return E_FAIL;
    return Guarded([&] {
        HRESULT result = E_FAIL;
        const auto text = [](LPCWSTR value) { return value ? String(value) : String(); };
        if (m_browser->OnEvaluateNewWindow)
            m_browser->OnEvaluateNewWindow(m_browser, text(url), text(name), text(urlContext), text(features),
                                           replace != FALSE, flags, userActionTime, result);
        return result;
    });
}

HRESULT TDocHost::AllowFocusChange(WINBOOL* allow) noexcept
{
    if (!allow)
        return E_POINTER;
    if (!m_browser) {
        *allow = FALSE;
        return S_OK;
    }
    return Guarded([&] {
        bool allowed = m_browser->AllowFocus();
        if (m_browser->OnAllowFocusChange)
            m_browser->OnAllowFocusChange(m_browser, allowed);
        *allow = allowed ? TRUE : FALSE;
        return S_OK;
    });
}

HRESULT TDocHost::Download(IMoniker* moniker, IBindCtx* bindContext, DWORD bindVerb, LONG bindFlags,
                           BINDINFO* bindInfo, LPCOLESTR headers, LPCOLESTR redirect, UINT codePage) noexcept
{
    if (!m_browser)
        return E_NOTIMPL;
    return Guarded([&] {
        HRESULT rezult = E_NOTIMPL;
        if (m_browser->OnFileDownload)
            m_browser->OnFileDownload(m_browser, moniker, bindContext, bindVerb, bindFlags, bindInfo,
                                      headers ? String(headers) : String(), redirect ? String(redirect) : String(),
                                      codePage, rezult);
        return rezult;
    });
}

HRESULT TDocHost::DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) noexcept
{
    return DecideDrop(effect, &TCustomEmbeddedBrowser::OnDragEnter, data, keyState, point);
}

HRESULT TDocHost::DragOver(DWORD keyState, POINTL point, DWORD* effect) noexcept
{
    return DecideDrop(effect, &TCustomEmbeddedBrowser::OnDragOver2, keyState, point);
}

HRESULT TDocHost::DragLeave() noexcept
{
    return Notify(&TCustomEmbeddedBrowser::OnDragLeave);
}

HRESULT TDocHost::Drop(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) noexcept
{
    return DecideDrop(effect, &TCustomEmbeddedBrowser::OnDropEvent, data, keyState, point);
}

HRESULT TDocHost::Authenticate(HWND* window, LPWSTR* userName, LPWSTR* password) noexcept
{
    if (!window || !userName || !password)
        return E_POINTER;
    *window = nullptr;
    *userName = nullptr;
    *password = nullptr;
    if (!m_browser)
        return E_ACCESSDENIED;
    return Guarded([&] {
        *window = m_browser->HandleAllocated() ? m_browser->Handle() : nullptr;
        String user;
        String secret;
        HRESULT rezult = S_OK;
        if (m_browser->OnAuthenticate)
            m_browser->OnAuthenticate(m_browser, *window, user, secret, rezult);
        // Both strings go to the caller, who frees them; neither leaks when the second fails.
        TCoTaskMemString userCopy(user.empty() ? nullptr : StringToTaskMem(user));
        TCoTaskMemString secretCopy(secret.empty() ? nullptr : StringToTaskMem(secret));
        *userName = userCopy.Release();
        *password = secretCopy.Release();
        return rezult;
    });
}

HRESULT TDocHost::WindowService(bool by, bool size, LONG x, LONG y, TWindowMoveEvent TCustomEmbeddedBrowser::*event)
{
    if (!m_browser)
        return S_OK;
    return Guarded([&] {
        m_browser->MoveParentForm(by, size, x, y);
        if (const TWindowMoveEvent& handler = m_browser->*event)
            handler(m_browser, x, y);
        return S_OK;
    });
}

HRESULT TDocHost::moveTo(LONG x, LONG y) noexcept
{
    return WindowService(false, false, x, y, &TCustomEmbeddedBrowser::OnMove);
}

HRESULT TDocHost::moveBy(LONG x, LONG y) noexcept
{
    return WindowService(true, false, x, y, &TCustomEmbeddedBrowser::OnMoveBy);
}

HRESULT TDocHost::resizeTo(LONG x, LONG y) noexcept
{
    return WindowService(false, true, x, y, &TCustomEmbeddedBrowser::OnResize);
}

HRESULT TDocHost::resizeBy(LONG x, LONG y) noexcept
{
    return WindowService(true, true, x, y, &TCustomEmbeddedBrowser::OnResizeBy);
}

HRESULT TDocHost::PopulateNamespaceTable() noexcept
{
    return Notify(&TCustomEmbeddedBrowser::OnPopulateNSTable);
}

HRESULT TDocHost::OnZoomPercentChanged(ULONG percent) noexcept
{
    return Decide(S_FALSE, &TCustomEmbeddedBrowser::OnZoomPercentChange, percent);
}

HRESULT TDocHost::GetTypeInfoCount(UINT* count) noexcept
{
    if (!count)
        return E_POINTER;
    *count = 0;
    if (!m_browser)
        return S_OK;
    return Guarded([&] {
        HRESULT result = S_OK;
        if (m_browser->OnGetTypeInfoCount)
            m_browser->OnGetTypeInfoCount(m_browser, count, result);
        return result;
    });
}

HRESULT TDocHost::GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) noexcept
{
    ClearOut(info);
    return Decide(E_NOTIMPL, &TCustomEmbeddedBrowser::OnGetTypeInfo, index, locale, info);
}

HRESULT TDocHost::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) noexcept
{
    return Decide(E_NOTIMPL, &TCustomEmbeddedBrowser::OnGetIDsOfNames, names, count, locale, ids);
}

HRESULT TDocHost::Invoke(DISPID dispid, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                         EXCEPINFO* exception, UINT* argError) noexcept
{
    if (!m_browser)
        return DISP_E_MEMBERNOTFOUND;
    try {
        return m_browser->HostInvoke(dispid, iid, locale, flags, params, result, exception, argError);
    } catch (const Exception& error) {
        if (exception) {
            *exception = EXCEPINFO{};
            exception->scode = 9999;
            exception->bstrSource = ::SysAllocString(DemangledClassName(typeid(error).name()).c_str());
            exception->bstrDescription = ::SysAllocString(error.Message().c_str());
        }
        return DISP_E_EXCEPTION;
    } catch (...) {
        return HResultFromException(std::current_exception());
    }
}
