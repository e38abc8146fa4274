#include "codecs/raster/FormatRegistry.h"
#include "codecs/raster/PNGGraphic.h"
#include "codecs/raster/tests/RasterTestFiles.h"

#include "rtl/FileStream.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

String Wide(const std::string& text)
{
    return String(text.begin(), text.end());
}

// The colour of a pixel as the bitmap holds it, through its colour table for the indexed formats.
COLORREF PixelOf(TBitmap& bitmap, int x, int y)
{
    const auto* row = static_cast<const std::uint8_t*>(bitmap.ScanLine(y));
    switch (bitmap.PixelFormat()) {
    case pf24bit: return RGB(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    case pf32bit: return RGB(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
    default: {
        const int bits = bitmap.PixelFormat() == pf1bit ? 1 : bitmap.PixelFormat() == pf4bit ? 4 : 8;
        const int bit = x * bits;
        const int index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1 << bits) - 1);
        const RGBQUAD entry = bitmap.ColorTable().at(std::size_t(index));
        return RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue);
    }
    }
}

}  // namespace

TEST(PNGGraphic, PictureLoadsTheReferenceFilesByExtension)
{
    RegisterRasterFormats();
    for (const char* name : {"ct0_2", "ct0_16_i", "ct2_8_i", "ct2_16", "ct3_4_i", "ct4_8", "ct6_8_i", "ct3_1"}) {
        SCOPED_TRACE(name);
        TPicture picture;
        picture.LoadFromFile(Wide(PngFixturePath(std::string(name) + ".png")));
        auto* graphic = dynamic_cast<TPNGGraphic*>(picture.Graphic());
        ASSERT_NE(graphic, nullptr);
        const TBytes rgba = ReadFileBytes(PngFixturePath(std::string(name) + ".rgba"));
        ASSERT_EQ(std::size_t(graphic->Width()) * graphic->Height() * 4, rgba.size());
        int worst = 0;
        for (int y = 0; y < graphic->Height(); ++y)
            for (int x = 0; x < graphic->Width(); ++x) {
                const COLORREF colour = PixelOf(*graphic, x, y);
                const std::uint8_t* expected = &rgba[(std::size_t(y) * graphic->Width() + x) * 4];
                worst = std::max({worst, std::abs(int(GetRValue(colour)) - expected[0]),
                                  std::abs(int(GetGValue(colour)) - expected[1]),
                                  std::abs(int(GetBValue(colour)) - expected[2])});
            }
        EXPECT_LE(worst, 1);
    }
}

TEST(PNGGraphic, ReportsProgressThroughTheGraphic)
{
    TPNGGraphic graphic;
    std::vector<TProgressStage> stages;
    std::vector<String> texts;
    graphic.OnProgress = [&](TObject* sender, TProgressStage stage, std::uint8_t, bool, const RECT&, const String& text) {
        EXPECT_EQ(sender, &graphic);
        stages.push_back(stage);
        if (!text.empty())
            texts.push_back(text);
    };
    graphic.LoadFromFile(Wide(PngFixturePath("ct2_8.png")));
    EXPECT_EQ(stages.front(), psStarting);
    EXPECT_EQ(stages.back(), psEnding);
    EXPECT_EQ(std::count(stages.begin(), stages.end(), psRunning), 11);
    EXPECT_EQ(texts, (std::vector<String>{L"Preparing...", L"Transfering..."}));
}

TEST(PNGGraphic, TransparencyAndProperties)
{
    TPNGGraphic graphic;
    graphic.LoadFromFile(Wide(PngFixturePath("ct2_8_ancillary.png")));
    EXPECT_TRUE(graphic.Transparent());
    EXPECT_EQ(graphic.TransparentColor(), TColor(RGB(1, 2, 3)));
    EXPECT_EQ(graphic.Properties.PixelHeight, 8u);
    EXPECT_TRUE(graphic.Properties.ImageFlags.Contains(ifBigEndian));
}

TEST(PNGGraphic, ABrokenFileRaisesAndThePictureKeepsItsGraphic)
{
    RegisterRasterFormats();
    TPicture picture;
    picture.LoadFromFile(Wide(PngFixturePath("ct2_8.png")));
    TGraphic* before = picture.Graphic();
    // A PNG whose image data is cut short, written to a temporary file.
    TBytes bytes = ReadFileBytes(PngFixturePath("ct2_8.png"));
    bytes.resize(bytes.size() / 2);
    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    const String path = String(folder) + L"raster_broken.png";
    {
        TFileStream file(path, fmCreate);
        file.WriteBuffer(bytes.data(), std::int64_t(bytes.size()));
    }
    EXPECT_THROW(picture.LoadFromFile(path), Exception);
    EXPECT_EQ(picture.Graphic(), before);
    ::DeleteFileW(path.c_str());
}
