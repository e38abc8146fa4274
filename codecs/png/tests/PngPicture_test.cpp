#include "codecs/png/PngPicture.h"

#include "codecs/png/AncillaryChunks.h"
#include "codecs/png/ChunkIHDR.h"
#include "codecs/png/PngContainer.h"
#include "codecs/png/PngErrors.h"
#include "codecs/png/SkPngImage.h"
#include "codecs/png/tests/PictureTesting.h"
#include "rtl/MemoryStream.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Picture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>


namespace {

String Wide(const std::string& text)
{
    return String(text.begin(), text.end());
}

TEST(PngPicture, PictureRegistryMakesAPngPictureForPngFiles)
{
    TPicture picture;
    picture.LoadFromFile(Wide(FixturePath("ct6_8.png")));
    ASSERT_NE(dynamic_cast<TPngPicture*>(picture.Graphic()), nullptr);
    EXPECT_EQ(picture.Width(), 13);
    EXPECT_EQ(picture.Height(), 11);
}

TEST(PngPicture, AFreshPictureIsEmpty)
{
    TPngPicture png;
    EXPECT_TRUE(png.Empty());
    EXPECT_EQ(png.Width(), 0);
    EXPECT_EQ(png.Height(), 0);
    EXPECT_THROW(png.Palette(), EPNGHeaderNotPresent);
    EXPECT_THROW(png.Transparent(), EPNGHeaderNotPresent);
    auto target = Background(4, 4, clRed);
    target->Canvas()->Draw(0, 0, &png);
    EXPECT_EQ(target->Canvas()->Pixels(0, 0), clRed);
    TMemoryStream stream;
    png.SaveToStream(&stream);
    EXPECT_EQ(stream.Size(), 8);
}

TEST(PngPicture, SizeComesFromTheDataOnly)
{
    TPngPicture png;
    try {
        png.SetWidth(10);
        ADD_FAILURE();
    } catch (const EPngError& e) {
        EXPECT_EQ(e.Message(), kPngTextCannotResize);
    }
}

TEST(PngPicture, LoadingABrokenFileRaisesTheCodecsError)
{
    TPngPicture png;
    EXPECT_THROW(LoadBytes(png, {1, 2, 3}), EPNGInvalidFileHeader);
}

TEST(PngPicture, APictureTooLargeToHoldIsRefusedWithTheCodecsError)
{
    const TBytes huge = TPngBuilder().Header(65535, 65535, 8, 6).ImageData({0}).End().Bytes();
    TPngPicture png;
    EXPECT_THROW(LoadBytes(png, huge), EPNGOutMemory);

    TskPngImage quiet;
    EXPECT_NO_THROW(LoadBytes(quiet, huge));
    auto target = Background(4, 4, clRed);
    target->Canvas()->StretchDraw(RECT{0, 0, 4, 4}, &quiet);
    EXPECT_EQ(target->Canvas()->Pixels(1, 1), clRed);
}

TEST(PngPicture, AlphaIsBlendedAtThePicturesOwnSize)
{
    TPngPicture png;
    LoadBytes(png, ReadFileBytes(FixturePath("ct6_8.png")));
    const TBytes expected = ReadFileBytes(FixturePath("ct6_8.rgba"));
    const TColor background = RGB(40, 90, 160);
    auto target = Background(40, 40, background);
    // A rectangle twice the size: the picture stays at its own size at the top-left corner.
    target->Canvas()->StretchDraw(RECT{5, 7, 5 + 26, 7 + 22}, &png);
    int mismatches = 0;
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 13; ++x) {
            const uint8_t* e = &expected[(size_t(y) * 13 + x) * 4];
            mismatches += !Blended(target->Canvas()->Pixels(5 + x, 7 + y), RGB(e[0], e[1], e[2]), background, e[3]);
        }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(target->Canvas()->Pixels(5 + 13, 7), background);
    EXPECT_EQ(target->Canvas()->Pixels(5, 7 + 11), background);
}

TEST(PngPicture, KeyColourPixelsShowTheBackgroundAndThePictureIsStretched)
{
    // A 2 x 1 RGB picture whose right pixel is the key.
    TPngPicture png;
    LoadBytes(png, KeyedRgbRow({0, 0, 0, 255, 0, 0}, {10, 200, 30, 0, 255, 0}));
    ASSERT_EQ(png.TransparencyKind(), trColorKey);
    auto target = Background(8, 4, clBlue);
    target->Canvas()->StretchDraw(RECT{0, 0, 4, 2}, &png);
    EXPECT_EQ(target->Canvas()->Pixels(0, 0), RGB(10, 200, 30));
    EXPECT_EQ(target->Canvas()->Pixels(1, 1), RGB(10, 200, 30));
    EXPECT_EQ(target->Canvas()->Pixels(2, 0), clBlue);
    EXPECT_EQ(target->Canvas()->Pixels(3, 1), clBlue);
    EXPECT_EQ(target->Canvas()->Pixels(4, 0), clBlue);
}

// Pictures written by netpbm, 4 x 1, whose first pixel alone is the key: their neighbours take the
// key's colour in the store (gamma, a 16-bit key's high byte) but must still be drawn. check runs
// on each, loaded into either picture class.
template <typename TCheck>
void ForEachKeyPicture(TCheck check)
{
    for (const char* name : {"key_rgb8_gamma", "key_palette_gamma", "key_grey8_gamma", "key_grey16", "key_rgb16",
                             "key_grey2"}) {
        SCOPED_TRACE(name);
        const TBytes file = ReadFileBytes(FixturePath(std::string(name) + ".png"));
        TPngPicture recorders;
        TskPngImage skins;
        for (TPngGraphic* png : std::initializer_list<TPngGraphic*>{&recorders, &skins}) {
            LoadBytes(*png, file);
            check(*png);
        }
    }
}

const TColor kKeyBackground = RGB(10, 200, 30);

TEST(PngPicture, OnlyTheKeyPixelsShowTheBackground)
{
    ForEachKeyPicture([](TPngGraphic& png) {
        auto target = Background(12, 2, kKeyBackground);
        target->Canvas()->StretchDraw(RECT{0, 0, 4, 1}, &png);
        target->Canvas()->StretchDraw(RECT{4, 0, 12, 2}, &png);  // twice the size
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(target->Canvas()->Pixels(x, 0) == kKeyBackground, x == 0) << x;
            EXPECT_EQ(target->Canvas()->Pixels(4 + 2 * x + 1, 1) == kKeyBackground, x == 0) << x;
        }
    });
}

// The same pictures made into bitmaps, which know one transparent colour: the key pixels must be
// the only ones of that colour, and the others keep theirs.
TEST(PngPicture, ABitmapOfAKeyedPictureDropsOnlyTheKeyPixels)
{
    ForEachKeyPicture([](TPngGraphic& png) {
        TBitmap bitmap;
        bitmap.Assign(&png);
        ASSERT_TRUE(bitmap.Transparent());
        auto target = Background(4, 1, kKeyBackground);
        target->Canvas()->Draw(0, 0, &bitmap);
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(target->Canvas()->Pixels(x, 0) == kKeyBackground, x == 0) << x;
            if (x > 0) {
                EXPECT_EQ(target->Canvas()->Pixels(x, 0), png.GetPixel(x, 0)) << x;
            }
        }
    });
}

TEST(PngPicture, OpaquePicturesAreStretched)
{
    TPngPicture png;
    LoadBytes(png, TPngBuilder().Header(1, 1, 8, 0).ImageData({0, 200}).End().Bytes());
    auto target = Background(4, 4, clBlue);
    target->Canvas()->StretchDraw(RECT{0, 0, 3, 3}, &png);
    EXPECT_EQ(target->Canvas()->Pixels(2, 2), RGB(200, 200, 200));
    EXPECT_EQ(target->Canvas()->Pixels(3, 3), clBlue);
}

TEST(PngPicture, BitmapsComeInAsPaletteOrRgbPictures)
{
    auto rgb = Background(3, 2, RGB(1, 2, 3));
    TPngPicture fromRgb;
    fromRgb.Assign(rgb.get());
    std::vector<std::string> types;
    for (int i = 0; i < fromRgb.Png().ChunkItems().Count(); ++i)
        types.emplace_back(fromRgb.Png().ChunkItems().Item(i)->TypeName());
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    EXPECT_EQ(fromRgb.GetPixel(2, 1), RGB(1, 2, 3));

    auto indexed = Background(3, 2, clWhite);
    indexed->SetPixelFormat(pf8bit);
    indexed->Canvas()->SetPixels(0, 0, clBlack);
    indexed->SetTransparentColor(clWhite);
    indexed->SetTransparent(true);
    TPngPicture fromIndexed;
    fromIndexed.Assign(indexed.get());
    types.clear();
    for (int i = 0; i < fromIndexed.Png().ChunkItems().Count(); ++i)
        types.emplace_back(fromIndexed.Png().ChunkItems().Item(i)->TypeName());
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "PLTE", "tRNS", "IDAT", "IEND"}));
    EXPECT_EQ(fromIndexed.TransparencyKind(), trColorKey);
    EXPECT_EQ(fromIndexed.GetPixel(0, 0), clBlack);
    EXPECT_EQ(fromIndexed.GetPixel(1, 0), clWhite);

    // And back out: the file written reads back to the same pixels.
    TMemoryStream stream;
    fromIndexed.SaveToStream(&stream);
    stream.SetPosition(0);
    TPngPicture reread;
    reread.LoadFromStream(&stream);
    EXPECT_EQ(reread.GetPixel(0, 0), clBlack);
    EXPECT_EQ(reread.TransparencyKind(), trColorKey);
}

TEST(PngPicture, AnAlphaPictureBecomesAnOpaque24BitBitmap)
{
    TPngPicture png;
    LoadBytes(png, ReadFileBytes(FixturePath("ct6_8.png")));
    TBitmap bitmap;
    bitmap.Assign(&png);
    EXPECT_EQ(bitmap.PixelFormat(), pf24bit);
    EXPECT_FALSE(bitmap.Transparent());
    EXPECT_EQ(bitmap.Width(), 13);
    EXPECT_EQ(bitmap.Canvas()->Pixels(4, 5), png.GetPixel(4, 5));
}

TEST(PngPicture, ABitmapWhoseKeyIsReadFromItsCanvasComesInWhole)
{
    // The key colour of an automatic bitmap is its bottom-left pixel, read through its canvas.
    auto bitmap = Background(3, 2, RGB(1, 2, 3));
    bitmap->Canvas()->SetPixels(0, 0, RGB(200, 100, 50));
    bitmap->SetTransparent(true);
    ASSERT_EQ(bitmap->TransparentMode(), tmAuto);
    TPngPicture png;
    png.Assign(bitmap.get());
    EXPECT_EQ(png.TransparencyKind(), trColorKey);
    EXPECT_EQ(png.GetPixel(0, 0), RGB(200, 100, 50));
    EXPECT_EQ(png.GetPixel(2, 1), RGB(1, 2, 3));
}

TEST(PngPicture, ABitmapStillHeldByADeviceContextIsRefusedAndThePictureKept)
{
    TPngPicture png;
    LoadBytes(png, ReadFileBytes(FixturePath("ct2_8.png")));
    auto bitmap = Background(3, 2, RGB(1, 2, 3));
    HBITMAP handle = bitmap->Handle();
    (void)bitmap->Canvas()->Pixels(0, 0);  // the canvas takes the image into its DC again
    EXPECT_THROW(png.FromBitmapHandle(handle, false, 0), EInvalidGraphicOperation);
    EXPECT_EQ(png.Width(), 13);
}

TEST(PngPicture, ABitmapThatCannotBeMadeRaisesAndLeavesTheTargetAsItWas)
{
    TPngPicture png;
    LoadBytes(png, ReadFileBytes(FixturePath("ct2_8.png")));
    png.HeaderChunk().DibInfo.bmiHeader.biSize = 0;  // GDI refuses the description
    auto bitmap = Background(5, 4, clRed);
    EXPECT_THROW(bitmap->Assign(&png), EPNGOutMemory);
    EXPECT_EQ(bitmap->Width(), 5);
    EXPECT_EQ(bitmap->Canvas()->Pixels(1, 1), clRed);
}

TEST(PngPicture, CopiesKeepTheChunksAndSettings)
{
    TPngPicture png;
    LoadBytes(png, ReadFileBytes(FixturePath("ct2_8_ancillary.png")));
    png.Png().SetDeflateLevel(3);
    TPngPicture copy;
    copy.Assign(&png);
    EXPECT_EQ(copy.Png().ChunkItems().Count(), png.Png().ChunkItems().Count());
    EXPECT_EQ(copy.Png().DeflateLevel(), 3);
    EXPECT_EQ(copy.GetPixel(7, 7), png.GetPixel(7, 7));
    EXPECT_EQ(copy.Png().ChunkItems().FindByClass<TChunkzTXt>()->Text,
              png.Png().ChunkItems().FindByClass<TChunkzTXt>()->Text);
}

TEST(PngPicture, GreyAndPalettePicturesOfferALogicalPalette)
{
    TPngPicture grey;
    LoadBytes(grey, TPngBuilder().Header(1, 1, 8, 0).ImageData({0, 200}).End().Bytes());
    HPALETTE palette = grey.Palette();
    ASSERT_NE(palette, nullptr);
    PALETTEENTRY entry{};
    ::GetPaletteEntries(palette, 200, 1, &entry);
    EXPECT_EQ(entry.peRed, 200);
    TPngPicture rgb;
    LoadBytes(rgb, TPngBuilder().Header(1, 1, 8, 2).ImageData({0, 1, 2, 3}).End().Bytes());
    EXPECT_EQ(rgb.Palette(), nullptr);
}

}  // namespace
