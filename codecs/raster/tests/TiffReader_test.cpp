#include "codecs/raster/EpsReader.h"
#include "codecs/raster/TiffReader.h"

#include "codecs/raster/RasterErrors.h"
#include "codecs/raster/tests/ReferencePictures.h"
#include "codecs/raster/tests/TiffFileBuilder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

std::unique_ptr<TLoadedPicture> Load(const TBytes& bytes)
{
    return LoadPicture<TTiffReader>(bytes);
}

std::string LoadError(const TBytes& bytes)
{
    return LoadPictureError<TTiffReader>(bytes);
}

// Every pixel within tolerance of the .rgba beside the file (colour models converted by formula).
void ExpectNearReferencePixels(const TMemoryRasterTarget& target, const std::string& file, int tolerance)
{
    const TBytes rgba = ReadFileBytes(RasterFixture(file.substr(0, file.rfind('.')) + ".rgba"));
    ASSERT_EQ(std::size_t(target.Width()) * target.Height() * 4, rgba.size());
    for (std::uint32_t y = 0; y < target.Height(); ++y)
        for (std::uint32_t x = 0; x < target.Width(); ++x) {
            const std::uint8_t* expected = &rgba[(std::size_t(y) * target.Width() + x) * 4];
            const TRasterColor pixel = target.Pixel(x, y);
            for (int c = 0; c < 3; ++c)
                ASSERT_LE(std::abs(int((pixel >> (8 * c)) & 0xFF) - int(expected[c])), tolerance)
                    << x << "," << y << " channel " << c;
        }
}

const std::string kInvalid = "Cannot load image. Invalid or unexpected TIF/TIFF image format.";
const std::string kUnsupportedScheme = "Cannot load image. The compression scheme is not supported for TIF/TIFF files.";
const std::string kColorFormat = "Invalid color format in TIF/TIFF file.";
const std::string kMissing = "Cannot load image. Image data in TIF/TIFF file ends before the last row.";

}  // namespace

TEST(TiffReader, DecodesTheReferencePicturesToThePixelsThatLibtiffReads)
{
    // Written by PIL and ImageMagick on libtiff; every layout and compression the reader has.
    for (const char* name : {
             "tiff_raw_rgb.tif", "tiff_lzw_rgb.tif", "tiff_lzw_predictor.tif", "tiff_deflate_rgba.tif",
             "tiff_packbits_grey.tif", "tiff_palette.tif", "tiff_bitmap.tif", "tiff_grey_alpha.tif",
             "tiff_fax3.tif", "tiff_fax3_wide.tif", "tiff_fax3_lsb.tif", "tiff_mh.tif", "tiff_mh_word.tif",
             "tiff_orientation6.tif", "tiff_orientation3.tif", "tiff_orientation8.tif", "tiff_two_pages.tif",
             "tiff_tiled.tif", "tiff_planar.tif", "tiff_tiled_planar.tif", "tiff_rgb16_big.tif",
             "tiff_grey16_predictor.tif", "tiff_rows2.tif"}) {
        SCOPED_TRACE(name);
        ExpectReferencePixels(Load(ReadFileBytes(RasterFixture(name)))->target, name);
    }
}

TEST(TiffReader, DecodesJpegAndYCbCrPicturesWithinRounding)
{
    // libjpeg, libtiff and ImageMagick round their colour conversions (YCbCr and CMYK to RGB) their
    // own ways: a step or two apart.
    for (const char* name : {"tiff_jpegfile_rgb.tif", "tiff_jpegfile_grey.tif", "tiff_jpeg_tiled.tif",
                             "tiff_ycbcr22.tif", "tiff_ycbcr21.tif", "tiff_cmyk.tif", "tiff_cmyk16_big.tif"}) {
        SCOPED_TRACE(name);
        ExpectNearReferencePixels(Load(ReadFileBytes(RasterFixture(name)))->target, name, 3);
    }
}

TEST(TiffReader, ReadsThePreviewOfAnEpsFile)
{
    auto loaded = LoadPicture<TEpsReader>(ReadFileBytes(RasterFixture("eps_preview.eps")));
    ExpectReferencePixels(loaded->target, "eps_preview.eps");
    auto stream = StreamOf(ReadFileBytes(RasterFixture("eps_preview.eps")));
    EXPECT_TRUE(TEpsReader::CanLoad(*stream));
    EXPECT_EQ(stream->Position(), 0);
}

TEST(TiffReader, EpsHeadersThatPointBackOrOutsideAreRefused)
{
    TBytes eps = ReadFileBytes(RasterFixture("eps_preview.eps"));
    eps[20] = 30;  // the preview would start at the header's end
    eps[21] = eps[22] = eps[23] = 0;
    auto stream = StreamOf(eps);
    EXPECT_FALSE(TEpsReader::CanLoad(*stream));
    eps[20] = 10;
    EXPECT_EQ(LoadPictureError<TEpsReader>(eps), "Cannot load image. Invalid or unexpected EPS image format.");
    eps[20] = 0;
    eps[23] = 0x70;
    EXPECT_EQ(LoadPictureError<TEpsReader>(eps), "Cannot load image. Invalid or unexpected EPS image format.");
    eps[0] = 0;
    EXPECT_EQ(LoadPictureError<TEpsReader>(eps), "Cannot load image. Invalid or unexpected EPS image format.");
}

TEST(TiffReader, DescribesTheImageFromItsTags)
{
    TTiffFileBuilder builder(2, 3, TBytes(6, 0x80), true);
    builder.Tag(ttYCbCrSubsampling, 3, {2, 1})
        .Tag(ttPhotometric, 3, {6})
        .Tag(ttXResolution, 5, {11811, 100})
        .Tag(ttYResolution, 5, {11811, 100})
        .Tag(ttResolutionUnit, 3, {3})
        .Tag(ttYCbCrCoefficients, 4, {1, 2, 3});
    auto stream = StreamOf(builder.Bytes());
    TColorManager converter;
    TImageProperties properties;
    TTiffReader reader(converter, properties);
    ASSERT_TRUE(reader.ReadImageProperties(*stream));
    EXPECT_TRUE(properties.ImageFlags.Contains(ifBigEndian));
    EXPECT_EQ(properties.ChromaSubsampling, (std::vector<std::uint8_t>{2, 1}));
    EXPECT_NEAR(properties.DpiX, 300.0, 0.01);
    EXPECT_NEAR(properties.DpiY, 300.0, 0.01);
    EXPECT_EQ(properties.ColorModel, cmYCbCr);
    EXPECT_EQ(properties.StripRows, (std::vector<std::uint32_t>{3}));
    EXPECT_EQ(properties.FormatVersion, 42u);
}

TEST(TiffReader, OneRowsPerStripValueAppliesToEveryStrip)
{
    // Three strips of two rows (the last one row), each a grey level of its own.
    TTiffFileBuilder builder(2, 5, {10, 10, 10, 10, 20, 20, 20, 20, 30, 30});
    builder.Tag(ttPhotometric, 3, {1}).Strips({0, 4, 8}, {4, 4, 2}).Tag(ttRowsPerStrip, 3, {2});
    const auto loaded = Load(builder.Bytes());
    EXPECT_EQ(loaded->target.Pixel(1, 1), RasterRGB(10, 10, 10));
    EXPECT_EQ(loaded->target.Pixel(0, 2), RasterRGB(20, 20, 20));
    EXPECT_EQ(loaded->target.Pixel(1, 4), RasterRGB(30, 30, 30));
}

TEST(TiffReader, PredictorOnStoredDataIsIgnoredAndAColorMapOfSixteenColoursIsRead)
{
    TTiffFileBuilder builder(2, 1, {0x1F});
    std::vector<std::uint32_t> map(48, 0);
    map[1] = 0xFF00;       // red of colour 1
    map[16 + 15] = 0x8000;  // green of colour 15
    builder.Tag(ttPhotometric, 3, {3}).Tag(ttBitsPerSample, 3, {4}).Tag(ttPredictor, 3, {2}).Tag(ttColorMap, 3, map);
    const auto loaded = Load(builder.Bytes());
    EXPECT_EQ(loaded->target.Pixel(0, 0), RasterRGB(255, 0, 0));
    EXPECT_EQ(loaded->target.Pixel(1, 0), RasterRGB(0, 128, 0));
    EXPECT_EQ(loaded->target.Palette().size(), 16u);
}

TEST(TiffReader, ThunderScanStripsUnpackToFourBitGrey)
{
    // Pixel 5, repeated three times, then 15 directly: levels 85 and 255.
    TTiffFileBuilder builder(5, 1, {0xC5, 0x03, 0xCF});
    builder.Tag(ttPhotometric, 3, {1}).Tag(ttBitsPerSample, 3, {4}).Tag(ttCompression, 3, {32809});
    const auto loaded = Load(builder.Bytes());
    EXPECT_EQ(loaded->target.PixelFormat(), TRasterPixelFormat::Bits4);
    EXPECT_EQ(loaded->target.Pixel(3, 0), RasterRGB(85, 85, 85));
    EXPECT_EQ(loaded->target.Pixel(4, 0), RasterRGB(255, 255, 255));
}

TEST(TiffReader, StoredStripsCutShortAreMissingDataNotBlackRows)
{
    // An uncompressed strip at the end of the file, cut after two of its six bytes.
    TTiffFileBuilder raw(3, 2, {});
    raw.Tag(ttPhotometric, 3, {1}).Tag(ttStripByteCounts, 4, {6});
    raw.Tag(ttStripOffsets, 4, {std::uint32_t(raw.Bytes().size())});
    TBytes file = raw.Bytes();
    file.push_back(50);
    file.push_back(60);
    EXPECT_EQ(LoadError(file), kMissing);
    // Whole, the same strip loads.
    for (std::uint8_t level : {70, 80, 90, 100})
        file.push_back(level);
    const auto loaded = Load(file);
    EXPECT_EQ(loaded->target.Pixel(1, 0), RasterRGB(60, 60, 60));
    EXPECT_EQ(loaded->target.Pixel(2, 1), RasterRGB(100, 100, 100));
}

TEST(TiffReader, SmallFilesAnnouncingLargePicturesAreRefusedBeforeTheyAreAllocated)
{
    // 8000 x 8000 grey (61 MiB, under the cap) from a strip of a few bytes: no scheme unpacks that far.
    struct TCase {
        const char* name;
        std::uint32_t compression;
    };
    for (const TCase& c : {TCase{"stored", 1}, TCase{"LZW", 5}, TCase{"deflate", 8}, TCase{"PackBits", 32773}}) {
        SCOPED_TRACE(c.name);
        TTiffFileBuilder builder(8000, 8000, TBytes(200, 0x80));
        builder.Tag(ttPhotometric, 3, {1}).Tag(ttCompression, 3, {c.compression});
        TLoadedPicture loaded;
        auto stream = StreamOf(builder.Bytes());
        try {
            TTiffReader(loaded.converter, loaded.properties).Load(*stream, loaded.target);
            ADD_FAILURE() << "loaded";
        } catch (const Exception& error) {
            EXPECT_EQ(std::string(error.what()), kMissing);
        }
        EXPECT_EQ(loaded.target.Width(), 0u) << "the bitmap was sized";
    }
}

TEST(TiffReader, CieLabPicturesComeOutInSrgbAtBothDepths)
{
    // Written and decoded to sRGB by ImageMagick, whose L*a*b* white point and gamut clipping differ
    // from the colour manager's: a few saturated colours land up to 29 levels apart, the mean stays
    // within 3 (linear light was up to 76 levels too dark; the colour manager's test holds the greys
    // exactly).
    for (const char* name : {"tiff_lab8.tif", "tiff_lab16.tif", "tiff_lab16_big.tif"}) {
        SCOPED_TRACE(name);
        const auto loaded = Load(ReadFileBytes(RasterFixture(name)));
        const TMemoryRasterTarget& target = loaded->target;
        const TBytes rgba = ReadFileBytes(RasterFixture(std::string(name).substr(0, std::string(name).rfind('.')) + ".rgba"));
        ASSERT_EQ(std::size_t(target.Width()) * target.Height() * 4, rgba.size());
        long total = 0;
        for (std::uint32_t y = 0; y < target.Height(); ++y)
            for (std::uint32_t x = 0; x < target.Width(); ++x) {
                const std::uint8_t* expected = &rgba[(std::size_t(y) * target.Width() + x) * 4];
                const TRasterColor pixel = target.Pixel(x, y);
                for (int c = 0; c < 3; ++c) {
                    const int difference = std::abs(int((pixel >> (8 * c)) & 0xFF) - int(expected[c]));
                    EXPECT_LE(difference, 30) << x << "," << y << " channel " << c;
                    total += difference;
                }
            }
        EXPECT_LE(total, 3L * 3 * target.Width() * target.Height());
    }
}

TEST(TiffReader, AssociatedAlphaComesOutStraightAsUnassociatedAlphaDoes)
{
    // ImageMagick's premultiplied file against its own straight decoding; dividing by a small alpha
    // magnifies the rounding of the stored values.
    const char* name = "tiff_associated_alpha.tif";
    const auto loaded = Load(ReadFileBytes(RasterFixture(name)));
    const TMemoryRasterTarget& target = loaded->target;
    ASSERT_EQ(target.PixelFormat(), TRasterPixelFormat::Bits32);
    const TBytes rgba = ReadFileBytes(RasterFixture("tiff_associated_alpha.rgba"));
    ASSERT_EQ(std::size_t(target.Width()) * target.Height() * 4, rgba.size());
    for (std::uint32_t y = 0; y < target.Height(); ++y)
        for (std::uint32_t x = 0; x < target.Width(); ++x) {
            const std::uint8_t* expected = &rgba[(std::size_t(y) * target.Width() + x) * 4];
            ASSERT_EQ(target.Alpha(x, y), expected[3]) << x << "," << y;
            if (expected[3] == 0)
                continue;
            const int tolerance = 1 + 255 / expected[3];
            const TRasterColor pixel = target.Pixel(x, y);
            for (int c = 0; c < 3; ++c)
                ASSERT_LE(std::abs(int((pixel >> (8 * c)) & 0xFF) - int(expected[c])), tolerance)
                    << x << "," << y << " channel " << c;
        }
}

TEST(TiffReader, TurnedPicturesFetchEachBitmapRowOnce)
{
    // The bitmap's row access flushes GDI on Windows: once per row, not once per pixel.
    for (const char* name : {"tiff_orientation6.tif", "tiff_orientation3.tif", "tiff_orientation8.tif"}) {
        SCOPED_TRACE(name);
        TRowCountingTarget target;
        TColorManager converter;
        TImageProperties properties;
        auto stream = StreamOf(ReadFileBytes(RasterFixture(name)));
        TTiffReader(converter, properties).Load(*stream, target);
        ExpectReferencePixels(target, name);
        EXPECT_LE(target.rowFetches, std::size_t(target.Height()));
    }
}

TEST(TiffReader, RefusesBrokenFilesWithTheLibrarysError)
{
    auto with = [](auto change) {
        TTiffFileBuilder builder(4, 2, TBytes(8, 7));
        builder.Tag(ttPhotometric, 3, {1});
        change(builder);
        return builder.Bytes();
    };
    TBytes badMagic = with([](TTiffFileBuilder&) {});
    badMagic[2] = 43;
    TBytes cutDirectory = with([](TTiffFileBuilder&) {});
    cutDirectory.resize(20);
    struct TCase {
        const char* name;
        TBytes file;
        std::string error;
    };
    const TCase cases[] = {
        {"magic not 42", badMagic, kInvalid},
        {"directory cut short", cutDirectory, kInvalid},
        {"width 0", with([](TTiffFileBuilder& b) { b.Tag(ttImageWidth, 4, {0}); }), kInvalid},
        {"group 4", with([](TTiffFileBuilder& b) { b.Tag(ttCompression, 3, {4}).Tag(ttBitsPerSample, 3, {1}); }),
         kUnsupportedScheme},
        {"two-dimensional group 3",
         with([](TTiffFileBuilder& b) { b.Tag(ttCompression, 3, {3}).Tag(ttBitsPerSample, 3, {1}).Tag(ttT4Options, 4, {1}); }),
         kUnsupportedScheme},
        {"old-style JPEG", with([](TTiffFileBuilder& b) { b.Tag(ttCompression, 3, {6}); }), kUnsupportedScheme},
        {"unknown compression", with([](TTiffFileBuilder& b) { b.Tag(ttCompression, 3, {12345}); }), kUnsupportedScheme},
        {"fax of 8-bit samples", with([](TTiffFileBuilder& b) { b.Tag(ttCompression, 3, {2}); }), kColorFormat},
        {"floating-point predictor",
         with([](TTiffFileBuilder& b) { b.Tag(ttCompression, 3, {5}).Tag(ttPredictor, 3, {3}); }),
         "Cannot load image. The predictor is not supported for TIF/TIFF files."},
        {"12-bit grey", with([](TTiffFileBuilder& b) { b.Tag(ttBitsPerSample, 3, {12}); }), kColorFormat},
        {"RGB of two samples", with([](TTiffFileBuilder& b) { b.Tag(ttPhotometric, 3, {2}).Tag(ttSamplesPerPixel, 3, {2}); }),
         kColorFormat},
        {"unknown photometric", with([](TTiffFileBuilder& b) { b.Tag(ttPhotometric, 3, {4}); }), kColorFormat},
        {"palette without a map", with([](TTiffFileBuilder& b) { b.Tag(ttPhotometric, 3, {3}); }),
         "Cannot load image. Palette in TIF/TIFF file is invalid."},
        {"16-bit palette", with([](TTiffFileBuilder& b) { b.Tag(ttPhotometric, 3, {3}).Tag(ttBitsPerSample, 3, {16}); }),
         kColorFormat},
        {"colour map beyond the file",
         with([](TTiffFileBuilder& b) { b.Tag(ttPhotometric, 3, {3}).RawTag(ttColorMap, 3, 768, 0x7FFFFFF0); }), kInvalid},
        {"strip offsets beyond the file", with([](TTiffFileBuilder& b) { b.RawTag(ttStripOffsets, 4, 1000, 0x10000); }),
         kInvalid},
        {"fewer strips than rows need", with([](TTiffFileBuilder& b) { b.Tag(ttRowsPerStrip, 3, {1}); }), kMissing},
        {"LZW strip without a byte count",
         with([](TTiffFileBuilder& b) { b.Tag(ttCompression, 3, {5}).Remove(ttStripByteCounts); }), kInvalid},
        {"too large", with([](TTiffFileBuilder& b) { b.Tag(ttImageWidth, 4, {60000}).Tag(ttImageLength, 4, {60000}); }),
         "Cannot load image. The TIF/TIFF image is too large."},
        {"huge tiles", with([](TTiffFileBuilder& b) { b.Tag(ttTileWidth, 4, {0x40000}).Tag(ttTileLength, 4, {0x40000}); }),
         "Cannot load image. The TIF/TIFF image is too large."},
        {"tiles without offsets", with([](TTiffFileBuilder& b) { b.Tag(ttTileWidth, 4, {16}).Tag(ttTileLength, 4, {16}); }),
         kMissing},
        {"subsampling 3", with([](TTiffFileBuilder& b) {
             b.Tag(ttPhotometric, 3, {6}).Tag(ttSamplesPerPixel, 3, {3}).Tag(ttYCbCrSubsampling, 3, {3, 3});
         }),
         kColorFormat},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LoadError(c.file), c.error);
    }
}

TEST(TiffReader, CanLoadChecksOrderMagicAndFirstDirectoryAndKeepsThePosition)
{
    const TBytes good = TTiffFileBuilder(1, 1, {0}).Bytes();
    auto stream = StreamOf(good);
    EXPECT_TRUE(TTiffReader::CanLoad(*stream));
    EXPECT_EQ(stream->Position(), 0);
    TBytes wrongOrder = good;
    wrongOrder[0] = 'X';
    TBytes farDirectory = good;
    farDirectory[4] = 0xF0;
    farDirectory[5] = 0xFF;
    for (const TBytes& bad : {wrongOrder, farDirectory, TBytes(good.begin(), good.begin() + 8)}) {
        auto s = StreamOf(bad);
        EXPECT_FALSE(TTiffReader::CanLoad(*s));
    }
}

TEST(TiffReader, LoadsTheFirstPageAndDescribesTheOthersByIndex)
{
    const TBytes file = ReadFileBytes(RasterFixture("tiff_two_pages.tif"));
    auto stream = StreamOf(file);
    TColorManager converter;
    TImageProperties properties;
    TTiffReader reader(converter, properties);
    ASSERT_TRUE(reader.ReadImageProperties(*stream, 1));
    EXPECT_EQ(properties.PixelWidth, 11u);
    EXPECT_EQ(properties.ColorModel, cmGray);
    stream->SetPosition(0);
    EXPECT_FALSE(reader.ReadImageProperties(*stream, 2));
    EXPECT_EQ(Load(file)->target.Width(), 13u);
}
