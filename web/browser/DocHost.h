#pragma once
// The document-host interfaces of TCustomEmbeddedBrowser, as an extension of the control's site:
// the control finds them by QueryInterface on its client site and through IServiceProvider. Each
// entry point asks the browser while it lives (after, it gives the neutral answer) and turns
// every error into an HRESULT: nothing unwinds into the control.
#include "toolkit/com/OleControl.h"
#include "web/browser/WebCore.h"

#include <docobj.h>
#include <downloadmgr.h>
#include <mshtmhst.h>
#include <mshtml.h>
#include <oleidl.h>
#include <servprov.h>
#include <shobjidl.h>
#include <urlmon.h>

class TDocHost : public TOleSiteExtension,
                       public IDocHostUIHandler2,
                       public IDocHostShowUI,
                       public IOleCommandTarget,
                       public IServiceProvider,
                       public INewWindowManager,
                       public IProtectFocus,
                       public IDownloadManager,
                       public IDropTarget,
                       public IAuthenticate,
                       public IHTMLOMWindowServices,
                       public IHostBehaviorInit,
                       public IZoomEvents,
                       public IDispatch {
public:
    explicit TDocHost(TCustomEmbeddedBrowser* browser) : m_browser(browser) {}
    void ControlGone() noexcept override { m_browser = nullptr; }

    HRESULT FindInterface(REFIID iid, void** object) override;

    // IUnknown: the site's
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) noexcept override;
    ULONG STDMETHODCALLTYPE AddRef() noexcept override;
    ULONG STDMETHODCALLTYPE Release() noexcept override;

    // IDocHostUIHandler(2)
    HRESULT STDMETHODCALLTYPE ShowContextMenu(DWORD id, POINT* point, IUnknown* commandTarget,
                                              IDispatch* context) noexcept override;
    HRESULT STDMETHODCALLTYPE GetHostInfo(DOCHOSTUIINFO* info) noexcept override;
    HRESULT STDMETHODCALLTYPE ShowUI(DWORD id, IOleInPlaceActiveObject* activeObject, IOleCommandTarget* commandTarget,
                                     IOleInPlaceFrame* frame, IOleInPlaceUIWindow* document) noexcept override;
    HRESULT STDMETHODCALLTYPE HideUI() noexcept override;
    HRESULT STDMETHODCALLTYPE UpdateUI() noexcept override;
    HRESULT STDMETHODCALLTYPE EnableModeless(WINBOOL enable) noexcept override;
    HRESULT STDMETHODCALLTYPE OnDocWindowActivate(WINBOOL activate) noexcept override;
    HRESULT STDMETHODCALLTYPE OnFrameWindowActivate(WINBOOL activate) noexcept override;
    HRESULT STDMETHODCALLTYPE ResizeBorder(LPCRECT border, IOleInPlaceUIWindow* window,
                                           WINBOOL frameWindow) noexcept override;
    HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG msg, const GUID* group, DWORD command) noexcept override;
    HRESULT STDMETHODCALLTYPE GetOptionKeyPath(LPOLESTR* key, DWORD) noexcept override;
    HRESULT STDMETHODCALLTYPE GetDropTarget(IDropTarget* proposed, IDropTarget** target) noexcept override;
    HRESULT STDMETHODCALLTYPE GetExternal(IDispatch** external) noexcept override;
    HRESULT STDMETHODCALLTYPE TranslateUrl(DWORD translate, LPWSTR url, LPWSTR* translated) noexcept override;
    HRESULT STDMETHODCALLTYPE FilterDataObject(IDataObject* object, IDataObject** replacement) noexcept override;
    HRESULT STDMETHODCALLTYPE GetOverrideKeyPath(LPOLESTR* key, DWORD) noexcept override;
    // IDocHostShowUI
    HRESULT STDMETHODCALLTYPE ShowMessage(HWND window, LPOLESTR text, LPOLESTR caption, DWORD type, LPOLESTR helpFile,
                                          DWORD helpContext, LRESULT* answer) noexcept override;
    HRESULT STDMETHODCALLTYPE ShowHelp(HWND window, LPOLESTR helpFile, UINT command, DWORD data, POINT mouse,
                                       IDispatch* object) noexcept override;
    // IOleCommandTarget
    HRESULT STDMETHODCALLTYPE QueryStatus(const GUID*, ULONG, OLECMD[], OLECMDTEXT*) noexcept override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Exec(const GUID* group, DWORD command, DWORD option, VARIANT* in,
                                   VARIANT* out) noexcept override;
    // IServiceProvider
    HRESULT STDMETHODCALLTYPE QueryService(REFGUID service, REFIID iid, void** object) noexcept override;
    // INewWindowManager
    HRESULT STDMETHODCALLTYPE EvaluateNewWindow(LPCWSTR url, LPCWSTR name, LPCWSTR urlContext, LPCWSTR features,
                                                WINBOOL replace, DWORD flags, DWORD userActionTime) noexcept override;
    // IProtectFocus
    HRESULT STDMETHODCALLTYPE AllowFocusChange(WINBOOL* allow) noexcept override;
    // IDownloadManager
    HRESULT STDMETHODCALLTYPE Download(IMoniker* moniker, IBindCtx* bindContext, DWORD bindVerb, LONG bindFlags,
                                       BINDINFO* bindInfo, LPCOLESTR headers, LPCOLESTR redirect,
                                       UINT codePage) noexcept override;
    // IDropTarget
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) noexcept override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keyState, POINTL point, DWORD* effect) noexcept override;
    HRESULT STDMETHODCALLTYPE DragLeave() noexcept override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) noexcept override;
    // IAuthenticate
    HRESULT STDMETHODCALLTYPE Authenticate(HWND* window, LPWSTR* userName, LPWSTR* password) noexcept override;
    // IHTMLOMWindowServices
    HRESULT STDMETHODCALLTYPE moveTo(LONG x, LONG y) noexcept override;
    HRESULT STDMETHODCALLTYPE moveBy(LONG x, LONG y) noexcept override;
    HRESULT STDMETHODCALLTYPE resizeTo(LONG x, LONG y) noexcept override;
    HRESULT STDMETHODCALLTYPE resizeBy(LONG x, LONG y) noexcept override;
    // IHostBehaviorInit
    HRESULT STDMETHODCALLTYPE PopulateNamespaceTable() noexcept override;
    // IZoomEvents
    HRESULT STDMETHODCALLTYPE OnZoomPercentChanged(ULONG percent) noexcept override;
    // IDispatch: the ambient properties, the user agent and download control among them
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) noexcept override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) noexcept override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) noexcept override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID dispid, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argError) noexcept override;

    // Whether the control is between EnableModeless(FALSE) and EnableModeless(TRUE), or inside a
    // message it shows: the dialogs that come up then are the control's own.
    bool ControlShowsDialog() const { return m_modalDepth > 0; }

private:
    // Raises an event that answers nothing: S_OK whatever it does (and without the browser).
    template <typename Event, typename... Args>
    HRESULT Notify(Event TCustomEmbeddedBrowser::*event, Args... args) noexcept;
    // Raises an event that decides the answer, which starts as `preset` (and stays so without the
    // browser or a handler).
    template <typename Event, typename... Args>
    HRESULT Decide(HRESULT preset, Event TCustomEmbeddedBrowser::*event, Args... args) noexcept;
    // A drag-and-drop event: the effect starts as none and the handler may set it; the answer starts
    // as S_OK.
    template <typename Event, typename... Args>
    HRESULT DecideDrop(DWORD* effect, Event TCustomEmbeddedBrowser::*event, Args... args) noexcept;
    // An event that may hand back an object in `out`: S_OK with one, S_FALSE without.
    template <typename T, typename Event, typename... Args>
    HRESULT AskForObject(T** out, Event TCustomEmbeddedBrowser::*event, Args... args) noexcept;
    // The registry key of the browser's options, when the browser's key path is of this kind
    // (overriding the defaults, or added to them).
    HRESULT OptionKeyPath(LPOLESTR* key, bool overriding) noexcept;
    // A page script moving or sizing the window: the parent form follows (with FloatingHosting),
    // then the event.
    HRESULT WindowService(bool by, bool size, LONG x, LONG y, TWindowMoveEvent TCustomEmbeddedBrowser::*event);

    TCustomEmbeddedBrowser* m_browser;
    int m_modalDepth = 0;
};
