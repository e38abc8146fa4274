#include "codecs/raster/PcdReader.h"

#include "codecs/raster/RasterErrors.h"
#include "codecs/raster/tests/ReferencePictures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

std::unique_ptr<TLoadedPicture> Load(const TBytes& bytes)
{
    return LoadPicture<TPcdReader>(bytes);
}

std::string LoadError(const TBytes& bytes)
{
    return LoadPictureError<TPcdReader>(bytes);
}

TBytes ImagePack()
{
    return ReadFileBytes(RasterFixture("pcd_magick.pcd"));
}

TBytes Turned(TBytes pack, std::uint8_t rotation)
{
    pack[3586] = std::uint8_t((pack[3586] & ~3) | rotation);
    return pack;
}

// An overview pack: luminance 7 * (row pair) and neutral chroma for its first thumbnail.
TBytes OverviewPack()
{
    TBytes pack(5 * 2048, 0);
    std::memcpy(pack.data(), "PCD_OPA", 7);
    pack[11] = 3;  // images in the pack
    for (unsigned pair = 0; pair < 64; ++pair) {
        pack.insert(pack.end(), 2 * 192, std::uint8_t(2 * pair));
        pack.insert(pack.end(), 2 * 96, 156);
    }
    return pack;
}

}  // namespace

// ImageMagick turns Photo-CD's YCC into RGB with Kodak's scale factors on each channel; the colour
// manager's YCC conversion uses the plain luma weights, which puts saturated colours up to some 40
// levels apart. A swapped plane, row or chroma sample would be off by far more.
TEST(PcdReader, DecodesAnImagePackCloseToThePixelsThatImageMagickReads)
{
    const auto loaded = Load(ImagePack());
    ASSERT_EQ(loaded->target.Width(), 768u);
    ASSERT_EQ(loaded->target.Height(), 512u);
    EXPECT_EQ(loaded->properties.PixelWidth, 768u);
    const TBytes sample = ReadFileBytes(RasterFixture("pcd_magick.sample"));
    int worst = 0;
    std::size_t i = 0;
    for (std::uint32_t y = 0; y < 512; y += 16)
        for (std::uint32_t x = 0; x < 768; x += 16, i += 3) {
            const TRasterColor colour = loaded->target.Pixel(x, y);
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(int((colour >> (8 * c)) & 0xFF) - int(sample[i + std::size_t(c)])));
        }
    EXPECT_LE(worst, 40);
}

TEST(PcdReader, TurnsThePictureAsThePackSays)
{
    const auto upright = Load(ImagePack());
    for (std::uint8_t rotation : {1, 2, 3}) {
        SCOPED_TRACE(int(rotation));
        const auto turned = Load(Turned(ImagePack(), rotation));
        const bool quarter = rotation != 2;
        ASSERT_EQ(turned->target.Width(), quarter ? 512u : 768u);
        ASSERT_EQ(turned->target.Height(), quarter ? 768u : 512u);
        EXPECT_EQ(turned->properties.PixelWidth, quarter ? 512u : 768u);
        for (const auto& [x, y] : {std::pair{0u, 0u}, std::pair{700u, 10u}, std::pair{5u, 500u}, std::pair{300u, 200u}}) {
            // Where the upright pixel (x, y) went.
            std::uint32_t tx = 767 - x, ty = 511 - y;
            if (rotation == 1) {
                tx = y;
                ty = 767 - x;
            } else if (rotation == 3) {
                tx = 511 - y;
                ty = x;
            }
            EXPECT_EQ(turned->target.Pixel(tx, ty), upright->target.Pixel(x, y)) << x << "," << y;
        }
    }
}

TEST(PcdReader, TurnedPicturesFetchEachBitmapRowOnce)
{
    for (std::uint8_t rotation : {1, 2, 3}) {
        SCOPED_TRACE(int(rotation));
        TRowCountingTarget target;
        TColorManager converter;
        TImageProperties properties;
        auto stream = StreamOf(Turned(ImagePack(), rotation));
        TPcdReader(converter, properties).Load(*stream, target);
        EXPECT_LE(target.rowFetches, std::size_t(target.Height()));
    }
}

TEST(PcdReader, AnOverviewPackGivesItsFirstThumbnailAtTheSizeItReports)
{
    const TBytes pack = OverviewPack();
    auto stream = StreamOf(pack);
    EXPECT_TRUE(TPcdReader::CanLoad(*stream));
    const auto loaded = Load(pack);
    EXPECT_TRUE(loaded->properties.PcdOverview);
    EXPECT_EQ(loaded->properties.PageCount, 3u);
    ASSERT_EQ(loaded->target.Width(), 192u);
    ASSERT_EQ(loaded->target.Height(), 128u);
    EXPECT_LT(loaded->target.Pixel(0, 0), loaded->target.Pixel(0, 127));
    EXPECT_EQ(loaded->target.Pixel(0, 126), loaded->target.Pixel(191, 127));
}

TEST(PcdReader, ReportsTheSizeOfTheResolutionAsked)
{
    auto stream = StreamOf(Turned(ImagePack(), 3));
    TColorManager converter;
    TImageProperties properties;
    ASSERT_TRUE(TPcdReader(converter, properties).ReadImageProperties(*stream, 4));
    EXPECT_EQ(properties.PixelWidth, 2048u);
    EXPECT_EQ(properties.PixelHeight, 3072u);
    EXPECT_EQ(properties.Packing, icPCDHuffman);
}

TEST(PcdReader, RefusesBrokenFilesWithTheLibrarysError)
{
    TBytes noSignature = ImagePack();
    noSignature[2048] = 'X';
    TBytes cutShort = ImagePack();
    cutShort.resize(96 * 2048 + 1000);
    TBytes headerCutShort = ImagePack();
    headerCutShort.resize(3000);
    TBytes overviewCutShort = OverviewPack();
    overviewCutShort.resize(7000);
    struct TCase {
        const char* name;
        TBytes file;
        std::string error;
    };
    const TCase cases[] = {
        {"no signature", noSignature, "Cannot load image. Invalid or unexpected PCD image format."},
        {"image cut short", cutShort, "Cannot load image. Image data in PCD file ends before the last row."},
        {"thumbnail cut short", overviewCutShort, "Cannot load image. Image data in PCD file ends before the last row."},
        {"header cut short", headerCutShort, "Cannot load image. Invalid or unexpected PCD image format."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LoadError(c.file), c.error);
    }
}
