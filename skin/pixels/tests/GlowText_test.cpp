#include "skin/pixels/GlowText.h"

#include "skin/pixels/SkBitmap.h"
#include "skin/pixels/tests/GdiTesting.h"

#include <gtest/gtest.h>

namespace {

// Where the glow colour (blue) covers a white picture: blended over white, blue stays 255 while
// red falls with the glow's alpha. Black text and its anti-aliased edges never have blue at 255.
struct TGlowBox {
    int Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1;
    bool Found() const { return Right >= Left; }
    double CentreX() const { return (Left + Right) / 2.0; }
    double CentreY() const { return (Top + Bottom) / 2.0; }
};

TGlowBox GlowBox(TBitmap& bitmap)
{
    const TBgrImage v = View24(bitmap);
    TGlowBox box;
    for (int y = 0; y < v.Height; ++y)
        for (int x = 0; x < v.Width; ++x) {
            const std::uint8_t* p = v.Pixel(x, y);
            if (p[0] == 255 && p[2] <= 215) {
                box.Left = std::min(box.Left, x), box.Right = std::max(box.Right, x);
                box.Top = std::min(box.Top, y), box.Bottom = std::max(box.Bottom, y);
            }
        }
    return box;
}

constexpr UINT kCentred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
constexpr TColor kBlue = 0xFF0000;

std::unique_ptr<TBitmap> TextPicture(int width, int height)
{
    auto bitmap = Filled24(width, height, clWhite);
    bitmap->Canvas()->Font()->SetColor(clBlack);
    bitmap->Canvas()->Font()->SetHeight(-20);
    return bitmap;
}

}  // namespace

TEST(GlowText, TheOffsetMovesTheGlowRightAndDown)
{
    auto centred = TextPicture(160, 80);
    DrawGlowText(centred->Canvas(), {40, 25, 120, 55}, L"Glow", 6, kBlue, 0, kCentred);
    auto moved = TextPicture(160, 80);
    DrawGlowText(moved->Canvas(), {40, 25, 120, 55}, L"Glow", 6, kBlue, 5, kCentred);
    const TGlowBox a = GlowBox(*centred), b = GlowBox(*moved);
    ASSERT_TRUE(a.Found()) << "no glow drawn";
    EXPECT_NEAR(a.CentreX(), 80, 3);  // centred on the text, whatever the font's measure
    EXPECT_NEAR(a.CentreY(), 40, 3);
    EXPECT_NEAR(b.Left - a.Left, 5, 1);
    EXPECT_NEAR(b.Top - a.Top, 5, 1);
    EXPECT_NEAR(b.Right - a.Right, 5, 1);
    EXPECT_LE(a.Right - a.Left, centred->Canvas()->TextWidth(L"Glow") + 2 * 6 + 2);  // the glow stays near the text
}

TEST(GlowText, GlowTextWAndVistaGlowAlsoGlow)
{
    for (int kind = 0; kind < 2; ++kind) {
        auto bitmap = TextPicture(160, 80);
        const RECT r{40, 25, 120, 55};
        if (kind == 0)
            DrawGlowTextW(bitmap->Canvas(), r, L"Glow", 6, kBlue, 0, kCentred);
        else
            DrawVistaGlowText(bitmap->Canvas(), r, L"Glow", kBlue, kCentred);
        const TGlowBox box = GlowBox(*bitmap);
        ASSERT_TRUE(box.Found()) << kind;
        EXPECT_NEAR(box.CentreX(), 80, 3) << kind;
        EXPECT_NEAR(box.CentreY(), 40, 3) << kind;
    }
}

TEST(GlowText, ReflectionLiesBelowTheTextAndNothingForNoText)
{
    auto bitmap = TextPicture(120, 90);
    TCanvas* canvas = bitmap->Canvas();
    const int textHeight = canvas->TextHeight(L"Mirror");
    DrawReflectionText(canvas, {10, 5, 110, 45}, L"Mirror", kBlue, 0, DT_LEFT | DT_TOP | DT_SINGLELINE);
    const TGlowBox box = GlowBox(*bitmap);
    ASSERT_TRUE(box.Found());
    EXPECT_GE(box.Top, 5 + textHeight - 2);  // below the drawn text
    EXPECT_LE(box.Bottom, 5 + 2 * textHeight + 2);

    auto none = TextPicture(120, 90);
    DrawReflectionText(none->Canvas(), {10, 5, 110, 45}, L"", kBlue, 0, DT_LEFT | DT_TOP | DT_SINGLELINE);
    EXPECT_FALSE(GlowBox(*none).Found());  // a transparent reflection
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
