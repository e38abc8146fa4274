#include "pipeline/capture/FrmSnap.h"

#include <windowsx.h>

#include "toolkit/graphics/Brush.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/objects/Owned.h"
#include "toolkit/graphics/Pen.h"

namespace {

// Stand-ins for the program's own "SELECT" and "MOVE" cursor pictures.
HCURSOR SnapCursor(TSnapCursor cursor)
{
    return ::LoadCursorW(nullptr, cursor == TSnapCursor::Move ? IDC_SIZEALL : IDC_CROSS);
}

TSnapPoint PointOf(LPARAM lparam)
{
    return {GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
}

}  // namespace

TfrmSnap::TfrmSnap(HDC screenshot, int width, int height)
    : TForm(nullptr),
      m_screenshot(screenshot),
      m_imgBuffer(std::make_unique<TBitmap>()),
      m_tmCapture(new TTimer(this)),
      m_cursor(SnapCursor(TSnapCursor::Select))
{
    SetBorderStyle(bsNone);
    SetBounds(0, 0, width, height);
    m_imgBuffer->SetPixelFormat(pf24bit);
    m_imgBuffer->SetSize(width, height);
    m_tmCapture->SetInterval(1);
    m_tmCapture->OnTimer = TNotifyEvent(this, &TfrmSnap::tmCaptureTimer);
}

void TfrmSnap::CreateParams(TCreateParams& params)
{
    TForm::CreateParams(params);
    params.ExStyle |= WS_EX_TOPMOST;
    params.WindowClass.style |= CS_DBLCLKS;
}

void TfrmSnap::tmCaptureTimer(TObject* /*sender*/)
{
    if (!HandleAllocated())
        return;
    TCanvas* canvas = m_imgBuffer->Canvas();
    const int width = m_imgBuffer->Width();
    const int height = m_imgBuffer->Height();
    ::BitBlt(canvas->Handle(), 0, 0, width, height, m_screenshot, 0, 0, SRCCOPY);
    PaintSelection(canvas);

    const TSnapPoint mouse = m_model.Mouse();
    canvas->Pen()->SetStyle(psSolid);
    canvas->Pen()->SetColor(clWhite);
    canvas->Brush()->SetStyle(bsClear);
    canvas->TextOut(mouse.X + 18, mouse.Y + 15, L"Double click or Enter Key to select");
    canvas->TextOut(mouse.X + 18, mouse.Y + 28, L"Right click or Esc Key to cancel");

    TWindowDC dc(Handle());
    ::BitBlt(dc.Get(), 0, 0, width, height, canvas->Handle(), 0, 0, SRCCOPY);
}

void TfrmSnap::PaintSelection(TCanvas* canvas)
{
    canvas->Pen()->SetStyle(psDot);
    canvas->Pen()->SetColor(clBlack);
    canvas->Brush()->SetStyle(bsClear);
    const TSnapPoint mouse = m_model.Mouse();
    const TSnapPoint start = m_model.Start();
    const TSnapPoint end = m_model.End();
    switch (m_model.State()) {
    case TSnapState::None:
        canvas->MoveTo(mouse.X, 0);
        canvas->LineTo(mouse.X, m_imgBuffer->Height());
        canvas->MoveTo(0, mouse.Y);
        canvas->LineTo(m_imgBuffer->Width(), mouse.Y);
        break;
    case TSnapState::Drawing:
        canvas->Rectangle(start.X, start.Y, mouse.X, mouse.Y);
        break;
    case TSnapState::Chosen:
    case TSnapState::Moving:
        canvas->Rectangle(start.X, start.Y, end.X, end.Y);
        canvas->Pen()->SetStyle(psSolid);
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(clWhite);
        for (const TSnapRect& handle : m_model.Handles())
            canvas->Rectangle(handle.Left, handle.Top, handle.Right, handle.Bottom);
        break;
    }
}

void TfrmSnap::Finish(TSnapOutcome outcome)
{
    if (outcome == TSnapOutcome::Accept)
        SetModalResult(mrOk);
    else if (outcome == TSnapOutcome::Cancel)
        SetModalResult(mrCancel);
}

void TfrmSnap::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
        const TSnapButton button = message.Msg == WM_LBUTTONDOWN   ? TSnapButton::Left
                                   : message.Msg == WM_RBUTTONDOWN ? TSnapButton::Right
                                                                   : TSnapButton::Middle;
        Finish(m_model.MouseDown(button, PointOf(message.LParam)));
        message.Result = 0;
        return;
    }
    case WM_MOUSEMOVE:
        m_cursor = SnapCursor(m_model.MouseMove(PointOf(message.LParam)));
        ::SetCursor(m_cursor);
        message.Result = 0;
        return;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        m_model.MouseUp(PointOf(message.LParam));
        message.Result = 0;
        return;
    case WM_LBUTTONDBLCLK:
        Finish(m_model.DoubleClick());
        message.Result = 0;
        return;
    case WM_KEYDOWN:
        if (message.WParam == VK_RETURN || message.WParam == VK_ESCAPE) {
            Finish(message.WParam == VK_RETURN ? m_model.Enter() : m_model.Escape());
            message.Result = 0;
            return;
        }
        break;
    case WM_SETCURSOR:
        if (LOWORD(message.LParam) == HTCLIENT) {
            ::SetCursor(m_cursor);
            message.Result = TRUE;
            return;
        }
        break;
    case WM_ERASEBKGND:
        message.Result = 1;  // every tick covers the whole form
        return;
    default:
        break;
    }
    TForm::WndProc(message);
}
