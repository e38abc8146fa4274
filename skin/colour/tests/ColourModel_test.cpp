// The colour model: every 8-bit colour through each form and back, the fixed values of the colour
// fields, halves rounded to even, one hue scale and system colours resolved before splitting.
#include "skin/colour/ColourModel.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

std::string Show(TRGBBytes c)
{
    return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
}
std::string Show(THueTriple t)
{
    return std::to_string(t.hue) + "," + std::to_string(t.saturation) + "," + std::to_string(t.third);
}

template <typename Check>
void ForEveryColour(Check check)
{
    for (int r = 0; r < 256; ++r)
        for (int g = 0; g < 256; ++g)
            for (int b = 0; b < 256; ++b)
                check(TRGBBytes{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)});
}

int LargestChannelError(TRGBBytes a, TRGBBytes b)
{
    return std::max({std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)});
}

TEST(ColourModel, EveryColourRoundTrips)
{
    // Through the HSL reals and colour values exactly. Through the fields' whole numbers within a
    // field step: 101 steps of value, saturation or lightness cannot tell 256 bytes apart.
    int inexact = 0, worstHSV = 0, worstHSL = 0;
    ForEveryColour([&](TRGBBytes rgb) {
        TPSPColor colour;
        colour.SetRGB(rgb);
        TPSPColor back;
        back.SetHSL(colour.HSL());
        if (!(back.RGBBytes() == rgb) || !(SplitColor(MakeColor(rgb)) == rgb) || colour.HSL().hue >= 1)
            ++inexact;
        const THueTriple hsv = RGBToHSV(rgb);
        worstHSV = std::max(worstHSV, LargestChannelError(rgb, HSVToRGB(hsv.hue, hsv.saturation, hsv.third)));
        const THueTriple hsl = RGBToHSLNumbers(rgb);
        worstHSL = std::max(worstHSL, LargestChannelError(rgb, HSLNumbersToRGB(hsl.hue, hsl.saturation, hsl.third)));
    });
    EXPECT_EQ(inexact, 0);
    EXPECT_LE(worstHSV, 3);
    EXPECT_LE(worstHSL, 5);
}

TEST(ColourModel, FixedValues)
{
    struct {
        const char* what;
        TRGBBytes rgb;
        THueTriple hsv, hsl;
    } cases[] = {
        {"red", {255, 0, 0}, {0, 100, 100}, {0, 100, 50}},
        {"green", {0, 255, 0}, {120, 100, 100}, {120, 100, 50}},
        {"blue sits at 240, not 239", {0, 0, 255}, {240, 100, 100}, {240, 100, 50}},
        {"grey: 128 of 255 is 50.2", {128, 128, 128}, {0, 0, 50}, {0, 0, 50}},
        {"black", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {"white", {255, 255, 255}, {0, 0, 100}, {0, 0, 100}},
        {"a hue just below red wraps to 0, not 360", {255, 0, 1}, {0, 100, 100}, {0, 100, 50}},
        {"light pink", {255, 128, 128}, {0, 50, 100}, {0, 100, 75}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Show(RGBToHSV(c.rgb)), Show(c.hsv)) << c.what;
        EXPECT_EQ(Show(RGBToHSLNumbers(c.rgb)), Show(c.hsl)) << c.what;
    }
}

TEST(ColourModel, FieldNumbersToBytes)
{
    struct {
        const char* what;
        TRGBBytes got, want;
    } cases[] = {
        {"full red", HSVToRGB(0, 100, 100), {255, 0, 0}},
        {"grey at 50: nearest(127.5) is the even 128", HSVToRGB(0, 0, 50), {128, 128, 128}},
        {"hue 360 is red again", HSVToRGB(360, 100, 100), {255, 0, 0}},
        {"a negative hue counts back from 360", HSVToRGB(-120, 100, 100), {0, 0, 255}},
        {"saturation above 100 is full", HSVToRGB(120, 250, 100), {0, 255, 0}},
        {"HSL red", HSLNumbersToRGB(0, 100, 50), {255, 0, 0}},
        {"HSL lightness 100 is white at any hue", HSLNumbersToRGB(200, 100, 100), {255, 255, 255}},
        {"HSL grey at 50", HSLNumbersToRGB(77, 0, 50), {128, 128, 128}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Show(c.got), Show(c.want)) << c.what;
}

TEST(ColourModel, HalvesRoundToEven)
{
    // 0.5 * 255 = 127.5 -> 128 (even); 1.5/255 * 255 keeps the exact bytes.
    TPSPColor grey;
    grey.SetHSL({0, 0, 0.5});
    EXPECT_EQ(Show(grey.RGBBytes()), "128,128,128");
    // 2.5 of a byte rounds to 2, 3.5 to 4.
    grey.SetHSL({0, 0, 2.5 / 255});
    EXPECT_EQ(grey.RGBBytes().red, 2);
    grey.SetHSL({0, 0, 3.5 / 255});
    EXPECT_EQ(grey.RGBBytes().red, 4);
    // A value of 50 of 100 is 127.5: the even 128.
    EXPECT_EQ(HSVToRGB(0, 0, 50).red, 128);
    // 127 of 255 is 49.8 and 191 is 74.9: nearest, not truncated.
    EXPECT_EQ(RGBToHSV({127, 127, 127}).third, 50);
    EXPECT_EQ(RGBToHSV({191, 191, 191}).third, 75);
}

TEST(ColourModel, PSPColourForms)
{
    TPSPColor white;
    white.SetRGB({255, 255, 255});
    EXPECT_EQ(white.HSL().hue, 0);
    EXPECT_EQ(white.HSL().saturation, 0);
    EXPECT_EQ(white.HSL().lightness, 1);
    EXPECT_EQ(Show(white.HSLBytes()), "0,0,255");

    TPSPColor red;
    red.SetHSLBytes({0, 255, 128});
    EXPECT_EQ(red.HSL().saturation, 1);
    EXPECT_DOUBLE_EQ(red.HSL().lightness, 128.0 / 255);
    EXPECT_EQ(red.RGBBytes().red, 255);
    EXPECT_EQ(red.RGBBytes().green, red.RGBBytes().blue);
    EXPECT_LT(red.RGBBytes().green, 5);

    TPSPColor copy;
    copy.Assign(red);
    EXPECT_EQ(Show(copy.RGBBytes()), Show(red.RGBBytes()));
    EXPECT_EQ(Show(copy.HSLBytes()), Show(red.HSLBytes()));
    EXPECT_EQ(copy.Value(), MakeColor(red.RGBBytes()));
}

TEST(ColourModel, ChangingSaturationOrLightnessKeepsTheHue)
{
    // A field edit rebuilds the colour and reads the numbers back: on one scale the hue number stays
    // wherever the bytes can still tell hues apart.
    for (int hue = 0; hue < 360; ++hue) {
        for (const int third : {60, 80, 100}) {
            const THueTriple back = RGBToHSV(HSVToRGB(hue, 100, third));
            EXPECT_EQ(back.hue, hue) << "hue " << hue << " value " << third;
        }
        for (const int saturation : {70, 85, 100}) {
            const THueTriple back = RGBToHSLNumbers(HSLNumbersToRGB(hue, saturation, 50));
            EXPECT_EQ(back.hue, hue) << "hue " << hue << " saturation " << saturation;
        }
    }
}

TEST(ColourModel, SystemColoursAreResolvedBeforeSplitting)
{
    int lookups = 0;
    const auto scheme = [&](TColor c) {
        ++lookups;
        return c == clBtnFace ? RGBColor(0xD4, 0xD0, 0xC8) : clBlack;
    };
    EXPECT_EQ(Show(SplitResolvedColor(clBtnFace, scheme)), "212,208,200");
    EXPECT_EQ(Show(SplitResolvedColor(RGBColor(1, 2, 3), scheme)), "1,2,3");
    EXPECT_EQ(lookups, 1);
}

}  // namespace
