#include "toolkit/controls/WinControl.h"

#include "toolkit/objects/PropertyRegistry.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/controls/FormServices.h"
#include "toolkit/controls/MouseTracking.h"
#include "toolkit/controls/SizeConstraints.h"
#include "toolkit/objects/UtilityWindow.h"

#include <windowsx.h>

#include <algorithm>
#include <unordered_map>

namespace {

// The system's arrow, shared and never freed: asked once, since every measure of a control without
// a window goes through CreateParams and the system's look-up is slow under Wine.
HCURSOR ArrowCursor()
{
    static const HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    return arrow;
}

// Whether the system gives a window of these styles a non-client frame (caption, border or edge).
// Most controls have none, and asking the system is slow under Wine.
bool StylesDrawAFrame(DWORD style, DWORD exStyle)
{
    constexpr DWORD kFrameStyles = WS_CAPTION | WS_BORDER | WS_DLGFRAME | WS_THICKFRAME;
    constexpr DWORD kFrameExStyles = WS_EX_CLIENTEDGE | WS_EX_STATICEDGE | WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME;
    return (style & kFrameStyles) || (exStyle & kFrameExStyles);
}

// Takes the frame the system gives a window of these styles off the window rectangle `rect`.
void TakeSystemFrame(const TCreateParams& params, RECT& rect)
{
    if (!StylesDrawAFrame(params.Style, params.ExStyle))
        return;
    RECT frame{0, 0, 0, 0};
    ::AdjustWindowRectEx(&frame, params.Style & ~WS_VISIBLE, FALSE, params.ExStyle);
    rect.left -= frame.left;
    rect.top -= frame.top;
    rect.right -= frame.right;
    rect.bottom -= frame.bottom;
}

constexpr wchar_t kSelfProp[] = L"CvToolkit.TWinControl";

// Set while a control without a window is measured: its styles are all the measure needs, so asking
// for them must not make the parent's window. A form whose children make its window one by one while
// it is still being built pays for every later property change twice (on the object and the window).
thread_local bool t_measuringOnly = false;

class TMeasuringOnly {
public:
    TMeasuringOnly() : m_outer(t_measuringOnly) { t_measuringOnly = true; }
    ~TMeasuringOnly() { t_measuringOnly = m_outer; }
    TMeasuringOnly(const TMeasuringOnly&) = delete;
    TMeasuringOnly& operator=(const TMeasuringOnly&) = delete;

private:
    bool m_outer;
};

// The control whose CreateWindowEx is running: its window's first message attaches it. Props
// cannot come through lpCreateParams, which the system classes we superclass use themselves.
thread_local TWinControl* t_creatingControl = nullptr;
// The controls of this thread's windows by handle. A window's messages come on the thread that made
// it, so the trampoline finds its control here without asking the system for the window property
// (under Wine a server round trip on every message). The property stays for FindControl.
thread_local std::unordered_map<HWND, TWinControl*> t_threadControls;

HINSTANCE ModuleInstance()
{
    return ::GetModuleHandleW(nullptr);
}

template <typename T>
void EraseFrom(std::vector<T*>& list, const TControl* control)
{
    list.erase(std::remove(list.begin(), list.end(), control), list.end());
}

TWinControl* TopParent(TWinControl* control)
{
    while (control->Parent())
        control = control->Parent();
    return control;
}

class TPaintGuard {
public:
    explicit TPaintGuard(HWND window) : m_window(window) { m_dc = ::BeginPaint(window, &m_paint); }
    ~TPaintGuard() { ::EndPaint(m_window, &m_paint); }
    TPaintGuard(const TPaintGuard&) = delete;
    TPaintGuard& operator=(const TPaintGuard&) = delete;
    HDC Dc() const { return m_dc; }

private:
    HWND m_window;
    PAINTSTRUCT m_paint{};
    HDC m_dc;
};

class TSavedDC {
public:
    explicit TSavedDC(HDC dc) : m_dc(dc), m_saved(::SaveDC(dc)) {}
    ~TSavedDC() { ::RestoreDC(m_dc, m_saved); }
    TSavedDC(const TSavedDC&) = delete;
    TSavedDC& operator=(const TSavedDC&) = delete;

private:
    HDC m_dc;
    int m_saved;
};

// Moves the DC's origin by (dx, dy) on top of whatever offset it already has.
void MoveOrigin(HDC dc, int dx, int dy)
{
    POINT origin{};
    ::GetViewportOrgEx(dc, &origin);
    ::SetViewportOrgEx(dc, origin.x + dx, origin.y + dy, nullptr);
}

}  // namespace

TWinControl* FindControl(HWND handle)
{
    if (!handle)
        return nullptr;
    // A window of this thread's controls is known without the property (a notification from a
    // child asks for every row a list view paints).
    if (const auto known = t_threadControls.find(handle); known != t_threadControls.end())
        return known->second;
    DWORD process = 0;
    ::GetWindowThreadProcessId(handle, &process);
    if (process != ::GetCurrentProcessId())
        return nullptr;  // a prop of another process's window is no pointer of ours
    return static_cast<TWinControl*>(::GetPropW(handle, kSelfProp));
}

TControl* FindControlAtPos(POINT screenPos)
{
    HWND window = ::WindowFromPoint(screenPos);
    TWinControl* control = FindControl(window);
    while (window && !control) {
        window = ::GetParent(window);
        control = FindControl(window);
    }
    if (!control)
        return nullptr;
    if (TControl* child = control->ControlAtPos(control->ScreenToClient(screenPos), true))
        return child;
    return control;
}

TWinControl::TWinControl(TComponent* owner) : TControl(owner)
{
    // Nothing of its own; published so that descendants' chains reach TControl's.
    PublishProperties<TWinControl, TControl>([](TPublisher<TWinControl>&) {});
}

TWinControl::~TWinControl()
{
    BeginDestroy();
    DestroyHandle();
    // Children the owner did not free go with their parent, as their window would.
    while (!m_winControls.empty() || !m_controls.empty()) {
        TControl* child = !m_winControls.empty() ? m_winControls.back() : m_controls.back();
        RemoveControl(child);
        delete child;
    }
}

// ---- the window ------------------------------------------------------------------------------

LRESULT CALLBACK TWinControl::MainWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    const auto known = t_threadControls.find(hwnd);
    auto* self = known != t_threadControls.end() ? known->second : static_cast<TWinControl*>(::GetPropW(hwnd, kSelfProp));
    if (!self) {
        self = t_creatingControl;
        if (!self)
            return ::DefWindowProcW(hwnd, msg, wparam, lparam);
        t_creatingControl = nullptr;
        self->AttachHandle(hwnd);
    }
    TMessage message{msg, wparam, lparam, 0};
    try {
        self->WindowProc(message);
    } catch (...) {
        // Nothing may unwind into user32: report, let the loop go on.
        ReportException(self);
    }
    if (msg == WM_NCDESTROY)
        self->DetachHandle();
    return message.Result;
}

void TWinControl::AttachHandle(HWND hwnd)
{
    m_handle = hwnd;
    ::SetPropW(hwnd, kSelfProp, this);
    t_threadControls[hwnd] = this;
}

void TWinControl::DetachHandle()
{
    if (!m_handle)
        return;
    ::RemovePropW(m_handle, kSelfProp);
    t_threadControls.erase(m_handle);
    m_handle = nullptr;
}

HWND TWinControl::Handle()
{
    if (!m_handle)
        CreateHandle();
    return m_handle;
}

void TWinControl::SetParentWindow(HWND window)
{
    if (window == m_parentWindow)
        return;
    m_parentWindow = window;
    if (!Parent() && HandleAllocated())
        RecreateWnd();
}

void TWinControl::CreateParams(TCreateParams& params)
{
    params.Caption = m_text;
    params.Style = WS_CHILD | WS_CLIPSIBLINGS;
    if (ControlStyle().Contains(csAcceptsControls))
        params.Style |= WS_CLIPCHILDREN;
    if (Visible())
        params.Style |= WS_VISIBLE;
    if (!Enabled())
        params.Style |= WS_DISABLED;
    if (m_tabStop)
        params.Style |= WS_TABSTOP;
    params.X = Left();
    params.Y = Top();
    params.Width = Width();
    params.Height = Height();
    if (Parent())
        params.WndParent = t_measuringOnly ? Parent()->m_handle : Parent()->Handle();
    else
        params.WndParent = m_parentWindow;
    params.WindowClass.cbSize = sizeof(params.WindowClass);
    params.WindowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    params.WindowClass.lpfnWndProc = ::DefWindowProcW;
    params.WindowClass.hCursor = ArrowCursor();
    params.WinClassName = ClassName();
}

void TWinControl::CreateSubClass(TCreateParams& params, const wchar_t* systemClassName)
{
    WNDCLASSEXW systemClass{};
    systemClass.cbSize = sizeof(systemClass);
    if (!::GetClassInfoExW(nullptr, systemClassName, &systemClass) &&
        !::GetClassInfoExW(ModuleInstance(), systemClassName, &systemClass))
        throw EInvalidOperation(String(L"Unknown window class ") + systemClassName);
    params.WindowClass = systemClass;
    params.WindowClass.cbSize = sizeof(params.WindowClass);
    // Our own window classes are never global: they share the process with the system ones.
    params.WindowClass.style &= ~static_cast<UINT>(CS_GLOBALCLASS);
}

void TWinControl::CreateWnd()
{
    TCreateParams params;
    CreateParams(params);
    if (m_handle)
        return;  // asking for the parent's window made ours along with it
    if ((params.Style & WS_CHILD) && !params.WndParent)
        throw EInvalidOperation(L"Control '" + Name() + L"' has no parent window");
    m_defWndProc = params.WindowClass.lpfnWndProc;
    const HINSTANCE instance = ModuleInstance();
    WNDCLASSEXW registered{};
    registered.cbSize = sizeof(registered);
    if (!::GetClassInfoExW(instance, params.WinClassName.c_str(), &registered)) {
        WNDCLASSEXW windowClass = params.WindowClass;
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = &TWinControl::MainWndProc;
        windowClass.hInstance = instance;
        windowClass.lpszClassName = params.WinClassName.c_str();
        windowClass.lpszMenuName = nullptr;
        if (!::RegisterClassExW(&windowClass))
            throw EInvalidOperation(L"Cannot register window class " + params.WinClassName);
    } else if (registered.lpfnWndProc != &TWinControl::MainWndProc) {
        throw EInvalidOperation(L"Window class " + params.WinClassName + L" belongs to other code");
    }
    CreateWindowHandle(params);
    if (!m_handle)
        throw EInvalidOperation(L"Error creating window " + params.WinClassName + L" (" +
                                std::to_wstring(::GetLastError()) + L")");
    // A new child window goes to the bottom; ours sits just below the next sibling in our list.
    if (Parent())
        ::SetWindowPos(m_handle, Parent()->PrecedingWindow(this), 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    UpdateBounds();
    if (Font())
        ::SendMessageW(m_handle, WM_SETFONT, reinterpret_cast<WPARAM>(Font()->Handle()), FALSE);
}

void TWinControl::CreateWindowHandle(const TCreateParams& params)
{
    t_creatingControl = this;
    const HWND handle = ::CreateWindowExW(params.ExStyle, params.WinClassName.c_str(), params.Caption.c_str(),
                                          params.Style, params.X, params.Y, params.Width, params.Height,
                                          params.WndParent, nullptr, ModuleInstance(), params.Param);
    t_creatingControl = nullptr;
    if (handle && !m_handle)
        AttachHandle(handle);
}

void TWinControl::CreateHandle()
{
    // The parent's window first: making it makes ours too, as one of its children.
    if (Parent() && !m_handle)
        Parent()->HandleNeeded();
    if (m_handle)
        return;
    CreateWnd();
    // Children's windows come with the parent's, in z-order (each new window goes on top). Making
    // one child's window may free or replace a sibling (a list box swaps its scroll bar as its rows
    // come): only children still here get a window.
    const std::vector<TControl*> children = m_winControls;
    for (TControl* child : children)
        if (std::find(m_winControls.begin(), m_winControls.end(), child) != m_winControls.end())
            static_cast<TWinControl*>(child)->CreateHandle();
    Realign();
}

void TWinControl::DestroyWnd()
{
    // The window's text outlives it: the next window, or Text(), takes it from here.
    const int length = ::GetWindowTextLengthW(m_handle);
    String text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(m_handle, text.data(), length + 1)));
    m_text = text;
    ::DestroyWindow(m_handle);
}

void TWinControl::DestroyHandle()
{
    if (!m_handle)
        return;
    SetControlState(ControlState() | csDestroyingHandle);
    for (TControl* child : m_winControls)
        static_cast<TWinControl*>(child)->DestroyHandle();
    DestroyWnd();
    DetachHandle();  // a window that refused to die is no longer ours either
    SetControlState(ControlState() - csDestroyingHandle);
}

void TWinControl::RecreateWnd()
{
    if (HandleAllocated())
        Perform(CM_RECREATEWND);
}

void TWinControl::UpdateBounds()
{
    if (!m_handle)
        return;
    RECT rect{};
    ::GetWindowRect(m_handle, &rect);
    const HWND parent = ::GetParent(m_handle);
    if ((::GetWindowLongW(m_handle, GWL_STYLE) & WS_CHILD) && parent)
        ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    if (rect.left == m_left && rect.top == m_top && rect.right - rect.left == m_width &&
        rect.bottom - rect.top == m_height)
        return;
    StoreBounds(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    RequestAlign();
}

// ---- bounds and alignment ----------------------------------------------------------------------

void TWinControl::SetBounds(int left, int top, int width, int height)
{
    width = Constraints()->ConstrainWidth(width);
    height = Constraints()->ConstrainHeight(height);
    if (left == m_left && top == m_top && width == m_width && height == m_height)
        return;
    if (m_handle) {
        // The window reports back through WM_WINDOWPOSCHANGED (UpdateBounds) and WM_SIZE.
        ::SetWindowPos(m_handle, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        if (left == m_left && top == m_top && width == m_width && height == m_height)
            return;
        // A hidden or minimised top-level window may not report: keep the asked bounds.
    }
    const bool resized = StoreBounds(left, top, width, height);
    RequestAlign();
    if (resized) {
        Realign();
        if (!ComponentState().Contains(csLoading))
            Resize();
    }
}

void TWinControl::ScrollBy(int deltaX, int deltaY)
{
    const bool shown = m_handle && ::IsWindowVisible(m_handle);
    // The shown picture moves as it is; the children's windows move with it.
    if (shown)
        ::ScrollWindow(m_handle, deltaX, deltaY, nullptr, nullptr);
    for (TControl* child : m_controls)
        child->StoreBounds(child->m_left + deltaX, child->m_top + deltaY, child->m_width, child->m_height);
    for (TControl* control : m_winControls) {
        auto* child = static_cast<TWinControl*>(control);
        if (!child->m_handle)
            child->StoreBounds(child->m_left + deltaX, child->m_top + deltaY, child->m_width, child->m_height);
        else if (shown)
            child->UpdateBounds();
        else
            child->SetBounds(child->m_left + deltaX, child->m_top + deltaY, child->m_width, child->m_height);
    }
    Realign();
}

void TWinControl::ApplyConstraints(MINMAXINFO& info) const
{
    const TSizeConstraints& limits = *Constraints();
    if (limits.MinWidth() > 0)
        info.ptMinTrackSize.x = limits.MinWidth();
    if (limits.MinHeight() > 0)
        info.ptMinTrackSize.y = limits.MinHeight();
    if (limits.MaxWidth() > 0)
        info.ptMaxTrackSize.x = info.ptMaxSize.x = limits.MaxWidth();
    if (limits.MaxHeight() > 0)
        info.ptMaxTrackSize.y = info.ptMaxSize.y = limits.MaxHeight();
}

RECT TWinControl::ClientRect() const
{
    RECT rect{};
    if (m_handle) {
        ::GetClientRect(m_handle, &rect);
        return rect;
    }
    // Without a window: the bounds less the frame, asked of the window procedure as the system asks
    // it of a window, so that a frame drawn by a hook on the procedure (a skinned form's, an edit's
    // own border) is measured the same with or without the window.
    NCCALCSIZE_PARAMS sizes{};
    sizes.rgrc[0] = {0, 0, m_width, m_height};
    const_cast<TWinControl*>(this)->Perform(WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&sizes));
    const RECT& client = sizes.rgrc[0];
    rect = {0, 0, std::max(0L, client.right - client.left), std::max(0L, client.bottom - client.top)};
    return rect;
}

POINT TWinControl::ClientOrigin() const
{
    if (m_handle) {
        POINT origin{0, 0};
        ::ClientToScreen(m_handle, &origin);
        return origin;
    }
    return TControl::ClientOrigin();
}

void TWinControl::AdjustClientRect(RECT&)
{
}

void TWinControl::AlignControl(TControl* control)
{
    if (m_alignLevel > 0 || m_aligning) {
        SetControlState(ControlState() | csAlignmentNeeded);
        return;
    }
    RECT rect = ClientRect();
    AlignControls(control, rect);
}

void TWinControl::Realign()
{
    AlignControl(nullptr);
}

void TWinControl::EnableAlign()
{
    if (m_alignLevel > 0 && --m_alignLevel == 0 && ControlState().Contains(csAlignmentNeeded))
        Realign();
}

void TWinControl::AlignControls(TControl* control, RECT& rect)
{
    SetControlState(ControlState() - csAlignmentNeeded);
    AdjustClientRect(rect);
    m_aligning = true;
    try {
        for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
            std::vector<TControl*> list;
            for (int i = 0; i < ControlCount(); ++i) {
                TControl* child = Controls(i);
                if (child->Align() == align && (child->Visible() || ComponentState().Contains(csDesigning)))
                    list.push_back(child);
            }
            // The order on screen decides; the control that asked goes first among equals.
            auto key = [align](TControl* c) {
                switch (align) {
                case alTop: return c->Top();
                case alBottom: return -(c->Top() + c->Height());
                case alLeft: return c->Left();
                case alRight: return -(c->Left() + c->Width());
                default: return 0;
                }
            };
            std::stable_sort(list.begin(), list.end(), [&](TControl* a, TControl* b) {
                if (key(a) != key(b))
                    return key(a) < key(b);
                return a == control && b != control;
            });
            for (TControl* child : list) {
                const int width = rect.right - rect.left;
                const int height = rect.bottom - rect.top;
                switch (align) {
                case alTop:
                    child->SetBoundsByParent(rect.left, rect.top, width, child->Height());
                    rect.top += child->Height();
                    break;
                case alBottom:
                    child->SetBoundsByParent(rect.left, rect.bottom - child->Height(), width, child->Height());
                    rect.bottom -= child->Height();
                    break;
                case alLeft:
                    child->SetBoundsByParent(rect.left, rect.top, child->Width(), height);
                    rect.left += child->Width();
                    break;
                case alRight:
                    child->SetBoundsByParent(rect.right - child->Width(), rect.top, child->Width(), height);
                    rect.right -= child->Width();
                    break;
                default:
                    child->SetBoundsByParent(rect.left, rect.top, width, height);
                    break;
                }
            }
        }
        AnchorChildren();
    } catch (...) {
        m_aligning = false;
        throw;
    }
    m_aligning = false;
}

void TWinControl::AnchorChildren()
{
    const RECT client = ClientRect();
    for (int i = 0; i < ControlCount(); ++i)
        Controls(i)->AnchorTo(client.right - client.left, client.bottom - client.top);
}

void TWinControl::Loaded()
{
    TControl::Loaded();
    Realign();
}

// ---- children ---------------------------------------------------------------------------------

int TWinControl::ControlCount() const
{
    return static_cast<int>(m_controls.size() + m_winControls.size());
}

TControl* TWinControl::Controls(int index) const
{
    if (index < 0 || index >= ControlCount())
        throw EListError(L"Control index out of bounds (" + std::to_wstring(index) + L")");
    const auto i = static_cast<size_t>(index);
    return i < m_controls.size() ? m_controls[i] : m_winControls[i - m_controls.size()];
}

bool TWinControl::ContainsControl(TControl* control) const
{
    for (; control; control = control->Parent())
        if (control == this)
            return true;
    return false;
}

TControl* TWinControl::ControlAtPos(POINT pos, bool allowDisabled, bool allowWinControls) const
{
    auto hit = [&](TControl* child) {
        const RECT bounds = child->BoundsRect();
        return ::PtInRect(&bounds, pos) && (child->Visible() || ComponentState().Contains(csDesigning)) &&
               (child->Enabled() || allowDisabled);
    };
    if (allowWinControls)
        for (auto it = m_winControls.rbegin(); it != m_winControls.rend(); ++it)
            if (hit(*it))
                return *it;
    for (auto it = m_controls.rbegin(); it != m_controls.rend(); ++it)
        if (hit(*it))
            return *it;
    return nullptr;
}

void TWinControl::InsertControl(TControl* control)
{
    control->m_parent = this;
    if (auto* window = dynamic_cast<TWinControl*>(control)) {
        m_winControls.push_back(control);
        m_tabList.push_back(window);
    } else {
        m_controls.push_back(control);
    }
    control->Perform(CM_PARENTCOLORCHANGED);
    control->Perform(CM_PARENTFONTCHANGED);
    control->Perform(CM_PARENTSHOWHINTCHANGED);
    control->Perform(CM_PARENTBIDIMODECHANGED);
    control->UpdateAnchorRules();
    Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(control), TRUE);
    if (auto* window = dynamic_cast<TWinControl*>(control); window && m_handle)
        window->CreateHandle();
    control->Invalidate();
    if (control->Align() != alNone)
        Realign();
}

void TWinControl::RemoveControl(TControl* control)
{
    Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(control), FALSE);
    if (auto* window = dynamic_cast<TWinControl*>(control)) {
        // Its window cannot stay a child of ours.
        window->DestroyHandle();
    } else {
        control->Invalidate();
    }
    // A windowed control that leaves from its own destructor is only a TControl by now: found by
    // its address, it leaves the tab order all the same.
    EraseFrom(m_tabList, control);
    EraseFrom(m_winControls, control);
    EraseFrom(m_controls, control);
    control->m_parent = nullptr;
    if (control->Align() != alNone && !ComponentState().Contains(csDestroying))
        Realign();
}

HWND TWinControl::PrecedingWindow(const TWinControl* control) const
{
    auto it = std::find(m_winControls.begin(), m_winControls.end(), control);
    if (it != m_winControls.end())
        for (++it; it != m_winControls.end(); ++it)
            if (HWND above = static_cast<TWinControl*>(*it)->m_handle)
                return above;
    return HWND_TOP;
}

void TWinControl::SetChildZOrder(TControl* control, bool topMost)
{
    auto* window = dynamic_cast<TWinControl*>(control);
    auto& list = window ? m_winControls : m_controls;
    const auto it = std::find(list.begin(), list.end(), control);
    if (it == list.end())
        return;
    list.erase(it);
    if (topMost)
        list.push_back(control);
    else
        list.insert(list.begin(), control);
    if (window && window->HandleAllocated())
        ::SetWindowPos(window->m_handle, topMost ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    else
        control->Invalidate();
}

void TWinControl::Broadcast(TMessage& message)
{
    for (int i = 0; i < ControlCount(); ++i) {
        Controls(i)->WindowProc(message);
        if (message.Result != 0)
            return;
    }
}

void TWinControl::NotifyControls(UINT msg)
{
    TMessage message{msg, 0, 0, 0};
    const std::vector<TControl*> children = [this] {
        std::vector<TControl*> all(m_controls);
        all.insert(all.end(), m_winControls.begin(), m_winControls.end());
        return all;
    }();
    for (TControl* child : children)
        child->WindowProc(message);
}

// ---- focus and tab order ----------------------------------------------------------------------

bool TWinControl::CanFocus() const
{
    // The form itself may still be hidden: only the controls between it and us count.
    for (const TWinControl* control = this; control->Parent(); control = control->Parent())
        if (!control->Visible() || !control->Enabled())
            return false;
    return true;
}

bool TWinControl::Focused() const
{
    return m_handle && ::GetFocus() == m_handle;
}

void TWinControl::SetFocus()
{
    if (!CanFocus())
        throw EInvalidOperation(L"Cannot focus a disabled or invisible window");
    ::SetFocus(Handle());
}

int TWinControl::TabOrder() const
{
    if (!Parent())
        return -1;
    const auto& list = Parent()->m_tabList;
    const auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int order)
{
    if (!Parent())
        return;
    auto& list = Parent()->m_tabList;
    EraseFrom(list, this);
    order = std::clamp(order, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + order, this);
}

void TWinControl::SetTabStop(bool tabStop)
{
    if (tabStop == m_tabStop)
        return;
    m_tabStop = tabStop;
    if (m_handle) {
        LONG style = ::GetWindowLongW(m_handle, GWL_STYLE);
        style = tabStop ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP);
        ::SetWindowLongW(m_handle, GWL_STYLE, style);
    }
    Perform(CM_TABSTOPCHANGED);
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const
{
    for (TWinControl* control : m_tabList) {
        list.push_back(control);
        control->GetTabOrderList(list);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                                          bool checkParent) const
{
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    if (list.empty())
        return nullptr;
    const int count = static_cast<int>(list.size());
    const auto found = std::find(list.begin(), list.end(), current);
    int start = found == list.end() ? (goForward ? count - 1 : 0) : static_cast<int>(found - list.begin());
    int i = start;
    do {
        i = goForward ? (i + 1) % count : (i + count - 1) % count;
        TWinControl* candidate = list[static_cast<size_t>(i)];
        if (candidate->CanFocus() && (!checkTabStop || candidate->TabStop()) &&
            (!checkParent || candidate->Parent() == this))
            return candidate;
    } while (i != start);
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop)
{
    if (TWinControl* next = FindNextControl(current, goForward, checkTabStop, !checkTabStop))
        next->SetFocus();
}

void TWinControl::DoEnter()
{
    if (OnEnter)
        OnEnter(this);
}

void TWinControl::DoExit()
{
    if (OnExit)
        OnExit(this);
}

void TWinControl::WMSetFocus(TMessage& message)
{
    DefaultHandler(message);
    Perform(CM_ENTER);
    // The form learns of its new active control here, and every control of it hears the change.
    TopParent(this)->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(this));
}

void TWinControl::WMKillFocus(TMessage& message)
{
    DefaultHandler(message);
    Perform(CM_EXIT);
}

// ---- keys --------------------------------------------------------------------------------------

void TWinControl::KeyDown(WORD& key, TShiftState shift)
{
    if (OnKeyDown)
        OnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(WORD& key, TShiftState shift)
{
    if (OnKeyUp)
        OnKeyUp(this, key, shift);
}

void TWinControl::KeyPress(wchar_t& key)
{
    if (OnKeyPress)
        OnKeyPress(this, key);
}

// True when a handler ate the key (set it to 0): the window's own procedure never sees it then.
bool TWinControl::DoKey(TMessage& message)
{
    if (ControlStyle().Contains(csNoStdEvents))
        return false;
    switch (message.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        WORD key = static_cast<WORD>(message.WParam);
        const TShiftState shift = KeyDataToShiftState(message.LParam);
        if (message.Msg == WM_KEYDOWN || message.Msg == WM_SYSKEYDOWN)
            KeyDown(key, shift);
        else
            KeyUp(key, shift);
        message.WParam = key;
        return key == 0;
    }
    case WM_CHAR: {
        auto key = static_cast<wchar_t>(message.WParam);
        KeyPress(key);
        message.WParam = key;
        return key == 0;
    }
    }
    return false;
}

void TWinControl::CNKeyDown(TMessage& message)
{
    // Dialog keys go to the form (Tab, arrows, Enter, Esc) unless the control wants them itself.
    message.Result = 1;
    if (!ComponentState().Contains(csDesigning)) {
        LRESULT mask = 0;
        switch (message.WParam) {
        case VK_TAB: mask = DLGC_WANTTAB; break;
        case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: mask = DLGC_WANTARROWS; break;
        case VK_RETURN: case VK_EXECUTE: case VK_ESCAPE: case VK_CANCEL: mask = DLGC_WANTALLKEYS; break;
        }
        if (mask != 0 && Perform(CM_WANTSPECIALKEY, message.WParam, message.LParam) == 0 &&
            (Perform(WM_GETDLGCODE) & mask) == 0 &&
            TopParent(this)->Perform(CM_DIALOGKEY, message.WParam, message.LParam) != 0)
            return;
    }
    message.Result = 0;
}

void TWinControl::CNChar(TMessage& message)
{
    message.Result = 0;
    if (ComponentState().Contains(csDesigning))
        return;
    if ((Perform(WM_GETDLGCODE) & DLGC_WANTCHARS) == 0 &&
        TopParent(this)->Perform(CM_DIALOGCHAR, message.WParam, message.LParam) != 0)
        message.Result = 1;
}

// ---- painting ----------------------------------------------------------------------------------

void TWinControl::PaintWindow(HDC dc)
{
    TMessage message{WM_PAINT, reinterpret_cast<WPARAM>(dc), 0, 0};
    DefaultHandler(message);
}

void TWinControl::PaintControls(HDC dc, TControl* first)
{
    auto it = first ? std::find(m_controls.begin(), m_controls.end(), first) : m_controls.begin();
    RECT clip{};
    const bool hasClip = ::GetClipBox(dc, &clip) != NULLREGION;
    for (; it != m_controls.end(); ++it) {
        TControl* control = *it;
        if (!control->Visible() && !control->ComponentState().Contains(csDesigning))
            continue;
        const RECT bounds = control->BoundsRect();
        RECT overlap{};
        if (!hasClip || !::IntersectRect(&overlap, &bounds, &clip))
            continue;
        const TSavedDC saved(dc);
        MoveOrigin(dc, control->Left(), control->Top());
        ::IntersectClipRect(dc, 0, 0, control->Width(), control->Height());
        control->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc));
    }
}

void TWinControl::PaintHandler(TMessage& message)
{
    auto paint = [this](HDC dc) {
        {
            // Opaque children cover their rectangle: the parent does not draw there first.
            const TSavedDC saved(dc);
            for (TControl* control : m_controls)
                if (control->Visible() && control->ControlStyle().Contains(csOpaque)) {
                    const RECT r = control->BoundsRect();
                    ::ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
                }
            PaintWindow(dc);
        }
        PaintControls(dc, nullptr);
    };
    if (message.WParam) {
        paint(reinterpret_cast<HDC>(message.WParam));
    } else {
        const TPaintGuard guard(m_handle);
        paint(guard.Dc());
    }
    message.Result = 0;
}

void TWinControl::WMPrintClient(TMessage& message)
{
    if (m_defWndProc != ::DefWindowProcW && !ControlState().Contains(csCustomPaint)) {
        DefaultHandler(message);  // a system control prints itself
        return;
    }
    if (message.LParam & PRF_ERASEBKGND)
        Perform(WM_ERASEBKGND, message.WParam);
    Perform(WM_PAINT, message.WParam);
    message.Result = 0;
}

void TWinControl::WMPrint(TMessage& message)
{
    // The default procedure prints frame and client but leaves the child windows out.
    const LPARAM flags = message.LParam;
    if ((flags & PRF_CHECKVISIBLE) && !::IsWindowVisible(m_handle))
        return;
    message.LParam = flags & ~PRF_CHILDREN;
    DefaultHandler(message);
    message.LParam = flags;
    if (!(flags & PRF_CHILDREN))
        return;
    const HDC dc = reinterpret_cast<HDC>(message.WParam);
    RECT window{};
    ::GetWindowRect(m_handle, &window);
    for (TControl* control : m_winControls) {
        auto* child = static_cast<TWinControl*>(control);
        // The child's own style: a picture of a window off screen still shows its children.
        if (!child->m_handle || !(::GetWindowLongW(child->m_handle, GWL_STYLE) & WS_VISIBLE))
            continue;
        RECT area{};
        ::GetWindowRect(child->m_handle, &area);
        const TSavedDC saved(dc);
        MoveOrigin(dc, area.left - window.left, area.top - window.top);
        ::IntersectClipRect(dc, 0, 0, area.right - area.left, area.bottom - area.top);
        ::SendMessageW(child->m_handle, WM_PRINT, message.WParam, flags | PRF_NONCLIENT);
    }
}

void TWinControl::PaintTo(HDC dc, int x, int y)
{
    const TSavedDC saved(dc);
    MoveOrigin(dc, x, y);
    ::IntersectClipRect(dc, 0, 0, Width(), Height());
    // The frame first, then the client area at its offset inside the frame.
    int clientX = 0;
    int clientY = 0;
    if (m_handle) {
        RECT window{};
        ::GetWindowRect(m_handle, &window);
        POINT origin{0, 0};
        ::ClientToScreen(m_handle, &origin);
        clientX = origin.x - window.left;
        clientY = origin.y - window.top;
        if (clientX || clientY)
            ::SendMessageW(m_handle, WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_NONCLIENT);
    }
    {
        const TSavedDC client(dc);
        MoveOrigin(dc, clientX, clientY);
        const RECT area = ClientRect();
        ::IntersectClipRect(dc, 0, 0, area.right, area.bottom);
        Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc));
        Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc));
        for (TControl* child : m_winControls)
            if (child->Visible())
                static_cast<TWinControl*>(child)->PaintTo(dc, child->Left(), child->Top());
    }
}

void TWinControl::SetParentBackground(bool parentBackground)
{
    if (parentBackground == ParentBackground())
        return;
    SetControlStyle(parentBackground ? ControlStyle() | csParentBackground : ControlStyle() - csParentBackground);
    Invalidate();
}

void TWinControl::Invalidate()
{
    if (m_handle)
        ::InvalidateRect(m_handle, nullptr, !ControlStyle().Contains(csOpaque));
}

namespace {
thread_local int t_updateDeferrals = 0;
}  // namespace

TDeferredUpdates::TDeferredUpdates() { ++t_updateDeferrals; }

TDeferredUpdates::~TDeferredUpdates() { --t_updateDeferrals; }

bool TDeferredUpdates::Active() { return t_updateDeferrals > 0; }

void TWinControl::Update()
{
    if (m_handle && !TDeferredUpdates::Active())
        ::UpdateWindow(m_handle);
}

void TWinControl::Repaint()
{
    Invalidate();
    Update();
}

bool TWinControl::Showing() const
{
    return m_handle && ::IsWindowVisible(m_handle);
}

void TWinControl::UpdateShowing()
{
    if (!m_handle)
        return;
    ::ShowWindow(m_handle, Visible() ? SW_SHOWNOACTIVATE : SW_HIDE);
}

// ---- messages ----------------------------------------------------------------------------------

void TWinControl::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_CHAR:
        if (DoKey(message))
            return;
        break;
    case WM_MOUSEMOVE:
        TrackMouse(message);
        [[fallthrough]];
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MBUTTONDBLCLK:
        if (IsControlMouseMsg(message))
            return;
        break;
    case WM_MOUSELEAVE:
        TrackMouse(message);
        break;
    }
    TControl::WndProc(message);
}

void TWinControl::TrackMouse(TMessage& message)
{
    if (message.Msg == WM_MOUSELEAVE) {
        // Only what belongs to this window is left; another window may have taken over already.
        TControl* current = MouseControl();
        if (current == this || (current && current->Parent() == this && !dynamic_cast<TWinControl*>(current)))
            SetMouseControl(nullptr);
        return;
    }
    POINT point{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
    TControl* target = this;
    if (::GetCapture() == m_handle) {
        POINT screen = point;
        ::ClientToScreen(m_handle, &screen);
        target = FindControlAtPos(screen);
    } else if (TControl* child = ControlAtPos(point, true)) {
        target = child;
    }
    if (target && target->ComponentState().Contains(csDesigning))
        target = nullptr;
    if (MouseControl() != target) {
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof(track);
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = m_handle;
        ::TrackMouseEvent(&track);
    }
    SetMouseControl(target);
}

bool TWinControl::IsControlMouseMsg(TMessage& message)
{
    TControl* control = nullptr;
    if (::GetCapture() == m_handle) {
        TControl* capture = CaptureControl();
        if (capture && capture != this && capture->Parent() == this && !dynamic_cast<TWinControl*>(capture))
            control = capture;
    } else {
        control = ControlAtPos({GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)}, false);
    }
    if (!control)
        return false;
    const int x = GET_X_LPARAM(message.LParam) - control->Left();
    const int y = GET_Y_LPARAM(message.LParam) - control->Top();
    message.Result = control->Perform(message.Msg, message.WParam, MAKELPARAM(x, y));
    return true;
}

void TWinControl::ReflectToChild(HWND child, TMessage& message)
{
    if (TWinControl* control = FindControl(child); control && control != this) {
        message.Result = control->Perform(CN_BASE + message.Msg, message.WParam, message.LParam);
        return;
    }
    DefaultHandler(message);
}

void TWinControl::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_PAINT:
        if (m_controls.empty() && !ControlState().Contains(csCustomPaint))
            DefaultHandler(message);
        else
            PaintHandler(message);
        return;
    case WM_ERASEBKGND: {
        const HDC dc = reinterpret_cast<HDC>(message.WParam);
        const RECT client = ClientRect();
        if (ParentBackground() && Parent()) {
            const TSavedDC saved(dc);
            MoveOrigin(dc, -Left(), -Top());
            Parent()->Perform(WM_ERASEBKGND, message.WParam);
        } else {
            const TOwnedBrush brush(::CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(Color()))));
            ::FillRect(dc, &client, brush.Get());
        }
        message.Result = 1;
        return;
    }
    case WM_PRINTCLIENT: WMPrintClient(message); return;
    case WM_PRINT: WMPrint(message); return;
    case WM_GETMINMAXINFO:
        DefaultHandler(message);
        ApplyConstraints(*reinterpret_cast<MINMAXINFO*>(message.LParam));
        return;
    case WM_WINDOWPOSCHANGED:
        // The bounds first: the WM_SIZE that the default handling sends reads them.
        UpdateBounds();
        DefaultHandler(message);
        return;
    case WM_SIZE:
        DefaultHandler(message);
        Realign();
        if (!ComponentState().Contains(csLoading))
            Resize();
        return;
    case WM_CONTEXTMENU:
        // A non-windowed child under the point has the first say.
        if (message.LParam != -1 && m_handle) {
            POINT point{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
            ::ScreenToClient(m_handle, &point);
            if (TControl* child = ControlAtPos(point, false)) {
                message.Result = child->Perform(WM_CONTEXTMENU, message.WParam, message.LParam);
                if (message.Result)
                    return;
            }
        }
        break;
    case WM_SETFOCUS: WMSetFocus(message); return;
    case WM_KILLFOCUS: WMKillFocus(message); return;
    case WM_CAPTURECHANGED:
        ForwardLostCapture(this, message);
        break;
    case WM_SETCURSOR:
        if (LOWORD(message.LParam) == HTCLIENT && reinterpret_cast<HWND>(message.WParam) == m_handle) {
            TCursor cursor = ScreenCursor();
            if (cursor == crDefault) {
                POINT point{};
                ::GetCursorPos(&point);
                ::ScreenToClient(m_handle, &point);
                TControl* control = ControlAtPos(point, false);
                cursor = control ? control->Cursor() : Cursor();
            }
            HCURSOR handle = nullptr;
            if (cursor != crDefault && ScreenCursorHandle(cursor, handle)) {
                ::SetCursor(handle);
                message.Result = TRUE;
                return;
            }
        }
        break;
    case WM_COMMAND:
        if (message.LParam) {
            ReflectToChild(reinterpret_cast<HWND>(message.LParam), message);
            return;
        }
        break;
    case WM_NOTIFY:
        ReflectToChild(reinterpret_cast<const NMHDR*>(message.LParam)->hwndFrom, message);
        return;
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam);
        if (item->CtlType != ODT_MENU) {
            ReflectToChild(item->hwndItem, message);
            return;
        }
        break;
    }
    case WM_MEASUREITEM: {
        const auto* item = reinterpret_cast<const MEASUREITEMSTRUCT*>(message.LParam);
        if (item->CtlType != ODT_MENU && m_handle) {
            ReflectToChild(::GetDlgItem(m_handle, static_cast<int>(item->CtlID)), message);
            return;
        }
        break;
    }
    case WM_DELETEITEM:
        ReflectToChild(reinterpret_cast<const DELETEITEMSTRUCT*>(message.LParam)->hwndItem, message);
        return;
    case WM_COMPAREITEM:
        ReflectToChild(reinterpret_cast<const COMPAREITEMSTRUCT*>(message.LParam)->hwndItem, message);
        return;
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (message.LParam) {
            ReflectToChild(reinterpret_cast<HWND>(message.LParam), message);
            return;
        }
        break;
    case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC:
        ReflectToChild(reinterpret_cast<HWND>(message.LParam), message);
        return;
    case CN_CTLCOLORMSGBOX: case CN_CTLCOLOREDIT: case CN_CTLCOLORLISTBOX: case CN_CTLCOLORBTN:
    case CN_CTLCOLORDLG: case CN_CTLCOLORSCROLLBAR: case CN_CTLCOLORSTATIC: {
        const HDC dc = reinterpret_cast<HDC>(message.WParam);
        ::SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(Font()->Color())));
        ::SetBkColor(dc, static_cast<COLORREF>(ColorToRGB(Color())));
        if (!m_brush || m_brushColor != Color()) {
            m_brush.Reset(::CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(Color()))));
            m_brushColor = Color();
        }
        message.Result = reinterpret_cast<LRESULT>(m_brush.Get());
        return;
    }
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN: CNKeyDown(message); return;
    case CN_CHAR:
    case CN_SYSCHAR: CNChar(message); return;
    case CM_DIALOGKEY:
    case CM_DIALOGCHAR: Broadcast(message); return;
    case CM_FOCUSCHANGED: {
        TMessage copy = message;
        for (int i = 0; i < ControlCount(); ++i)
            Controls(i)->WindowProc(copy);
        return;
    }
    case CM_ENTER: DoEnter(); return;
    case CM_EXIT: DoExit(); return;
    case CM_RECREATEWND: {
        if (!m_handle)
            return;
        const bool wasFocused = Focused();
        DestroyHandle();
        CreateHandle();
        if (wasFocused && m_handle)
            ::SetFocus(m_handle);
        return;
    }
    case CM_VISIBLECHANGED:
        UpdateShowing();
        return;
    case CM_ENABLEDCHANGED:
        if (m_handle)
            ::EnableWindow(m_handle, Enabled());
        Invalidate();
        return;
    case CM_COLORCHANGED:
        Invalidate();
        NotifyControls(CM_PARENTCOLORCHANGED);
        return;
    case CM_FONTCHANGED:
        if (m_handle)
            ::SendMessageW(m_handle, WM_SETFONT, reinterpret_cast<WPARAM>(Font()->Handle()), FALSE);
        Invalidate();
        NotifyControls(CM_PARENTFONTCHANGED);
        return;
    case CM_SHOWHINTCHANGED:
        NotifyControls(CM_PARENTSHOWHINTCHANGED);
        return;
    case CM_BIDIMODECHANGED:
        Invalidate();
        NotifyControls(CM_PARENTBIDIMODECHANGED);
        return;
    case CM_SYSCOLORCHANGE:
    case CM_SYSFONTCHANGED:
        NotifyControls(message.Msg);
        return;
    case CM_INVALIDATE:
        if (m_handle)
            ::RedrawWindow(m_handle, nullptr, nullptr,
                           RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | (message.WParam ? RDW_FRAME : 0));
        return;
    }
    TControl::Dispatch(message);
}

void TWinControl::DefaultHandler(TMessage& message)
{
    if (m_handle) {
        message.Result = ::CallWindowProcW(m_defWndProc, m_handle, message.Msg, message.WParam, message.LParam);
        return;
    }
    if (message.Msg == WM_NCCALCSIZE) {  // a measure without the window: the frame its styles will give
        TCreateParams params;
        {
            TMeasuringOnly measuring;
            CreateParams(params);
        }
        TakeSystemFrame(params, reinterpret_cast<NCCALCSIZE_PARAMS*>(message.LParam)->rgrc[0]);
        message.Result = 0;
        return;
    }
    TControl::DefaultHandler(message);
}
