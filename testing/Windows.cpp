#include "testing/Windows.h"

#include "testing/MessagePump.h"

#include <cstdio>

namespace testing_support {
namespace {

constexpr wchar_t kTestWindowClass[] = L"CvTestWindow";
constexpr wchar_t kSelfProp[] = L"CvTestWindow.Self";

void RegisterTestWindowClass(WNDPROC proc)
{
    static const bool registered = [proc] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = proc;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        windowClass.lpszClassName = kTestWindowClass;
        return ::RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
}

// A layered window transparent to the mouse: the system's hit test, and so a real click, passes it over.
bool LetsClicksThrough(HWND window)
{
    constexpr LONG_PTR kClickThrough = WS_EX_LAYERED | WS_EX_TRANSPARENT;
    return (::GetWindowLongPtrW(window, GWL_EXSTYLE) & kClickThrough) == kClickThrough;
}

// The innermost shown child of `form` at the screen point `at` (the form itself where none is).
HWND ChildAt(HWND form, POINT at)
{
    HWND found = form;
    for (;;) {
        POINT local = at;
        ::ScreenToClient(found, &local);
        const HWND child = ::ChildWindowFromPointEx(found, local, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
        if (!child || child == found)
            return found;
        found = child;
    }
}

}  // namespace

TTestWindow::TTestWindow(const wchar_t* title, DWORD style)
{
    RegisterTestWindowClass(&TTestWindow::WndProc);
    m_handle = ::CreateWindowExW(0, kTestWindowClass, title, style, 100, 100, 400, 300, nullptr, nullptr,
                                 ::GetModuleHandleW(nullptr), this);
}

TTestWindow::~TTestWindow()
{
    if (m_handle)
        ::DestroyWindow(m_handle);
}

int TTestWindow::Received(UINT msg) const
{
    return msg < 0x10000 ? m_counts[msg] : 0;
}

LRESULT CALLBACK TTestWindow::WndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    if (msg == WM_NCCREATE)
        ::SetPropW(hwnd, kSelfProp, reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    if (auto* self = static_cast<TTestWindow*>(::GetPropW(hwnd, kSelfProp))) {
        if (msg < 0x10000)
            ++self->m_counts[msg];
        if (msg == WM_NCDESTROY) {
            ::RemovePropW(hwnd, kSelfProp);
            self->m_handle = nullptr;
        }
    }
    return ::DefWindowProcW(hwnd, msg, wparam, lparam);
}

std::wstring WindowText(HWND window)
{
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring AskedWindowText(HWND window)
{
    wchar_t text[1024] = {};
    DWORD_PTR copied = 0;
    ::SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_NORMAL,
                          kStuckLimitMs, &copied);
    return text;
}

HWND WaitForTopLevelWindow(const wchar_t* className, const std::wstring& titlePrefix,
                           std::chrono::milliseconds timeout)
{
    HWND found = nullptr;
    PumpUntil(
        [&] {
            for (HWND w = ::FindWindowExW(nullptr, nullptr, className, nullptr); w;
                 w = ::FindWindowExW(nullptr, w, className, nullptr)) {
                if (::IsWindowVisible(w) && WindowText(w).starts_with(titlePrefix)) {
                    found = w;
                    return true;
                }
            }
            return false;
        },
        timeout);
    return found;
}

bool WaitUntilAnswering(HWND window)
{
    // A sent message reaches the thread only where it takes messages; ours meanwhile takes those sent to
    // us, so a program that asks our windows something while we wait is answered.
    DWORD_PTR ignored = 0;
    return ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kStuckLimitMs,
                                 &ignored) != 0;
}

namespace {

// Whether a click at the screen point `where` gives of the control's rect would land on `control` now.
bool ClickWouldLandAt(HWND window, HWND control, POINT (*where)(const RECT&, POINT), POINT inControl)
{
    RECT before{}, after{};
    ::GetWindowRect(control, &before);
    if (!WaitUntilAnswering(window))
        return false;
    ::GetWindowRect(control, &after);
    const POINT at = where(after, inControl);
    if (!::EqualRect(&before, &after) || !::IsWindowVisible(control))
        return false;
    const HWND under = ::WindowFromPoint(at);
    if (under == control)
        return true;
    // A glow of the form, should the hit test not pass over it: the click meets what lies beneath it in
    // the form.
    const HWND form = ::GetAncestor(control, GA_ROOT);
    return under && LetsClicksThrough(under) && ::GetWindow(under, GW_OWNER) == form && ChildAt(form, at) == control;
}

POINT Middle(const RECT& r, POINT)
{
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The client point `inControl` of the control whose window rect is `r`, on the screen.
POINT ClientPointOf(const RECT& r, POINT inControl)
{
    return {r.left + inControl.x, r.top + inControl.y};
}

}  // namespace

bool ClickWouldLandOn(HWND window, HWND control)
{
    return ClickWouldLandAt(window, control, &Middle, {});
}

bool ClickWouldLandOn(HWND window, HWND control, POINT inControl)
{
    // Client coordinates: the rect's corner plus where the client area begins within it.
    POINT origin{0, 0};
    ::ClientToScreen(control, &origin);
    RECT r{};
    ::GetWindowRect(control, &r);
    const POINT offset{inControl.x + origin.x - r.left, inControl.y + origin.y - r.top};
    return ClickWouldLandAt(window, control, &ClientPointOf, offset);
}

bool ReadyForTheClick(HWND window, HWND control)
{
    return PumpUntil([&] { return ::IsWindowEnabled(window) && ClickWouldLandOn(window, control); });
}

bool ReadyForTheClick(HWND window, HWND control, POINT inControl)
{
    return PumpUntil([&] { return ::IsWindowEnabled(window) && ClickWouldLandOn(window, control, inControl); });
}

namespace {

// A window as a failure names it: class, caption, and what decides whether it takes a click.
std::string Named(HWND window)
{
    if (!window)
        return "nothing";
    char name[128] = {}, title[128] = {};
    ::GetClassNameA(window, name, sizeof(name));
    ::GetWindowTextA(window, title, sizeof(title));
    const LONG_PTR extended = ::GetWindowLongPtrW(window, GWL_EXSTYLE);
    RECT r{};
    ::GetWindowRect(window, &r);
    char place[96] = {};
    std::snprintf(place, sizeof(place), " at (%ld,%ld)-(%ld,%ld)", r.left, r.top, r.right, r.bottom);
    std::string text = std::string(name) + " \"" + title + "\"" + place;
    text += ::IsWindowVisible(window) ? "" : " hidden";
    text += ::IsWindowEnabled(window) ? "" : " disabled";
    text += (extended & WS_EX_LAYERED) ? " layered" : "";
    text += (extended & WS_EX_TRANSPARENT) ? " transparent" : "";
    text += (extended & WS_EX_TOPMOST) ? " topmost" : "";
    return text;
}

// The window, the parents it lies in and the owners of its form, innermost first.
std::string WithItsForms(HWND window)
{
    std::string text = Named(window);
    for (HWND parent = ::GetAncestor(window, GA_PARENT); window && parent && parent != ::GetDesktopWindow();
         parent = ::GetAncestor(parent, GA_PARENT))
        text += "\n      in " + Named(parent);
    if (window)
        for (HWND owner = ::GetWindow(::GetAncestor(window, GA_ROOT), GW_OWNER); owner; owner = ::GetWindow(owner, GW_OWNER))
            text += "\n      owned by " + Named(owner);
    return text;
}

std::string WhatMeetsAClickAt(HWND window, HWND control, POINT at)
{
    char where[64] = {};
    std::snprintf(where, sizeof(where), "a click at (%ld,%ld)", at.x, at.y);
    std::string text = std::string(where) + " meant for " + Named(control) + "\n  of the form " + Named(window) + "\n";
    const HWND under = ::WindowFromPoint(at);
    text += "  would meet " + (under == control ? std::string("it") : WithItsForms(under)) + "\n";
    // Every top-level window above the control's form that holds the point, shown or not: a shown one
    // takes the click unless it lets it through, a hidden one is what a leftover looks like.
    const HWND form = ::GetAncestor(control, GA_ROOT);
    for (HWND above = ::GetWindow(form, GW_HWNDPREV); above; above = ::GetWindow(above, GW_HWNDPREV)) {
        RECT r{};
        if (::GetWindowRect(above, &r) && ::PtInRect(&r, at))
            text += "  above the form: " + WithItsForms(above) + "\n";
    }
    return text;
}

}  // namespace

std::string WhatMeetsTheClick(HWND window, HWND control)
{
    RECT r{};
    ::GetWindowRect(control, &r);
    return WhatMeetsAClickAt(window, control, Middle(r, {}));
}

std::string WhatMeetsTheClick(HWND window, HWND control, POINT inControl)
{
    ::ClientToScreen(control, &inControl);
    return WhatMeetsAClickAt(window, control, inControl);
}

HWND KeyboardFocusOf(HWND window)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    return ::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndFocus : nullptr;
}

bool WaitForKeyboardFocus(HWND field)
{
    return PumpUntil([field] {
        const HWND focus = KeyboardFocusOf(field);
        return focus && (focus == field || ::IsChild(field, focus));
    });
}

DWORD LiveGdiObjects()
{
    if (const DWORD count = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS))
        return count;
    // Wine answers 0 there. Its GDI handles are table indices with a generation in the high word,
    // and a handle without one matches any generation: probing every index counts the live objects.
    DWORD count = 0;
    for (ULONG_PTR index = 1; index < 0x10000; ++index)
        if (::GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0)
            ++count;
    return count;
}

int WindowsOfThisThread()
{
    int count = 0;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND, LPARAM counter) -> BOOL {
            ++*reinterpret_cast<int*>(counter);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    for (HWND window = nullptr; (window = ::FindWindowExW(HWND_MESSAGE, window, nullptr, nullptr)) != nullptr;) {
        if (::GetWindowThreadProcessId(window, nullptr) == ::GetCurrentThreadId())
            ++count;
    }
    return count;
}

}  // namespace testing_support
