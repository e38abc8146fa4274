#include "pipeline/capture/Rgb332.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

TEST(Rgb332, EveryPaletteColourIsItsOwnNearestIndex)
{
    const auto& palette = Rgb332Palette();
    for (unsigned i = 0; i < 256; ++i)
        EXPECT_EQ(i, Rgb332Index(palette[i].Red, palette[i].Green, palette[i].Blue)) << i;
    EXPECT_EQ(0, Rgb332Index(0, 0, 0));
    EXPECT_EQ(255, Rgb332Index(255, 255, 255));
}

TEST(Rgb332, AColourIsReducedToANearOne)
{
    const struct {
        std::uint8_t red, green, blue;
    } colors[] = {{200, 40, 40}, {0, 96, 0}, {250, 250, 20}, {128, 128, 128}, {17, 201, 99}, {255, 0, 255}};
    for (const auto& c : colors) {
        const TPaletteColor near = Rgb332Palette()[Rgb332Index(c.red, c.green, c.blue)];
        EXPECT_LE(std::abs(near.Red - c.red), 19) << int(c.red);   // half a step of 255 / 7
        EXPECT_LE(std::abs(near.Green - c.green), 19) << int(c.green);
        EXPECT_LE(std::abs(near.Blue - c.blue), 43) << int(c.blue);  // half a step of 255 / 3
    }
}

TEST(Rgb332, RowsKeepTheirStrides)
{
    // Two rows of three pixels, the source padded to 16 bytes a row, the indices to 4.
    std::vector<std::uint8_t> pixels(32, 0xEE);
    const std::uint8_t row0[] = {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0};
    const std::uint8_t row1[] = {255, 255, 255, 0, 0, 0, 0, 0, 0, 255, 0, 0};
    std::copy(std::begin(row0), std::end(row0), pixels.begin());
    std::copy(std::begin(row1), std::end(row1), pixels.begin() + 16);
    std::vector<std::uint8_t> indices(8, 0x55);
    ReduceRowsToRgb332(pixels.data(), 16, indices.data(), 4, 3, 2);
    EXPECT_EQ((std::vector<std::uint8_t>{0xE0, 0x1C, 0x03, 0x55, 0xFF, 0x00, 0x1C, 0x55}), indices);
}
