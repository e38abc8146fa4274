#include "skin/pixels/GlowText.h"

#include "skin/pixels/BlurPixels.h"
#include "skin/pixels/DrawRoutines.h"
#include "skin/pixels/SkBitmap.h"
#include "toolkit/graphics/Canvas.h"

#include <initializer_list>
#include <utility>

namespace {

// A transparent work bitmap of r's size and a margin all round, whose canvas writes the caller's
// font in pure red; inner is r's place in it. False when there is nothing to draw on.
bool PrepareRedText(TskBitmap& work, TCanvas* canvas, const RECT& r, int margin, RECT& inner)
{
    const int width = r.right - r.left, height = r.bottom - r.top;
    work.SetSize(width + 2 * margin, height + 2 * margin);
    if (work.Empty())
        return false;
    TCanvas* c = work.Canvas();
    c->SetFont(canvas->Font());
    c->Font()->SetColor(clRed);
    c->Brush()->SetStyle(bsClear);
    inner = {margin, margin, width + margin, height + margin};
    return true;
}

void DrawTextAt(TCanvas* canvas, const String& text, RECT r, UINT format) { DrawWideText(canvas, text, r, format); }

void DrawRedTexts(TskBitmap& work, const String& text, RECT r, UINT format, std::initializer_list<std::pair<int, int>> moves)
{
    for (const auto& [dx, dy] : moves)
        DrawTextAt(work.Canvas(), text, {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}, format);
}

// The glow over the canvas at (x, y), then the text itself.
void FinishGlow(TCanvas* canvas, TskBitmap& work, TColor color, int x, int y, const String& text, RECT r, UINT format)
{
    BlurPixels::GlowFromRed(work.Pixels(), static_cast<std::uint32_t>(color));
    work.SetAlphaMode(true);
    work.Draw(canvas, x, y);
    canvas->Brush()->SetStyle(bsClear);
    DrawTextAt(canvas, text, r, format);
}

void GlowText(TCanvas* canvas, RECT r, const String& text, int glow, TColor color, int offset, UINT format, bool moved)
{
    TskBitmap work;
    RECT inner{};
    if (!PrepareRedText(work, canvas, r, glow, inner))
        return;
    if (moved)
        DrawRedTexts(work, text, inner, format, {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}});
    else
        DrawRedTexts(work, text, inner, format, {{0, 0}});
    BlurBitmap(&work, glow);
    FinishGlow(canvas, work, color, r.left + offset - glow, r.top + offset - glow, text, r, format);
}

}  // namespace

void BlurBitmap(TskBitmap* Bitmap, int Radius)
{
    if (Bitmap)
        BlurPixels::BlurBitmap(Bitmap->Pixels(), Radius);
}

void DrawGlowText(TCanvas* Canvas, RECT R, const String& Text, int GlowSize, TColor GlowColor, int Offset, UINT Format)
{
    GlowText(Canvas, R, Text, GlowSize, GlowColor, Offset, Format, true);
}

void DrawGlowTextW(TCanvas* Canvas, RECT R, const String& Text, int GlowSize, TColor GlowColor, int Offset, UINT Format)
{
    GlowText(Canvas, R, Text, GlowSize, GlowColor, Offset, Format, false);
}

void DrawVistaGlowText(TCanvas* Canvas, RECT R, const String& Text, TColor GlowColor, UINT Format)
{
    constexpr int kGlow = 12;
    TskBitmap work;
    RECT inner{};
    if (!PrepareRedText(work, Canvas, R, kGlow, inner))
        return;
    // A solid red bar under the text gives the glow its body, the moved copies its soft edge.
    work.Canvas()->Brush()->SetStyle(bsSolid);
    work.Canvas()->Brush()->SetColor(clRed);
    work.Canvas()->FillRect({inner.left - 3, inner.top + 2, inner.right + 3, inner.bottom - 2});
    work.Canvas()->Brush()->SetStyle(bsClear);
    DrawRedTexts(work, Text, inner, Format, {{-1, -1}, {-2, -2}, {-1, 0}, {-2, 0}, {1, 0}, {2, 0}, {1, 1}, {2, 2}, {0, 0}});
    BlurBitmap(&work, 6);
    BlurBitmap(&work, 6);
    FinishGlow(Canvas, work, GlowColor, R.left - kGlow, R.top - kGlow, Text, R, Format);
}

void DrawReflectionText(TCanvas* Canvas, RECT R, const String& Text, TColor ReflectionColor, int Offset, UINT Format)
{
    const int height = R.bottom - R.top;
    TskBitmap work;
    RECT inner{};
    if (PrepareRedText(work, Canvas, R, 0, inner)) {
        DrawTextAt(work.Canvas(), Text, inner, Format);
        RECT measured = inner;
        DrawWideText(work.Canvas(), Text, measured, Format | DT_CALCRECT);
        const int textHeight = measured.bottom - measured.top;
        BlurPixels::ReflectionFromRed(work.Pixels(), textHeight, static_cast<std::uint32_t>(ReflectionColor));
        work.SetAlphaMode(true);
        // The mirrored text directly below the drawn one, moved down by Offset.
        const int bottom = R.top + textHeight;
        work.Draw(Canvas, R.left, bottom + textHeight + Offset - height);
    }
    Canvas->Brush()->SetStyle(bsClear);
    DrawTextAt(Canvas, Text, R, Format);
}
