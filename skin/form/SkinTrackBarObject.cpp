#include "skin/form/SkinTrackBarObject.h"

#include "skin/files/SkinObjectDescriptions.h"
#include "skin/form/SkinObjectGeometry.h"
#include "skin/form/SkinObjectImages.h"
#include "toolkit/graphics/Bitmap.h"

TskSkinTrackBarObject::TskSkinTrackBarObject(TskSkinObjectHost* host, TskDataSkinTrackBar* data)
    : TskActiveSkinObject(host, data),
      ButtonRect(data->buttonrect),
      ActiveButtonRect(data->activebuttonrect),
      BeginPoint(data->beginpoint),
      EndPoint(data->endpoint),
      MinValue(data->minvalue),
      MaxValue(data->maxvalue),
      MouseDownChangeValue(data->mousedownchangevalue),
      ButtonTransparent(data->buttontransparent),
      ButtonTransparentColor(data->buttontransparentcolor),
      Vertical(TrackBarVertical(data->beginpoint, data->endpoint)),
      Value(data->minvalue)
{
    Morphing = false;
    ButtonPos = TrackBarButtonPos(Value, MinValue, MaxValue, BeginPoint, EndPoint, Vertical);
    OldButtonPos = ButtonPos;
}

TRect TskSkinTrackBarObject::GetButtonRect(TPoint point) const
{
    return TrackBarButtonRect(point, RectWidth(ButtonRect), RectHeight(ButtonRect));
}

void TskSkinTrackBarObject::SetButtonPos(TPoint point)
{
    if (point == ButtonPos)
        return;
    OldButtonPos = ButtonPos;
    ButtonPos = point;
    Value = TrackBarValue(ButtonPos, MinValue, MaxValue, BeginPoint, EndPoint, Vertical);
    m_host->RedrawObject(this);
    m_host->DoTrackBarChangeValue(IDName, Value);
}

void TskSkinTrackBarObject::MouseDown(TMouseButton button, int x, int y)
{
    const TPoint r = Relative(x, y);
    const TRect thumb = GetButtonRect(ButtonPos);
    const bool onThumb = thumb.Left <= r.X && r.X < thumb.Right && thumb.Top <= r.Y && r.Y < thumb.Bottom;
    if (onThumb && button == mbLeft) {
        m_pressed = true;
        m_lastMouse = r;
        if (!IsNullRect(ActiveButtonRect))
            m_host->RedrawObject(this);
    } else if (MouseDownChangeValue && button == mbLeft) {
        const auto watch = LifeWatch();
        SetButtonPos(TrackBarPressPoint(r, BeginPoint, EndPoint, Vertical));
        if (watch.expired())
            return;
    }
    TskActiveSkinObject::MouseDown(button, x, y);
}

void TskSkinTrackBarObject::MouseMove(int x, int y)
{
    const TPoint r = Relative(x, y);
    if (m_pressed) {
        // A move beyond either end leaves the thumb where it was.
        const auto watch = LifeWatch();
        if (const auto moved = TrackBarDragPoint(r, m_lastMouse, ButtonPos, BeginPoint, EndPoint, Vertical))
            SetButtonPos(*moved);
        if (watch.expired())
            return;
    }
    m_lastMouse = r;
    TskActiveSkinObject::MouseMove(x, y);
}

void TskSkinTrackBarObject::MouseUp(TMouseButton button, int x, int y)
{
    if (m_pressed && button == mbLeft) {
        m_pressed = false;
        if (!IsNullRect(ActiveButtonRect))
            m_host->RedrawObject(this);
    }
    TskActiveSkinObject::MouseUp(button, x, y);
}

void TskSkinTrackBarObject::Draw(TCanvas* canvas, bool)
{
    if (!SkinLoaded())
        return;
    const int w = RectWidth(SkinRect), h = RectHeight(SkinRect);
    auto image = NewObjectImage(w, h);
    if (!image)
        return;
    TCanvas* c = image->Canvas();
    const TPoint t = ButtonPos;
    if (IsNullRect(ActiveSkinRect)) {
        CopyPicturePart(c, 0, 0, w, h, m_picture, SkinRect.Left, SkinRect.Top);
    } else if (Vertical) {
        CopyPicturePart(c, 0, 0, w, t.Y, m_picture, SkinRect.Left, SkinRect.Top);
        CopyPicturePart(c, 0, t.Y, w, h - t.Y, m_activePicture, ActiveSkinRect.Left, ActiveSkinRect.Top + t.Y);
    } else {
        CopyPicturePart(c, 0, 0, t.X, h, m_activePicture, ActiveSkinRect.Left, ActiveSkinRect.Top);
        CopyPicturePart(c, t.X, 0, w - t.X, h, m_picture, SkinRect.Left + t.X, SkinRect.Top);
    }
    const TRect thumbSource = m_pressed && !IsNullRect(ActiveButtonRect) ? ActiveButtonRect : ButtonRect;
    const TRect place = GetButtonRect(t);
    if (!ButtonTransparent) {
        CopyPictureRect(c, place, m_activePicture, thumbSource);
    } else if (auto thumb = PictureImage(m_activePicture, thumbSource, RectWidth(place), RectHeight(place))) {
        DrawKeyedImage(*image, {place.Left, place.Top}, *thumb, ButtonTransparentColor);
    }
    DrawObjectImage(canvas, {ObjectRect.Left, ObjectRect.Top}, *image);
}
