#include "web/browser/standin/StandInBrowser.h"

#include "web/browser/standin/StandInEvents.h"

#include <mshtmhst.h>

std::atomic<long> TStandInBrowser::s_objects{0};

namespace {

constexpr UINT kContinueNavigation = WM_APP + 1;
constexpr wchar_t kServerClass[] = L"Internet Explorer_Server";
constexpr wchar_t kDocViewClass[] = L"Shell DocObject View";
constexpr wchar_t kEmbeddingClass[] = L"Shell Embedding";
constexpr wchar_t kNotifyClass[] = L"CvStandInBrowserNotify";

extern "C" IMAGE_DOS_HEADER __ImageBase;

LRESULT CALLBACK StandInWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    if (msg == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* browser = reinterpret_cast<TStandInBrowser*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (browser && msg == kContinueNavigation) {
        browser->ContinueNavigation();
        return 0;
    }
    if (browser && (msg == WM_RBUTTONUP || msg == WM_MOUSEWHEEL || msg == WM_CHAR))
        browser->ServerMessage(msg, wparam, lparam);
    if (msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN)
        ::SetFocus(hwnd);
    if (msg == WM_ERASEBKGND) {
        RECT rect;
        ::GetClientRect(hwnd, &rect);
        ::FillRect(reinterpret_cast<HDC>(wparam), &rect, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        return 1;
    }
    return ::DefWindowProcW(hwnd, msg, wparam, lparam);
}

void RegisterClasses()
{
    const HINSTANCE instance = reinterpret_cast<HINSTANCE>(&__ImageBase);
    for (const wchar_t* name : {kServerClass, kDocViewClass, kEmbeddingClass, kNotifyClass}) {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        if (::GetClassInfoExW(instance, name, &windowClass))
            continue;
        windowClass.lpfnWndProc = &StandInWndProc;
        windowClass.hInstance = instance;
        windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = name;
        ::RegisterClassExW(&windowClass);
    }
}

HWND MakeWindow(const wchar_t* className, HWND parent, const RECT& rect, TStandInBrowser* browser)
{
    return ::CreateWindowExW(0, className, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect.left, rect.top,
                             rect.right - rect.left, rect.bottom - rect.top, parent, nullptr,
                             reinterpret_cast<HINSTANCE>(&__ImageBase), browser);
}

}  // namespace

TStandInBrowser::TStandInBrowser() : m_events(MakeConnectionPoint(static_cast<IConnectionPointContainer*>(this)))
{
    ++s_objects;
    RegisterClasses();
    m_notify = ::CreateWindowExW(0, kNotifyClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 reinterpret_cast<HINSTANCE>(&__ImageBase), this);
}

TStandInBrowser::~TStandInBrowser()
{
    DestroyWindows();
    if (m_notify)
        ::DestroyWindow(m_notify);
    --s_objects;
}

HRESULT TStandInBrowser::QueryInterface(REFIID iid, void** object) noexcept
{
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IWebBrowser || iid == IID_IWebBrowserApp ||
        iid == IID_IWebBrowser2)
        *object = static_cast<IWebBrowser2*>(this);
    else if (iid == IID_IOleObject)
        *object = static_cast<IOleObject*>(this);
    else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceObject)
        *object = static_cast<IOleInPlaceObject*>(this);
    else if (iid == IID_IOleInPlaceActiveObject)
        *object = static_cast<IOleInPlaceActiveObject*>(this);
    else if (iid == IID_IOleControl)
        *object = static_cast<IOleControl*>(this);
    else if (iid == IID_IPersist || iid == IID_IPersistStreamInit)
        *object = static_cast<IPersistStreamInit*>(this);
    else if (iid == IID_IConnectionPointContainer)
        *object = static_cast<IConnectionPointContainer*>(this);
    else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG TStandInBrowser::AddRef() noexcept
{
    return ++m_refs;
}

ULONG TStandInBrowser::Release() noexcept
{
    const ULONG left = --m_refs;
    if (left == 0)
        delete this;
    return left;
}

HRESULT TStandInBrowser::SetClientSite(IOleClientSite* site) noexcept
{
    m_site = site;
    if (!site)
        m_events->Clear();  // the platform's control drops its sinks with its site
    return S_OK;
}

HRESULT TStandInBrowser::GetClientSite(IOleClientSite** site) noexcept
{
    if (!site)
        return E_POINTER;
    *site = m_site.Get();
    if (*site)
        (*site)->AddRef();
    return S_OK;
}

HRESULT TStandInBrowser::Close(DWORD) noexcept
{
    InPlaceDeactivate();
    return S_OK;
}

HRESULT TStandInBrowser::DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND parent, LPCRECT position) noexcept
{
    switch (verb) {
    case OLEIVERB_INPLACEACTIVATE:
    case OLEIVERB_SHOW:
        return ActivateInPlace(site ? site : m_site.Get(), parent, position, false);
    case OLEIVERB_UIACTIVATE:
        return ActivateInPlace(site ? site : m_site.Get(), parent, position, true);
    default:
        return E_NOTIMPL;
    }
}

HRESULT TStandInBrowser::ActivateInPlace(IOleClientSite* site, HWND parent, LPCRECT position, bool uiActivate)
{
    if (!site)
        return E_UNEXPECTED;
    if (!m_embedding) {
        if (FAILED(site->QueryInterface(IID_PPV_ARGS(&m_inPlaceSite))) || m_inPlaceSite->CanInPlaceActivate() != S_OK)
            return E_FAIL;
        m_inPlaceSite->OnInPlaceActivate();
        HWND siteWindow = nullptr;
        m_inPlaceSite->GetWindow(&siteWindow);
        ComPtr<IOleInPlaceUIWindow> document;
        RECT rect{};
        RECT clip{};
        OLEINPLACEFRAMEINFO info{};
        info.cb = sizeof(info);
        m_inPlaceSite->GetWindowContext(&m_frame, &document, &rect, &clip, &info);
        CreateWindows(siteWindow ? siteWindow : parent, position ? *position : rect);
        // The platform's control asks for the host's flags as its document starts.
        if (const auto handler = HostInterface<IDocHostUIHandler>()) {
            DOCHOSTUIINFO hostInfo{};
            hostInfo.cbSize = sizeof(hostInfo);
            handler->GetHostInfo(&hostInfo);
            ::CoTaskMemFree(hostInfo.pchHostCss);
            ::CoTaskMemFree(hostInfo.pchHostNS);
        }
    }
    if (uiActivate && !m_uiActive) {
        m_uiActive = true;
        m_inPlaceSite->OnUIActivate();
        if (m_frame)
            m_frame->SetActiveObject(static_cast<IOleInPlaceActiveObject*>(this), nullptr);
    }
    if (uiActivate && m_server)
        ::SetFocus(m_server);
    return S_OK;
}

void TStandInBrowser::CreateWindows(HWND parent, const RECT& position)
{
    m_embedding = MakeWindow(kEmbeddingClass, parent, position, this);
    RECT inner{0, 0, position.right - position.left, position.bottom - position.top};
    m_docView = MakeWindow(kDocViewClass, m_embedding, inner, this);
    m_server = MakeWindow(kServerClass, m_docView, inner, this);
}

void TStandInBrowser::DestroyWindows()
{
    if (m_embedding && ::IsWindow(m_embedding))
        ::DestroyWindow(m_embedding);
    m_embedding = m_docView = m_server = nullptr;
}

HRESULT TStandInBrowser::InPlaceDeactivate() noexcept
{
    if (!m_embedding)
        return S_OK;
    if (m_uiActive && m_frame)
        m_frame->SetActiveObject(nullptr, nullptr);
    if (m_uiActive && m_inPlaceSite)
        m_inPlaceSite->OnUIDeactivate(FALSE);
    m_uiActive = false;
    DestroyWindows();
    if (m_inPlaceSite)
        m_inPlaceSite->OnInPlaceDeactivate();
    m_frame.Reset();
    m_inPlaceSite.Reset();
    return S_OK;
}

HRESULT TStandInBrowser::GetWindow(HWND* window) noexcept
{
    if (!window)
        return E_POINTER;
    *window = m_embedding;
    return m_embedding ? S_OK : E_FAIL;
}

HRESULT TStandInBrowser::SetObjectRects(LPCRECT position, LPCRECT) noexcept
{
    if (!position || !m_embedding)
        return S_OK;
    const int width = position->right - position->left;
    const int height = position->bottom - position->top;
    ::MoveWindow(m_embedding, position->left, position->top, width, height, TRUE);
    ::MoveWindow(m_docView, 0, 0, width, height, TRUE);
    ::MoveWindow(m_server, 0, 0, width, height, TRUE);
    return S_OK;
}

HRESULT TStandInBrowser::GetUserClassID(CLSID* id) noexcept
{
    if (!id)
        return E_POINTER;
    *id = CLSID_StandInBrowser;
    return S_OK;
}

HRESULT TStandInBrowser::GetMiscStatus(DWORD, DWORD* status) noexcept
{
    if (!status)
        return E_POINTER;
    *status = OLEMISC_SETCLIENTSITEFIRST | OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_INSIDEOUT |
              OLEMISC_CANTLINKINSIDE | OLEMISC_RECOMPOSEONRESIZE;
    return S_OK;
}

HRESULT TStandInBrowser::OnAmbientPropertyChange(DISPID dispid) noexcept
{
    if (dispid == -5513 || dispid == DISPID_UNKNOWN)
        m_lastUserAgent = AskAmbient(-5513);
    return S_OK;
}

HRESULT TStandInBrowser::FindConnectionPoint(REFIID iid, IConnectionPoint** point) noexcept
{
    if (!point)
        return E_POINTER;
    *point = nullptr;
    if (iid != DIID_DWebBrowserEvents2)
        return CONNECT_E_NOCONNECTION;
    return m_events->QueryInterface(IID_PPV_ARGS(point));
}

HRESULT TStandInBrowser::TranslateAccelerator(LPMSG msg) noexcept
{
    if (!msg || msg->message != WM_KEYDOWN)
        return S_FALSE;
    // As the page's engine does: the host decides first.
    if (const auto handler = HostInterface<IDocHostUIHandler>()) {
        if (handler->TranslateAccelerator(msg, &kMshtmlCommands, 0) == S_OK)
            return S_OK;
    }
    if (msg->wParam == 'N' && (::GetKeyState(VK_CONTROL) & 0x8000) && !(::GetKeyState(VK_SHIFT) & 0x8000)) {
        VARIANT_BOOL cancel = VARIANT_FALSE;
        IDispatch* newWindow = nullptr;
        VARIANT arguments[2];
        arguments[0].vt = VT_BYREF | VT_DISPATCH;
        arguments[0].ppdispVal = &newWindow;
        arguments[1].vt = VT_BYREF | VT_BOOL;
        arguments[1].pboolVal = &cancel;
        Fire(251, {arguments[0], arguments[1]});  // NewWindow2
        if (newWindow)
            newWindow->Release();
        return S_OK;
    }
    return S_FALSE;
}

void TStandInBrowser::ServerMessage(UINT msg, WPARAM wparam, LPARAM lparam)
{
    if (msg == WM_MOUSEWHEEL) {
        ++m_wheelTurns;
        return;
    }
    if (msg == WM_CHAR) {
        m_typed += static_cast<wchar_t>(wparam);
        return;
    }
    POINT point{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
    ::ClientToScreen(m_server, &point);
    const auto handler = HostInterface<IDocHostUIHandler>();
    if (!handler || handler->ShowContextMenu(CONTEXT_MENU_DEFAULT, &point, nullptr, nullptr) == S_FALSE)
        ++m_ownMenus;  // the control's own menu would show
}
