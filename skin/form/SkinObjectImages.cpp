#include "skin/form/SkinObjectImages.h"

#include "skin/pixels/SkEffectBmp.h"
#include "skin/pixels/SkinGeometry.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"

#include <windows.h>

#include <cstdint>

namespace {
// Object images are at most a screen or two; a hostile skin's giant rectangle gets none.
constexpr long long kMaxImagePixels = 4096LL * 4096;
}  // namespace

TBitmap* UsablePicture(TBitmap* picture)
{
    return picture && !picture->Empty() ? picture : nullptr;
}

void CopyPictureRect(TCanvas* canvas, const TRect& dest, TBitmap* picture, const TRect& source)
{
    if (!canvas || !UsablePicture(picture) || IsNullRect(dest) || IsNullRect(source))
        return;
    const HDC dc = canvas->Handle();
    const int oldMode = ::SetStretchBltMode(dc, COLORONCOLOR);
    ::StretchBlt(dc, dest.Left, dest.Top, RectWidth(dest), RectHeight(dest), picture->Canvas()->Handle(), source.Left,
                 source.Top, RectWidth(source), RectHeight(source), SRCCOPY);
    ::SetStretchBltMode(dc, oldMode);
}

std::unique_ptr<TBitmap> NewObjectImage(int width, int height)
{
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > kMaxImagePixels)
        return nullptr;
    auto image = std::make_unique<TBitmap>();
    image->SetPixelFormat(pf24bit);
    image->SetSize(width, height);
    return image;
}

std::unique_ptr<TBitmap> PictureImage(TBitmap* picture, const TRect& source, int width, int height)
{
    if (!UsablePicture(picture) || IsNullRect(source))
        return nullptr;
    auto image = NewObjectImage(width, height);
    if (image)
        CopyPictureRect(image->Canvas(), {0, 0, width, height}, picture, source);
    return image;
}

void DrawObjectImage(TCanvas* canvas, TPoint at, TBitmap& image)
{
    ::BitBlt(canvas->Handle(), at.X, at.Y, image.Width(), image.Height(), image.Canvas()->Handle(), 0, 0, SRCCOPY);
}

// The skin's morph words and the pixel routines' kinds are the same list in the same order.
static_assert(static_cast<int>(mkDefault) == EffectPixels::mkDefault && static_cast<int>(mkGradient) == EffectPixels::mkGradient &&
              static_cast<int>(mkLeftGradient) == EffectPixels::mkLeftGradient &&
              static_cast<int>(mkRightGradient) == EffectPixels::mkRightGradient &&
              static_cast<int>(mkLeftSlide) == EffectPixels::mkLeftSlide &&
              static_cast<int>(mkRightSlide) == EffectPixels::mkRightSlide && static_cast<int>(mkPush) == EffectPixels::mkPush);

void MorphImage(TskEffectBmp& normal, TskEffectBmp& active, TskMorphKind kind, double k)
{
    const auto pixelKind = kind <= mkPush ? static_cast<EffectPixels::TMorphKind>(kind) : EffectPixels::mkDefault;
    EffectPixels::MorphByKind(pixelKind, normal.Pixels(), active.Pixels(), k);
}

void ApplyInactiveEffect(TskEffectBmp& image, TskInActiveEffect effect)
{
    switch (effect) {
    case ieBrightness: image.Brightness(0.5L); break;
    case ieDarkness: image.Darkness(0.3L); break;
    case ieGrayScale: image.GrayScale(); break;
    case ieNoise: image.Noise(50); break;
    case ieSplitBlur: image.SplitBlur(1); break;
    case ieInvert: image.Invert(); break;
    }
}

void DrawMorphedImages(TCanvas* canvas, TPoint at, TBitmap& normal, TBitmap& active, TskMorphKind kind, double k)
{
    TskEffectBmp from(normal.Handle());
    TskEffectBmp to(active.Handle());
    if (from.Width() != to.Width() || from.Height() != to.Height() || from.Width() == 0)
        return;
    MorphImage(from, to, kind, k);
    from.Draw(canvas->Handle(), at.X, at.Y);
}

void CopyPicturePart(TCanvas* canvas, int x, int y, int width, int height, TBitmap* source, int sx, int sy)
{
    if (!canvas || !UsablePicture(source) || width <= 0 || height <= 0)
        return;
    ::BitBlt(canvas->Handle(), x, y, width, height, source->Canvas()->Handle(), sx, sy, SRCCOPY);
}

void DrawKeyedImage(TBitmap& dest, TPoint at, TBitmap& image, int keyColor)
{
    // Both are 24-bit images of ours; GDI's TransparentBlt is not on every system we run on.
    ::GdiFlush();  // GDI may still hold drawing into either DIB
    const COLORREF key = static_cast<COLORREF>(keyColor) & 0xFFFFFF;
    for (int y = 0; y < image.Height(); ++y) {
        const int dy = at.Y + y;
        if (dy < 0 || dy >= dest.Height())
            continue;
        const auto* from = static_cast<const std::uint8_t*>(image.ScanLine(y));
        auto* to = static_cast<std::uint8_t*>(dest.ScanLine(dy));
        for (int x = 0; x < image.Width(); ++x) {
            const int dx = at.X + x;
            if (dx < 0 || dx >= dest.Width())
                continue;
            const std::uint8_t* p = from + 3 * x;
            if (RGB(p[2], p[1], p[0]) == key)
                continue;
            to[3 * dx] = p[0];
            to[3 * dx + 1] = p[1];
            to[3 * dx + 2] = p[2];
        }
    }
}
