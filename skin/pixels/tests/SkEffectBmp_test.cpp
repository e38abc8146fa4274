#include "skin/pixels/SkEffectBmp.h"

#include "skin/pixels/tests/GdiTesting.h"

#include <gtest/gtest.h>

TEST(SkEffectBmp, CopiesAPictureAsTwentyFourBitRows)
{
    auto picture = Filled24(5, 3, clWhite);
    picture->Canvas()->SetPixels(4, 2, 0x00112233);  // red 0x33, green 0x22, blue 0x11
    TskEffectBmp effect(picture->Handle());
    ASSERT_EQ((std::pair{effect.Width(), effect.Height()}), (std::pair{5, 3}));
    EXPECT_EQ(effect.Size(), 16 * 3);  // 5 pixels take 16 bytes a row
    EXPECT_EQ(effect.GetPixel(4, 2) & 0xFF, 0x11u);  // blue in the lowest byte
    EXPECT_EQ(effect.GetPixel(4, 2) >> 16, 0x33u);
    EXPECT_EQ(effect.GetPixel(9, 9), 0u);

    effect.Invert();
    auto shown = Filled24(5, 3, clBlack);
    effect.Draw(shown->Canvas()->Handle(), 0, 0);
    EXPECT_EQ(shown->Canvas()->Pixels(0, 0), clBlack);  // white inverted
    EXPECT_EQ(shown->Canvas()->Pixels(4, 2), 0x00EEDDCC);
}

TEST(SkEffectBmp, MorphsAndTurnsThroughTheObject)
{
    TskEffectBmp own(4, 2), other(4, 2), wrongSize(3, 2);
    for (int x = 0; x < 4; ++x)
        other.SetPixel(x, 0, 0xFFFFFF);
    own.Morph(&other, 0.5L);
    EXPECT_EQ(own.GetPixel(0, 0), 0x808080u);  // 127.5 rounds to even
    own.Morph(&wrongSize, 1);
    EXPECT_EQ(own.GetPixel(0, 0), 0x808080u);
    own.Morph(nullptr, 1);

    TskEffectBmp turned(2, 4);
    own.SetPixel(3, 0, 0x010203);
    own.RotateLeft(&turned);
    EXPECT_EQ(turned.GetPixel(0, 0), 0x010203u);

    TskEffectBmp::RandSeed() = 0;
    TskEffectBmp grey(1, 1);
    grey.SetPixel(0, 0, 0x808080);
    grey.Noise(100);  // the first number is 0: 50 darker
    EXPECT_EQ(grey.GetPixel(0, 0), 0x4E4E4Eu);
}
