#include "codecs/raster/RasterUtils.h"

#include <gtest/gtest.h>

#include <vector>

TEST(RasterUtils, ReversesByteOrder)
{
    std::vector<std::uint8_t> words{1, 2, 3, 4};
    ReverseWords(words.data(), 2);
    EXPECT_EQ(words, (std::vector<std::uint8_t>{2, 1, 4, 3}));
    std::vector<std::uint8_t> longs{1, 2, 3, 4, 5, 6, 7, 8};
    ReverseLongs(longs.data(), 2);
    EXPECT_EQ(longs, (std::vector<std::uint8_t>{4, 3, 2, 1, 8, 7, 6, 5}));
    EXPECT_EQ(ReverseLong(0x11223344u), 0x44332211u);
}

TEST(RasterUtils, AddPreviousUndoesHorizontalDifferencing)
{
    std::vector<std::uint8_t> row{10, 20, 30, 1, 2, 3, 1, 2, 3};
    AddPrevious3(row.data(), 2);
    EXPECT_EQ(row, (std::vector<std::uint8_t>{10, 20, 30, 11, 22, 33, 12, 24, 36}));

    std::vector<std::uint8_t> grey{250, 10, 1, 99};
    AddPrevious1(grey.data(), 2);  // wraps modulo 256 and leaves the byte after Count alone
    EXPECT_EQ(grey, (std::vector<std::uint8_t>{250, 4, 5, 99}));

    std::vector<std::uint8_t> rgba{1, 2, 3, 4, 1, 1, 1, 1};
    AddPrevious4(rgba.data(), 1);
    EXPECT_EQ(rgba, (std::vector<std::uint8_t>{1, 2, 3, 4, 2, 3, 4, 5}));
}

TEST(RasterUtils, UpsampleTwiceDoublesAPlaneInPlace)
{
    // 2 x 1 plane, pitch 4, two rows of room.
    std::vector<std::uint8_t> plane{0, 255, 9, 9, 9, 9, 9, 9};
    UpsampleTwice(2, 1, 4, plane.data());
    EXPECT_EQ(plane, (std::vector<std::uint8_t>{0, 128, 255, 255, 0, 128, 255, 255}));

    // 2 x 2: the middle row averages its neighbours, diagonally between columns.
    std::vector<std::uint8_t> square(4 * 4, 0);
    square[0] = 0;
    square[1] = 100;
    square[4] = 200;
    square[5] = 40;
    UpsampleTwice(2, 2, 4, square.data());
    const std::vector<std::uint8_t> expected{
        0,   50,  100, 100,  // row 0: 0, (0+100+1)/2, 100, 100
        100, 85,  70,  70,   // row 1: (0+200+1)/2, (0+100+200+120+2)/4, (100+40+1)/2 ...
        200, 120, 40,  40,   // row 2 from source row 1
        200, 120, 40,  40,   // row 3 copies row 2
    };
    EXPECT_EQ(square, expected);
}
