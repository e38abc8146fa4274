#include "pipeline/system_filters/RgbToRgb24.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TPixelCase {
    const char* Fault;
    TRgbSource Source;
    std::vector<uint8_t> Pixel;  // one source pixel as stored
    std::vector<uint8_t> Bgr;    // what it must become
};

// Entry i holds blue i, green 2i, red 3i (modulo 256).
TPalette TestPalette()
{
    TPalette palette{};
    for (size_t i = 0; i < 256; ++i) {
        palette[i * 4] = uint8_t(i);
        palette[i * 4 + 1] = uint8_t(2 * i);
        palette[i * 4 + 2] = uint8_t(3 * i);
        palette[i * 4 + 3] = 0xff;
    }
    return palette;
}

TEST(RgbToRgb24Test, EachSourceLayoutGivesTheSameColour)
{
    const TPixelCase cases[] = {
        {"32-bit drops the fourth byte", TRgbSource::Rgb32, {10, 20, 30, 99}, {10, 20, 30}},
        {"24-bit is copied", TRgbSource::Rgb24, {10, 20, 30}, {10, 20, 30}},
        {"565 full red stays full", TRgbSource::Rgb565, {0x00, 0xf8}, {0, 0, 255}},
        {"565 full green stays full", TRgbSource::Rgb565, {0xe0, 0x07}, {0, 255, 0}},
        {"565 full blue stays full", TRgbSource::Rgb565, {0x1f, 0x00}, {255, 0, 0}},
        {"555 full red stays full", TRgbSource::Rgb555, {0x00, 0x7c}, {0, 0, 255}},
        {"555 ignores the top bit", TRgbSource::Rgb555, {0xe0, 0x83}, {0, 255, 0}},
        {"8-bit looks up its palette", TRgbSource::Rgb8, {10}, {10, 20, 30}},
        {"8-bit reaches the palette's last entry", TRgbSource::Rgb8, {255}, {255, 254, 253}},
    };
    const TPalette palette = TestPalette();
    for (const auto& c : cases) {
        std::vector<uint8_t> from = c.Pixel;
        from.resize(4);  // one pixel's row, padded
        std::vector<uint8_t> to(4, 0xee);
        ConvertToRgb24(c.Source, from.data(), 1, 1, false, to.data(), palette);
        EXPECT_EQ(std::vector<uint8_t>(to.begin(), to.begin() + 3), c.Bgr) << c.Fault;
        EXPECT_EQ(to[3], 0) << c.Fault << ": row padding";
    }
}

TEST(RgbToRgb24Test, TopDownSourcesComeOutBottomUpAndStridesArePadded)
{
    // 3 x 2 pixels of 16 bits: rows of 6 bytes padded to 8; the output's rows of 9 bytes padded to 12.
    const int width = 3, height = 2;
    std::vector<uint8_t> from(DibStride(width, 16) * height, 0);
    from[0] = 0x1f;                         // top row (first in a top-down DIB): blue
    from[DibStride(width, 16) + 1] = 0xf8;  // bottom row: red
    std::vector<uint8_t> to(DibStride(width, 24) * height, 0xee);
    ASSERT_EQ(DibStride(width, 24), 12u);
    ConvertToRgb24(TRgbSource::Rgb565, from.data(), width, height, true, to.data(), TPalette{});
    EXPECT_EQ(to[2], 255) << "output row 0 is the bottom: red";
    EXPECT_EQ(to[12], 255) << "output row 1 is the top: blue";
    for (const size_t pad : {9u, 10u, 11u, 21u, 22u, 23u})
        EXPECT_EQ(to[pad], 0) << pad;
}

}  // namespace
