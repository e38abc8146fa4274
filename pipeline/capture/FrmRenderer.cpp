#include "pipeline/capture/FrmRenderer.h"

#include "pipeline/framework/DibUtils.h"
#include "toolkit/objects/Owned.h"

TfrmRenderer::TfrmRenderer() : TForm(nullptr)
{
    SetCaption(L"Tamrik Video Renderer");
    // The window must belong to the GUI thread: the delivering thread only paints into it.
    HandleNeeded();
}

void TfrmRenderer::SetFormat(const VIDEOINFOHEADER& format)
{
    {
        std::lock_guard lock(m_paintLock);
        m_format = format;
        m_sourceWidth = format.bmiHeader.biWidth;
        m_sourceHeight = format.bmiHeader.biHeight;
    }
    SetClientWidth(m_sourceWidth);
    SetClientHeight(m_sourceHeight);
}

void TfrmRenderer::PaintSample(IMediaSample* sample)
{
    BYTE* bits = nullptr;
    if (!sample || FAILED(sample->GetPointer(&bits)))
        return;
    std::lock_guard lock(m_paintLock);
    BITMAPINFO info = {};
    info.bmiHeader = m_format.bmiHeader;
    // A sample shorter than the picture would be read past its end.
    if (static_cast<DWORD>(sample->GetSize()) < DibSize(info.bmiHeader))
        return;
    const HWND window = Handle();
    RECT client;
    ::GetClientRect(window, &client);
    TWindowDC dc(window);
    ::SetStretchBltMode(dc.Get(), HALFTONE);
    ::SetBrushOrgEx(dc.Get(), 0, 0, nullptr);
    ::StretchDIBits(dc.Get(), 0, 0, client.right, client.bottom, 0, 0, m_sourceWidth, m_sourceHeight, bits, &info,
                    DIB_RGB_COLORS, SRCCOPY);
    ++m_framesPainted;
}

void TfrmRenderer::ChangeWindowLong(LONG_PTR value, int index)
{
    const HWND window = Handle();
    ::SetWindowLongPtrW(window, index, value);
    constexpr UINT kFrameFlags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED |
                                 SWP_SHOWWINDOW;
    if (::IsWindowVisible(window)) {
        ::SetWindowPos(window, nullptr, 0, 0, 0, 0, kFrameFlags);
        return;
    }
    // The frame change must show the window to take effect; it happens off-screen, then the
    // window goes back hidden to where it was.
    RECT place;
    ::GetWindowRect(window, &place);
    const HWND parent = ::GetAncestor(window, GA_PARENT);
    if (parent != ::GetDesktopWindow())
        ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
    ::MoveWindow(window, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN), place.right - place.left,
                 place.bottom - place.top, FALSE);
    ::SetWindowPos(window, nullptr, 0, 0, 0, 0, kFrameFlags);
    ::ShowWindow(window, SW_HIDE);
    ::MoveWindow(window, place.left, place.top, place.right - place.left, place.bottom - place.top, FALSE);
}

bool TfrmRenderer::ForwardToDrain(const TMessage& message)
{
    const HWND drain = m_drain;
    if (!drain || ::InSendMessage())
        return false;
    const UINT msg = message.Msg;
    const bool input = msg == WM_MOUSEACTIVATE || (msg >= WM_NCMOUSEMOVE && msg <= WM_NCMBUTTONDBLCLK) ||
                       (msg >= WM_KEYDOWN && msg <= WM_SYSDEADCHAR) || (msg >= WM_MOUSEMOVE && msg <= WM_MBUTTONDBLCLK);
    if (!input)
        return false;
    ::PostMessageW(drain, msg, message.WParam, message.LParam);
    return true;
}

void TfrmRenderer::WndProc(TMessage& message)
{
    if (ForwardToDrain(message))
        return;
    if (message.Msg == WM_ERASEBKGND) {
        message.Result = 0;  // each frame covers the whole client area
        return;
    }
    TForm::WndProc(message);
}
