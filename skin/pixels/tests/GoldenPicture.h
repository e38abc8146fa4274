#pragma once
// Golden pictures of the skin tests: a drawn picture is compared with its PNG under the source tree,
// allowing a few pixels of text drawn with the fonts Wine has; CV_UPDATE_GOLDEN=1 writes the PNG
// instead (look at it before committing). A picture that differs is saved beside the test as
// actualName, to look at.
#include "codecs/png/PngPicture.h"
#include "rtl/Conversions.h"
#include "skin/pixels/tests/ScreenBytes.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// The share of pixels whose colour differs by more than channelTolerance in any channel.
inline double DifferingShare(TBitmap& a, TBitmap& b, int channelTolerance)
{
    a.SetPixelFormat(pf24bit);
    b.SetPixelFormat(pf24bit);
    size_t differing = 0;
    for (int y = 0; y < a.Height(); ++y) {
        const auto* rowA = static_cast<const std::uint8_t*>(a.ScanLine(y));
        const auto* rowB = static_cast<const std::uint8_t*>(b.ScanLine(y));
        for (int x = 0; x < a.Width(); ++x) {
            for (int c = 0; c < 3; ++c) {
                if (std::abs(rowA[3 * x + c] - rowB[3 * x + c]) > channelTolerance) {
                    ++differing;
                    break;
                }
            }
        }
    }
    return static_cast<double>(differing) / (static_cast<double>(a.Width()) * a.Height());
}

// At most 2 % of the pixels off by more than 48 in a channel.
inline void ExpectGoldenPicture(TBitmap& actual, const std::filesystem::path& golden, const String& actualName)
{
    TPngPicture png;
    if (const char* update = std::getenv("CV_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        std::filesystem::create_directories(golden.parent_path());
        png.Assign(&actual);
        png.SaveToFile(golden.wstring());
        GTEST_SKIP() << "golden picture written";
    }
    ASSERT_TRUE(std::filesystem::exists(golden)) << "missing golden picture " << golden.string();
    png.LoadFromFile(golden.wstring());
    TBitmap expected;
    expected.Assign(&png);
    ASSERT_EQ(expected.Width(), actual.Width());
    ASSERT_EQ(expected.Height(), actual.Height());
    const double share = DifferingShare(expected, actual, 48);
    if (share > 0.02) {
        png.Assign(&actual);
        png.SaveToFile(actualName);
    }
    EXPECT_LE(share, 0.02) << "drawn differently; see " << StringToUtf8(actualName);
}
