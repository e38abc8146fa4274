#include "skin/pixels/BlurPixels.h"

#include "skin/pixels/tests/PixelTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace BlurPixels;

namespace {

// The blur by its definition: a triangular kernel of weights r + 1 - |k|, edges repeated, each
// pass truncating its average.
std::vector<int> ReferenceBlur(const std::vector<int>& plane, int width, int height, int r)
{
    const int divsum = (r + 1) * (r + 1);
    std::vector<int> rows(plane.size()), out(plane.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int sum = 0;
            for (int k = -r; k <= r; ++k)
                sum += plane[y * width + std::clamp(x + k, 0, width - 1)] * (r + 1 - std::abs(k));
            rows[y * width + x] = sum / divsum;
        }
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            int sum = 0;
            for (int k = -r; k <= r; ++k)
                sum += rows[std::clamp(y + k, 0, height - 1) * width + x] * (r + 1 - std::abs(k));
            out[y * width + x] = sum / divsum;
        }
    return out;
}

std::vector<int> Channel(const TArgbImage& image, int shift)
{
    std::vector<int> out;
    for (int i = 0; i < image.Width * image.Height; ++i)
        out.push_back((image.Bits[i] >> shift) & 0xFF);
    return out;
}

}  // namespace

TEST(BlurPixels, RadiusOneSpreadsAWhitePixel)
{
    TArgbBuffer b(5, 5, 0xFF000000u);
    b.View().Row(2)[2] = 0xFFFFFFFFu;
    BlurBitmap(b.View(), 1);
    const std::vector<int> expected{
        0, 0, 0, 0, 0,
        0, 15, 31, 15, 0,
        0, 31, 63, 31, 0,
        0, 15, 31, 15, 0,
        0, 0, 0, 0, 0,
    };
    for (int shift : {0, 8, 16})
        EXPECT_EQ(Channel(b.View(), shift), expected) << shift;
    EXPECT_EQ(Channel(b.View(), 24), std::vector<int>(25, 255));
}

TEST(BlurPixels, MatchesTheKernelOnRandomPictures)
{
    struct Case { int width, height, radius; } cases[] = {
        {7, 5, 1}, {16, 9, 3}, {3, 2, 5},  // a radius wider than the picture repeats the edges
        {1, 6, 2}, {40, 30, 12}, {9, 1, 70},  // beyond the table: averaged by division
    };
    for (const Case& c : cases) {
        TArgbBuffer b = RandomArgb(c.width, c.height, 1234u + c.radius);
        const std::vector<int> red = Channel(b.View(), 16), blue = Channel(b.View(), 0);
        BlurBitmap(b.View(), c.radius);
        EXPECT_EQ(Channel(b.View(), 16), ReferenceBlur(red, c.width, c.height, c.radius)) << c.width << "x" << c.height << " r" << c.radius;
        EXPECT_EQ(Channel(b.View(), 0), ReferenceBlur(blue, c.width, c.height, c.radius));
        EXPECT_EQ(Channel(b.View(), 24), std::vector<int>(c.width * c.height, 255));
    }
}

TEST(BlurPixels, RadiusZeroChangesNothing)
{
    TArgbBuffer b = RandomArgb(4, 4, 9);
    const std::vector<std::uint32_t> before(b.View().Bits, b.View().Bits + 16);
    BlurBitmap(b.View(), 0);
    BlurBitmap(b.View(), -3);
    EXPECT_EQ(std::vector<std::uint32_t>(b.View().Bits, b.View().Bits + 16), before);
}

TEST(BlurPixels, GlowAndReflectionTakeTheirAlphaFromRed)
{
    EXPECT_EQ(ColorToARGB(0x0000FF), 0xFFFF0000u);
    EXPECT_EQ(ColorToARGB(0x123456), 0xFF563412u);

    TArgbBuffer glow(2, 1);
    glow.View().Row(0)[0] = 0xFFC80000u;  // red 200
    glow.View().Row(0)[1] = 0xFF00FFFFu;  // no red
    GlowFromRed(glow.View(), 0x00FF00);
    EXPECT_EQ(glow.View().Row(0)[0], 0xC800FF00u);
    EXPECT_EQ(glow.View().Row(0)[1], 0x0000FF00u);

    // 1 x 12 with a text 10 rows high: row 10 is strongest (0.7), row 11 cleared, rows up to 3 fade
    // to nothing; then the picture is turned upside down.
    TArgbBuffer reflection(1, 12, 0xFFFF0000u);
    ReflectionFromRed(reflection.View(), 10, 0x0000FF);
    auto alphaAt = [&](int y) { return reflection.View().Row(y)[0] >> 24; };
    EXPECT_EQ(alphaAt(0), 0u);                  // was row 11
    EXPECT_EQ(alphaAt(1), 178u);                // was row 10: Trunc(255 x 0.7f)
    EXPECT_EQ(alphaAt(2), 153u);                // was row 9: Trunc(255 x 0.6f)
    EXPECT_EQ(alphaAt(11), 0u);                 // was row 0
    EXPECT_EQ(reflection.View().Row(1)[0] & 0xFFFFFF, 0xFF0000u);

    TArgbBuffer none(2, 3, 0xFFFF0000u);
    ReflectionFromRed(none.View(), 0, 0x0000FF);  // a text of no height reflects nothing
    EXPECT_EQ(Channel(none.View(), 24), std::vector<int>(6, 0));
}
