#include "skin/form/ClientInActivePanel.h"

#include "rtl/Exceptions.h"
#include "skin/pixels/GlowText.h"
#include "skin/pixels/SkBitmap.h"

#include <windows.h>

#include <new>

namespace {

// The control's client drawn by the control itself (background, painting, child windows), never
// copied from the screen, where another window may lie over it.
void RenderClient(TWinControl* control, HDC dc)
{
    int clientX = 0, clientY = 0;
    if (control->HandleAllocated()) {
        RECT window{};
        ::GetWindowRect(control->Handle(), &window);
        POINT origin{0, 0};
        ::ClientToScreen(control->Handle(), &origin);
        clientX = origin.x - window.left;
        clientY = origin.y - window.top;
    }
    // The frame lands outside the client-sized picture and is cut away.
    control->PaintTo(dc, -clientX, -clientY);
}

}  // namespace

TskClientInActivePanel::TskClientInActivePanel(TComponent* owner) : TCustomControl(owner)
{
    SetVisible(false);
}

TskClientInActivePanel::~TskClientInActivePanel() = default;

void TskClientInActivePanel::ShowCover(TWinControl* control, TskClientInActiveEffect effect)
{
    if (!control || !control->Visible() || control->ClientWidth() == 0 || control->ClientHeight() == 0)
        return;
    const int width = control->ClientWidth(), height = control->ClientHeight();
    SetVisible(false);
    SetParent(control);
    SetBounds(0, 0, width, height);
    try {
        auto cover = std::make_unique<TskBitmap>();
        cover->SetSize(width, height);
        RenderClient(control, cover->DC());
        if (effect == skieBlur) {
            BlurBitmap(cover.get(), 3);
        } else {
            TskBitmap background;
            background.SetSize(width, height);
            control->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(background.DC()));
            background.SetAlpha(170);
            background.SetAlphaMode(true);
            background.DrawTo(cover.get(), 0, 0);
        }
        m_cover = std::move(cover);
    } catch (const Exception&) {
        // Called from the form's deactivation: no picture simply means no cover.
        m_cover.reset();
        return;
    } catch (const std::bad_alloc&) {
        m_cover.reset();
        return;
    }
    SetVisible(true);
}

void TskClientInActivePanel::HideCover()
{
    SetVisible(false);
    m_cover.reset();
}

void TskClientInActivePanel::Paint()
{
    if (m_cover)
        m_cover->Draw(Canvas(), 0, 0);
}
