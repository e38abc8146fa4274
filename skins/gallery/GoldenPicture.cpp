#include "skins/gallery/GoldenPicture.h"

#include "codecs/png/PngPicture.h"
#include "rtl/Conversions.h"
#include "toolkit/Bitmap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

double DifferingShare(TBitmap& a, TBitmap& b, int channelTolerance)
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

void ExpectLooksLikeGolden(TBitmap& actual, const String& name)
{
    const char* root = std::getenv("CV_SOURCE_DIR");
    const auto golden =
        std::filesystem::path(Utf8ToString(root ? root : ".")) / "skins" / "gallery" / "golden" / (name + L".png");
    TPngPicture png;
    if (const char* update = std::getenv("CV_UPDATE_GOLDEN"); update && std::string(update) == "1") {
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
        png.SaveToFile(name + L".actual.png");
    }
    EXPECT_LE(share, 0.02) << "drawn differently; see " << StringToUtf8(name) << ".actual.png";
}
