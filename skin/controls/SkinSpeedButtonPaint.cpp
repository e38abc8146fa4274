// The speed button's pictures: the state picture from the skin with caption and image, the flat
// idle look without background, the plain look without a skin, and the timed effects (the morph
// between the normal and the active picture, the frame animation, auto-repeat).
#include "skin/controls/SkinSpeedButton.h"

#include "skin/controls/SkinControlSupport.h"
#include "skin/engine/DrawRoutines.h"
#include "skin/engine/GdiGeometry.h"
#include "skin/engine/SkEffectBmp.h"
#include "skin/engine/SkinData.h"
#include "skin/engine/SkinImages.h"
#include "toolkit/Bitmap.h"
#include "toolkit/Canvas.h"
#include "toolkit/Font.h"
#include "toolkit/ImageList.h"
#include "toolkit/WinControl.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr TColor kPlainHotFrame = 0x00800000;
constexpr TColor kPlainHotFill = 0x00D2BDB6;
constexpr TColor kPlainDownFill = 0x00B59385;
constexpr unsigned kMorphInterval = 20;
constexpr double kMorphStep = 0.2;
constexpr unsigned kRepeatDelay = 500;

void FrameAndFill(TCanvas* canvas, RECT& r, TColor frame, TColor fill)
{
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(frame);
    canvas->FrameRect(r);
    ::InflateRect(&r, -1, -1);
    canvas->Brush()->SetColor(fill);
    canvas->FillRect(r);
}

}  // namespace

int TskSkinSpeedButton::GetGlyphNum(bool down, bool mouseIn) const
{
    if (down && mouseIn && m_numGlyphs > 2)
        return 3;
    if (mouseIn && m_numGlyphs > 3)
        return 4;
    if (Enabled() || m_numGlyphs < 2)
        return 1;
    return 2;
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

void TskSkinSpeedButton::DrawCaptionAndImage(TCanvas* canvas, const RECT& area, bool down, bool mouseIn,
                                             bool glyphPressed, bool imagePressed)
{
    canvas->Brush()->SetStyle(bsClear);
    const String caption = CaptionText();
    if (m_glyph->Empty()) {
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
            DrawImageAndText(canvas, area, m_margin, m_spacing, m_layout, caption, m_imageIndex, images, imagePressed,
                             enabled, m_showColorBar, m_colorValue);
            return;
        }
        if (m_imageList) {
            DrawImageAndText(canvas, area, m_margin, m_spacing, m_layout, caption, m_imageIndex, m_imageList,
                             imagePressed, Enabled(), m_showColorBar, m_colorValue);
            return;
        }
    }
    DrawGlyphAndText(canvas, area, m_margin, m_spacing, m_layout, caption, m_glyph.get(), m_numGlyphs,
                     GetGlyphNum(down, mouseIn), glyphPressed, m_showColorBar, m_colorValue);
}

void TskSkinSpeedButton::DrawButtonImage(TBitmap* bitmap, const TRect& r, bool down, bool mouseIn)
{
    TRect area;
    if (m_useSkinSize || ResizeKind() == skrBoth) {
        DrawSkinRect(bitmap, Picture(), r);
        area = NewClRect();
    } else {
        // Stretched: the state picture scaled to the button's size.
        if (Picture() && ResizeKind() == skrFixed) {
            ::SetStretchBltMode(bitmap->Canvas()->Handle(), COLORONCOLOR);
            ::StretchBlt(bitmap->Canvas()->Handle(), 0, 0, bitmap->Width(), bitmap->Height(),
                         Picture()->Canvas()->Handle(), r.Left, r.Top, RectWidth(r), RectHeight(r), SRCCOPY);
        } else if (Picture()) {
            CreateStretchImage(bitmap, Picture(), r, ClRect(), true);
        }
        const int dW = bitmap->Width() - RectWidth(r);
        const int dH = bitmap->Height() - RectHeight(r);
        area = {ClRect().Left, ClRect().Top, ClRect().Right + dW, ClRect().Bottom + dH};
    }
    TCanvas* canvas = bitmap->Canvas();
    SetCaptionFont(canvas, UseSkinFont());
    if (!Enabled())
        canvas->Font()->SetColor(m_skin.disabledFontColor);
    else if (!m_useSkinFontColor)
        canvas->Font()->SetColor(DefaultFont()->Color());
    else if (down && mouseIn)
        canvas->Font()->SetColor(m_skin.downFontColor);
    else if (mouseIn)
        canvas->Font()->SetColor(m_skin.activeFontColor);
    else
        canvas->Font()->SetColor(m_skin.fontColor);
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
        FrameAndFill(canvas, r, kPlainHotFrame, kPlainDownFill);
    else if (m_mouseIn)
        FrameAndFill(canvas, r, kPlainHotFrame, kPlainHotFill);
    else
        FrameAndFill(canvas, r, clBtnShadow, clBtnFace);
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

void TskSkinSpeedButton::MorphPictures(TBitmap* normal, TBitmap* active)
{
    TskEffectBmp own(normal->Handle());
    TskEffectBmp other(active->Handle());
    const long double k = m_morphFactor;
    switch (m_skin.morphKind) {
    case mkGradient: own.MorphGrad(&other, k); break;
    case mkLeftGradient: own.MorphLeftGrad(&other, k); break;
    case mkRightGradient: own.MorphRightGrad(&other, k); break;
    case mkLeftSlide: own.MorphLeftSlide(&other, k); break;
    case mkRightSlide: own.MorphRightSlide(&other, k); break;
    case mkPush: own.MorphPush(&other, k); break;
    default: own.Morph(&other, k); break;
    }
    own.Draw(normal->Canvas()->Handle(), 0, 0);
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
        MorphPictures(&picture, &active);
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

TRect TskSkinSpeedButton::AnimationFrame(int frame) const
{
    const TRect& a = m_skin.animateSkinRect;
    if (m_skin.frameCount <= 0)
        return a;
    if (RectWidth(a) > RectWidth(SkinRect())) {
        const int w = RectWidth(a) / m_skin.frameCount;
        return {a.Left + (frame - 1) * w, a.Top, a.Left + frame * w, a.Bottom};
    }
    const int h = RectHeight(a) / m_skin.frameCount;
    return {a.Left, a.Top + (frame - 1) * h, a.Right, a.Top + frame * h};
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
    // Whole steps of a fifth, so that five ticks reach either end exactly.
    if (m_mouseIn && m_morphFactor < 1) {
        m_morphFactor = std::min(1.0, std::round((m_morphFactor + kMorphStep) * 5) / 5);
    } else if (!m_mouseIn && m_morphFactor > 0) {
        m_morphFactor = std::max(0.0, std::round((m_morphFactor - kMorphStep) * 5) / 5);
    } else {
        m_morphFactor = m_mouseIn ? 1 : 0;
        StopMorph();
    }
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
    if (m_animForward) {
        if (m_animFrame <= m_skin.frameCount) {
            ++m_animFrame;
            Repaint();
        }
        if (m_animFrame > m_skin.frameCount)
            StopAnimate();
    } else {
        if (m_animFrame >= 0) {
            --m_animFrame;
            Repaint();
        }
        if (m_animFrame <= 0)
            StopAnimate();
    }
}

void TskSkinSpeedButton::StartRepeat()
{
    m_repeatTimer.Start(kRepeatDelay, TNotifyEvent(this, &TskSkinSpeedButton::RepeatDelayTick));
}

void TskSkinSpeedButton::StopRepeat() { m_repeatTimer.Stop(); }

void TskSkinSpeedButton::RepeatDelayTick(TObject*)
{
    // The first tick only sets the pace: the first repeated click comes RepeatInterval later.
    TTimer* timer = m_repeatTimer.Get();
    if (!timer)
        return;
    timer->SetInterval(static_cast<unsigned>(std::max(1, m_repeatInterval)));
    timer->OnTimer = TNotifyEvent(this, &TskSkinSpeedButton::RepeatTick);
}

void TskSkinSpeedButton::RepeatTick(TObject*) { ButtonClick(); }
