#include "skin/engine/GlowText.h"

#include "skin/engine/SkBitmap.h"
#include "skin/engine/tests/GdiTesting.h"

#include <gtest/gtest.h>

namespace {

// The centre of the glow colour (blue) on a white picture drawn in black: where blue stands above red.
std::pair<double, double> BlueCentre(TBitmap& bitmap)
{
    const TBgrImage v = View24(bitmap);
    double sum = 0, sx = 0, sy = 0;
    for (int y = 0; y < v.Height; ++y)
        for (int x = 0; x < v.Width; ++x) {
            const std::uint8_t* p = v.Pixel(x, y);
            const double weight = std::max(0, p[0] - p[2]);
            sum += weight;
            sx += weight * x;
            sy += weight * y;
        }
    return sum > 0 ? std::pair{sx / sum, sy / sum} : std::pair{-1.0, -1.0};
}

std::unique_ptr<TBitmap> GlowPicture(int offset)
{
    auto bitmap = Filled24(160, 80, clWhite);
    TCanvas* canvas = bitmap->Canvas();
    canvas->Font()->SetColor(clBlack);
    canvas->Font()->SetHeight(-20);
    DrawGlowText(canvas, {40, 25, 120, 55}, L"Glow", 6, 0xFF0000 /* blue */, offset, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    return bitmap;
}

}  // namespace

TEST(GlowText, TheOffsetMovesTheGlowRightAndDown)
{
    auto centred = GlowPicture(0);
    auto moved = GlowPicture(5);
    const auto [x0, y0] = BlueCentre(*centred);
    const auto [x5, y5] = BlueCentre(*moved);
    ASSERT_GE(x0, 0) << "no glow drawn";
    EXPECT_NEAR(x0, 80, 4);  // centred on the text, whatever the font's measure
    EXPECT_NEAR(x5 - x0, 5, 1.5);
    EXPECT_NEAR(y5 - y0, 5, 1.5);
    EXPECT_EQ(centred->Canvas()->Pixels(2, 2), clWhite);  // the glow stays near the text
}

TEST(GlowText, GlowTextWAndVistaGlowAlsoGlow)
{
    for (int kind = 0; kind < 2; ++kind) {
        auto bitmap = Filled24(160, 80, clWhite);
        TCanvas* canvas = bitmap->Canvas();
        canvas->Font()->SetColor(clBlack);
        canvas->Font()->SetHeight(-20);
        const RECT r{40, 25, 120, 55};
        if (kind == 0)
            DrawGlowTextW(canvas, r, L"Glow", 6, 0xFF0000, 0, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        else
            DrawVistaGlowText(canvas, r, L"Glow", 0xFF0000, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        const auto [x, y] = BlueCentre(*bitmap);
        EXPECT_NEAR(x, 80, 5) << kind;
        EXPECT_NEAR(y, 40, 6) << kind;
    }
}

TEST(GlowText, ReflectionLiesBelowTheTextAndNothingForNoText)
{
    auto bitmap = Filled24(120, 80, clWhite);
    TCanvas* canvas = bitmap->Canvas();
    canvas->Font()->SetColor(clBlack);
    canvas->Font()->SetHeight(-20);
    DrawReflectionText(canvas, {10, 5, 110, 40}, L"Mirror", 0xFF0000, 0, DT_LEFT | DT_TOP | DT_SINGLELINE);
    const auto [x, y] = BlueCentre(*bitmap);
    EXPECT_GT(y, 5 + canvas->TextHeight(L"Mirror") - 2);  // below the drawn text

    auto none = Filled24(120, 80, clWhite);
    DrawReflectionText(none->Canvas(), {10, 5, 110, 40}, L"", 0xFF0000, 0, DT_LEFT | DT_TOP | DT_SINGLELINE);
    EXPECT_LT(BlueCentre(*none).first, 0);  // a transparent reflection
}

TEST(GlowText, BlurredBitmapsAreOpaque)
{
    TskBitmap b;
    b.SetSize(4, 4);
    b.Bits()[5] = 0x00FFFFFFu;
    BlurBitmap(&b, 1);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(b.Bits()[i] >> 24, 0xFFu);
    BlurBitmap(nullptr, 3);
}
