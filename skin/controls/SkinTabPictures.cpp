#include "skin/controls/SkinTabPictures.h"

#include "skin/pixels/GdiGeometry.h"
#include "skin/pixels/SkEffectBmp.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/objects/Owned.h"

namespace {

enum class TTurn { Left, Right, Flip };

std::unique_ptr<TskEffectBmp> Turned(TBitmap* bitmap, TTurn turn)
{
    TskEffectBmp source(bitmap->Handle());
    const bool swap = turn != TTurn::Flip;
    auto target = std::make_unique<TskEffectBmp>(swap ? source.Height() : source.Width(),
                                                 swap ? source.Width() : source.Height());
    switch (turn) {
    case TTurn::Left: source.RotateLeft(target.get()); break;
    case TTurn::Right: source.RotateRight(target.get()); break;
    case TTurn::Flip: source.FlipVert(target.get()); break;
    }
    return target;
}

void TurnInPlace(TBitmap* bitmap, TTurn turn)
{
    if (bitmap->Empty())
        return;
    auto turned = Turned(bitmap, turn);
    bitmap->SetSize(turned->Width(), turned->Height());
    turned->Draw(bitmap->Canvas()->Handle(), 0, 0);
}

}  // namespace

void RotateBitmapLeft(TBitmap* bitmap) { TurnInPlace(bitmap, TTurn::Left); }
void RotateBitmapRight(TBitmap* bitmap) { TurnInPlace(bitmap, TTurn::Right); }
void FlipBitmapVert(TBitmap* bitmap) { TurnInPlace(bitmap, TTurn::Flip); }

void DrawBitmapRotatedLeft(TBitmap* bitmap, TCanvas* canvas, int x, int y)
{
    if (!bitmap->Empty())
        Turned(bitmap, TTurn::Left)->Draw(canvas->Handle(), x, y);
}

void DrawBitmapRotatedRight(TBitmap* bitmap, TCanvas* canvas, int x, int y)
{
    if (!bitmap->Empty())
        Turned(bitmap, TTurn::Right)->Draw(canvas->Handle(), x, y);
}

void TileOver(TCanvas* canvas, const RECT& dest, TBitmap* picture, const TRect& source)
{
    const int w = RectWidth(source), h = RectHeight(source);
    if (w <= 0 || h <= 0 || !picture)
        return;
    const TSaveDC saved(canvas->Handle());
    ::IntersectClipRect(canvas->Handle(), dest.left, dest.top, dest.right, dest.bottom);
    for (int y = dest.top; y < dest.bottom; y += h)
        for (int x = dest.left; x < dest.right; x += w)
            canvas->CopyRect({x, y, x + w, y + h}, picture->Canvas(), ToRECT(source));
}

void DrawSkinBackgroundPicture(TCanvas* canvas, TBitmap* source, const RECT& dest, bool stretchEffect, int stretchType,
                               SIZE stretchSize)
{
    if (!source || source->Empty() || dest.right <= dest.left || dest.bottom <= dest.top)
        return;
    const TRect whole{0, 0, source->Width(), source->Height()};
    if (!stretchEffect) {
        TileOver(canvas, dest, source, whole);
        return;
    }
    const int x = dest.left, y = dest.top;
    if (stretchType == 0) {
        canvas->CopyRect({x, y, x + stretchSize.cx, y + stretchSize.cy}, source->Canvas(), ToRECT(whole));
        return;
    }
    // One strip stretched along one side, then repeated along the other.
    TBitmap strip;
    strip.SetPixelFormat(pf24bit);
    if (stretchType == 1)
        strip.SetSize(source->Width(), stretchSize.cy);
    else
        strip.SetSize(stretchSize.cx, source->Height());
    if (strip.Empty())
        return;
    strip.Canvas()->CopyRect({0, 0, strip.Width(), strip.Height()}, source->Canvas(), ToRECT(whole));
    TileOver(canvas, dest, &strip, {0, 0, strip.Width(), strip.Height()});
}
