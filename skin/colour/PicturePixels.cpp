#include "skin/colour/PicturePixels.h"

#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Brush.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Pen.h"

#include <windows.h>

using namespace colour_picture;

TPixelRows PixelRowsOf(TBitmap* bitmap)
{
    auto* first = static_cast<std::uint8_t*>(bitmap->ScanLine(0));
    const int stride = bitmap->Height() > 1
                           ? static_cast<int>(static_cast<std::uint8_t*>(bitmap->ScanLine(1)) - first)
                           : bitmap->Width() * 4;
    return {first, bitmap->Width(), bitmap->Height(), stride};
}

const TIndicatorOutline& PlatformIndicatorOutline()
{
    // The circle is drawn as the picture's indicators were drawn over it, a white pen turning pixels
    // over, on black with a margin: every pixel left white is one the circle turns over.
    static const TIndicatorOutline outline = [] {
        constexpr int kMargin = 2, kSide = 2 * kIndicatorRadius + 2 * kMargin;
        TBitmap bitmap;
        bitmap.SetPixelFormat(pf32bit);
        bitmap.SetSize(kSide, kSide);
        TCanvas* canvas = bitmap.Canvas();
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(clBlack);
        canvas->FillRect({0, 0, kSide, kSide});
        canvas->Pen()->SetColor(clWhite);
        canvas->Pen()->SetMode(pmXor);
        canvas->Brush()->SetStyle(bsClear);
        canvas->Ellipse(kMargin, kMargin, kMargin + 2 * kIndicatorRadius, kMargin + 2 * kIndicatorRadius);
        ::GdiFlush();
        const TPixelRows rows = PixelRowsOf(&bitmap);
        TIndicatorOutline pixels;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const std::uint8_t* p = rows.bits + static_cast<std::ptrdiff_t>(y) * rows.stride + x * 4;
                if (p[0] | p[1] | p[2])
                    pixels.push_back({x - kMargin, y - kMargin});
            }
        return pixels;
    }();
    return outline;
}
