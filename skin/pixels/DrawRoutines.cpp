#include "skin/pixels/DrawRoutines.h"

#include "skin/pixels/GdiGeometry.h"
#include "skin/pixels/PlatformFlags.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/forms/Form.h"
#include "toolkit/controls/GraphicControl.h"
#include "toolkit/graphics/ImageList.h"
#include "toolkit/objects/Owned.h"
#include "toolkit/controls/WinControl.h"

#include <string>

namespace {

// The DC with the canvas's font, text colour and brush (background mode) selected, for the raw
// DrawText calls: a measuring call of the canvas selects them without drawing anything.
HDC TextDC(TCanvas* canvas)
{
    RECT none{};
    String nothing;
    canvas->TextRect(none, nothing, TTextFormat{tfCalcRect});
    return canvas->Handle();
}

void Line(TCanvas* canvas, int x1, int y1, int x2, int y2)
{
    canvas->MoveTo(x1, y1);
    canvas->LineTo(x2, y2);
}

int CentreX(const RECT& r) { return r.left + (r.right - r.left) / 2; }
int CentreY(const RECT& r) { return r.top + (r.bottom - r.top) / 2; }

// The caption's measured size inside the room the image leaves.
SIZE CaptionSize(TCanvas* canvas, const RECT& r, TskButtonLayout layout, const String& caption, int imageW, int imageH)
{
    if (caption.empty())
        return {0, 0};
    RECT room{0, 0, r.right - r.left, r.bottom - r.top};
    if (layout == blGlyphLeft || layout == blGlyphRight)
        room.right -= imageW;
    else
        room.bottom -= imageH;
    String text = caption;
    ::DrawTextW(TextDC(canvas), text.data(), static_cast<int>(text.size()), &room, DT_CALCRECT | DT_EXPANDTABS | DT_WORDBREAK);
    return {room.right - room.left, room.bottom - room.top};
}

struct TLaidOut {
    TskImageTextPlaces places;
    RECT captionRect{};
};

TLaidOut LayOut(TCanvas* canvas, const RECT& r, int margin, int spacing, TskButtonLayout layout, const String& caption,
                int imageW, int imageH, bool down)
{
    const SIZE text = CaptionSize(canvas, r, layout, caption, imageW, imageH);
    TLaidOut out;
    TskImageTextPlaces& p = out.places;
    CalcImageAndTextLayout(layout, ToSkinRect(r), imageW, imageH, text.cx, text.cy, spacing, margin, p.TextX, p.TextY,
                           p.GlyphX, p.GlyphY);
    if (down) {
        ++p.TextX, ++p.TextY, ++p.GlyphX, ++p.GlyphY;
    }
    // Two pixels wider than measured, so the last glyph of the caption is never cut.
    out.captionRect = {p.TextX, p.TextY, p.TextX + text.cx + 2, p.TextY + text.cy};
    return out;
}

void DrawCaption(TCanvas* canvas, const String& caption, RECT rect)
{
    if (caption.empty())
        return;
    String text = caption;
    ::DrawTextW(TextDC(canvas), text.data(), static_cast<int>(text.size()), &rect,
                DT_EXPANDTABS | DT_WORDBREAK | DT_VCENTER | DT_CENTER);
}

// The colour bar under the image, under the caption, or across the button.
void DrawColorBar(TCanvas* canvas, const RECT& r, bool down, bool hasImage, int imageX, int imageY, int barW, int barH,
                  const String& caption, const RECT& captionRect, TColor color)
{
    if (hasImage) {
        canvas->Pen()->SetColor(color);
        for (int y = imageY + barH - 2; y <= imageY + barH; ++y)
            Line(canvas, imageX, y, imageX + barW, y);
    } else if (!caption.empty()) {
        canvas->Pen()->SetColor(color);
        for (int y = captionRect.bottom - 1; y <= captionRect.bottom + 1; ++y)
            Line(canvas, captionRect.left, y, captionRect.right, y);
    } else {
        const RECT swatch = down ? RECT{r.left + 4, r.top + 5, r.right - 2, r.bottom - 3}
                                 : RECT{r.left + 4, r.top + 4, r.right - 2, r.bottom - 4};
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(color);
        canvas->FillRect(swatch);
        // A mid-grey edge round the swatch sets it off from any face: white on a light face and black
        // on a dark one would otherwise not show at all.
        canvas->Brush()->SetColor(clGray);
        canvas->FrameRect({swatch.left - 1, swatch.top - 1, swatch.right + 1, swatch.bottom + 1});
    }
}

// Reaches TWinControl's protected PaintWindow: painting a parent into a child's DC is the one
// place a control draws another control's own picture.
struct TPaintWindowAccess : TWinControl {
    static void Paint(TWinControl* control, HDC dc) { (control->*(&TPaintWindowAccess::PaintWindow))(dc); }
};

}  // namespace

void DrawImageAndText(TCanvas* Canvas, RECT R, int Margin, int Spacing, TskButtonLayout Layout, const String& Caption,
                      int ImageIndex, TCustomImageList* ImageList, bool Down, bool Enabled, bool ShowColorBar,
                      TColor ColorBarValue)
{
    const bool hasImage = ImageList && ImageIndex >= 0 && ImageIndex < ImageList->Count();
    const int imageW = hasImage ? ImageList->Width() : 0, imageH = hasImage ? ImageList->Height() : 0;
    const TLaidOut laid = LayOut(Canvas, R, Margin, Spacing, Layout, Caption, imageW, imageH, Down);
    Canvas->Brush()->SetStyle(bsClear);
    DrawCaption(Canvas, Caption, laid.captionRect);
    if (imageW != 0)
        ImageList->Draw(Canvas, laid.places.GlyphX, laid.places.GlyphY, ImageIndex, Enabled);
    if (ShowColorBar)
        DrawColorBar(Canvas, R, Down, imageW != 0, laid.places.GlyphX, laid.places.GlyphY, imageW, imageH, Caption,
                     laid.captionRect, ColorBarValue);
}

void DrawGlyphAndText(TCanvas* Canvas, RECT R, int Margin, int Spacing, TskButtonLayout Layout, const String& Caption,
                      TBitmap* Glyph, int NumGlyphs, int GlyphNum, bool Down, bool ShowColorBar, TColor ColorBarValue)
{
    const bool hasGlyph = Glyph && !Glyph->Empty() && NumGlyphs > 0;
    const int glyphW = hasGlyph ? Glyph->Width() / NumGlyphs : 0, glyphH = hasGlyph ? Glyph->Height() : 0;
    const TLaidOut laid = LayOut(Canvas, R, Margin, Spacing, Layout, Caption, glyphW, glyphH, Down);
    if (!Caption.empty())
        Canvas->Brush()->SetStyle(bsClear);
    DrawCaption(Canvas, Caption, laid.captionRect);
    if (hasGlyph)
        DrawGlyph(Canvas, laid.places.GlyphX, laid.places.GlyphY, Glyph, NumGlyphs, GlyphNum);
    if (ShowColorBar)
        DrawColorBar(Canvas, R, Down, hasGlyph, laid.places.GlyphX, laid.places.GlyphY, hasGlyph ? Glyph->Width() : 0,
                     glyphH, Caption, laid.captionRect, ColorBarValue);
}

void FitTextToWidth(TCanvas* Canvas, String& S, int Width)
{
    ::FitTextToWidth(S, Width, [Canvas](const String& text) { return Canvas->TextWidth(text); });
}

void FitWideTextToWidth(TCanvas* Canvas, String& S, int Width)
{
    ::FitTextToWidth(S, Width, [Canvas](const String& text) { return WideTextWidth(Canvas, text); });
}

int DrawWideText(TCanvas* Canvas, const String& S, RECT& R, UINT Format)
{
    const HDC dc = TextDC(Canvas);
    if (PlatformFlags().NT) {
        String text = S;  // DT_MODIFYSTRING may write into it
        return ::DrawTextW(dc, text.data(), static_cast<int>(text.size()), &R, Format);
    }
    const int size = ::WideCharToMultiByte(CP_ACP, 0, S.data(), static_cast<int>(S.size()), nullptr, 0, nullptr, nullptr);
    std::string ansi(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, S.data(), static_cast<int>(S.size()), ansi.data(), size, nullptr, nullptr);
    return ::DrawTextA(dc, ansi.data(), size, &R, Format);
}

int WideTextWidth(TCanvas* Canvas, const String& S)
{
    RECT r{};
    DrawWideText(Canvas, S, r, DT_CALCRECT);
    return r.right - r.left;
}

int WideTextHeight(TCanvas* Canvas, const String& S)
{
    RECT r{};
    DrawWideText(Canvas, S, r, DT_CALCRECT);
    return r.bottom - r.top;
}

void DrawVCenterText(TCanvas* Canvas, const String& S, RECT R)
{
    if (S.empty())
        return;
    String text = S;
    ::DrawTextW(TextDC(Canvas), text.data(), static_cast<int>(text.size()), &R, DT_SINGLELINE | DT_VCENTER);
}

void DrawItemTextOffset(TCanvas* Canvas, const String& S, RECT R, int Offset)
{
    if (S.empty())
        return;
    Canvas->TextRect(R, R.left + Offset + 2, R.top + (R.bottom - R.top) / 2 - Canvas->TextHeight(S) / 2, S);
}

void DrawItemText(TCanvas* Canvas, const String& S, RECT R) { DrawItemTextOffset(Canvas, S, R, 0); }

void DrawArrowImage(TCanvas* Canvas, RECT R, TColor Color, int Code)
{
    Canvas->Pen()->SetColor(Color);
    const int cx = CentreX(R), cy = CentreY(R);
    // Spans include both ends; LineTo leaves its end point out, hence the + 1.
    switch (Code) {
    case 1:
        for (int i = 0; i <= 3; ++i)
            Line(Canvas, cx - 2 + i, cy - i, cx - 2 + i, cy + i + 1);
        break;
    case 2:
        for (int n = 3; n >= 0; --n)
            Line(Canvas, cx + 2 - n, cy - n, cx + 2 - n, cy + n + 1);
        break;
    case 3:
        for (int i = 0; i <= 3; ++i)
            Line(Canvas, cx - i, cy - 2 + i, cx + i + 1, cy - 2 + i);
        break;
    case 4:
        for (int n = 3; n >= 0; --n)
            Line(Canvas, cx - n, cy + 2 - n, cx + n + 1, cy + 2 - n);
        break;
    default:
        break;
    }
}

void DrawTrackArrowImage(TCanvas* Canvas, RECT R, TColor Color)
{
    Canvas->Pen()->SetColor(Color);
    const int cx = CentreX(R), cy = CentreY(R);
    for (int n = 2; n >= 0; --n)
        Line(Canvas, cx - n, cy + 2 - n, cx + n + 1, cy + 2 - n);
}

void DrawCheckImage(TCanvas* Canvas, int X, int Y, TColor Color)
{
    Canvas->Pen()->SetColor(Color);
    for (int i = 0; i <= 2; ++i) {
        Canvas->MoveTo(X, Y + 5 - i);
        Canvas->LineTo(X + 2, Y + 7 - i);
        Canvas->LineTo(X + 7, Y + 2 - i);
    }
}

void DrawRadioImage(TCanvas* Canvas, int X, int Y, TColor Color)
{
    Canvas->Pen()->SetColor(Color);
    Canvas->Brush()->SetColor(Color);
    Canvas->Rectangle(X, Y, X + 6, Y + 6);
}

void DrawSkinFocusRect(TCanvas* Canvas, RECT R)
{
    const TColor color = Canvas->Font()->Color();
    Canvas->Pen()->SetColor(color);
    for (const TPoint& p : SkinFocusRectPixels(ToSkinRect(R)))
        Canvas->SetPixels(p.X, p.Y, color);
}

void DrawCloseImage(TCanvas* Canvas, int X, int Y, TColor Color)
{
    Canvas->Pen()->SetColor(Color);
    Line(Canvas, X + 1, Y + 1, X + 9, Y + 9);
    Line(Canvas, X + 9, Y + 1, X + 1, Y + 9);
    Line(Canvas, X + 2, Y + 1, X + 10, Y + 9);
    Line(Canvas, X + 8, Y + 1, X, Y + 9);
}

void DrawMinimizeImage(TCanvas* Canvas, int X, int Y, TColor Color)
{
    Canvas->Pen()->SetColor(Color);
    Line(Canvas, X + 1, Y + 8, X + 9, Y + 8);
    Line(Canvas, X + 1, Y + 9, X + 9, Y + 9);
}

void DrawMaximizeImage(TCanvas* Canvas, int X, int Y, TColor Color)
{
    Canvas->Pen()->SetColor(Color);
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->Rectangle(X, Y, X + 11, Y + 10);
    Canvas->Rectangle(X, Y, X + 11, Y + 2);
}

void DrawRestoreImage(TCanvas* Canvas, int X, int Y, TColor Color)
{
    Canvas->Pen()->SetColor(Color);
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->Rectangle(X + 2, Y, X + 10, Y + 6);
    Canvas->Rectangle(X + 2, Y, X + 10, Y + 2);
    Canvas->Rectangle(X, Y + 4, X + 7, Y + 10);
    Canvas->Rectangle(X, Y + 4, X + 7, Y + 6);
}

void DrawSysMenuImage(TCanvas* Canvas, int X, int Y, TColor Color)
{
    Canvas->Pen()->SetColor(Color);
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->Rectangle(X + 1, Y + 3, X + 9, Y + 6);
}

void DrawRollUpImage(TCanvas* Canvas, int X, int Y, TColor Color)
{
    Canvas->Pen()->SetColor(Color);
    for (int i = 0; i <= 4; ++i)
        Line(Canvas, X + 5 - i, Y + 2 + i, X + 5 + i, Y + 2 + i);
}

void DrawRollDownImage(TCanvas* Canvas, int X, int Y, TColor Color)
{
    Canvas->Pen()->SetColor(Color);
    for (int i = 0; i <= 4; ++i)
        Line(Canvas, X + 5 - i, Y + 6 - i, X + 5 + i, Y + 6 - i);
}

void DrawTrayImage(TCanvas* Canvas, int X, int Y, TColor Color)
{
    Canvas->Pen()->SetColor(Color);
    Canvas->Brush()->SetColor(Color);
    Canvas->Rectangle(X + 2, Y + 2, X + 7, Y + 7);
}

void DrawGlyph(TCanvas* Canvas, int X, int Y, TBitmap* Glyph, int Count, int Index)
{
    if (!Glyph || Glyph->Empty() || Count <= 0)
        return;
    const int frameWidth = Glyph->Width() / Count;
    if (frameWidth <= 0)
        return;
    TBitmap frame;
    frame.SetSize(frameWidth, Glyph->Height());
    const RECT target{0, 0, frameWidth, Glyph->Height()};
    const RECT source{(Index - 1) * frameWidth, 0, Index * frameWidth, Glyph->Height()};
    frame.Canvas()->CopyRect(target, Glyph->Canvas(), source);
    frame.SetTransparent(true);  // the bottom-left pixel's colour
    Canvas->Draw(X, Y, &frame);
}

void GetScreenImage(int X, int Y, TBitmap* B)
{
    if (!B || B->Empty())
        return;
    TWindowDC screen(nullptr);
    ::BitBlt(B->Canvas()->Handle(), 0, 0, B->Width(), B->Height(), screen.Get(), X, Y, SRCCOPY);
}

void DrawParentImageOffset(TControl* Control, RECT R, TCanvas* Canvas)
{
    if (!Control || !Control->Parent() || !Canvas)
        return;
    TWinControl* parent = Control->Parent();
    const HDC dc = Canvas->Handle();
    const int dx = R.left, dy = R.top;
    auto withPaintCopy = [](TControl* control, bool on) {
        TControlState state = control->ControlState();
        if (on)
            state.Include(csPaintCopy);
        else
            state.Exclude(csPaintCopy);
        control->SetControlState(state);
    };
    withPaintCopy(parent, true);
    try {
        {
            TSaveDC saved(dc);
            POINT old{};
            ::SetViewportOrgEx(dc, -Control->Left() - dx, -Control->Top() - dy, &old);
            ::IntersectClipRect(dc, 0, 0, parent->ClientWidth(), parent->ClientHeight());
            auto* form = dynamic_cast<TForm*>(parent);
            if (form && form->FormStyle() == fsMDIForm) {
                ::SendMessageW(form->ClientHandle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
            } else {
                parent->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
                if (!form)
                    TPaintWindowAccess::Paint(parent, dc);
            }
        }
        const RECT bounds = Control->BoundsRect();
        for (int i = 0; i < parent->ControlCount(); ++i) {
            TControl* sibling = parent->Controls(i);
            if (sibling == Control)
                break;
            if (!dynamic_cast<TGraphicControl*>(sibling) || !sibling->Visible())
                continue;
            RECT common{};
            const RECT siblingBounds = sibling->BoundsRect();
            if (!::IntersectRect(&common, &bounds, &siblingBounds))
                continue;
            withPaintCopy(sibling, true);
            try {
                TSaveDC saved(dc);
                ::SetViewportOrgEx(dc, sibling->Left() - Control->Left() - dx, sibling->Top() - Control->Top() - dy, nullptr);
                ::IntersectClipRect(dc, 0, 0, sibling->Width(), sibling->Height());
                sibling->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
            } catch (...) {
                withPaintCopy(sibling, false);
                throw;
            }
            withPaintCopy(sibling, false);
        }
    } catch (...) {
        withPaintCopy(parent, false);
        throw;
    }
    withPaintCopy(parent, false);
}

void DrawParentImage(TControl* Control, TCanvas* Canvas) { DrawParentImageOffset(Control, {0, 0, 0, 0}, Canvas); }
