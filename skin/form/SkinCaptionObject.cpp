#include "skin/form/SkinCaptionObject.h"

#include "skin/pixels/DrawRoutines.h"
#include "skin/pixels/GdiGeometry.h"
#include "skin/pixels/GlowText.h"
#include "skin/files/ResourceStrData.h"
#include "skin/pixels/SkEffectBmp.h"
#include "skin/form/SkinData.h"
#include "skin/pixels/SkinImages.h"
#include "skin/files/SkinObjectDescriptions.h"
#include "skin/form/SkinObjectImages.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Brush.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/forms/Form.h"

#include <algorithm>

TskSkinCaptionObject::TskSkinCaptionObject(TskSkinObjectHost* host, TskDataSkinCaption* data)
    : TskActiveSkinObject(host, data),
      FontName(data->fontname),
      FontStyle(data->fontstyle),
      FontHeight(data->fontheight),
      FontColor(data->fontcolor),
      ActiveFontColor(data->activefontcolor),
      ShadowColor(data->shadowcolor),
      ActiveShadowColor(data->activeshadowcolor),
      Shadow(data->shadow),
      Alignment(data->alignment),
      TextRect(data->textrect),
      DefaultCaption(data->defaultcaption),
      FrameRect(data->framerect),
      ActiveFrameRect(data->activeframerect),
      FrameTextRect(data->frametextrect),
      FrameLeftOffset(data->frameleftoffset),
      FrameRightOffset(data->framerightoffset),
      LightColor(data->lightcolor),
      ActiveLightColor(data->activelightcolor),
      Light(data->light),
      StretchEffect(data->stretcheffect),
      AnimateSkinRect(data->animateskinrect),
      FrameCount(data->framecount),
      AnimateInterval(data->animateinterval),
      InActiveAnimation(data->inactiveanimation),
      FullFrame(data->fullframe),
      VistaGlowEffect(data->vistagloweffect),
      VistaGlowInActiveEffect(data->vistaglowinactiveeffect),
      GlowEffect(data->gloweffect),
      GlowInActiveEffect(data->glowinactiveeffect),
      GlowSize(data->glowsize),
      GlowColor(data->glowcolor),
      GlowActiveColor(data->glowactivecolor),
      GlowOffset(data->glowoffset),
      ReflectionEffect(data->reflectioneffect),
      ReflectionColor(data->reflactioncolor),
      ReflectionActiveColor(data->reflactionactivecolor),
      ReflectionOffset(data->reflectionoffset)
{
}

bool TskSkinCaptionObject::CanFrameAnimate() const
{
    // A frame count below 1 leaves no frame to cut the animation rectangle into.
    return SkinLoaded() && m_skinData->EnableSkinEffects() && !IsNullRect(AnimateSkinRect) && FrameCount >= 1;
}

int TskSkinCaptionObject::TextShortfall(const String& text)
{
    if (!SkinLoaded() || text.empty())
        return 0;
    const TRect area = CaptionTextArea(TextRect, RectWidth(ObjectRect), RectWidth(SkinRect), FrameRect, FrameTextRect);
    if (IsNullRect(area))
        return 0;  // the skin shows no caption text
    TBitmap measure;
    measure.SetSize(1, 1);
    SetCaptionFont(measure.Canvas(), FontColor);
    return std::max(0, WideTextWidth(measure.Canvas(), text) - RectWidth(area));
}

void TskSkinCaptionObject::SetCaption(const String& caption)
{
    CaptionText = caption;
    m_host->RedrawObject(this);
}

void TskSkinCaptionObject::ActivationChanged(bool active)
{
    if (!m_host->SupportNCArea())
        Active = active;
    if (CanFrameAnimate()) {
        m_animation = {CaptionAnimationStartFrame(active, FrameCount, InActiveAnimation), 25};
        m_host->StartFrameTimer();
    }
    if (!m_host->SupportNCArea() || !IsNullRect(ActiveSkinRect))
        ReDraw();
}

bool TskSkinCaptionObject::NeedsFrameTick() const
{
    if (!CanFrameAnimate())
        return false;
    return m_host->IsFormActive() ? m_animation.frame <= FrameCount : m_animation.frame > 0;
}

void TskSkinCaptionObject::FrameTick()
{
    if (CaptionAnimationTick(m_animation, AnimateInterval, FrameCount, m_host->IsFormActive()))
        m_host->RedrawObject(this);
}

std::unique_ptr<TBitmap> TskSkinCaptionObject::CaptionImage(TBitmap* picture, const TRect& source, bool animationPath)
{
    const int w = RectWidth(ObjectRect), h = RectHeight(ObjectRect);
    if (!UsablePicture(picture) || IsNullRect(source))
        return nullptr;
    const bool laidOut = m_host->IsStretchedSkin() || (animationPath && m_host->SupportNCArea());
    const TskFormInfo& info = m_skinData->FormInfo();
    const TskFrameCorners corners{info.lefttoppoint, info.righttoppoint, info.leftbottompoint, info.rightbottompoint};
    const int kind = CaptionEdgeKind({w, h}, SkinRect, corners);
    const bool vertical = !(animationPath && m_host->SupportNCArea()) && (kind == 3 || kind == 4);
    const TPoint ends = vertical ? CaptionVerticalEnds(kind, SkinRect, corners)
                                 : CaptionHorizontalEnds(kind, SkinRect, corners);
    if (!laidOut || (ends.X == 0 && ends.Y == 0))
        return PictureImage(picture, source, w, h);
    auto image = NewObjectImage(w, h);
    if (!image)
        return nullptr;
    if (vertical)
        CreateVSkinImage(ends.X, ends.Y, image.get(), picture, source, w, h, StretchEffect);
    else
        CreateHSkinImage(ends.X, ends.Y, image.get(), picture, source, w, h, StretchEffect);
    return image;
}

void TskSkinCaptionObject::SetCaptionFont(TCanvas* canvas, int color)
{
    TFont* font = canvas->Font();
    font->SetName(FontName);
    font->SetStyle(FontStyle);
    font->SetHeight(FontHeight);
    font->SetColor(static_cast<TColor>(color));
    if (TskResourceStrData* strings = m_skinData ? m_skinData->ResourceStrData() : nullptr)
        font->SetCharset(strings->CharSet());
    else if (TFont* defaultFont = m_host->DefCaptionFont())
        font->SetCharset(defaultFont->Charset());
}

void TskSkinCaptionObject::DrawCaptionText(TCanvas* canvas, TPoint offset, bool active, int color)
{
    if (m_host->CaptionPaintAssigned())
        return;  // the application paints the caption once the image is on the canvas
    TForm* form = m_host->Form();
    String text = form ? form->Caption() : String();
    if (TForm* child = m_host->GetMaximizedMDIChild())
        text += L" - [" + child->Caption() + L"]";
    if (text.empty() || IsNullRect(m_textArea))
        return;
    SetCaptionFont(canvas, color);
    FitWideTextToWidth(canvas, text, RectWidth(m_textArea));
    const int textWidth = WideTextWidth(canvas, text), textHeight = WideTextHeight(canvas, text);
    TPoint at = AlignedTextOrigin(m_textArea, Alignment, textWidth, textHeight);
    at.X += offset.X;
    at.Y += offset.Y;
    canvas->Brush()->SetStyle(bsClear);

    if (!IsNullRect(FrameRect)) {
        const TRect plate = active && !IsNullRect(ActiveFrameRect) ? ActiveFrameRect : FrameRect;
        const int buttonsOffset = m_skinData->FormInfo().buttonsoffset;
        const int fullWidth = RectWidth(ObjectRect) - 2 * buttonsOffset;
        const int width = FullFrame ? fullWidth : RectWidth(plate) + textWidth - RectWidth(FrameTextRect);
        if (width > 0) {
            TBitmap image;
            image.SetPixelFormat(pf24bit);
            CreateHSkinImage(FrameLeftOffset, FrameRightOffset, &image, m_activePicture, plate, width,
                             RectHeight(plate), false);
            if (!image.Empty()) {
                const TPoint place = FullFrame ? TPoint{offset.X + buttonsOffset, at.Y - FrameTextRect.Top}
                                               : TPoint{at.X - FrameTextRect.Left, at.Y - FrameTextRect.Top};
                DrawObjectImage(canvas, place, image);
            }
        }
    }
    const UINT flags = DT_SINGLELINE | DT_NOPREFIX | m_host->DrawTextBiDiFlags();
    auto plain = [&](int x, int y, int textColor) {
        canvas->Font()->SetColor(static_cast<TColor>(textColor));
        RECT r{x, y, x + textWidth, y + textHeight};
        DrawWideText(canvas, text, r, flags);
    };
    if (Light)
        plain(at.X - 1, at.Y - 1, active ? ActiveLightColor : LightColor);
    if (Shadow)
        plain(at.X + 1, at.Y + 1, active ? ActiveShadowColor : ShadowColor);
    canvas->Font()->SetColor(static_cast<TColor>(color));
    const RECT r{at.X, at.Y, at.X + textWidth, at.Y + textHeight};
    const TColor glow = static_cast<TColor>(active ? GlowActiveColor : GlowColor);
    if (ReflectionEffect)
        DrawReflectionText(canvas, r, text, static_cast<TColor>(active ? ReflectionActiveColor : ReflectionColor),
                           ReflectionOffset, flags);
    else if (VistaGlowEffect && (active || VistaGlowInActiveEffect))
        DrawVistaGlowText(canvas, r, text, glow, flags);
    else if (GlowEffect && (active || GlowInActiveEffect))
        DrawGlowTextW(canvas, r, text, GlowSize, glow, GlowOffset, flags);
    else
        plain(at.X, at.Y, color);
}

void TskSkinCaptionObject::DrawTextOnly(TCanvas* canvas)
{
    DrawCaptionText(canvas, {ObjectRect.Left, ObjectRect.Top}, Active, Active ? ActiveFontColor : FontColor);
    if (m_host->CaptionPaintAssigned())
        m_host->DoCaptionPaint(canvas, ObjectRect, Active);
}

void TskSkinCaptionObject::PutImage(TCanvas* canvas, TBitmap& image, bool active)
{
    DrawObjectImage(canvas, {ObjectRect.Left, ObjectRect.Top}, image);
    if (m_host->CaptionPaintAssigned())
        m_host->DoCaptionPaint(canvas, ObjectRect, active);
}

void TskSkinCaptionObject::Draw(TCanvas* canvas, bool update)
{
    if (!SkinLoaded())
        return;
    Active = m_host->IsFormActive();
    m_textArea = CaptionTextArea(TextRect, RectWidth(ObjectRect), RectWidth(SkinRect), FrameRect, FrameTextRect);
    const TPoint origin{ObjectRect.Left, ObjectRect.Top};
    const bool autoInactive = m_host->GetAutoRenderingInActiveImage() && !Active;
    const TskInActiveEffect inactiveEffect = m_skinData->FormInfo().inactiveeffect;

    if (CanFrameAnimate() && m_animation.frame >= 1 && m_animation.frame <= FrameCount) {
        const TRect frame = CaptionAnimationFrame(AnimateSkinRect, SkinRect, FrameCount, m_animation.frame);
        if (auto image = CaptionImage(m_activePicture, frame, true)) {
            DrawCaptionText(image->Canvas(), {}, Active, Active ? ActiveFontColor : FontColor);
            PutImage(canvas, *image, Active);
        }
        return;
    }
    if (m_host->SupportNCArea() && IsNullRect(ActiveSkinRect)) {
        DrawTextOnly(canvas);
        return;
    }
    if (!IsNullRect(ActiveSkinRect) && (Active || (m_morphFactor != 0 && CanMorph()))) {
        auto active = CaptionImage(m_activePicture, ActiveSkinRect, false);
        if (!active)
            return;
        DrawCaptionText(active->Canvas(), {}, true, ActiveFontColor);
        if (Active && (m_morphFactor == 1 || (m_morphFactor == 0 && !CanMorph()))) {
            PutImage(canvas, *active, true);
            return;
        }
        auto normal = CaptionImage(m_picture, SkinRect, false);
        if (!normal)
            return;
        DrawCaptionText(normal->Canvas(), {}, false, FontColor);
        TskEffectBmp from(normal->Handle());
        TskEffectBmp to(active->Handle());
        if (from.Width() != to.Width() || from.Height() != to.Height())
            return;
        MorphImage(from, to, MorphKind, m_morphFactor);
        if (autoInactive)
            ApplyInactiveEffect(from, inactiveEffect);
        from.Draw(canvas->Handle(), origin.X, origin.Y);
        if (m_host->CaptionPaintAssigned())
            m_host->DoCaptionPaint(canvas, ObjectRect, Active);
        return;
    }
    if (update) {
        auto normal = CaptionImage(m_picture, SkinRect, false);
        if (!normal)
            return;
        DrawCaptionText(normal->Canvas(), {}, Active, Active ? ActiveFontColor : FontColor);
        if (autoInactive) {
            TskEffectBmp effect(normal->Handle());
            ApplyInactiveEffect(effect, inactiveEffect);
            effect.Draw(canvas->Handle(), origin.X, origin.Y);
            if (m_host->CaptionPaintAssigned())
                m_host->DoCaptionPaint(canvas, ObjectRect, Active);
        } else {
            PutImage(canvas, *normal, Active);
        }
        return;
    }
    DrawTextOnly(canvas);
}

void TskSkinCaptionObject::MouseDown(TMouseButton button, int x, int y)
{
    if (!m_host->SupportNCArea() && m_host->FormState() != wsMaximized)
        m_host->BeginClientDrag(x, y);
    TskActiveSkinObject::MouseDown(button, x, y);
}

void TskSkinCaptionObject::MouseUp(TMouseButton button, int x, int y)
{
    if (!m_host->SupportNCArea())
        m_host->EndClientDrag();
    m_host->DoMouseUpEvent(IDName, x, y, ObjectRect, button);
}

void TskSkinCaptionObject::MouseEnter() { HoverWithoutLook(true, false); }

void TskSkinCaptionObject::MouseLeave() { HoverWithoutLook(false, false); }
