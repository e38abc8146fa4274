// The push button's pictures: the state picture from the skin with caption and image, the morph
// between the normal and the active picture, and the plain look without a skin.
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinButtonTwins.h"

#include "skin/pixels/DrawRoutines.h"
#include "skin/pixels/GdiGeometry.h"
#include "skin/pixels/SkEffectBmp.h"
#include "skin/form/SkinData.h"
#include "skin/pixels/SkinImages.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/ImageList.h"


int TskSkinButton::GetGlyphNum(bool down, bool mouseIn) const
{
    return ButtonGlyphNum(down, mouseIn, Enabled(), NumGlyphs());
}

void TskSkinButton::DrawCaptionAndImage(TCanvas* canvas, const RECT& area, bool pressedOffset, int glyphNum)
{
    canvas->Brush()->SetStyle(bsClear);
    if (m_imageList && m_imageIndex >= 0 && m_imageIndex < m_imageList->Count())
        DrawImageAndText(canvas, area, Margin(), Spacing(), Layout(), Caption(), m_imageIndex, m_imageList,
                         pressedOffset, Enabled(), false, 0);
    else
        DrawGlyphAndText(canvas, area, Margin(), Spacing(), Layout(), Caption(), Glyph(), NumGlyphs(), glyphNum,
                         pressedOffset, false, 0);
}

void TskSkinButton::DrawButtonImage(TBitmap* bitmap, const TRect& r, bool down, bool mouseIn)
{
    const TRect area = DrawButtonStatePicture(*this, m_skin, bitmap, r, down, mouseIn);
    TCanvas* canvas = bitmap->Canvas();

    const RECT captionArea = ToRECT(area);
    if (m_skin.showFocus && Focused()) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(static_cast<TColor>(SkinData()->SkinColors().cbtnface));
        DrawSkinFocusRect(canvas, captionArea);
        canvas->Brush()->SetStyle(bsClear);
    }
    if (!PaintHookLeavesDefault(*this, canvas, ToRECT(NewClRect()), down, mouseIn))
        return;
    DrawCaptionAndImage(canvas, captionArea, down && mouseIn, GetGlyphNum(down, mouseIn));
}

void TskSkinButton::DrawPlainImage(TBitmap* bitmap)
{
    TskSkinCustomControl::DrawPlainImage(bitmap);
    TCanvas* canvas = bitmap->Canvas();
    RECT r = ClientRect();
    canvas->SetFont(DefaultFont());
    canvas->Font()->SetCharset(SkinTextCharset(SkinData(), DefaultFont()->Charset()));
    if (!Enabled())
        canvas->Font()->SetColor(clBtnShadow);
    const bool pressed = m_down && (m_mouseIn || (FocusedForState() && !m_mousePressed) || m_groupIndex != 0);
    FramePlainButton(canvas, r, pressed, m_mouseIn || FocusedForState());
    const RECT client = ClientRect();
    if (!PaintHookLeavesDefault(*this, canvas, client, m_down, m_mouseIn))
        return;
    const bool imageListCase = m_imageList && m_imageIndex >= 0 && m_imageIndex < m_imageList->Count();
    DrawCaptionAndImage(canvas, client, imageListCase ? m_down && m_mouseIn : pressed, GetGlyphNum(m_down, m_mouseIn));
}

void TskSkinButton::Paint()
{
    if (Width() < 1 || Height() < 1)
        return;
    LoadSkinEntry();
    if (!Skinned()) {
        TskSkinCustomControl::Paint();
        return;
    }
    int width = Width();
    int height = Height();
    FitToSkin(width, height);
    TBitmap picture;
    picture.SetSize(Width(), Height());
    const bool focused = FocusedForState();
    if (MorphingAllowed() && m_morphFactor != 0 && m_morphFactor != 1 && Enabled()) {
        DrawMorphedButton(*this, m_skin, &picture, m_morphFactor);
    } else if (!Enabled() && !IsNullRect(m_skin.disabledSkinRect)) {
        DrawButtonImage(&picture, m_skin.disabledSkinRect, false, false);
    } else if (m_down && (m_mouseIn || (focused && !m_mousePressed) || m_groupIndex != 0)) {
        DrawButtonImage(&picture, m_skin.downSkinRect, true, true);
    } else if (focused && !IsNullRect(m_skin.focusedSkinRect) && !m_animTimer.Running()) {
        DrawButtonImage(&picture, m_skin.focusedSkinRect, false, true);
    } else if (focused || m_mouseIn || (MorphingAllowed() && m_morphFactor == 1)) {
        DrawButtonImage(&picture, m_skin.activeSkinRect, false, true);
    } else {
        DrawButtonImage(&picture, SkinRect(), false, false);
    }
    PresentSkinPicture(this, Canvas(), &picture, AlphaBlend(), AlphaBlendValue());
}
