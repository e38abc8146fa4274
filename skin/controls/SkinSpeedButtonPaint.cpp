// The speed button's pictures: the state picture from the skin with caption and image, the flat
// idle look without background, the plain look without a skin, and the timed effects (the morph
// between the normal and the active picture, the frame animation, auto-repeat).
#include "skin/controls/SkinSpeedButton.h"

#include "skin/controls/SkinControlSupport.h"
#include "skin/pixels/DrawRoutines.h"
#include "skin/pixels/GdiGeometry.h"
#include "skin/form/SkinData.h"
#include "skin/pixels/SkinImages.h"
#include "toolkit/Bitmap.h"
#include "toolkit/Canvas.h"
#include "toolkit/Font.h"
#include "toolkit/ImageList.h"
#include "toolkit/ShortCut.h"
#include "toolkit/WinControl.h"

#include <algorithm>

namespace {

constexpr unsigned kMorphInterval = 20;

}  // namespace


int TskSkinSpeedButton::GetGlyphNum(bool down, bool mouseIn) const
{
    return ButtonGlyphNum(down, mouseIn, Enabled(), NumGlyphs());
}

void TskSkinSpeedButton::SetCaptionFont(TCanvas* canvas, bool skinFont) const
{
    if (skinFont) {
        canvas->Font()->SetName(m_skin.fontName);
        canvas->Font()->SetHeight(m_skin.fontHeight);
        canvas->Font()->SetStyle(m_skin.fontStyle);
    } else {
        canvas->SetFont(DefaultFont());
    }
    canvas->Font()->SetCharset(SkinTextCharset(SkinData(), DefaultFont()->Charset()));
}

int TskSkinSpeedButton::CaptionWidth() const
{
    const String text = StripHotkey(CaptionText());
    if (text.empty())
        return 0;
    TBitmap scratch;
    scratch.SetSize(1, 1);
    SetCaptionFont(scratch.Canvas(), UseSkinFont());
    return scratch.Canvas()->TextWidth(text);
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
    TRect area;
    if (m_useSkinSize || ResizeKind() == skrBoth) {
        DrawSkinRect(bitmap, Picture(), r);
        area = NewClRect();
    } else {
        area = DrawStretchedButtonPicture(bitmap, Picture(), r, ClRect(), ResizeKind());
    }
    TCanvas* canvas = bitmap->Canvas();
    SetCaptionFont(canvas, UseSkinFont());
    const bool ownColor = Enabled() && !m_useSkinFontColor;
    canvas->Font()->SetColor(ownColor ? DefaultFont()->Color() : m_skin.TextColor(Enabled(), down, mouseIn));
    bool drawDefault = true;
    if (OnPaint)
        OnPaint(this, canvas, ToRECT(NewClRect()), down, mouseIn, drawDefault);
    if (!drawDefault)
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
    if (downLook)
        FrameAndFillButton(canvas, r, kPlainButtonHotFrame, kPlainButtonDownFill);
    else if (m_mouseIn)
        FrameAndFillButton(canvas, r, kPlainButtonHotFrame, kPlainButtonHotFill);
    else
        FrameAndFillButton(canvas, r, clBtnShadow, clBtnFace);
    // The hook draws on the picture being composed, so what it draws is what shows.
    bool drawDefault = true;
    const RECT client = ClientRect();
    if (OnPaint)
        OnPaint(this, canvas, client, m_down, m_mouseIn, drawDefault);
    if (!drawDefault)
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
    bool drawDefault = true;
    if (OnPaint)
        OnPaint(this, canvas, area, false, false, drawDefault);
    if (drawDefault)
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
        DrawButtonImage(&picture, SkinRect(), false, false);
        TBitmap active;
        active.SetSize(Width(), Height());
        DrawButtonImage(&active, m_skin.activeSkinRect, false, true);
        MorphButtonPictures(&picture, &active, m_morphFactor, m_skin.morphKind);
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

bool TskSkinSpeedButton::EffectsEnabled() const
{
    return SkinData() && !SkinData()->Empty() && SkinData()->EnableSkinEffects();
}

bool TskSkinSpeedButton::MorphingAllowed() const { return EffectsEnabled() && m_skin.morphing && !m_flat; }

bool TskSkinSpeedButton::AnimationAllowed() const
{
    return Skinned() && EffectsEnabled() && !IsNullRect(m_skin.animateSkinRect) && !m_flat;
}

void TskSkinSpeedButton::StartMorph()
{
    if (!m_morphTimer.Running())
        m_morphTimer.Start(kMorphInterval, TNotifyEvent(this, &TskSkinSpeedButton::MorphTick));
}

void TskSkinSpeedButton::StopMorph() { m_morphTimer.Stop(); }

void TskSkinSpeedButton::MorphOrRepaint()
{
    if (MorphingAllowed() && Skinned())
        StartMorph();
    else
        Repaint();
}

void TskSkinSpeedButton::MorphTick(TObject*)
{
    if (!Skinned() || !MorphingAllowed()) {
        m_morphFactor = m_mouseIn ? 1 : 0;
        StopMorph();
        return;
    }
    bool done = false;
    m_morphFactor = NextMorphFactor(m_morphFactor, m_mouseIn, done);
    if (done)
        StopMorph();
    Repaint();
}

void TskSkinSpeedButton::StartAnimate(bool forward)
{
    StopAnimate();
    m_animForward = forward;
    m_animFrame = forward ? 1 : m_skin.frameCount;
    m_animTimer.Start(static_cast<unsigned>(std::max(1, m_skin.animateInterval)),
                      TNotifyEvent(this, &TskSkinSpeedButton::AnimateTick));
}

void TskSkinSpeedButton::StopAnimate()
{
    m_animFrame = 0;
    m_animTimer.Stop();
}

void TskSkinSpeedButton::AnimateTick(TObject*)
{
    const bool running = StepAnimation(m_animFrame, m_animForward, m_skin.frameCount);
    Repaint();
    if (!running)
        StopAnimate();
}
