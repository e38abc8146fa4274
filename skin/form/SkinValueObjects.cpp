#include "skin/form/SkinValueObjects.h"

#include "skin/pixels/GdiGeometry.h"
#include "skin/form/SkinData.h"
#include "skin/files/SkinObjectDescriptions.h"
#include "skin/form/SkinObjectGeometry.h"
#include "skin/form/SkinObjectImages.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Brush.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Font.h"

// --- User object ----------------------------------------------------------------------------------------

TskUserObject::TskUserObject(TskSkinObjectHost* host, TskDataUserObject* data) : TskActiveSkinObject(host, data) {}

void TskUserObject::Draw(TCanvas* canvas, bool)
{
    m_host->DoPaintEvent(IDName, canvas, ObjectRect);
}

// --- Label ----------------------------------------------------------------------------------------------

TskSkinLabelObject::TskSkinLabelObject(TskSkinObjectHost* host, TskDataSkinLabel* data)
    : TskActiveSkinObject(host, data),
      Text(data->textvalue),
      FontName(data->fontname),
      FontStyle(data->fontstyle),
      FontHeight(data->fontheight),
      FontColor(data->fontcolor),
      ActiveFontColor(data->activefontcolor),
      Alignment(data->alignment)
{
}

std::unique_ptr<TBitmap> TskSkinLabelObject::Image(TBitmap* picture, const TRect& source, int color)
{
    const int w = RectWidth(ObjectRect), h = RectHeight(ObjectRect);
    auto image = NewObjectImage(w, h);
    if (!image)
        return nullptr;
    CopyPictureRect(image->Canvas(), {0, 0, w, h}, picture, source);
    TCanvas* c = image->Canvas();
    c->Brush()->SetStyle(bsClear);
    c->Font()->SetName(FontName);
    c->Font()->SetStyle(FontStyle);
    c->Font()->SetHeight(FontHeight);
    c->Font()->SetColor(static_cast<TColor>(color));
    const TRect r{0, 0, w, h};
    const TPoint at = AlignedTextOrigin(r, Alignment, c->TextWidth(Text), c->TextHeight(Text));
    c->TextRect(ToRECT(r), at.X, at.Y, Text);
    return image;
}

void TskSkinLabelObject::Draw(TCanvas* canvas, bool)
{
    if (!SkinLoaded())
        return;
    const bool hasActive = !IsNullRect(ActiveSkinRect);
    std::unique_ptr<TBitmap> image;
    if (MorphInProgress()) {
        auto normal = Image(m_picture, SkinRect, FontColor);
        auto active = hasActive ? Image(m_activePicture, ActiveSkinRect, ActiveFontColor)
                                : Image(m_picture, SkinRect, ActiveFontColor);
        if (normal && active)
            DrawMorphedImages(canvas, {ObjectRect.Left, ObjectRect.Top}, *normal, *active, MorphKind, m_morphFactor);
        return;
    }
    if (!Active)
        image = Image(m_picture, SkinRect, FontColor);
    else if (hasActive)
        image = Image(m_activePicture, ActiveSkinRect, ActiveFontColor);
    else if (ActiveFontColor != FontColor)
        image = Image(m_picture, SkinRect, ActiveFontColor);
    if (image)
        DrawObjectImage(canvas, {ObjectRect.Left, ObjectRect.Top}, *image);
}

void TskSkinLabelObject::MouseEnter()
{
    MouseIn = true;
    Active = true;
    if (!IsNullRect(ActiveSkinRect) || ActiveFontColor != FontColor)
        ReDraw();
    m_host->DoMouseEnterEvent(IDName);
}

void TskSkinLabelObject::MouseLeave()
{
    MouseIn = false;
    Active = false;
    if (!IsNullRect(ActiveSkinRect) || ActiveFontColor != FontColor)
        ReDraw();
    m_host->DoMouseLeaveEvent(IDName);
}

// --- Bitmap-font label ------------------------------------------------------------------------------------

TskSkinBitLabelObject::TskSkinBitLabelObject(TskSkinObjectHost* host, TskDataSkinBitLabel* data)
    : TskActiveSkinObject(host, data),
      Text(data->textvalue),
      SymbolWidth(data->symbolwidth),
      SymbolHeight(data->symbolheight),
      Transparent(data->transparent),
      TransparentColor(data->transparentcolor)
{
    Morphing = false;
    for (int i = 0; i < data->symbols.Count(); ++i)
        Symbols.push_back(data->symbols.Strings(i));
}

void TskSkinBitLabelObject::Draw(TCanvas* canvas, bool)
{
    if (!SkinLoaded())
        return;
    const int w = RectWidth(SkinRect), h = RectHeight(SkinRect);
    auto image = PictureImage(m_picture, SkinRect, w, h);
    if (!image)
        return;
    for (const TskBitLabelCell& cell : BitLabelCells(Text, Symbols, ActiveSkinRect, SymbolWidth, SymbolHeight, w))
        CopyPictureRect(image->Canvas(), cell.dest, m_activePicture, cell.source);
    if (!Transparent) {
        DrawObjectImage(canvas, {ObjectRect.Left, ObjectRect.Top}, *image);
        return;
    }
    // The main picture under the label (also for an object of the rolled-up look).
    auto background = PictureImage(UsablePicture(m_skinData->Picture()), SkinRect, w, h);
    if (!background)
        return;
    DrawKeyedImage(*background, {0, 0}, *image, TransparentColor);
    DrawObjectImage(canvas, {ObjectRect.Left, ObjectRect.Top}, *background);
}

// --- Gauge ------------------------------------------------------------------------------------------------

TskSkinGaugeObject::TskSkinGaugeObject(TskSkinObjectHost* host, TskDataSkinGauge* data)
    : TskActiveSkinObject(host, data),
      MinValue(data->minvalue),
      MaxValue(data->maxvalue),
      Vertical(data->kind != gkHorizontal),
      Value(data->minvalue)
{
    CalcProgressPos();
    OldProgressPos = ProgressPos;
}

void TskSkinGaugeObject::CalcProgressPos()
{
    ProgressPos = GaugeProgressPos(Value, MinValue, MaxValue, Vertical, RectWidth(SkinRect), RectHeight(SkinRect));
}

void TskSkinGaugeObject::SetValue(int value)
{
    if (value == Value)
        return;
    Value = value;
    OldProgressPos = ProgressPos;
    CalcProgressPos();
    m_host->RedrawObject(this);
}

void TskSkinGaugeObject::Draw(TCanvas* canvas, bool update)
{
    if (!SkinLoaded() || (Value == MinValue && !update))
        return;
    const int w = RectWidth(ObjectRect), h = RectHeight(ObjectRect);
    auto image = NewObjectImage(w, h);
    if (!image)
        return;
    TCanvas* c = image->Canvas();
    const TPoint p = ProgressPos;
    if (Vertical) {
        CopyPicturePart(c, 0, 0, w, p.Y, m_picture, SkinRect.Left, SkinRect.Top);
        CopyPicturePart(c, 0, p.Y, w, h - p.Y, m_activePicture, ActiveSkinRect.Left, ActiveSkinRect.Top + p.Y);
    } else {
        CopyPicturePart(c, p.X, 0, w - p.X, h, m_picture, SkinRect.Left + p.X, SkinRect.Top);
        CopyPicturePart(c, 0, 0, p.X, h, m_activePicture, ActiveSkinRect.Left, ActiveSkinRect.Top);
    }
    DrawObjectImage(canvas, {ObjectRect.Left, ObjectRect.Top}, *image);
}

void TskSkinGaugeObject::MouseEnter() { HoverWithoutLook(true, true); }

void TskSkinGaugeObject::MouseLeave() { HoverWithoutLook(false, true); }

// --- Switch -----------------------------------------------------------------------------------------------

TskSkinSwitchObject::TskSkinSwitchObject(TskSkinObjectHost* host, TskDataSkinSwitch* data)
    : TskActiveSkinObject(host, data)
{
}

void TskSkinSwitchObject::SetState(TSwitchState state)
{
    m_state = state;
    Active = state == swsOn;
    ReDraw();
    m_host->DoSwitchChangeState(IDName, m_state);
}

void TskSkinSwitchObject::MouseDown(TMouseButton button, int x, int y)
{
    const auto watch = LifeWatch();
    if (button == mbLeft)
        SetState(m_state == swsOn ? swsOff : swsOn);
    if (!watch.expired())
        TskActiveSkinObject::MouseDown(button, x, y);
}

void TskSkinSwitchObject::MouseEnter() { HoverWithoutLook(true, false); }

void TskSkinSwitchObject::MouseLeave() { HoverWithoutLook(false, false); }
