#pragma once
// The browser control as its own host: every question the control asks its container through the
// document-host interfaces (user-interface flags, context menus, accelerators, drag and drop,
// script errors, new windows, downloads, authentication, window moves) is answered here, each by
// its event where the program wants a say. The interfaces live in TDocHost, an extension of the
// control's site; every one of its COM entry points turns an error into an HRESULT.
#include "rtl/Event.h"
#include "rtl/Set.h"
#include "rtl/String.h"
#include "web/browser/BrowserOptions.h"
#include "web/browser/WebHostControl.h"

#include <docobj.h>
#include <memory>
#include <mshtmhst.h>
#include <oleidl.h>

using THResultEvent = TEvent<void(TObject* sender, HRESULT& result)>;
using TAllowFocusChangeEvent = TEvent<void(TObject* sender, bool& allow)>;
using TGetIDsOfNamesEvent =
    TEvent<void(TObject* sender, LPOLESTR* names, UINT count, LCID locale, DISPID* ids, HRESULT& result)>;
using TGetTypeInfoEvent = TEvent<void(TObject* sender, UINT index, LCID locale, ITypeInfo** info, HRESULT& result)>;
using TGetTypeInfoCountEvent = TEvent<void(TObject* sender, UINT* count, HRESULT& result)>;
using TInvokeEvent = TEvent<void(TObject* sender, DISPID dispid, LCID locale, WORD flags, DISPPARAMS* params,
                                 VARIANT* value, EXCEPINFO* exception, UINT* argError, HRESULT& result)>;
using TShowHelpEvent = TEvent<void(TObject* sender, HWND window, LPOLESTR helpFile, UINT command, DWORD data,
                                   POINT mouse, IDispatch* object, HRESULT& result)>;
using TShowMessageEvent = TEvent<void(TObject* sender, HWND window, LPOLESTR text, LPOLESTR caption, DWORD type,
                                      LPOLESTR helpFile, DWORD helpContext, LRESULT* answer, HRESULT& result)>;
using TFilterDataObjectEvent = TEvent<void(TObject* sender, IDataObject* object, IDataObject*& replacement)>;
using TGetExternalEvent = TEvent<void(TObject* sender, IDispatch*& external)>;
using TGetHostInfoEvent = TEvent<void(TObject* sender, DOCHOSTUIINFO& info)>;
using THostBoolEvent = TEvent<void(TObject* sender, bool value)>;
using TZoomPercentChangeEvent = TEvent<void(TObject* sender, ULONG percent, HRESULT& result)>;
using TGetDropTargetEvent = TEvent<void(TObject* sender, IDropTarget* proposed, IDropTarget*& target)>;
using TShowUIEvent = TEvent<void(TObject* sender, DWORD id, IOleInPlaceActiveObject* activeObject,
                                 IOleCommandTarget* commandTarget, IOleInPlaceFrame* frame,
                                 IOleInPlaceUIWindow* document, HRESULT& result)>;
using TResizeBorderEvent =
    TEvent<void(TObject* sender, const RECT* border, IOleInPlaceUIWindow* window, bool frameWindow)>;
using TShowContextMenuEvent = TEvent<void(TObject* sender, DWORD id, POINT* point, IUnknown* commandTarget,
                                          IDispatch* context, HRESULT& result)>;
using TTranslateAcceleratorEvent =
    TEvent<void(TObject* sender, const MSG* msg, const GUID* group, DWORD command, bool& done)>;
using TTranslateUrlEvent = TEvent<void(TObject* sender, DWORD translate, const String& url, String& translated)>;
using TDragEnterEvent = TEvent<void(TObject* sender, IDataObject* data, DWORD keyState, POINTL point, DWORD& effect,
                                    HRESULT& result)>;
using TDragOver2Event =
    TEvent<void(TObject* sender, DWORD keyState, POINTL point, DWORD& effect, HRESULT& result)>;
using TScriptErrorEvent = TEvent<void(TObject* sender, const String& errorLine, const String& errorCharacter,
                                      const String& errorCode, const String& errorMessage, const String& errorUrl,
                                      TScriptErrorAction& action)>;
using TRefreshEvent = TEvent<void(TObject* sender, DWORD command, bool& cancel)>;
using TCommandExecEvent = TEvent<void(TObject* sender, const GUID* group, DWORD command, DWORD option, VARIANT* in,
                                      VARIANT* out, HRESULT& result)>;
using TQueryServiceEvent = TEvent<void(TObject* sender, REFGUID service, REFIID iid, void** object)>;
using TEvaluateNewWindowEvent =
    TEvent<void(TObject* sender, const String& url, const String& name, const String& urlContext,
                const String& features, bool replace, DWORD flags, DWORD userActionTime, HRESULT& result)>;
using THostFileDownloadEvent =
    TEvent<void(TObject* sender, IMoniker* moniker, IBindCtx* bindContext, DWORD bindVerb, LONG bindFlags,
                BINDINFO* bindInfo, const String& headers, const String& redirect, UINT codePage, HRESULT& rezult)>;
using TFilterPopupMenuEvent = TEvent<void(TObject* sender, DWORD menuKind, HMENU menu, IDispatch* context)>;
using TMaskedCtrlCharEvent = TEvent<void(TObject* sender, wchar_t character)>;
using TWindowMoveEvent = TEvent<void(TObject* sender, int cx, int cy)>;
using TAuthenticateEvent =
    TEvent<void(TObject* sender, HWND& window, String& userName, String& password, HRESULT& rezult)>;

class TDocHost;

class TCustomEmbeddedBrowser : public TWebHostControl {
public:
    explicit TCustomEmbeddedBrowser(TComponent* owner);
    ~TCustomEmbeddedBrowser() override;

    const String& DisableCtrlShortcuts() const { return m_disableCtrlShortcuts; }
    void SetDisableCtrlShortcuts(const String& value) { m_disableCtrlShortcuts = value; }
    const TDownloadControlOptions& DownloadOptions() const { return m_downloadOptions; }
    void SetDownloadOptions(const TDownloadControlOptions& value);
    const TUserInterfaceOptions& UserInterfaceOptions() const { return m_userInterfaceOptions; }
    void SetUserInterfaceOptions(const TUserInterfaceOptions& value);
    DWORD DownloadOptionsMask() const { return m_downloadMask; }
    DWORD UserInterfaceMask() const { return m_userInterfaceMask; }
    const String& HelpFile() const { return m_helpFile; }
    void SetHelpFile(const String& value) { m_helpFile = value; }
    const String& OptionKeyPath() const { return m_optionKeyPath; }
    void SetOptionKeyPath(const String& value) { m_optionKeyPath = value; }
    bool OverrideOptionKeyPath() const { return m_overrideOptionKeyPath; }
    void SetOverrideOptionKeyPath(bool value) { m_overrideOptionKeyPath = value; }
    TDragDropHandlingType DropHandlingType() const { return m_dropHandlingType; }
    void SetDropHandlingType(TDragDropHandlingType value);
    const TIEPopupMenus& DisabledPopupMenus() const { return m_disabledPopupMenus; }
    void SetDisabledPopupMenus(const TIEPopupMenus& value) { m_disabledPopupMenus = value; }
    bool FloatingHosting() const { return m_floatingHosting; }
    void SetFloatingHosting(bool value) { m_floatingHosting = value; }
    TScriptErrorAction ScriptErrorAction() const { return m_scriptErrorAction; }
    void SetScriptErrorAction(TScriptErrorAction value) { m_scriptErrorAction = value; }
    bool AllowFocus() const { return m_allowFocus; }

    // With the allow-focus flag on, the control takes the keyboard and becomes its form's active
    // control.
    void UIActivate();
    // Sets the page zoom, clamped into the range the control reports.
    void SetZoom(int value);
    // Walks first children down from the control's window to the first of class `className`.
    HWND FindChildWindow(const String& className);

    TAllowFocusChangeEvent OnAllowFocusChange;
    TGetIDsOfNamesEvent OnGetIDsOfNames;
    TGetTypeInfoEvent OnGetTypeInfo;
    TGetTypeInfoCountEvent OnGetTypeInfoCount;
    TInvokeEvent OnInvoke;
    TShowHelpEvent OnShowHelpRequest;
    TShowMessageEvent OnShowMessage;
    TFilterDataObjectEvent OnFilterDataObject;
    TGetExternalEvent OnGetExternal;
    TGetHostInfoEvent OnGetHostInfo;
    THostBoolEvent OnEnableModeless;
    TZoomPercentChangeEvent OnZoomPercentChange;
    TGetDropTargetEvent OnGetDropTarget;
    THResultEvent OnHideUI;
    THostBoolEvent OnOnDocWindowActivate;
    THostBoolEvent OnOnFrameWindowActivate;
    TResizeBorderEvent OnResizeBorder;
    TShowContextMenuEvent OnShowContextMenu;
    TShowUIEvent OnShowUI;
    TTranslateAcceleratorEvent OnTranslateAccelerator;
    TTranslateUrlEvent OnTranslateUrl;
    THResultEvent OnUpdateUI;
    TDragEnterEvent OnDragEnter;
    TNotifyEvent OnDragLeave;
    TDragOver2Event OnDragOver2;
    TDragEnterEvent OnDropEvent;
    TScriptErrorEvent OnScriptError;
    TRefreshEvent OnRefresh;
    TNotifyEvent OnUnload;
    TCommandExecEvent OnCommandExec;
    TQueryServiceEvent OnQueryService;
    TEvaluateNewWindowEvent OnEvaluateNewWindow;
    // The download question of the host (IDownloadManager); the control's own download event is
    // TWebHostControl::OnFileDownload.
    THostFileDownloadEvent OnFileDownload;
    TFilterPopupMenuEvent OnFilterPopupMenu;
    TMaskedCtrlCharEvent OnMaskedCtrlChar;
    // Page scripts moving and sizing the window (these hide the toolkit's own OnResize).
    TWindowMoveEvent OnMove;
    TWindowMoveEvent OnMoveBy;
    TWindowMoveEvent OnResize;
    TWindowMoveEvent OnResizeBy;
    TNotifyEvent OnPopulateNSTable;
    TAuthenticateEvent OnAuthenticate;
    TNotifyEvent OnPreRefresh;

protected:
    TCustomEmbeddedBrowser(TComponent* owner, const CLSID& classId);

    virtual bool IsMaskedCtrlShortcut(const MSG& msg);
    virtual HRESULT HandleScriptError(VARIANT* in, VARIANT* out);
    virtual bool SupportsService(REFGUID service, REFIID iid, void** object);
    virtual bool HasPopupMenuFilter();
    virtual void FilterPopupMenu(DWORD menuKind, HMENU menu, IDispatch* context);
    // The answer to GetHostInfo: the user-interface mask, the default double click, then the event.
    virtual void HostInfo(DOCHOSTUIINFO& info);

    void CreateWnd() override;
    void DestroyWnd() override;

    // What TEmbeddedBrowser plugs in: the user agent the control is told, and the subclassing
    // of the control's child windows after a refresh.
    TEvent<bool(String& userAgent)> m_userAgentHook;
    TNotifyEvent m_subclassHook;
    bool m_designMode = false;
    const TDocHost* DocHostOf() const { return m_host; }
    // A descendant that answers more interfaces on the site installs its own host (before the
    // object is made).
    void ReplaceDocHost(std::unique_ptr<TDocHost> host);

private:
    friend class TDocHost;
    void Construct();
    HRESULT ShowContextMenu(DWORD id, POINT* point, IUnknown* commandTarget, IDispatch* context);
    HRESULT ShowFilteredMenu(DWORD id, POINT* point, IUnknown* commandTarget, IDispatch* context);
    HRESULT GetDropTarget(IDropTarget* proposed, IDropTarget** target);
    HRESULT QueryService(REFGUID service, REFIID iid, void** object);
    HRESULT Exec(const GUID* group, DWORD command, DWORD option, VARIANT* in, VARIANT* out);
    HRESULT HostInvoke(DISPID dispid, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                       EXCEPINFO* exception, UINT* argError);
    void MoveParentForm(bool by, bool size, int x, int y);
    static HRESULT AnswerScriptError(TScriptErrorAction action, VARIANT* out);
    void ApplyDropTarget();

    TDocHost* m_host = nullptr;  // lives in the site (or here until the object is made); reached while the site is ours
    String m_disableCtrlShortcuts;
    TDownloadControlOptions m_downloadOptions;
    TUserInterfaceOptions m_userInterfaceOptions;
    DWORD m_downloadMask = 0;
    DWORD m_userInterfaceMask = 0;
    String m_helpFile;
    String m_optionKeyPath;
    bool m_overrideOptionKeyPath = false;
    TDragDropHandlingType m_dropHandlingType = ddtMS;
    TIEPopupMenus m_disabledPopupMenus;
    bool m_floatingHosting = false;
    TScriptErrorAction m_scriptErrorAction = eaContinue;
    bool m_allowFocus = true;
    HWND m_parkedWindow = nullptr;
};
