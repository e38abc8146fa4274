#include "web/browser/WebCore.h"

#include "toolkit/forms/Application.h"
#include "toolkit/controls/ControlProperties.h"
#include "toolkit/objects/PropertyRegistry.h"
#include "toolkit/forms/Form.h"
#include "toolkit/controls/Menus.h"
#include "web/download/WebAcc.h"
#include "web/download/WebCoreTools.h"
#include "web/browser/DocHost.h"

#include <algorithm>
#include <mshtml.h>

namespace {

constexpr DISPID kAmbientUserAgent = -5513;
constexpr DISPID kAmbientDownloadControl = -5512;
constexpr DISPID kAmbientUserMode = -709;
// {000214D0-0000-0000-C000-000000000046}
constexpr GUID kCGIDExplorer = {0x000214D0, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
// {F38BC242-B950-11D1-8918-00C04FC2C836}
constexpr GUID kCGIDDocHostCommandHandler = {0xF38BC242, 0xB950, 0x11D1, {0x89, 0x18, 0x00, 0xC0, 0x4F, 0xC2, 0xC8, 0x36}};
constexpr DWORD kExplorerUnload = 37;
constexpr DWORD kExplorerRefresh = 39;
constexpr DWORD kShowScriptError = 40;
constexpr DWORD kRefreshCommands[] = {2300, 6041, 6042};
constexpr DWORD kPreRefreshSpacingMs = 150;
constexpr UINT kShellMenuResource = 24641;
constexpr UINT kEncodingItem = 2292;
constexpr OLECMDID kGetZoomRange = static_cast<OLECMDID>(20);
constexpr OLECMDID kZoom = static_cast<OLECMDID>(19);
constexpr OLECMDID kGetEncodingMenu = static_cast<OLECMDID>(27);

// The last OnPreRefresh, process-wide: the control asks several times for one refresh.
DWORD g_lastPreRefresh = 0;
bool g_preRefreshSeen = false;

bool ShiftDown(int key)
{
    return (::GetKeyState(key) & 0x8000) != 0;
}

void PublishCustomEmbeddedBrowser(TPublisher<TCustomEmbeddedBrowser>& p)
{
    RegisterEnum<TDownloadControlOption>(
        L"TDownloadControlOption",
        {L"DownloadImages", L"DownloadVideos", L"DownloadBGSounds", L"DontExecuteScripts", L"DontExecuteJava",
         L"DontExecuteActiveX", L"DontDownloadActiveX", L"DownloadButDontDisplay", L"DontDownloadFrame",
         L"CheckPageResynchronize", L"DownloadAndIgnoreCache", L"DontDownloadBehaviors", L"SuppressedMetaCharset",
         L"DisableUrlIfEncodingUTF8", L"EnableUrlIfEncodingUTF8", L"ForceOfflineMode", L"DontPerformClientPull",
         L"DownloadInSilentMode", L"WorkOffline"});
    RegisterEnum<TUserInterfaceOption>(
        L"TUserInterfaceOption",
        {L"DisableTextSelect", L"DisableHelpMenu", L"DontUse3DBorders", L"DontUseScrollBars",
         L"DisableScriptInactive", L"OpenNewWindow", L"DisableOffscreen", L"FlatScrollbars", L"DivBlockDefault",
         L"ActivateClientHitOnly", L"OverrideBehaviourFactory", L"CodePageLinkedFonts", L"UrlEncodingDisableUTF8",
         L"UrlEncodingEnableUTF8", L"EnablesFormsAutoComplete", L"EnableInplaceNavigation",
         L"ImeEnableReconversion", L"EnableThemes", L"DisableThemes", L"NoPics", L"No3DOuterBorder",
         L"DisableEditNsFixup", L"LocalMachineAccessCheck", L"DisableUntrustedProtocol", L"HostNavigates",
         L"EnableRedirectNotification", L"UseWindowlessSelectControl", L"UseWindowedSelectControl",
         L"ForceUserActivationOnActiveXJava"});
    RegisterEnum<TDragDropHandlingType>(L"TDragDropHandlingType", {L"ddtMS", L"ddtMy", L"ddtCustom", L"ddtNo"});
    RegisterEnum<TIEPopupMenu>(L"TIEPopupMenu",
                               {L"rcmDefault", L"rcmImage", L"rcmControl", L"rcmTable", L"rcmSelText", L"rcmAnchor",
                                L"rcmUnKnown", L"rcmImageArt", L"rcmImgDynSrc", L"rcmDebug", L"rcmAll"});
    RegisterEnum<TScriptErrorAction>(L"TScriptErrorAction", {L"eaContinue", L"eaCancel", L"eaAskUser"});
    using B = TCustomEmbeddedBrowser;
    PublishControlGroups(p, {pgAlign, pgAnchors, pgVisible});
    p.Property(L"DisableCtrlShortcuts", L"string", &B::DisableCtrlShortcuts, &B::SetDisableCtrlShortcuts)
        .Property(L"DownloadOptions", L"TDownloadControlOptions", &B::DownloadOptions, &B::SetDownloadOptions)
        .Property(L"UserInterfaceOptions", L"TUserInterfaceOptions", &B::UserInterfaceOptions,
                  &B::SetUserInterfaceOptions)
        .Property(L"HelpFile", L"string", &B::HelpFile, &B::SetHelpFile)
        .Property(L"OptionKeyPath", L"string", &B::OptionKeyPath, &B::SetOptionKeyPath)
        .Property(L"OverrideOptionKeyPath", L"Boolean", &B::OverrideOptionKeyPath, &B::SetOverrideOptionKeyPath)
        .Property(L"DropHandlingType", L"TDragDropHandlingType", &B::DropHandlingType, &B::SetDropHandlingType)
        .Property(L"DisabledPopupMenus", L"TIEPopupMenus", &B::DisabledPopupMenus, &B::SetDisabledPopupMenus)
        .Property(L"FloatingHosting", L"Boolean", &B::FloatingHosting, &B::SetFloatingHosting)
        .Property(L"ScriptErrorAction", L"TScriptErrorAction", &B::ScriptErrorAction, &B::SetScriptErrorAction);
}

}  // namespace

TCustomEmbeddedBrowser::TCustomEmbeddedBrowser(TComponent* owner) : TWebHostControl(owner)
{
    Construct();
}

TCustomEmbeddedBrowser::TCustomEmbeddedBrowser(TComponent* owner, const CLSID& classId)
    : TWebHostControl(owner, classId)
{
    Construct();
}

void TCustomEmbeddedBrowser::ReplaceDocHost(std::unique_ptr<TDocHost> host)
{
    m_host = host.get();
    SetSiteExtension(std::move(host));
}

void TCustomEmbeddedBrowser::Construct()
{
    PublishProperties<TCustomEmbeddedBrowser, TWebHostControl>(&PublishCustomEmbeddedBrowser);
    ReplaceDocHost(std::make_unique<TDocHost>(this));
    m_disableCtrlShortcuts = L"N";
    m_downloadOptions = {DownloadImages, DownloadVideos, DownloadBGSounds};
    m_downloadMask = DownloadControlMask(m_downloadOptions);
    m_userInterfaceOptions = {EnablesFormsAutoComplete, EnableThemes};
    m_userInterfaceMask = ::UserInterfaceMask(m_userInterfaceOptions);
}

TCustomEmbeddedBrowser::~TCustomEmbeddedBrowser()
{
    // The host answers while the object closes; letting go of the site tells it we are gone (the
    // site may free it then, when the object had let go of the site before).
    DestroyOleObject();
    m_host = nullptr;
}

void TCustomEmbeddedBrowser::SetDownloadOptions(const TDownloadControlOptions& value)
{
    m_downloadOptions = value;
    m_downloadMask = DownloadControlMask(value);
    AmbientPropertyChanged(kAmbientDownloadControl);
}

void TCustomEmbeddedBrowser::SetUserInterfaceOptions(const TUserInterfaceOptions& value)
{
    m_userInterfaceOptions = value;
    m_userInterfaceMask = ::UserInterfaceMask(value);
    AmbientPropertyChanged(kAmbientDownloadControl);
}

void TCustomEmbeddedBrowser::SetDropHandlingType(TDragDropHandlingType value)
{
    if (const HWND server = HandleAllocated() ? FindChildWindow(L"Internet Explorer_Server") : nullptr)
        ::RevokeDragDrop(server);
    m_dropHandlingType = value;
    if (OleObjectCreated())
        ApplyDropTarget();
}

void TCustomEmbeddedBrowser::ApplyDropTarget()
{
    ComPtr<IDropTarget> target;
    GetDropTarget(nullptr, &target);
}

bool TCustomEmbeddedBrowser::IsMaskedCtrlShortcut(const MSG& msg)
{
    if (!IsMaskedCtrlKey(msg.message, static_cast<unsigned>(msg.wParam), ShiftDown(VK_CONTROL), ShiftDown(VK_SHIFT),
                         ShiftDown(VK_MENU), m_disableCtrlShortcuts))
        return false;
    if (OnMaskedCtrlChar)
        OnMaskedCtrlChar(this, static_cast<wchar_t>(msg.wParam));
    return true;
}

bool TCustomEmbeddedBrowser::SupportsService(REFGUID service, REFIID iid, void** object)
{
    bool supported = false;
    if (service == __uuidof(INewWindowManager))
        supported = static_cast<bool>(OnEvaluateNewWindow);
    else if (service == __uuidof(IProtectFocus))
        supported = true;
    else if (service == __uuidof(IDownloadManager))
        supported = static_cast<bool>(OnFileDownload);
    else if (service == __uuidof(IHostBehaviorInit))
        supported = static_cast<bool>(OnPopulateNSTable);
    else if (service == __uuidof(IHTMLOMWindowServices))
        supported = m_floatingHosting || OnMove || OnMoveBy || OnResize || OnResizeBy;
    if (!supported && iid == __uuidof(IAuthenticate))
        supported = static_cast<bool>(OnAuthenticate);
    return supported && SUCCEEDED(m_host->FindInterface(iid, object));
}

HRESULT TCustomEmbeddedBrowser::QueryService(REFGUID service, REFIID iid, void** object)
{
    *object = nullptr;
    if (!SupportsService(service, iid, object) && OnQueryService)
        OnQueryService(this, service, iid, object);
    return *object ? S_OK : E_NOINTERFACE;
}

void TCustomEmbeddedBrowser::HostInfo(DOCHOSTUIINFO& info)
{
    // The size field is the caller's: the answer keeps it and fills the rest.
    info.dwFlags = m_userInterfaceMask;
    info.dwDoubleClick = DOCHOSTUIDBLCLK_DEFAULT;
    if (OnGetHostInfo)
        OnGetHostInfo(this, info);
}

bool TCustomEmbeddedBrowser::HasPopupMenuFilter()
{
    return static_cast<bool>(OnFilterPopupMenu);
}

void TCustomEmbeddedBrowser::FilterPopupMenu(DWORD menuKind, HMENU menu, IDispatch* context)
{
    if (OnFilterPopupMenu)
        OnFilterPopupMenu(this, menuKind, menu, context);
}

HRESULT TCustomEmbeddedBrowser::ShowContextMenu(DWORD id, POINT* point, IUnknown* commandTarget, IDispatch* context)
{
    HRESULT result = E_NOTIMPL;
    if (OnShowContextMenu)
        OnShowContextMenu(this, id, point, commandTarget, context, result);
    if (result != E_NOTIMPL)
        return result;
    if (IsPopupMenuDisabled(m_disabledPopupMenus, id)) {
        if (PopupMenu()) {
            POINT cursor{};
            ::GetCursorPos(&cursor);
            PopupMenu()->Popup(cursor.x, cursor.y);
        }
        return S_OK;
    }
    if (HasPopupMenuFilter())
        return ShowFilteredMenu(id, point, commandTarget, context);
    return S_FALSE;
}

HRESULT TCustomEmbeddedBrowser::ShowFilteredMenu(DWORD id, POINT* point, IUnknown* commandTarget,
                                                 IDispatch* context)
{
    if (!commandTarget || !point)
        return S_FALSE;
    ComPtr<IOleCommandTarget> target;
    ComPtr<IOleWindow> window;
    HWND targetWindow = nullptr;
    if (FAILED(commandTarget->QueryInterface(IID_PPV_ARGS(&target))) ||
        FAILED(commandTarget->QueryInterface(IID_PPV_ARGS(&window))) || FAILED(window->GetWindow(&targetWindow)))
        return S_FALSE;
    const HMODULE resources = ShellDocResources();
    if (!resources)
        return S_FALSE;
    TOwnedMenu menu(::LoadMenuW(resources, MAKEINTRESOURCEW(kShellMenuResource)));
    HMENU subMenu = menu ? ::GetSubMenu(menu.Get(), static_cast<int>(id)) : nullptr;
    if (!subMenu)
        return S_FALSE;
    TVariantGuard encoding;
    try {
        ExecWB(kGetEncodingMenu, OLECMDEXECOPT_DODEFAULT, nullptr, encoding.Put());
    } catch (const EOleSysError&) {
        // no encoding list: the item stays as it is
    }
    if (encoding.Get().vt == VT_INT_PTR || encoding.Get().vt == VT_I4 || encoding.Get().vt == VT_I8) {
        MENUITEMINFOW item{};
        item.cbSize = sizeof(item);
        item.fMask = MIIM_SUBMENU;
        item.hSubMenu = reinterpret_cast<HMENU>(static_cast<INT_PTR>(
            encoding.Get().vt == VT_I4 ? encoding.Get().lVal : encoding.Get().llVal));
        ::SetMenuItemInfoW(subMenu, kEncodingItem, FALSE, &item);
    }
    FilterPopupMenu(id, subMenu, context);
    const int command = static_cast<int>(::TrackPopupMenuEx(subMenu, TPM_RIGHTBUTTON | TPM_RETURNCMD, point->x,
                                                            point->y, targetWindow, nullptr));
    if (command != 0)
        ::SendMessageW(targetWindow, WM_COMMAND, static_cast<WPARAM>(command), 0);
    return S_OK;
}

HRESULT TCustomEmbeddedBrowser::GetDropTarget(IDropTarget* proposed, IDropTarget** target)
{
    *target = nullptr;
    switch (m_dropHandlingType) {
    case ddtMS:
        SetRegisterAsDropTarget(true);
        return E_NOTIMPL;
    case ddtMy:
        m_host->FindInterface(IID_IDropTarget, reinterpret_cast<void**>(target));
        return S_OK;
    case ddtCustom:
        m_host->FindInterface(IID_IDropTarget, reinterpret_cast<void**>(target));
        if (OnGetDropTarget) {
            IDropTarget* replacement = *target;
            OnGetDropTarget(this, proposed, replacement);
            if (replacement != *target) {
                if (replacement)
                    replacement->AddRef();
                if (*target)
                    (*target)->Release();
                *target = replacement;
            }
        }
        return S_OK;
    case ddtNo:
        SetRegisterAsDropTarget(false);
        return S_OK;
    }
    return S_OK;
}

HRESULT TCustomEmbeddedBrowser::Exec(const GUID* group, DWORD command, DWORD option, VARIANT* in, VARIANT* out)
{
    HRESULT result = OLECMDERR_E_NOTSUPPORTED;
    if (group && *group == kCGIDExplorer) {
        if (command == kExplorerUnload && OnUnload) {
            OnUnload(this);
            return S_OK;
        }
        if (command == kExplorerRefresh) {
            const DWORD now = ::GetTickCount();
            if (OnPreRefresh && (!g_preRefreshSeen || now - g_lastPreRefresh >= kPreRefreshSpacingMs)) {
                g_preRefreshSeen = true;
                g_lastPreRefresh = now;
                OnPreRefresh(this);
            }
            if (m_subclassHook && HandleAllocated() &&
                (FindChildWindow(L"Internet Explorer_Server") || FindChildWindow(L"SysListView32")))
                m_subclassHook(this);
        }
    } else if (group && *group == kCGIDDocHostCommandHandler) {
        if (command == kShowScriptError)
            return HandleScriptError(in, out);
        if (std::find(std::begin(kRefreshCommands), std::end(kRefreshCommands), command) !=
                std::end(kRefreshCommands) &&
            OnRefresh) {
            bool cancel = false;
            OnRefresh(this, command, cancel);
            return cancel ? S_OK : OLECMDERR_E_NOTSUPPORTED;
        }
    }
    if (OnCommandExec)
        OnCommandExec(this, group, command, option, in, out, result);
    return result;
}

HRESULT TCustomEmbeddedBrowser::HostInvoke(DISPID dispid, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params,
                                           VARIANT* result, EXCEPINFO* exception, UINT* argError)
{
    if ((flags & DISPATCH_PROPERTYGET) && result) {
        switch (dispid) {
        case kAmbientUserAgent: {
            String agent;
            if (m_userAgentHook && m_userAgentHook(agent)) {
                ::VariantInit(result);
                result->vt = VT_BSTR;
                result->bstrVal = MakeBstr(agent + L"\r\n").Release();
                return S_OK;
            }
            break;
        }
        case kAmbientDownloadControl:
            ::VariantInit(result);
            result->vt = VT_I4;
            result->lVal = static_cast<LONG>(m_downloadMask);
            return S_OK;
        case kAmbientUserMode:
            ::VariantInit(result);
            result->vt = VT_BOOL;
            result->boolVal = m_designMode ? VARIANT_FALSE : VARIANT_TRUE;
            return S_OK;
        default:
            break;
        }
    }
    if ((flags & DISPATCH_PROPERTYPUT) && dispid == kAmbientUserMode && params && params->cArgs > 0) {
        TVariantGuard value;
        if (SUCCEEDED(::VariantChangeType(&value.Get(), &params->rgvarg[0], 0, VT_BOOL)))
            m_designMode = value.Get().boolVal != VARIANT_FALSE;
        return S_OK;
    }
    HRESULT answer = AmbientInvoke(dispid, flags, params, result);
    if (answer == DISP_E_MEMBERNOTFOUND && OnInvoke)
        OnInvoke(this, dispid, locale, flags, params, result, exception, argError, answer);
    (void)iid;
    return answer;
}

void TCustomEmbeddedBrowser::MoveParentForm(bool by, bool size, int x, int y)
{
    if (!m_floatingHosting)
        return;
    TForm* form = GetParentForm(this);
    if (!form)
        return;
    if (size)
        form->SetBounds(form->Left(), form->Top(), by ? form->Width() + x : x, by ? form->Height() + y : y);
    else
        form->SetBounds(by ? form->Left() + x : x, by ? form->Top() + y : y, form->Width(), form->Height());
}

void TCustomEmbeddedBrowser::UIActivate()
{
    if (!m_allowFocus || !HandleAllocated() || !OleObjectCreated())
        return;
    if (FAILED(DoVerb(OLEIVERB_UIACTIVATE)))
        return;
    TForm* form = GetParentForm(this);
    if (form && CanFocus())
        form->SetActiveControl(this);
}

void TCustomEmbeddedBrowser::SetZoom(int value)
{
    TVariantGuard range;
    ExecWB(kGetZoomRange, OLECMDEXECOPT_DONTPROMPTUSER, nullptr, range.Put());
    int low = 0;
    int high = 4;
    if (range.Get().vt == VT_I4 || range.Get().vt == VT_UI4) {
        low = static_cast<short>(LOWORD(range.Get().lVal));
        high = static_cast<short>(HIWORD(range.Get().lVal));
    }
    VARIANT zoom;
    zoom.vt = VT_I4;
    zoom.lVal = std::clamp(value, low, std::max(low, high));
    ExecWB(kZoom, OLECMDEXECOPT_DONTPROMPTUSER, &zoom, nullptr);
}

HWND TCustomEmbeddedBrowser::FindChildWindow(const String& className)
{
    for (HWND window = ::GetWindow(Handle(), GW_CHILD); window; window = ::GetWindow(window, GW_CHILD)) {
        if (WindowClassName(window) == className)
            return window;
    }
    return nullptr;
}

void TCustomEmbeddedBrowser::CreateWnd()
{
    if (m_parkedWindow && ::IsWindow(m_parkedWindow)) {
        // The kept window comes back with the page it shows.
        TWinControl::CreateWnd();
        ::SetParent(m_parkedWindow, Handle());
        const RECT client = ClientRect();
        ::SetWindowPos(m_parkedWindow, nullptr, 0, 0, client.right, client.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
        SetObjectWindow(m_parkedWindow);
        m_parkedWindow = nullptr;
        UpdateObjectRects();
        return;
    }
    m_parkedWindow = nullptr;
    TOleControl::CreateWnd();
}

void TCustomEmbeddedBrowser::DestroyWnd()
{
    const HWND objectWindow = ObjectWindow();
    if (!ComponentState().Contains(csDestroying) && objectWindow && ::IsWindow(objectWindow) && Application) {
        // A new window of ours (a style change, a new parent) keeps the loaded page: the
        // object's window waits under the application window meanwhile.
        ::ShowWindow(objectWindow, SW_HIDE);
        ::SetParent(objectWindow, Application->Handle());
        ::ShowWindow(objectWindow, SW_SHOWNA);
        m_parkedWindow = objectWindow;
        TWinControl::DestroyWnd();
        return;
    }
    TOleControl::DestroyWnd();
}
