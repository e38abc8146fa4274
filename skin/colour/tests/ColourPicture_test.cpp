// The colour picture: angles, where the ring and square are hit, what the ring and square show, and the
// indicators standing where a press would pick the same colour.
#include "skin/colour/ColourPicture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace colour_picture;

namespace {

struct TPicture {
    std::vector<std::uint8_t> bits = std::vector<std::uint8_t>(kSize * kSize * 4, 0xAB);
    TPixelRows Rows() { return {bits.data(), kSize, kSize, kSize * 4}; }
    TRGBBytes At(int x, int y) const
    {
        const std::uint8_t* p = &bits[(y * kSize + x) * 4];
        return {p[2], p[1], p[0]};
    }
    std::uint8_t Fourth(int x, int y) const { return bits[(y * kSize + x) * 4 + 3]; }
};

std::string Show(TRGBBytes c)
{
    return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
}

TEST(ColourPicture, AnglesAreClockwiseOnTheScreen)
{
    struct {
        double x, y, angle;
    } cases[] = {{10, 0, 0}, {0, 10, 90}, {-10, 0, 180}, {0, -10, 270}, {0, 0, 0}, {5, 5, 45}, {-5, -5, 225}};
    for (const auto& c : cases)
        EXPECT_NEAR(AngleOf(c.x, c.y, 0, 0), c.angle, 1e-9) << c.x << "," << c.y;
    EXPECT_NEAR(AngleBetween(10, 0, 0, -10, 0, 0), 90, 1e-9) << "three o'clock is 90 clockwise from twelve";
}

TEST(ColourPicture, RingHueGrowsCounterClockwiseFromRedAtTwelve)
{
    struct {
        int x, y, hue;
    } cases[] = {{97, 8, 0}, {8, 97, 90}, {97, 186, 180}, {186, 97, 270}};
    for (const auto& c : cases) {
        EXPECT_EQ(RingHueAt(c.x, c.y, 0), c.hue) << c.x << "," << c.y;
        EXPECT_TRUE(InRingForHits(c.x, c.y, 0));
        EXPECT_EQ(RingHueAt(c.x + 30, c.y, 30), c.hue) << "shifted by the offset";
    }
    EXPECT_FALSE(InRingForHits(97, 97, 0));
    EXPECT_FALSE(InRingForHits(2, 2, 0)) << "the corner lies outside the outer ellipse";
    EXPECT_TRUE(InSquare(44, 44, 0));
    EXPECT_FALSE(InSquare(150, 100, 0));
}

TEST(ColourPicture, RingAndSquarePixels)
{
    TPicture picture;
    PaintHueRing(picture.Rows(), 0);
    // The ring is coloured around (98, 98): straight above and left of it lie hues 0 and 90.
    EXPECT_EQ(Show(picture.At(98, 8)), Show(HSLToRGB({0, 1, kRingLightness}))) << "red at twelve";
    EXPECT_EQ(Show(picture.At(8, 98)), Show(HSLToRGB({0.25, 1, kRingLightness}))) << "hue 90 at nine";
    EXPECT_EQ(Show(picture.At(97, 97)), "171,171,171") << "the hole stays";
    EXPECT_EQ(Show(picture.At(1, 1)), "171,171,171") << "the corner stays";
    EXPECT_EQ(picture.Fourth(97, 8), 0xAB) << "the fourth byte is left alone";

    PaintSaturationLightnessSquare(picture.Rows(), 0, 0);
    EXPECT_EQ(Show(picture.At(100, 44)), "0,0,0") << "black along the top";
    EXPECT_EQ(Show(picture.At(100, 150)), "255,255,255") << "white along the bottom";
    EXPECT_EQ(Show(picture.At(44, 97)), "128,128,128") << "grey on the left";
    EXPECT_EQ(Show(picture.At(150, 97)), "255,0,0") << "full red at the right, half lightness";
    EXPECT_EQ(Show(picture.At(43, 97)), "171,171,171");
}

// The ring is kept from picture to picture: every pixel still shows the hue of its angle around
// (98, 98), wherever the ring is shifted, and nothing outside it is touched.
TEST(ColourPicture, TheKeptRingPaintsEveryPixelOfItsShapeWithItsHue)
{
    const auto inEllipse = [](int x, int y, double radius) {
        const double dx = (x + 0.5 - 97.5) / radius, dy = (y + 0.5 - 97.5) / radius;
        return dx * dx + dy * dy <= 1.0;
    };
    for (const int offset : {0, -30, 20}) {
        for (int round = 0; round < 2; ++round) {
            TPicture picture;
            PaintHueRing(picture.Rows(), offset);
            int differing = 0;
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x) {
                    const int px = x + offset;
                    if (px < 0 || px >= kSize)
                        continue;
                    std::string want = "171,171,171";
                    if (inEllipse(x, y, 97.5) && !inEllipse(x, y, 77.5)) {
                        const int clockwise = static_cast<int>(std::lrint(AngleBetween(x, y, 98, 88, 98, 98))) % 360;
                        want = Show(HSLToRGB({((360 - clockwise) % 360) / 360.0, 1, kRingLightness}));
                    }
                    differing += Show(picture.At(px, y)) != want;
                }
            EXPECT_EQ(differing, 0) << "offset " << offset << ", picture " << round;
        }
    }
}

TEST(ColourPicture, TheSquareShowsTheModelsColourAtEveryPixel)
{
    // The sextants' edges, hues inside each, and a hue no whole degree gives, at offsets that cut the
    // square on either side, down to rows of fewer pixels than the loops work at once.
    const double hues[] = {0.0, 0.1, 1.0 / 6, 0.3, 1.0 / 3, 0.5, 2.0 / 3, 5.0 / 6, 0.95, 0.999,
                           RGBToHSL({200, 30, 90}).hue};
    for (const int offset : {0, -60, 120, -145, 145, -150, 144})
        for (const double hue : hues) {
            TPicture picture;
            PaintSaturationLightnessSquare(picture.Rows(), offset, hue);
            int differing = 0, touchedOutside = 0;
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x) {
                    const int column = x - offset;
                    const bool inside = column >= kSquareFirst && column <= kSquareLast && y >= kSquareFirst &&
                                        y <= kSquareLast;
                    if (inside)
                        differing += Show(picture.At(x, y)) != Show(HSLToRGB(SquarePointColour(x, y, offset, hue)));
                    else
                        touchedOutside += Show(picture.At(x, y)) != "171,171,171";
                    differing += picture.Fourth(x, y) != 0xAB;
                }
            EXPECT_EQ(differing, 0) << "hue " << hue << ", offset " << offset;
            EXPECT_EQ(touchedOutside, 0) << "hue " << hue << ", offset " << offset;
        }
}

// The square's slopes come from whole-number ramps, worked out again where a ramp comes near a half: at
// every whole degree, at hues only bytes give and a last bit either side of the sextants' edges, no
// pixel may differ from HSLToRGB in its last rounding.
TEST(ColourPicture, TheSquareMatchesTheModelAtEveryHueOfTheRing)
{
    std::vector<double> hues;
    for (int degrees = 0; degrees < 360; ++degrees)
        hues.push_back(degrees / 360.0);
    for (int i = 0; i < 60; ++i)
        hues.push_back(RGBToHSL({static_cast<std::uint8_t>(i * 37 % 256), static_cast<std::uint8_t>(i * 91 % 256),
                                 static_cast<std::uint8_t>(i * 13 % 256)})
                           .hue);
    for (int sixth = 0; sixth < 6; ++sixth)
        for (const double towards : {0.0, 1.0})
            hues.push_back(std::nextafter(sixth / 6.0, towards));
    TPicture picture;
    for (const double hue : hues) {
        PaintSaturationLightnessSquare(picture.Rows(), 0, hue);
        int differing = 0;
        for (int row = kSquareFirst; row <= kSquareLast; ++row)
            for (int column = kSquareFirst; column <= kSquareLast; ++column)
                differing += !(picture.At(column, row) == HSLToRGB(SquarePointColour(column, row, 0, hue)));
        ASSERT_EQ(differing, 0) << "hue " << hue;
    }
}

// A small ring of pixels, as the platform's circle would give, for the kept picture's indicators.
TIndicatorOutline SmallOutline()
{
    TIndicatorOutline outline;
    for (int i = 1; i < 2 * kIndicatorRadius - 1; ++i)
        for (const TPoint p : {TPoint{i, 0}, TPoint{i, 2 * kIndicatorRadius - 1}, TPoint{0, i}, TPoint{2 * kIndicatorRadius - 1, i}})
            outline.push_back(p);
    return outline;
}

TEST(ColourPicture, TheKeptPicturePaintsTheSquareAgainOnlyForAnotherHue)
{
    const THSLReals first{0.3, 0.5, 0.5}, lighter{0.3, 0.5, 0.8}, other{0.6, 0.2, 0.3};
    const auto fresh = [](const THSLReals& colour) {
        TPicture picture;
        PaintHueRing(picture.Rows(), 0);
        PaintSaturationLightnessSquare(picture.Rows(), 0, colour.hue);
        FlipIndicators(picture.Rows(), SmallOutline(), colour, 0);
        return picture.bits;
    };
    TPicture picture;
    TKeptColourPicture kept(0, SmallOutline());
    kept.PaintWhole(picture.Rows(), first);
    EXPECT_TRUE(picture.bits == fresh(first));
    EXPECT_FALSE(picture.bits == fresh(lighter)) << "the indicators show in the pixels";

    std::uint8_t* mark = &picture.bits[(60 * kSize + 60) * 4];
    mark[0] = 1;
    EXPECT_FALSE(kept.Show(picture.Rows(), first)) << "the same colour";
    EXPECT_TRUE(kept.Show(picture.Rows(), lighter));
    EXPECT_EQ(mark[0], 1) << "a change of lightness alone paints no square";
    mark[0] = fresh(lighter)[(60 * kSize + 60) * 4];
    EXPECT_TRUE(picture.bits == fresh(lighter)) << "the indicator moved, none left behind";

    EXPECT_TRUE(kept.Show(picture.Rows(), other));
    EXPECT_TRUE(picture.bits == fresh(other)) << "another hue paints the whole square";
    EXPECT_FALSE(kept.Show(picture.Rows(), other));
    EXPECT_TRUE(kept.Show(picture.Rows(), first));
    EXPECT_TRUE(picture.bits == fresh(first)) << "and back";
}

// Indicators at the edges of a shifted picture turn over only the pixels within it, and twice is none.
TEST(ColourPicture, IndicatorsTurnOverOnlyPixelsWithinThePicture)
{
    for (const int offset : {-100, -5, 5, 100})
        for (const THSLReals colour : {THSLReals{0.25, 0, 0}, THSLReals{0.75, 1, 1}, THSLReals{0, 1, 0.5}}) {
            TPicture picture;
            const std::vector<std::uint8_t> before = picture.bits;
            FlipIndicators(picture.Rows(), SmallOutline(), colour, offset);
            int turned = 0;
            for (std::size_t i = 0; i < before.size(); ++i)
                turned += picture.bits[i] != before[i];
            EXPECT_EQ(turned % 3, 0) << "colour bytes only";
            FlipIndicators(picture.Rows(), SmallOutline(), colour, offset);
            EXPECT_TRUE(picture.bits == before) << "offset " << offset;
        }
}

TEST(ColourPicture, SquarePointsClampOntoTheSquare)
{
    const THSLReals inside = SquarePointColour(97, 44, 0, 0.5);
    EXPECT_DOUBLE_EQ(inside.saturation, 0.5);
    EXPECT_DOUBLE_EQ(inside.lightness, 0);
    const THSLReals beyond = SquarePointColour(400, -30, 0, 0.5);
    EXPECT_DOUBLE_EQ(beyond.saturation, 1);
    EXPECT_DOUBLE_EQ(beyond.lightness, 0);
    EXPECT_EQ(SquareIndicator(beyond, 0).X, 150) << "the indicator stays on the edge";
}

TEST(ColourPicture, IndicatorsStandWhereAPressPicksTheSameColour)
{
    for (int degrees = 0; degrees < 360; ++degrees) {
        const THSLReals hsl{degrees / 360.0, 1, 0.5};
        const TPoint hue = HueIndicator(hsl, 0);
        EXPECT_TRUE(InRingForHits(hue.X, hue.Y, 0)) << degrees;
        EXPECT_EQ(RingHueAt(hue.X, hue.Y, 0), degrees);
    }
    const THSLReals grey{0, 0.25, 0.75};
    const TPoint square = SquareIndicator(grey, 0);
    const THSLReals picked = SquarePointColour(square.X, square.Y, 0, 0);
    EXPECT_NEAR(picked.saturation, 0.25, 0.6 / kSquareSpan);
    EXPECT_NEAR(picked.lightness, 0.75, 0.6 / kSquareSpan) << "half a pixel, rounded to even";
}

}  // namespace
