#include "skin/controls/SkinCustomControl.h"

#include "skin/controls/SkinControlPublishing.h"
#include "skin/controls/SkinControlTwins.h"
#include "skin/pixels/GdiGeometry.h"
#include "skin/form/SkinData.h"
#include "skin/pixels/SkinImages.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Font.h"

namespace {

void PublishSkinCustomControl(TPublisher<TskSkinCustomControl>& p) { PublishSkinDefaults(p); }

// The client tile of the direct-frame paint laid over the new client rectangle: tiled, or scaled
// as the entry's stretch type says. The tile is taken straight from the skin picture: a copy of it
// first would cost a bitmap and a DC per paint (each a slow trip under Wine) for the same pixels.
void FillClientFromTile(HDC dc, const TskControlGeometry& g, TBitmap* picture)
{
    const TRect tile = OffsetRect(g.ClRect, g.SkinRect.Left, g.SkinRect.Top);
    if (RectWidth(tile) <= 0 || RectHeight(tile) <= 0)
        return;  // nothing to lay
    const TRect& nc = g.NewClRect;
    const TSaveDC saved(dc);
    ::IntersectClipRect(dc, nc.Left, nc.Top, nc.Right, nc.Bottom);
    FillWithPicturePart(dc, nc, picture->Canvas()->Handle(), tile, g.StretchEffect, g.StretchType);
}

}  // namespace

TskSkinCustomControl::TskSkinCustomControl(TComponent* owner) : TskSkinControl(owner)
{
    PublishProperties<TskSkinCustomControl, TskSkinControl>(&PublishSkinCustomControl);
    m_entry.DefaultFont->OnChange = TNotifyEvent(this, &TskSkinCustomControl::DefaultFontChange);
}

TskSkinCustomControl::~TskSkinCustomControl() { m_entry.DefaultFont->OnChange = nullptr; }

void TskSkinCustomControl::SetDefaultFont(TFont* value)
{
    m_entry.DefaultFont->Assign(value);
    DefaultFontChanged();
}

void TskSkinCustomControl::DefaultFontChange(TObject*)
{
    DefaultFontChanged();
    if (!Skinned())
        Repaint();
}

void TskSkinCustomControl::DefaultFontChanged() {}

void TskSkinCustomControl::SetDefaultWidth(int value)
{
    if (StoreDefaultWidth(value, Skinned()))
        SetWidth(value);
}

void TskSkinCustomControl::SetDefaultHeight(int value)
{
    if (StoreDefaultHeight(value, Skinned()))
        SetHeight(value);
}

void TskSkinCustomControl::LoadSkinEntry()
{
    TskSkinControl::LoadSkinEntry();
    if (!Skinned())
        return;  // the copied values stay as they were
    int cursorIndex = CursorIndex();
    m_entry.Load(SkinData(), SkinIndex(), cursorIndex);
    SetCursorIndex(cursorIndex);
}

void TskSkinCustomControl::DrawPlainImage(TBitmap* bitmap)
{
    bitmap->Canvas()->Brush()->SetColor(clBtnFace);
    bitmap->Canvas()->FillRect(ClientRect());
}

void TskSkinCustomControl::DrawSkinImage(TBitmap* bitmap) { DrawSkinRect(bitmap, Picture(), SkinRect()); }

void TskSkinCustomControl::DrawSkinRect(TBitmap* bitmap, TBitmap* picture, const TRect& r)
{
    DrawSkinRectInto(m_entry.Geometry, bitmap, picture, r, Width(), Height(), m_drawFrameDirectly);
}

void TskSkinCustomControl::MapSkinRect(const TRect& r, TRect& result) const
{
    result = m_entry.Geometry.MapSkinRect(r, Width(), Height());
}

void TskSkinCustomControl::FitToSkin(int& width, int& height) { m_entry.Geometry.FitToSkin(width, height, Skinned()); }

void TskSkinCustomControl::ApplySkin()
{
    LoadSkinEntry();
    ApplySkinCursor();
    ApplyEntrySize(*this, [this] {
        UpdateRegion();
        Repaint();
    });
}

void TskSkinCustomControl::SetBounds(int left, int top, int width, int height)
{
    const bool changed = FitRequestedBounds(*this, top, width, height);
    TskSkinControl::SetBounds(left, top, width, height);
    if (changed) {
        UpdateRegion();
        Repaint();
    }
    if (Skinned() && StretchEffect())
        NotifyChildrenBkgndChanged();  // the client picture under the children was stretched
}

void TskSkinCustomControl::CreateWnd()
{
    TskSkinControl::CreateWnd();
    SetWindowRegion(nullptr);  // a new window has none
    UpdateRegion();
}

void TskSkinCustomControl::SetRegion(HRGN region)
{
    // The window owns the region from here on and frees the one it replaces.
    ::SetWindowRgn(Handle(), region, TRUE);
    SetWindowRegion(region);
}

void TskSkinCustomControl::UpdateRegion()
{
    if (!HasParent() || !HandleAllocated())
        return;  // CreateWnd sets the region of a window made later
    if (!MaskPicture() || !Skinned()) {
        if (WindowRegion())
            SetRegion(nullptr);
        return;
    }
    SetSkinRegion();
}

void TskSkinCustomControl::SetSkinRegion()
{
    if (!HandleAllocated() || !MaskPicture())
        return;
    int width = Width();
    int height = Height();
    FitToSkin(width, height);
    const TskControlGeometry& g = m_entry.Geometry;
    const int skinWidth = RectWidth(g.SkinRect);
    const int skinHeight = RectHeight(g.SkinRect);
    HRGN region = nullptr;
    switch (g.ResizeKind) {
    case skrFixed:
        CreateRegionFromMask(region, MaskPicture());
        break;
    case skrBoth:
        CreateSkinRegion(region, g.LTPoint, g.RTPoint, g.LBPoint, g.RBPoint, g.ClRect, g.NewLTPoint, g.NewRTPoint,
                         g.NewLBPoint, g.NewRBPoint, g.NewClRect, MaskPicture(), Width(), Height());
        break;
    case skrWidth: {
        const TPoint newRight{g.RTPoint.X + Width() - skinWidth, g.RTPoint.Y};
        CreateSkinRegion(region, g.LTPoint, g.RTPoint, g.LTPoint, g.RTPoint, g.ClRect, g.LTPoint, newRight, g.LTPoint,
                         newRight, g.NewClRect, MaskPicture(), Width(), Height());
        break;
    }
    case skrHeight: {
        const TPoint newBottom{g.LBPoint.X, g.LBPoint.Y + Height() - skinHeight};
        CreateSkinRegion(region, g.LTPoint, g.LTPoint, g.LBPoint, g.LBPoint, g.ClRect, g.LTPoint, g.LTPoint, newBottom,
                         newBottom, g.NewClRect, MaskPicture(), Width(), Height());
        break;
    }
    default:
        return;  // no layout to cut a region from: the present one stays
    }
    SetRegion(region);  // none leaves the window rectangular
}

void TskSkinCustomControl::Paint()
{
    if (Width() < 1 || Height() < 1)
        return;
    LoadSkinEntry();
    int width = Width();
    int height = Height();
    FitToSkin(width, height);
    if (!Skinned() || !m_drawFrameDirectly || ResizeKind() != skrBoth || AlphaBlend() || !Picture()) {
        TskSkinControl::Paint();
        return;
    }
    PaintFrameDirectly();
}

void TskSkinCustomControl::PaintFrameDirectly()
{
    const TskControlGeometry& g = m_entry.Geometry;
    TBitmap top;  // the one strip kept as a picture: descendants draw a caption on it
    CreateSkinBorderImages(g.LTPoint, g.RTPoint, g.LBPoint, g.RBPoint, g.ClRect, g.NewLTPoint, g.NewRTPoint,
                           g.NewLBPoint, g.NewRBPoint, g.NewClRect, nullptr, &top, nullptr, nullptr, Picture(), g.SkinRect,
                           Width(), Height(), g.LeftStretch, g.TopStretch, g.RightStretch, g.BottomStretch);
    DrawSkinImage(&top);
    TCanvas* canvas = Canvas();
    if (m_drawClientArea)
        FillClientFromTile(canvas->Handle(), g, Picture());
    canvas->Draw(0, 0, &top);
    DrawSkinSideBorders(g.LTPoint, g.RTPoint, g.LBPoint, g.RBPoint, g.ClRect, g.NewLTPoint, g.NewRTPoint, g.NewLBPoint,
                        g.NewRBPoint, g.NewClRect, canvas->Handle(), Picture(), g.SkinRect, Width(), Height(),
                        g.LeftStretch, g.TopStretch, g.RightStretch, g.BottomStretch);
}
