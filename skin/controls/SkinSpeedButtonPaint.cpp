// The speed button's pictures: the state picture from the skin with caption and image, the flat
// idle look without background, the plain look without a skin, and when its effects may run.
#include "skin/controls/SkinSpeedButton.h"
#include "skin/controls/SkinButtonTwins.h"

#include "skin/controls/SkinControlSupport.h"
#include "skin/pixels/DrawRoutines.h"
#include "skin/pixels/GdiGeometry.h"
#include "skin/form/SkinData.h"
#include "skin/pixels/SkinImages.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/ImageList.h"
#include "toolkit/graphics/MeasuringCanvas.h"
#include "toolkit/objects/ShortCut.h"
#include "toolkit/controls/WinControl.h"

int TskSkinSpeedButton::GetGlyphNum(bool down, bool mouseIn) const
{
    return ButtonGlyphNum(down, mouseIn, Enabled(), NumGlyphs());
}

void TskSkinSpeedButton::SetCaptionFont(TCanvas* canvas, bool skinFont) const
{
    SetButtonCaptionFont(canvas, m_skin, skinFont, DefaultFont(), SkinData());
}

int TskSkinSpeedButton::CaptionWidth() const
{
    const String text = StripHotkey(CaptionText());
    if (text.empty())
        return 0;
    TMeasuringCanvas scratch;
    return CaptionWidth(&scratch);
}

int TskSkinSpeedButton::CaptionWidth(TCanvas* scratch) const
{
    const String text = StripHotkey(CaptionText());
    if (text.empty())
        return 0;
    TFont fresh;  // what an earlier button's measure left on scratch counts for nothing
    scratch->SetFont(&fresh);
    SetCaptionFont(scratch, UseSkinFont());
    return scratch->TextWidth(text);
}

void TskSkinSpeedButton::DrawCaptionAndImage(TCanvas* canvas, const RECT& area, bool down, bool mouseIn,
                                             bool glyphPressed, bool imagePressed)
{
    canvas->Brush()->SetStyle(bsClear);
    if (DrawImagesMenuImage(canvas, area, imagePressed))
        return;
    const String caption = CaptionText();
    if (Glyph()->Empty()) {
        if (auto* bar = dynamic_cast<IskSpeedButtonBar*>(Parent())) {
            // Inside a tool bar the bar's lists stand for the button's own; its disabled list is
            // drawn in the enabled look.
            TCustomImageList* images = bar->Images();
            bool enabled = Enabled();
            if (!Enabled() && bar->DisabledImages()) {
                images = bar->DisabledImages();
                enabled = true;
            } else if ((mouseIn || down) && bar->HotImages()) {
                images = bar->HotImages();
            }
            DrawImageAndText(canvas, area, Margin(), Spacing(), Layout(), caption, m_imageIndex, images, imagePressed,
                             enabled, m_showColorBar, m_colorValue);
            return;
        }
        if (m_imageList) {
            DrawImageAndText(canvas, area, Margin(), Spacing(), Layout(), caption, m_imageIndex, m_imageList,
                             imagePressed, Enabled(), m_showColorBar, m_colorValue);
            return;
        }
    }
    DrawGlyphAndText(canvas, area, Margin(), Spacing(), Layout(), caption, Glyph(), NumGlyphs(),
                     GetGlyphNum(down, mouseIn), glyphPressed, m_showColorBar, m_colorValue);
}

void TskSkinSpeedButton::DrawMenuMarker(TCanvas* canvas, const RECT& r, bool active, bool down, bool flat)
{
    const TRect& marker = down     ? m_skin.menuMarkerDownRect
                          : active ? m_skin.menuMarkerActiveRect
                          : flat   ? m_skin.menuMarkerFlatRect
                                   : m_skin.menuMarkerRect;
    if (IsNullRect(marker) || !Picture())
        return;
    const int w = RectWidth(marker);
    const int h = RectHeight(marker);
    const int x = r.left + (r.right - r.left) / 2 - w / 2;
    const int y = r.top + (r.bottom - r.top) / 2 - h / 2;
    TBitmap image;
    image.SetSize(w, h);
    CopyPictureRect(image.Canvas(), {0, 0, w, h}, Picture(), marker);
    image.SetTransparentColor(m_skin.menuMarkerTransparentColor);
    image.SetTransparent(true);
    canvas->Draw(x, y, &image);
}

void TskSkinSpeedButton::DrawButtonImage(TBitmap* bitmap, const TRect& r, bool down, bool mouseIn)
{
    const TRect area = DrawButtonStatePicture(*this, m_skin, bitmap, r, down, mouseIn);
    TCanvas* canvas = bitmap->Canvas();
    if (!PaintHookLeavesDefault(*this, canvas, ToRECT(NewClRect()), down, mouseIn))
        return;
    const bool pressed = down && mouseIn;
    DrawCaptionAndImage(canvas, ToRECT(area), down, mouseIn, pressed, pressed);
}

void TskSkinSpeedButton::DrawPlainImage(TBitmap* bitmap)
{
    TskGraphicSkinCustomControl::DrawPlainImage(bitmap);
    TCanvas* canvas = bitmap->Canvas();
    RECT r = ClientRect();
    SetCaptionFont(canvas, false);
    if (!Enabled())
        canvas->Font()->SetColor(clBtnShadow);
    const bool downLook = DownLook();
    FramePlainButton(canvas, r, downLook, m_mouseIn);
    // The hook draws on the picture being composed, so what it draws is what shows.
    const RECT client = ClientRect();
    if (!PaintHookLeavesDefault(*this, canvas, client, m_down, m_mouseIn))
        return;
    DrawCaptionAndImage(canvas, client, m_down, m_mouseIn, downLook, m_down && m_mouseIn);
}

void TskSkinSpeedButton::PaintFlatIdle()
{
    // Straight onto the parent's surface: whatever lies under the button shows around the caption.
    TCanvas* canvas = Canvas();
    RECT area = ClientRect();
    if (Skinned()) {
        area = ToRECT(NewClRect());
        SetCaptionFont(canvas, UseSkinFont());
        const auto& colors = SkinData()->SkinColors();
        if (!Enabled())
            canvas->Font()->SetColor(static_cast<TColor>(colors.cbtnshadow));
        else if (m_useSkinFontColor)
            canvas->Font()->SetColor(static_cast<TColor>(colors.cbtntext));
        else
            canvas->Font()->SetColor(DefaultFont()->Color());
    } else {
        SetCaptionFont(canvas, false);
        if (!Enabled())
            canvas->Font()->SetColor(clBtnShadow);
    }
    if (PaintHookLeavesDefault(*this, canvas, area, false, false))
        DrawCaptionAndImage(canvas, area, false, false, false, false);
}

void TskSkinSpeedButton::Paint()
{
    if (Width() < 1 || Height() < 1)
        return;
    LoadSkinEntry();
    const bool idle = !m_mouseIn && !(m_down && m_groupIndex != 0);
    if (!Skinned()) {
        if (m_flat && idle)
            PaintFlatIdle();
        else
            TskGraphicSkinCustomControl::Paint();
        return;
    }
    int width = Width();
    int height = Height();
    FitToSkin(width, height);
    if (m_flat && idle) {
        PaintFlatIdle();
        return;
    }
    TBitmap picture;
    picture.SetSize(Width(), Height());
    if (MorphingAllowed() && m_morphFactor > 0 && m_morphFactor < 1 && Enabled()) {
        DrawMorphedButton(*this, m_skin, &picture, m_morphFactor);
    } else if (!Enabled() && !IsNullRect(m_skin.disabledSkinRect)) {
        DrawButtonImage(&picture, m_skin.disabledSkinRect, false, false);
    } else if (DownLook()) {
        DrawButtonImage(&picture, m_skin.downSkinRect, true, true);
    } else if (m_mouseIn || (MorphingAllowed() && m_morphFactor == 1)) {
        DrawButtonImage(&picture, m_skin.activeSkinRect, false, true);
    } else {
        DrawButtonImage(&picture, SkinRect(), false, false);
    }
    PresentSkinPicture(this, Canvas(), &picture, AlphaBlend(), AlphaBlendValue());
}

bool TskSkinSpeedButton::EffectsEnabled() const { return SkinEffectsEnabled(SkinData()); }

bool TskSkinSpeedButton::MorphingAllowed() const { return EffectsEnabled() && m_skin.morphing && !m_flat; }

bool TskSkinSpeedButton::AnimationAllowed() const
{
    return Skinned() && EffectsEnabled() && !IsNullRect(m_skin.animateSkinRect) && !m_flat;
}

