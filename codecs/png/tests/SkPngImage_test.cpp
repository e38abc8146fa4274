#include "codecs/png/SkPngImage.h"

#include "codecs/png/ChunkIHDR.h"
#include "codecs/png/PngContainer.h"
#include "codecs/png/tests/PictureTesting.h"
#include "rtl/MemoryStream.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"

#include <gtest/gtest.h>

namespace {

// 32 x 32: colour (8x, 8y, 100); the left half opaque, the right half fully transparent.
TBytes Rgba32()
{
    TBytes rows;
    for (int y = 0; y < 32; ++y) {
        rows.push_back(0);
        for (int x = 0; x < 32; ++x)
            rows.insert(rows.end(), {uint8_t(8 * x), uint8_t(8 * y), 100, uint8_t(x < 16 ? 255 : 0)});
    }
    return TPngBuilder().Header(32, 32, 8, 6).ImageData(rows).End().Bytes();
}

TEST(SkPngImage, BadFilesLoadQuietly)
{
    TskPngImage wrongSignature;
    EXPECT_NO_THROW(LoadBytes(wrongSignature, {'G', 'I', 'F', '8', '9', 'a'}));
    EXPECT_TRUE(wrongSignature.Empty());
    EXPECT_EQ(wrongSignature.Width(), 0);

    TskPngImage badCompression;
    EXPECT_NO_THROW(LoadBytes(badCompression, TPngBuilder().Header(4, 4, 8, 2, 0, 1).ImageData(Repeat(0, 52)).End().Bytes()));
    EXPECT_TRUE(badCompression.HasHeader());
    auto target = Background(8, 8, clRed);
    target->Canvas()->StretchDraw(RECT{0, 0, 4, 4}, &badCompression);
    EXPECT_EQ(target->Canvas()->Pixels(1, 1), clRed);

    TBytes file = Rgba32();
    file.resize(file.size() - 12 - 12 - 200);  // cut inside the image data
    TskPngImage cut;
    EXPECT_NO_THROW(LoadBytes(cut, file));
    EXPECT_EQ(cut.GetPixel(3, 0), RGB(24, 0, 100));
    EXPECT_EQ(cut.GetPixel(3, 31), clBlack);
}

TEST(SkPngImage, AlphaPicturesAreStretchedToTheRectangle)
{
    TskPngImage png;
    LoadBytes(png, Rgba32());
    auto same = Background(40, 40, clBlue);
    same->Canvas()->StretchDraw(RECT{4, 4, 36, 36}, &png);
    EXPECT_EQ(same->Canvas()->Pixels(4 + 5, 4 + 7), RGB(40, 56, 100));
    EXPECT_EQ(same->Canvas()->Pixels(4 + 20, 4 + 7), clBlue);  // transparent shows the background

    auto half = Background(40, 40, clBlue);
    half->Canvas()->StretchDraw(RECT{4, 4, 20, 20}, &png);
    EXPECT_EQ(half->Canvas()->Pixels(4 + 3, 4 + 5), RGB(48, 80, 100));  // image pixel (6, 10)
    EXPECT_EQ(half->Canvas()->Pixels(4 + 9, 4 + 5), clBlue);
    EXPECT_EQ(half->Canvas()->Pixels(4 + 3, 4 + 16), clBlue);  // nothing below the rectangle
}

TEST(SkPngImage, ResizingKeepsTheLeftColumnsAndAddsOpaqueBlack)
{
    TskPngImage png;
    LoadBytes(png, Rgba32());
    png.SetWidth(64);
    EXPECT_EQ(png.Width(), 64);
    EXPECT_EQ(png.Height(), 32);
    EXPECT_EQ(png.GetPixel(5, 7), RGB(40, 56, 100));
    EXPECT_EQ(png.GetPixel(40, 7), clBlack);
    EXPECT_EQ(png.AlphaRow(7)[40], 255);
    EXPECT_EQ(png.AlphaRow(7)[20], 0);
}

TEST(SkPngImage, AddAlphaChannelMakesRgbPicturesOpaqueRgba)
{
    TskPngImage png;
    LoadBytes(png, TPngBuilder().Header(2, 1, 8, 2).ImageData({0, 1, 2, 3, 4, 5, 6}).End().Bytes());
    png.AddAlphaChannel();
    EXPECT_EQ(png.Png().HeaderChunk().ColorType, 6);
    EXPECT_EQ(png.AlphaRow(0)[1], 255);
    EXPECT_EQ(png.TransparencyKind(), trAlpha);
}

TEST(SkPngImage, DrawingOnTheCanvasDrawsIntoThePicture)
{
    TskPngImage png;
    LoadBytes(png, TPngBuilder().Header(4, 4, 8, 2).ImageData(Repeat(0, 4 * 13)).End().Bytes());
    png.Canvas()->Brush()->SetColor(RGB(10, 20, 30));
    png.Canvas()->FillRect(RECT{0, 0, 2, 2});
    EXPECT_EQ(png.GetPixel(1, 1), RGB(10, 20, 30));
    EXPECT_EQ(png.GetPixel(2, 2), clBlack);
}

TEST(SkPngImage, KeyPixelsDrawnOverOnTheCanvasAreShown)
{
    // 2 x 1 RGB whose left pixel is the key (9, 9, 9).
    TskPngImage png;
    LoadBytes(png, KeyedRgbRow({0, 9, 0, 9, 0, 9}, {9, 9, 9, 1, 2, 3}));
    png.Canvas()->SetPixels(0, 0, RGB(200, 100, 50));
    auto target = Background(2, 1, clBlue);
    target->Canvas()->Draw(0, 0, &png);
    EXPECT_EQ(target->Canvas()->Pixels(0, 0), RGB(200, 100, 50));
    EXPECT_EQ(target->Canvas()->Pixels(1, 0), RGB(1, 2, 3));
}

TEST(SkPngImage, PalettePicturesKeepTheirColoursThroughLoadingAndCopying)
{
    TskPngImage png;
    LoadBytes(png, TPngBuilder().Header(2, 1, 8, 3).Chunk("PLTE", {200, 10, 20, 5, 6, 7}).ImageData({0, 0, 1}).End().Bytes());
    EXPECT_EQ(png.GetPixel(0, 0), RGB(200, 10, 20));
    ASSERT_NE(png.Palette(), nullptr);
    TskPngImage copy;
    copy.Assign(&png);
    EXPECT_EQ(copy.GetPixel(1, 0), RGB(5, 6, 7));
    auto target = Background(4, 4, clBlue);
    target->Canvas()->StretchDraw(RECT{0, 0, 2, 1}, &copy);
    EXPECT_EQ(target->Canvas()->Pixels(0, 0), RGB(200, 10, 20));
    copy.Assign(nullptr);
    EXPECT_TRUE(copy.Empty());
}

TEST(SkPngImage, AnAlphaPictureBecomesAPremultiplied32BitBitmap)
{
    TskPngImage png;
    LoadBytes(png, TPngBuilder().Header(2, 1, 8, 6).ImageData({0, 200, 100, 50, 128, 1, 2, 3, 255}).End().Bytes());
    TBitmap bitmap;
    bitmap.Assign(&png);
    ASSERT_EQ(bitmap.PixelFormat(), pf32bit);
    const auto* row = static_cast<const uint8_t*>(bitmap.ScanLine(0));
    EXPECT_EQ(row[0], 50 * 128 / 256);
    EXPECT_EQ(row[2], 200 * 128 / 256);
    EXPECT_EQ(row[3], 128);
    EXPECT_EQ(row[4 + 3], 255);
}

}  // namespace
