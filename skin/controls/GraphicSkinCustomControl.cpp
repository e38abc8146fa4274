#include "skin/controls/GraphicSkinCustomControl.h"

#include "skin/controls/SkinControlPublishing.h"
#include "skin/controls/SkinControlTwins.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Font.h"

namespace {

void PublishGraphicSkinCustomControl(TPublisher<TskGraphicSkinCustomControl>& p) { PublishSkinDefaults(p); }

}  // namespace

TskGraphicSkinCustomControl::TskGraphicSkinCustomControl(TComponent* owner) : TskGraphicSkinControl(owner)
{
    PublishProperties<TskGraphicSkinCustomControl, TskGraphicSkinControl>(&PublishGraphicSkinCustomControl);
    m_entry.DefaultFont->OnChange = TNotifyEvent(this, &TskGraphicSkinCustomControl::DefaultFontChange);
}

TskGraphicSkinCustomControl::~TskGraphicSkinCustomControl() { m_entry.DefaultFont->OnChange = nullptr; }

void TskGraphicSkinCustomControl::SetDefaultFont(TFont* value)
{
    m_entry.DefaultFont->Assign(value);
    DefaultFontChanged();
}

void TskGraphicSkinCustomControl::DefaultFontChange(TObject*)
{
    DefaultFontChanged();
    if (!Skinned())
        Repaint();
}

void TskGraphicSkinCustomControl::DefaultFontChanged() {}

void TskGraphicSkinCustomControl::SetDefaultWidth(int value)
{
    if (StoreDefaultWidth(value, Skinned()))
        SetWidth(value);
}

void TskGraphicSkinCustomControl::SetDefaultHeight(int value)
{
    if (StoreDefaultHeight(value, Skinned()))
        SetHeight(value);
}

void TskGraphicSkinCustomControl::LoadSkinEntry()
{
    TskGraphicSkinControl::LoadSkinEntry();
    if (!Skinned())
        return;
    int cursorIndex = CursorIndex();
    m_entry.Load(SkinData(), SkinIndex(), cursorIndex);
    m_entry.MaskPicture = nullptr;  // no window, no region
    SetCursorIndex(cursorIndex);
}

void TskGraphicSkinCustomControl::DrawPlainImage(TBitmap* bitmap)
{
    bitmap->Canvas()->Brush()->SetColor(clBtnFace);
    bitmap->Canvas()->FillRect(ClientRect());
}

void TskGraphicSkinCustomControl::DrawSkinImage(TBitmap* bitmap) { DrawSkinRect(bitmap, Picture(), SkinRect()); }

void TskGraphicSkinCustomControl::DrawSkinRect(TBitmap* bitmap, TBitmap* picture, const TRect& r)
{
    DrawSkinRectInto(m_entry.Geometry, bitmap, picture, r, Width(), Height(), false);
}

void TskGraphicSkinCustomControl::FitToSkin(int& width, int& height)
{
    m_entry.Geometry.FitToSkin(width, height, Skinned());
}

void TskGraphicSkinCustomControl::ApplySkin()
{
    LoadSkinEntry();
    ApplySkinCursor();
    ApplyEntrySize(*this, [this] { Repaint(); });
}

void TskGraphicSkinCustomControl::SetBounds(int left, int top, int width, int height)
{
    const bool changed = FitRequestedBounds(*this, top, width, height);
    TskGraphicSkinControl::SetBounds(left, top, width, height);
    if (changed)
        Repaint();
}
