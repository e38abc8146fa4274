#include "skin/pixels/EffectPixels.h"

#include "skin/pixels/tests/PixelTesting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace EffectPixels;

namespace {

// A one-row picture whose columns hold the given grey values.
TBgrBuffer Row(const std::vector<int>& values)
{
    TBgrBuffer b(static_cast<int>(values.size()), 1);
    for (std::size_t i = 0; i < values.size(); ++i)
        for (int c = 0; c < 3; ++c)
            b.View().Pixel(static_cast<int>(i), 0)[c] = static_cast<std::uint8_t>(values[i]);
    return b;
}

std::vector<int> Greys(TBgrBuffer& b)
{
    std::vector<int> out;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            out.push_back(b.View().Pixel(x, y)[0]);
    return out;
}

std::vector<int> Counting(int width, int from)
{
    std::vector<int> v;
    for (int i = 0; i < width; ++i)
        v.push_back(from + i);
    return v;
}

}  // namespace

TEST(EffectPixels, MorphRoundsHalvesToEvenAndClampsProgress)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case { int own, other; long double k; int expected; } cases[] = {
        {0, 255, 0.5, 128},   // 127.5 rounds to even
        {2, 3, 0.5L + 0x1p-60L, 3},  // just above 2.5 in extended precision, exactly 2.5 in double
        {3, 4, 0.5L - 0x1p-60L, 3},  // just below 3.5
        {1, 2, 0.5, 2},       // 1.5 rounds to 2
        {3, 4, 0.5, 4},       // 3.5 rounds to 4
        {5, 4, 0.5, 4},       // 4.5 rounds to 4
        {0, 255, 0, 0},
        {0, 255, 1, 255},
        {100, 200, 0.25, 125},
        {0, 255, nan, 0},     // not a number counts as 0
        {0, 255, 7, 255},     // clamped
        {0, 255, -3, 0},
    };
    for (const Case& c : cases) {
        TBgrBuffer own = Row({c.own}), other = Row({c.other});
        Morph(own.View(), other.View(), c.k);
        EXPECT_EQ(Greys(own)[0], c.expected) << c.own << "->" << c.other << " at " << c.k;
    }
}

TEST(EffectPixels, MorphKindsOnOneRow)
{
    struct Case { const char* name; TMorphKind kind; int width; double k; std::vector<int> expected; } cases[] = {
        // own column j = 10 + j, other column j = 100 + j
        {"left slide shows one column at k = 0", mkLeftSlide, 5, 0, {104, 11, 12, 13, 14}},
        {"left slide", mkLeftSlide, 5, 0.4, {103, 104, 12, 13, 14}},
        {"right slide", mkRightSlide, 5, 0.4, {10, 11, 12, 100, 101}},
        {"push at k = 0 moves own one column", mkPush, 5, 0, {104, 10, 11, 12, 13}},
        {"push", mkPush, 5, 0.4, {102, 103, 104, 10, 11}},
        {"push at k = 1", mkPush, 5, 1, {100, 101, 102, 103, 104}},
        {"slide on one column does nothing", mkLeftSlide, 1, 0.5, {10}},
    };
    for (const Case& c : cases) {
        TBgrBuffer own = Row(Counting(c.width, 10)), other = Row(Counting(c.width, 100));
        MorphByKind(c.kind, own.View(), other.View(), c.k);
        EXPECT_EQ(Greys(own), c.expected) << c.name;
    }
}

TEST(EffectPixels, GradientMorphsFadeFromTheBand)
{
    struct Case { const char* name; TMorphKind kind; int width; double k; std::vector<int> expected; } cases[] = {
        // own 0, other 200
        {"band from the centre", mkGradient, 8, 0.5, {0, 100, 200, 200, 200, 200, 200, 100}},
        {"k = 1 turns everything", mkGradient, 8, 1, {200, 200, 200, 200, 200, 200, 200, 200}},
        {"left gradient", mkLeftGradient, 5, 0.4, {200, 100, 0, 0, 0}},
        {"right gradient", mkRightGradient, 5, 0.4, {0, 0, 0, 100, 200}},
    };
    for (const Case& c : cases) {
        TBgrBuffer own = Row(std::vector<int>(c.width, 0)), other = Row(std::vector<int>(c.width, 200));
        MorphByKind(c.kind, own.View(), other.View(), c.k);
        EXPECT_EQ(Greys(own), c.expected) << c.name;
    }
}

TEST(EffectPixels, TallPicturesMorphByRows)
{
    // 1 x 5: a = 0, b = 2, step 0.5: the middle row turns, its neighbours half, the ends stay.
    TBgrBuffer own = FilledBgr(1, 5, 0), other = FilledBgr(1, 5, 200);
    MorphGrad(own.View(), other.View(), 0);
    EXPECT_EQ(Greys(own), (std::vector<int>{0, 100, 200, 100, 0}));
}

TEST(EffectPixels, MorphsOfDifferentSizesChangeNothing)
{
    for (TMorphKind kind : {mkDefault, mkGradient, mkLeftGradient, mkRightGradient, mkLeftSlide, mkRightSlide, mkPush}) {
        TBgrBuffer own = Row({1, 2, 3}), other = Row({9, 9});
        MorphByKind(kind, own.View(), other.View(), 0.5);
        EXPECT_EQ(Greys(own), (std::vector<int>{1, 2, 3})) << kind;
    }
}

TEST(EffectPixels, MorphRectKeepsToBothPictures)
{
    TBgrBuffer own = FilledBgr(4, 4, 0), other = FilledBgr(2, 2, 200);
    // The rectangle reaches past own's right side and past other's bottom: only the common part turns.
    MorphRect(own.View(), other.View(), {2, 1, 7, 5}, 1, 0, 0);
    EXPECT_EQ(Greys(own), (std::vector<int>{0, 0, 0, 0, 0, 0, 200, 200, 0, 0, 200, 200, 0, 0, 0, 0}));
}

TEST(EffectPixels, InactiveEffects)
{
    TBgrBuffer b = Row({0, 255, 100});
    Brightness(b.View(), 0.5);
    EXPECT_EQ(Greys(b), (std::vector<int>{128, 255, 178}));  // 127.5 and 177.5 round to even

    b = Row({0, 200, 100});
    Darkness(b.View(), 0.3L);
    EXPECT_EQ(Greys(b), (std::vector<int>{0, 140, 70}));

    b = Row({0, 255, 100});
    Invert(b.View());
    EXPECT_EQ(Greys(b), (std::vector<int>{255, 0, 155}));

    TBgrBuffer c(1, 1);
    std::uint8_t* p = c.View().Pixel(0, 0);
    p[0] = 30, p[1] = 20, p[2] = 10;  // blue, green, red
    GrayScale(c.View());
    EXPECT_EQ(p[0], 18);
    EXPECT_EQ(p[1], 18);
    EXPECT_EQ(p[2], 18);
}

TEST(EffectPixels, RandomNumbersFollowTheRuntimeGenerator)
{
    std::uint32_t seed = 0;
    std::vector<int> got;
    for (int i = 0; i < 10; ++i)
        got.push_back(RandInt(seed, 100));
    EXPECT_EQ(got, (std::vector<int>{0, 3, 86, 20, 27, 67, 31, 16, 37, 42}));
}

TEST(EffectPixels, NoiseAddsOneNumberPerPixelAndClamps)
{
    TBgrBuffer b = Row({0, 128, 255});
    std::uint32_t seed = 0;
    Noise(b.View(), 100, seed);  // numbers 0, 3, 86 minus 50
    EXPECT_EQ(Greys(b), (std::vector<int>{0, 81, 255}));
    EXPECT_EQ(RandInt(seed, 100), 20);  // the generator went on by one number per pixel
}

TEST(EffectPixels, SplitBlurSamplesItsOwnRowAndColumnAtEveryEdge)
{
    TBgrBuffer b = Row({0, 100, 200});
    SplitBlur(b.View(), 1);
    EXPECT_EQ(Greys(b), (std::vector<int>{50, 125, 162}));  // in place: the left sample is already new

    TBgrBuffer single = Row({77});
    SplitBlur(single.View(), 1);
    EXPECT_EQ(Greys(single), (std::vector<int>{77}));

    TBgrBuffer unchanged = Row({1, 2, 3});
    SplitBlur(unchanged.View(), 0);
    SplitBlur(unchanged.View(), -4);
    EXPECT_EQ(Greys(unchanged), (std::vector<int>{1, 2, 3}));
}

TEST(EffectPixels, TurnsAndFlip)
{
    TBgrBuffer source = CoordinatePicture(3, 2);
    TBgrBuffer left(2, 3), right(2, 3), flipped(3, 2);
    RotateLeft(source.View(), left.View());
    RotateRight(source.View(), right.View());
    FlipVert(source.View(), flipped.View());
    EXPECT_EQ(OriginOf(left.View(), 0, 0), (TOrigin{2, 0}));  // the top-right pixel comes to the top-left
    EXPECT_EQ(OriginOf(left.View(), 1, 2), (TOrigin{0, 1}));
    EXPECT_EQ(OriginOf(right.View(), 0, 0), (TOrigin{0, 1}));
    EXPECT_EQ(OriginOf(right.View(), 1, 2), (TOrigin{2, 0}));
    EXPECT_EQ(OriginOf(flipped.View(), 2, 0), (TOrigin{2, 1}));

    TBgrBuffer wrong(3, 2, 9);
    RotateLeft(source.View(), wrong.View());  // needs a 2 x 3 target
    EXPECT_EQ(wrong.View().Pixel(0, 0)[0], 9);

    TBgrBuffer inPlace = CoordinatePicture(2, 3);
    FlipVert(inPlace.View(), inPlace.View());
    EXPECT_EQ(OriginOf(inPlace.View(), 1, 0), (TOrigin{1, 2}));
    EXPECT_EQ(OriginOf(inPlace.View(), 1, 1), (TOrigin{1, 1}));
}

TEST(EffectPixels, RowsArePaddedToFourBytes)
{
    EXPECT_EQ(BgrStride(5), 16);
    EXPECT_EQ(BgrStride(4), 12);
    EXPECT_EQ(BgrStride(1), 4);
}

TEST(EffectPixels, GrayScaleRoundsLikeTheExtendedFormula)
{
    // Every red and green with a few blues, against the formula in extended precision rounded by
    // the library: the fast path must give the same grey everywhere, ties included.
    const int blues[] = {0, 1, 37, 128, 255};
    TBgrBuffer b(256 * 256, 5);
    for (int row = 0; row < 5; ++row)
        for (int i = 0; i < 256 * 256; ++i) {
            std::uint8_t* p = b.View().Pixel(i, row);
            p[0] = static_cast<std::uint8_t>(blues[row]), p[1] = static_cast<std::uint8_t>(i >> 8), p[2] = static_cast<std::uint8_t>(i);
        }
    GrayScale(b.View());
    int mismatches = 0;
    for (int row = 0; row < 5; ++row)
        for (int i = 0; i < 256 * 256; ++i) {
            const long double exact = 0.3L * (i & 255) + 0.59L * (i >> 8) + 0.11L * blues[row];
            if (b.View().Pixel(i, row)[0] != static_cast<int>(std::nearbyint(exact)))
                ++mismatches;
        }
    EXPECT_EQ(mismatches, 0);
}

TEST(EffectPixels, FadesRoundLikeTheExtendedFormula)
{
    // Own column j holds j, other 255 - j; across the whole width the weight grows by 1/255 a column.
    TBgrBuffer own(256, 1), other(256, 1);
    for (int j = 0; j < 256; ++j) {
        std::fill_n(own.View().Pixel(j, 0), 3, static_cast<std::uint8_t>(j));
        std::fill_n(other.View().Pixel(j, 0), 3, static_cast<std::uint8_t>(255 - j));
    }
    MorphLeftGrad(own.View(), other.View(), 1);
    long double w = 0;
    const long double step = 1.0L / 255;
    for (int j = 0; j < 256; ++j) {
        const long double exact = w * j + (1 - w) * (255 - j);
        EXPECT_EQ(own.View().Pixel(j, 0)[0], static_cast<int>(std::nearbyint(exact))) << j;
        w = std::min<long double>(1, w + step);
    }
}
