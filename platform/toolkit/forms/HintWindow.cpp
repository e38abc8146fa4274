#include "toolkit/forms/HintWindow.h"

#include "toolkit/controls/ControlProperties.h"
#include "toolkit/graphics/Font.h"

THintWindowClass HintWindowClass = &MakeHintWindow<THintWindow>;

namespace {

// The system's status font is the one the shell uses for tooltips.
void AssignSystemHintFont(TFont* font)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        font->SetHandle(::CreateFontIndirectW(&metrics.lfStatusFont));
}

const TTextFormat kHintTextFormat{tfLeft, tfWordBreak, tfNoPrefix};

}  // namespace


THintWindow::THintWindow(TComponent* owner) : TCustomControl(owner)
{
    PublishProperties<THintWindow, TCustomControl>([](TPublisher<THintWindow>&) {});
    SetVisible(false);
    SetColor(clInfoBk);
    SetParentColor(false);
    SetParentFont(false);
    AssignSystemHintFont(Font());
    Font()->SetColor(clInfoText);
    Canvas()->SetFont(Font());
    Canvas()->Brush()->SetColor(clInfoBk);
}

void THintWindow::CreateParams(TCreateParams& params)
{
    TCustomControl::CreateParams(params);
    params.Style = WS_POPUP | WS_BORDER;
    params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    params.WndParent = nullptr;
    // The screen under a hint comes back without a repaint of the windows below.
    params.WindowClass.style |= CS_SAVEBITS;
}

RECT THintWindow::CalcHintRect(int maxWidth, const String& hint, void*)
{
    Canvas()->SetFont(Font());
    RECT rect{0, 0, maxWidth, 0};
    String text = hint;
    Canvas()->TextRect(rect, text, kHintTextFormat | TTextFormat{tfCalcRect});
    // Room for the border and a margin around the text.
    rect.right += 6;
    rect.bottom += 2;
    return rect;
}

void THintWindow::ActivateHint(RECT rect, const String& hint)
{
    SetCaption(hint);
    // Kept within the monitor the hint starts on: right and bottom edges first, then left and top.
    const POINT corner{rect.left, rect.top};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    ::GetMonitorInfoW(::MonitorFromPoint(corner, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT area = monitor.rcMonitor;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (rect.left + width > area.right)
        rect.left = area.right - width;
    if (rect.top + height > area.bottom)
        rect.top = area.bottom - height;
    if (rect.left < area.left)
        rect.left = area.left;
    if (rect.top < area.top)
        rect.top = area.top;
    SetBounds(rect.left, rect.top, width, height);
    ::SetWindowPos(Handle(), HWND_TOPMOST, rect.left, rect.top, width, height,
                   SWP_SHOWWINDOW | SWP_NOACTIVATE);
    SetVisible(true);
    Invalidate();
}

void THintWindow::ActivateHintData(RECT rect, const String& hint, void*)
{
    ActivateHint(rect, hint);
}

bool THintWindow::IsHintMsg(const MSG& msg) const
{
    switch (msg.message) {
    case WM_KEYDOWN: case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN: case WM_NCRBUTTONDOWN: case WM_NCMBUTTONDOWN:
    case WM_MOUSEWHEEL: case WM_ACTIVATE: case WM_ACTIVATEAPP:
        return true;
    default:
        return false;
    }
}

void THintWindow::Paint()
{
    RECT rect = ClientRect();
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(rect);
    Canvas()->SetFont(Font());
    ::SetBkMode(Canvas()->Handle(), TRANSPARENT);
    rect.left += 2;
    rect.top += 1;
    String text = Caption();
    Canvas()->TextRect(rect, text, kHintTextFormat);
}

void THintWindow::WndProc(TMessage& message)
{
    // The hint lets the mouse through to whatever lies under it.
    if (message.Msg == WM_NCHITTEST) {
        message.Result = HTTRANSPARENT;
        return;
    }
    TCustomControl::WndProc(message);
}
