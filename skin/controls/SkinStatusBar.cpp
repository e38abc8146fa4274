#include "skin/controls/SkinStatusBar.h"

#include "skin/controls/SkinControlPublishing.h"
#include "skin/controls/SkinControlSupport.h"
#include "skin/files/SkinControlDescriptions.h"
#include "skin/form/SkinData.h"
#include "skin/pixels/SkinGeometry.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/forms/Form.h"

#include <windowsx.h>

namespace {

void PublishStatusBar(TPublisher<TskSkinStatusBar>& p)
{
    p.Property(L"SizeGrip", L"Boolean", &TskSkinStatusBar::SizeGrip, &TskSkinStatusBar::SetSizeGrip);
}

void Line(TCanvas* canvas, int x1, int y1, int x2, int y2, TColor colour)
{
    canvas->Pen()->SetColor(colour);
    canvas->MoveTo(x1, y1);
    canvas->LineTo(x2, y2);
}

}  // namespace

TskSkinStatusBar::TskSkinStatusBar(TComponent* owner) : TskSkinPanel(owner)
{
    PublishProperties<TskSkinStatusBar, TskSkinPanel>(&PublishStatusBar);
    SetSkinDataName(L"statusbar");
    SetAlign(alBottom);
    SetHeight(21);
    SetBorderStyle(bvNone);
    // Always composed off-screen: the grip is drawn over the frame.
    SetDrawFrameDirectly(false);
}

bool TskSkinStatusBar::HasGripPicture() const { return Skinned() && !IsNullRect(m_grip.gripperRect); }

void TskSkinStatusBar::SetSizeGrip(bool value)
{
    m_sizeGrip = value;
    RepaintAndRealign();
}

void TskSkinStatusBar::SetSizeGripEnabled(bool value)
{
    m_sizeGripEnabled = value;
    RepaintAndRealign();
}

void TskSkinStatusBar::RepaintAndRealign()
{
    Repaint();
    Realign();
}

void TskSkinStatusBar::SetSkinData(TskSkinData* value)
{
    TskSkinPanel::SetSkinData(value);
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* child = dynamic_cast<TskSkinControl*>(Controls(i)))
            child->SetSkinData(value);
}

void TskSkinStatusBar::LoadSkinEntry()
{
    TskSkinPanel::LoadSkinEntry();
    auto* entry = dynamic_cast<TskDataSkinPanelControl*>(SkinEntry());
    if (!entry)
        return;
    m_grip.gripperRect = entry->gripperrect;
    m_grip.gripperTransparent = entry->grippertransparent;
    m_grip.gripperTransparentColor = entry->grippertransparentcolor;
}

void TskSkinStatusBar::AdjustClientRect(RECT& rect)
{
    TskSkinPanel::AdjustClientRect(rect);
    if (!GripActive())
        return;
    // A square grip as high as the client area, unless the skin has a picture of its own.
    rect.right -= HasGripPicture() ? RectWidth(m_grip.gripperRect) : rect.bottom - rect.top;
}

TRect TskSkinStatusBar::GetGripRect()
{
    const RECT a = GetAdjustedClientRect(this);
    if (!HasGripPicture())
        return {a.right + 2, a.top, a.right + (a.bottom - a.top), a.bottom - 2};
    const TRect& g = m_grip.gripperRect;
    return {a.right, a.bottom - RectHeight(g), a.right + RectWidth(g), a.bottom};
}

void TskSkinStatusBar::DrawGrip(const TRect& r, TCanvas* canvas, TColor dark, TColor light)
{
    const int passes = RectWidth(r) / 3 + 1;
    int d = 3;
    for (int i = 0; i < passes; ++i) {
        if (r.Left + d + 2 > r.Right)
            continue;
        Line(canvas, r.Left + d, r.Bottom, r.Right, r.Top + d, dark);
        Line(canvas, r.Left + d + 1, r.Bottom, r.Right, r.Top + d + 1, light);
        d += 3;
    }
}

void TskSkinStatusBar::DrawPlainImage(TBitmap* bitmap)
{
    TskSkinPanel::DrawPlainImage(bitmap);
    if (GripActive())
        DrawGrip(GetGripRect(), bitmap->Canvas(), clBtnShadow, clBtnHighlight);
}

void TskSkinStatusBar::DrawSkinImage(TBitmap* bitmap)
{
    TskSkinPanel::DrawSkinImage(bitmap);
    if (!GripActive())
        return;
    if (HasGripPicture()) {
        DrawGripPicture(bitmap->Canvas());
        return;
    }
    const TskSkinColors& colours = SkinData()->SkinColors();
    DrawGrip(GetGripRect(), bitmap->Canvas(), static_cast<TColor>(colours.cbtnshadow),
             static_cast<TColor>(colours.cbtnhighlight));
}

void TskSkinStatusBar::DrawGripPicture(TCanvas* canvas)
{
    if (!Picture())
        return;
    const TRect& g = m_grip.gripperRect;
    TBitmap grip;
    grip.SetSize(RectWidth(g), RectHeight(g));
    CopyPictureRect(grip.Canvas(), {0, 0, grip.Width(), grip.Height()}, Picture(), g);
    if (m_grip.gripperTransparent) {
        grip.SetTransparentColor(static_cast<TColor>(m_grip.gripperTransparentColor));
        grip.SetTransparent(true);
    }
    const TRect at = GetGripRect();
    canvas->Draw(at.Left, at.Top, &grip);
}

void TskSkinStatusBar::Dispatch(TMessage& message)
{
    if (message.Msg == WM_NCLBUTTONDOWN && message.WParam == HTBOTTOMRIGHT && GripActive()) {
        SizeFormFromGrip(message);
        return;
    }
    if (message.Msg != WM_NCHITTEST || Designing() || !GripActive()) {
        TskSkinPanel::Dispatch(message);
        return;
    }
    const POINT p = ScreenToClient({GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)});
    const TRect grip = GetGripRect();
    const bool inGrip = p.x >= grip.Left && p.x <= grip.Right && p.y >= grip.Top && p.y <= grip.Bottom;
    message.Result = inGrip ? HTBOTTOMRIGHT : HTCLIENT;
}

void TskSkinStatusBar::SizeFormFromGrip(TMessage& message)
{
    // Left to the system, the press would size the bar inside its form: the form takes it as a press
    // on its own bottom-right frame corner and sizes itself the way its frame does.
    TForm* form = GetParentForm(this);
    if (!form || !form->HandleAllocated()) {
        TskSkinPanel::Dispatch(message);
        return;
    }
    ::ReleaseCapture();
    ::SendMessageW(form->Handle(), WM_NCLBUTTONDOWN, HTBOTTOMRIGHT, message.LParam);
    message.Result = 0;
}
