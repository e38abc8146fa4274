#include "skin/form/LayerManager.h"

#include "skin/pixels/AlphaPixels.h"
#include "skin/pixels/PlatformFlags.h"
#include "skin/pixels/SkBitmap.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/objects/Timer.h"

#include <algorithm>

namespace {

constexpr unsigned kFadeInterval = 25;
// Once faded in, how often the glow looks whether its form is still on screen.
constexpr unsigned kOwnerWatchInterval = 250;

}  // namespace

TskLayerWindow::TskLayerWindow(TComponent* owner, HWND ownerWindow) : TCustomControl(owner), m_ownerWindow(ownerWindow)
{
}

void TskLayerWindow::CreateParams(TCreateParams& params)
{
    TCustomControl::CreateParams(params);
    params.Style = WS_POPUP;
    // Transparent to the mouse: the glow lies over the control the user points at, whose clicks
    // must reach it (a layered window so marked is passed over by the system's hit test).
    params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT;
    params.WndParent = m_ownerWindow;
    params.WindowClass.style |= CS_SAVEBITS;
}

void TskLayerWindow::Dispatch(TMessage& message)
{
    if (message.Msg == WM_MOUSEACTIVATE) {
        message.Result = MA_NOACTIVATE;  // a click never activates the glow
        return;
    }
    if (message.Msg == WM_NCHITTEST) {
        message.Result = HTTRANSPARENT;  // the same for this thread's own hit tests
        return;
    }
    TCustomControl::Dispatch(message);
}

TskLayerManager::TskLayerManager(TComponent* owner) : TComponent(owner), m_fadeTimer(new TTimer(this))
{
    m_fadeTimer->SetEnabled(false);
    m_fadeTimer->SetInterval(kFadeInterval);
    m_fadeTimer->OnTimer = TNotifyEvent(this, &TskLayerManager::FadeTick);
}

TskLayerManager::~TskLayerManager()
{
    m_fadeTimer->SetEnabled(false);
}

void TskLayerManager::Show(int x, int y, TBitmap* picture, TBitmap* mask, BYTE alpha, const TPaintBeneath& paintBeneath)
{
    if (!IsWindows2000OrLater() || !picture || !mask || picture->Width() <= 0 || picture->Height() <= 0)
        return;
    if (m_window)
        Hide();
    m_shown = true;
    // What lies beneath is taken before the glow's window is on screen.
    m_picture = std::make_unique<TskBitmap>();
    MakeAlphaBitmap(picture, mask, m_picture.get());
    TakeBeneath(x, y, paintBeneath);
    m_laid = std::make_unique<TskBitmap>();
    m_laid->SetSize(m_picture->Width(), m_picture->Height());

    m_window = std::make_unique<TskLayerWindow>(nullptr, m_ownerWindow);
    m_window->SetVisible(false);
    m_window->SetBounds(x, y, picture->Width(), picture->Height());
    const HWND handle = m_window->Handle();
    ::SetWindowLongW(handle, GWL_EXSTYLE, ::GetWindowLongW(handle, GWL_EXSTYLE) | WS_EX_LAYERED);
    m_currentAlpha = 0;
    ShowAtCurrentAlpha();
    ::SetWindowPos(handle, m_stayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, x, y, 0, 0,
                   SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);

    m_targetAlpha = alpha;
    // At least one step, so that a faint glow still reaches its opacity and the timer stops.
    m_alphaStep = alpha > 0 ? std::max(1, alpha / 10) : 0;
    m_fadeTimer->SetInterval(kFadeInterval);
    m_fadeTimer->SetEnabled(m_currentAlpha != m_targetAlpha || m_ownerWindow);
}

void TskLayerManager::TakeBeneath(int x, int y, const TPaintBeneath& paintBeneath)
{
    m_beneath = std::make_unique<TskBitmap>();
    m_beneath->SetSize(m_picture->Width(), m_picture->Height());
    HDC screen = ::GetDC(nullptr);
    ::BitBlt(m_beneath->DC(), 0, 0, m_beneath->Width(), m_beneath->Height(), screen, x, y, SRCCOPY);
    ::ReleaseDC(nullptr, screen);
    if (paintBeneath)
        paintBeneath(m_beneath->Canvas());
}

void TskLayerManager::ShowAtCurrentAlpha()
{
    if (!m_picture || !m_beneath || !m_laid || m_laid->Empty() || !m_window)
        return;
    AlphaPixels::LayGlowOver(m_picture->Bits(), m_beneath->Bits(), m_laid->Bits(),
                             m_laid->Width() * m_laid->Height(), static_cast<std::uint8_t>(m_currentAlpha));
    UpdateLayeredFromPremultiplied(m_laid.get(), 255, m_window.get());
}

void TskLayerManager::FadeTick(TObject*)
{
    if (m_picture && m_window) {
        m_currentAlpha = std::min(m_currentAlpha + m_alphaStep, m_targetAlpha);
        ShowAtCurrentAlpha();
    }
    // Nothing tells a button that its form was hidden or minimised, so the glow watches the form.
    const bool ownerGone = m_ownerWindow && (!::IsWindowVisible(m_ownerWindow) || ::IsIconic(m_ownerWindow));
    if (m_window && ownerGone) {
        Hide();
        return;
    }
    if (!m_window || (m_currentAlpha == m_targetAlpha && !m_ownerWindow))
        m_fadeTimer->SetEnabled(false);
    else if (m_currentAlpha == m_targetAlpha)
        m_fadeTimer->SetInterval(kOwnerWatchInterval);
}

void TskLayerManager::Hide()
{
    if (!IsWindows2000OrLater())
        return;
    m_fadeTimer->SetEnabled(false);
    m_picture.reset();
    m_beneath.reset();
    m_laid.reset();
    m_shown = false;
    if (!m_window)
        return;
    if (m_window->HandleAllocated())
        ::SetWindowPos(m_window->Handle(), nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    m_window.reset();
}

void UpdateLayeredFromBitmap(TskBitmap* bitmap, BYTE alpha, TWinControl* control)
{
    if (!PlatformFlags().UpdateLayeredWindow || !bitmap || !control)
        return;
    // The system takes premultiplied colours; ours are straight, and would brighten what shows through.
    TskBitmap premultiplied;
    premultiplied.SetSize(bitmap->Width(), bitmap->Height());
    if (premultiplied.Empty())
        return;
    AlphaPixels::PremultiplyPixels(bitmap->Bits(), premultiplied.Bits(), bitmap->Width() * bitmap->Height());
    UpdateLayeredFromPremultiplied(&premultiplied, alpha, control);
}

void UpdateLayeredFromPremultiplied(TskBitmap* premultiplied, BYTE alpha, TWinControl* control)
{
    const auto update = PlatformFlags().UpdateLayeredWindow;
    if (!update || !premultiplied || premultiplied->Empty() || !control)
        return;
    POINT destination{control->Left(), control->Top()};
    SIZE size{premultiplied->Width(), premultiplied->Height()};
    POINT source{0, 0};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
    update(control->Handle(), nullptr, &destination, &size, premultiplied->DC(), &source, 0, &blend, ULW_ALPHA);
}

void MakeAlphaBitmap(TBitmap* picture, TBitmap* mask, TskBitmap* dest)
{
    dest->Assign(picture);
    TskBitmap alphaSource;
    alphaSource.Assign(mask);
    AlphaFromMask(dest, &alphaSource);
}
