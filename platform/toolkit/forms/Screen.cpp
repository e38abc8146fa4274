#include "toolkit/forms/Screen.h"

#include "toolkit/forms/Form.h"
#include "toolkit/controls/FormServices.h"

#include <algorithm>

TScreen* Screen = nullptr;

TCursor ScreenCursor()
{
    return Screen ? Screen->Cursor() : crDefault;
}

bool ScreenCursorHandle(TCursor cursor, HCURSOR& handle)
{
    if (!Screen)
        return false;
    handle = Screen->Cursors(cursor);
    return true;
}

namespace {

// The system cursors behind the toolkit's negative cursor numbers.
const wchar_t* SystemCursorId(TCursor cursor)
{
    switch (cursor) {
    case crArrow: return IDC_ARROW;
    case crCross: return IDC_CROSS;
    case crIBeam: return IDC_IBEAM;
    case crSizeNESW: return IDC_SIZENESW;
    case crSizeNS: return IDC_SIZENS;
    case crSizeNWSE: return IDC_SIZENWSE;
    case crSizeWE: return IDC_SIZEWE;
    case crUpArrow: return IDC_UPARROW;
    case crHourGlass: return IDC_WAIT;
    case crNo: return IDC_NO;
    case crAppStart: return IDC_APPSTARTING;
    case crHelp: return IDC_HELP;
    case crHandPoint: return IDC_HAND;
    case crSizeAll: return IDC_SIZEALL;
    case crDrag: case crMultiDrag: case crNoDrop: case crHSplit: case crVSplit: case crSQLWait:
        return IDC_ARROW;  // no system picture of their own
    default: return nullptr;
    }
}

BOOL CALLBACK CollectMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data)
{
    reinterpret_cast<std::vector<HMONITOR>*>(data)->push_back(monitor);
    return TRUE;
}

std::vector<HMONITOR> AllMonitors()
{
    std::vector<HMONITOR> monitors;
    ::EnumDisplayMonitors(nullptr, nullptr, &CollectMonitor, reinterpret_cast<LPARAM>(&monitors));
    // The primary monitor first, as callers index it as 0.
    std::stable_partition(monitors.begin(), monitors.end(), [](HMONITOR m) { return TMonitor(m).Primary(); });
    return monitors;
}

MONITORINFO InfoOf(HMONITOR monitor)
{
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!::GetMonitorInfoW(monitor, &info)) {
        info.rcMonitor = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &info.rcWork, 0);
        info.dwFlags = MONITORINFOF_PRIMARY;
    }
    return info;
}

int CALLBACK CollectFont(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM data)
{
    auto* names = reinterpret_cast<std::vector<String>*>(data);
    if (font->lfFaceName[0] != L'@')  // vertical variants are not faces of their own
        names->push_back(font->lfFaceName);
    return 1;
}

}  // namespace

RECT TMonitor::BoundsRect() const { return InfoOf(m_handle).rcMonitor; }
RECT TMonitor::WorkareaRect() const { return InfoOf(m_handle).rcWork; }
bool TMonitor::Primary() const { return (InfoOf(m_handle).dwFlags & MONITORINFOF_PRIMARY) != 0; }
int TMonitor::Width() const
{
    const RECT r = BoundsRect();
    return r.right - r.left;
}
int TMonitor::Height() const
{
    const RECT r = BoundsRect();
    return r.bottom - r.top;
}

namespace {

struct TStartupCursor {
    TCursor Index;
    const wchar_t* ResourceName;
};

std::vector<TStartupCursor>& StartupCursors()
{
    static std::vector<TStartupCursor> cursors;
    return cursors;
}

void LoadStartupCursor(TScreen& screen, const TStartupCursor& cursor)
{
    // A shared resource cursor is not destroyed, and the table destroys what it owns: a copy.
    if (HCURSOR loaded = ::LoadCursorW(::GetModuleHandleW(nullptr), cursor.ResourceName))
        screen.SetCursors(cursor.Index, static_cast<HCURSOR>(::CopyIcon(loaded)));
}

}  // namespace

void RegisterStartupCursor(TCursor index, const wchar_t* resourceName)
{
    StartupCursors().push_back({index, resourceName});
    if (Screen)
        LoadStartupCursor(*Screen, StartupCursors().back());
}

TScreen::TScreen(TComponent* owner) : TComponent(owner)
{
    for (const TStartupCursor& cursor : StartupCursors())
        LoadStartupCursor(*this, cursor);
}

TScreen::~TScreen() = default;

void TScreen::SetCursor(TCursor cursor)
{
    if (m_cursor == cursor)
        return;
    m_cursor = cursor;
    // Show it now, not at the next mouse move: a long operation pumps no WM_SETCURSOR.
    POINT point{};
    ::GetCursorPos(&point);
    if (cursor != crDefault)
        ::SetCursor(Cursors(cursor));
    else if (HWND under = ::WindowFromPoint(point))
        ::SendMessageW(under, WM_SETCURSOR, reinterpret_cast<WPARAM>(under),
                       MAKELPARAM(::SendMessageW(under, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y)),
                                  WM_MOUSEMOVE));
}

HCURSOR TScreen::Cursors(TCursor index) const
{
    if (const auto own = m_ownCursors.find(index); own != m_ownCursors.end())
        return own->second.Get();
    if (index == crNone)
        return nullptr;
    const wchar_t* id = SystemCursorId(index);
    return ::LoadCursorW(nullptr, id ? id : IDC_ARROW);
}

void TScreen::SetCursors(TCursor index, HCURSOR cursor)
{
    if (cursor)
        m_ownCursors[index] = TOwnedCursor(cursor);
    else
        m_ownCursors.erase(index);
}

RECT TScreen::WorkAreaRect() const
{
    RECT area{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

int TScreen::MonitorCount() const
{
    return static_cast<int>(AllMonitors().size());
}

TMonitor TScreen::Monitors(int index) const
{
    return TMonitor(AllMonitors().at(index));
}

TMonitor TScreen::MonitorFromWindow(HWND window) const
{
    return TMonitor(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
}

TMonitor TScreen::MonitorFromPoint(POINT point) const
{
    return TMonitor(::MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST));
}

const std::vector<String>& TScreen::Fonts()
{
    if (m_fonts.empty()) {
        TWindowDC dc(nullptr);
        LOGFONTW query{};
        query.lfCharSet = DEFAULT_CHARSET;
        ::EnumFontFamiliesExW(dc.Get(), &query, &CollectFont, reinterpret_cast<LPARAM>(&m_fonts), 0);
        std::sort(m_fonts.begin(), m_fonts.end());
        m_fonts.erase(std::unique(m_fonts.begin(), m_fonts.end()), m_fonts.end());
    }
    return m_fonts;
}

void TScreen::AddForm(TForm* form)
{
    if (std::find(m_forms.begin(), m_forms.end(), form) == m_forms.end())
        m_forms.push_back(form);
}

void TScreen::RemoveForm(TForm* form)
{
    std::erase(m_forms, form);
    if (m_activeForm == form) {
        m_activeForm = nullptr;
        m_activeControl = nullptr;
        if (OnActiveFormChange)
            OnActiveFormChange(this);
    }
}

void TScreen::FormActivated(TForm* form)
{
    // The active form moves to the front of the list.
    const auto it = std::find(m_forms.begin(), m_forms.end(), form);
    if (it != m_forms.end())
        std::rotate(m_forms.begin(), it, it + 1);
    if (m_activeForm == form)
        return;
    m_activeForm = form;
    if (OnActiveFormChange)
        OnActiveFormChange(this);
}

void TScreen::FormDeactivated(TForm* form)
{
    if (m_activeForm != form)
        return;
    m_activeForm = nullptr;
    if (OnActiveFormChange)
        OnActiveFormChange(this);
}

void TScreen::SetActiveControl(TWinControl* control)
{
    if (m_activeControl == control)
        return;
    m_activeControl = control;
    if (OnActiveControlChange)
        OnActiveControlChange(this);
}

void TScreen::ControlDestroying(TControl* control)
{
    if (m_activeControl && static_cast<TControl*>(m_activeControl) == control)
        m_activeControl = nullptr;
}
