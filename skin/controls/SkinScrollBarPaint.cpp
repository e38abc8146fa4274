// The scroll bar's layout (CalcRects), its skin values and its two looks.
#include "skin/controls/SkinControlSupport.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/pixels/DrawRoutines.h"
#include "skin/pixels/SkEffectBmp.h"
#include "skin/form/SkinObjectImages.h"
#include "skin/files/SkinControlDescriptions.h"
#include "skin/pixels/SkinGeometry.h"
#include "skin/pixels/SkinImages.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"

namespace {

constexpr int kPlainButtonLength = 17;
constexpr int kPlainThumbLength = 16;
constexpr TColor kPressedFill = static_cast<TColor>(0x00B59385);
constexpr TColor kHotFill = static_cast<TColor>(0x00D2BDB6);

const TRect& Or(const TRect& r, const TRect& fallback) { return IsNullRect(r) ? fallback : r; }

}  // namespace

void TskSkinScrollBar::LoadSkinEntry()
{
    TskSkinCustomControl::LoadSkinEntry();
    auto* entry = dynamic_cast<TskDataSkinScrollBarControl*>(SkinEntry());
    if (!entry)
        return;
    TScrollBarSkin& s = m_skin;
    s.trackArea = entry->trackarea;
    s.upButton = entry->upbuttonrect;
    s.activeUpButton = entry->activeupbuttonrect;
    s.downUpButton = Or(entry->downupbuttonrect, s.activeUpButton);
    s.downButton = entry->downbuttonrect;
    s.activeDownButton = entry->activedownbuttonrect;
    s.downDownButton = Or(entry->downdownbuttonrect, s.activeDownButton);
    s.thumb = entry->thumbrect;
    s.activeThumb = Or(entry->activethumbrect, s.thumb);
    s.downThumb = Or(entry->downthumbrect, s.activeThumb);
    s.thumbOffset1 = entry->thumboffset1;
    s.thumbOffset2 = entry->thumboffset2;
    s.thumbStretch = entry->thumbstretcheffect;
    s.thumbMinSize = entry->thumbminsize;
    s.thumbMinPageSize = entry->thumbminpagesize;
    s.thumbTransparent = entry->thumbtransparent;
    s.thumbTransparentColor = entry->thumbtransparentcolor;
    s.glyph = entry->glyphrect;
    s.activeGlyph = Or(entry->activeglyphrect, s.glyph);
    s.downGlyph = Or(entry->downglyphrect, s.activeGlyph);
    s.glyphTransparent = entry->glyphtransparent;
    s.glyphTransparentColor = entry->glyphtransparentcolor;
}

void TskSkinScrollBar::FitToSkin(int& width, int& height)
{
    TskSkinCustomControl::FitToSkin(width, height);
    CalcRects();
}

void TskSkinScrollBar::CalcRects()
{
    const int w = Width();
    const int h = Height();
    const bool horizontal = Horizontal();
    TRect& up = m_parts[kUpButton].Rect;
    TRect& down = m_parts[kDownButton].Rect;
    int nominal = kPlainThumbLength;
    int thumbWidth = 0;
    int thumbHeight = 0;
    if (!Skinned()) {
        const int b = kPlainButtonLength;
        if (horizontal) {
            const int usable = m_both ? w - m_bothMarkerWidth : w;
            down = {1, 1, b, h - 1};
            up = {usable - b, 1, usable - 1, h - 1};
            m_trackArea = {b, 1, usable - b, h - 1};
        } else {
            down = {1, 1, w - 1, b};
            up = {1, h - b, w - 1, h - 1};
            m_trackArea = {1, b, w - 1, h - b};
        }
    } else {
        const TScrollBarSkin& s = m_skin;
        thumbWidth = RectWidth(s.thumb);
        thumbHeight = RectHeight(s.thumb);
        nominal = horizontal ? thumbWidth : thumbHeight;
        if (s.thumbMinSize != 0)
            nominal = s.thumbMinSize;
        if (m_range.PageSize == 0 && s.thumbMinPageSize != 0)
            nominal = s.thumbMinPageSize;
        m_trackArea = s.trackArea;
        up = s.upButton;
        down = s.downButton;
        // The buttons beyond the stretched middle move with the bar's far end.
        if (horizontal) {
            const int growth = w - RectWidth(SkinRect());
            m_trackArea.Right += growth;
            if (up.Left > RTPoint().X)
                up = OffsetRect(up, growth, 0);
            if (down.Left > RTPoint().X)
                down = OffsetRect(down, growth, 0);
        } else {
            const int growth = h - RectHeight(SkinRect());
            m_trackArea.Bottom += growth;
            if (up.Top > LBPoint().Y)
                up = OffsetRect(up, 0, growth);
            if (down.Top > LBPoint().Y)
                down = OffsetRect(down, 0, growth);
        }
    }
    const TRect& t = m_trackArea;
    const TskThumbPlacement placed = horizontal ? ScrollBarThumb(t.Left, t.Right, nominal, m_range, true)
                                                : ScrollBarThumb(t.Top, t.Bottom, nominal, m_range, false);
    m_trackStart = placed.TrackStart;
    m_trackEnd = placed.TrackEnd;
    m_thumbOffset = placed.ThumbOffset;
    TRect& thumb = m_parts[kThumb].Rect;
    if (horizontal) {
        thumb.Left = placed.Thumb.Left;
        thumb.Right = placed.Thumb.Right;
        thumb.Top = Skinned() ? t.Top + RectHeight(t) / 2 - thumbHeight / 2 : t.Top;
        thumb.Bottom = Skinned() ? thumb.Top + thumbHeight : t.Bottom;
    } else {
        thumb.Top = placed.Thumb.Left;
        thumb.Bottom = placed.Thumb.Right;
        thumb.Left = Skinned() ? t.Left + RectWidth(t) / 2 - thumbWidth / 2 : t.Left;
        thumb.Right = Skinned() ? thumb.Left + thumbWidth : t.Right;
    }
}

void TskSkinScrollBar::DrawPlainImage(TBitmap* bitmap)
{
    CalcRects();
    TCanvas* canvas = bitmap->Canvas();
    canvas->Brush()->SetColor(clBtnFace);
    canvas->FillRect(ClientRect());
    if (Enabled())
        DrawPart(canvas, kThumb);
    DrawPart(canvas, kUpButton);
    DrawPart(canvas, kDownButton);
}

void TskSkinScrollBar::DrawSkinImage(TBitmap* bitmap)
{
    TskSkinCustomControl::DrawSkinImage(bitmap);
    CalcRects();
    DrawPart(bitmap->Canvas(), kUpButton);
    DrawPart(bitmap->Canvas(), kDownButton);
    if (Enabled())
        DrawPart(bitmap->Canvas(), kThumb);
}

void TskSkinScrollBar::DrawPart(TCanvas* canvas, int part)
{
    if (!Skinned()) {
        DrawPlainPart(canvas, part);
        return;
    }
    if (part == kThumb) {
        DrawSkinThumb(canvas);
        return;
    }
    const TPart& p = m_parts[part];
    const bool upButton = part == kUpButton;
    // The normal look is part of the bar's own picture.
    TRect source;
    if (p.Down && p.MouseIn)
        source = upButton ? m_skin.downUpButton : m_skin.downDownButton;
    else if (p.MouseIn)
        source = upButton ? m_skin.activeUpButton : m_skin.activeDownButton;
    CopyPictureRect(canvas, p.Rect, Picture(), source);
}

void TskSkinScrollBar::DrawPlainPart(TCanvas* canvas, int part)
{
    const TPart& p = m_parts[part];
    if (IsNullRect(p.Rect))
        return;
    const bool pressed = part == kThumb ? (p.Down || FocusShown()) : (p.Down && p.MouseIn);
    const TColor frame = pressed || p.MouseIn ? clNavy : clBtnShadow;
    const TColor fill = pressed ? kPressedFill : (p.MouseIn ? kHotFill : clBtnFace);
    const RECT inside = canvas->Frame3D({p.Rect.Left, p.Rect.Top, p.Rect.Right, p.Rect.Bottom}, frame, frame, 1);
    canvas->Brush()->SetColor(fill);
    canvas->FillRect(inside);
    if (part == kThumb)
        return;
    // Codes: 1 left, 2 right, 3 up, 4 down.
    const int code = part == kUpButton ? (Horizontal() ? 2 : 4) : (Horizontal() ? 1 : 3);
    DrawArrowImage(canvas, inside, clBlack, code);
}

void TskSkinScrollBar::DrawSkinThumb(TCanvas* canvas)
{
    const TPart& p = m_parts[kThumb];
    const TScrollBarSkin& s = m_skin;
    const bool pressed = p.Down || FocusShown();
    const TRect& source = pressed ? s.downThumb : (p.MouseIn ? s.activeThumb : s.thumb);
    if (IsNullRect(p.Rect) || IsNullRect(source) || !Picture())
        return;  // a skin without a thumb picture shows the bar without a thumb
    const int w = RectWidth(p.Rect);
    const int h = RectHeight(p.Rect);
    TBitmap thumb;
    thumb.SetSize(w, h);
    if (m_range.PageSize != 0 || s.thumbMinPageSize != 0) {
        if (Horizontal())
            CreateHSkinImage(s.thumbOffset1, s.thumbOffset2, &thumb, Picture(), source, w, h, s.thumbStretch);
        else
            CreateVSkinImage(s.thumbOffset1, s.thumbOffset2, &thumb, Picture(), source, w, h, s.thumbStretch);
    } else {
        CopyPictureRect(thumb.Canvas(), {0, 0, w, h}, Picture(), source);
    }
    const TRect& grip = pressed ? s.downGlyph : (p.MouseIn ? s.activeGlyph : s.glyph);
    if (!IsNullRect(grip)) {
        const int gw = RectWidth(grip);
        const int gh = RectHeight(grip);
        const int left = thumb.Width() / 2 - gw / 2;
        const int top = thumb.Height() / 2 - gh / 2;
        if (s.glyphTransparent) {
            TBitmap gripImage;
            gripImage.SetSize(gw, gh);
            CopyPictureRect(gripImage.Canvas(), {0, 0, gw, gh}, Picture(), grip);
            gripImage.SetTransparentColor(static_cast<TColor>(s.glyphTransparentColor));
            gripImage.SetTransparent(true);
            thumb.Canvas()->Draw(left, top, &gripImage);
        } else {
            CopyPictureRect(thumb.Canvas(), {left, top, left + gw, top + gh}, Picture(), grip);
        }
    }
    if (AlphaBlend())
        BlendWithCanvas(&thumb, canvas, p.Rect.Left, p.Rect.Top, AlphaBlendValue());
    if (s.thumbTransparent) {
        thumb.SetTransparentColor(static_cast<TColor>(s.thumbTransparentColor));
        thumb.SetTransparent(true);
    }
    canvas->Draw(p.Rect.Left, p.Rect.Top, &thumb);
}
