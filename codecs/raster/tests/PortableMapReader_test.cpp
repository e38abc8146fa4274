#include "codecs/raster/PortableMapReader.h"

#include "codecs/raster/RasterErrors.h"
#include "codecs/raster/tests/ReferencePictures.h"

#include <gtest/gtest.h>

namespace {

TBytes Bytes(const std::string& text)
{
    return TBytes(text.begin(), text.end());
}

std::unique_ptr<TLoadedPicture> Load(const std::string& text)
{
    return LoadPicture<TPortableMapReader>(Bytes(text));
}

std::unique_ptr<TLoadedPicture> Load(const TBytes& bytes)
{
    return LoadPicture<TPortableMapReader>(bytes);
}

std::string LoadError(const std::string& text)
{
    return LoadPictureError<TPortableMapReader>(Bytes(text));
}

}  // namespace

TEST(PortableMapReader, DecodesTheReferencePicturesToThePixelsThatNetpbmReads)
{
    for (const char* name : {"pnm_p1.pbm", "pnm_p2.pgm", "pnm_p3.ppm", "pnm_p4.pbm", "pnm_p5.pgm", "pnm_p6.ppm",
                             "pnm_p5_max15.pgm", "pnm_p6_max1000.ppm", "pnm_p6_max65535.ppm", "pnm_p2_max1000.pgm",
                             "pnm_one_line.ppm", "pnm_p1_packed.pbm"}) {
        SCOPED_TRACE(name);
        ExpectReferencePixels(Load(ReadFileBytes(RasterFixture(name)))->target, name);
    }
}

TEST(PortableMapReader, ScalesSamplesFromTheMaximumAndSkipsComments)
{
    const auto loaded = Load("P2 # grey\n3 1\n# the maximum\n4 0 2 4");
    EXPECT_EQ(loaded->target.Pixel(0, 0), RasterRGB(0, 0, 0));
    EXPECT_EQ(loaded->target.Pixel(1, 0), RasterRGB(128, 128, 128));
    EXPECT_EQ(loaded->target.Pixel(2, 0), RasterRGB(255, 255, 255));
    EXPECT_EQ(loaded->properties.PixelWidth, 3u);
}

TEST(PortableMapReader, RefusesBrokenFilesWithTheLibrarysError)
{
    const std::string invalid = "Cannot load image. Invalid or unexpected PBM, PGM or PPM image format.";
    const std::string shortData = "Stream read error in PPM file.";
    struct TCase {
        const char* name;
        std::string file;
        std::string error;
    };
    const TCase cases[] = {
        {"no P", "X6 1 1 255\n", invalid},
        {"P7 (arbitrary maps)", "P7\nWIDTH 1\nHEIGHT 1\nDEPTH 1\nMAXVAL 255\nENDHDR\nx", invalid},
        {"letter as the kind", "PX 1 1 255\n ", invalid},
        {"no width", "P5 0 1 255\n ", invalid},
        {"maximum 0", "P5 1 1 0\n ", invalid},
        {"maximum over 16 bits", "P5 1 1 65536\n  ", invalid},
        {"letter for a size", "P5 a 1 255\n ", invalid},
        {"size beyond 32 bits", "P5 99999999999 1 255\n ", invalid},
        {"sample over the maximum", "P2 1 1 7 8", invalid},
        {"plain bitmap digit 2", "P1 2 1 0 2", invalid},
        {"raw rows cut short", "P5 4 4 255\nabcdefgh", shortData},
        {"plain samples cut short", "P3 2 1 255 1 2 3 4", shortData},
        {"too large", "P6 60000 60000 255\n" + std::string(64, 'x'),
         "Cannot load image. The PBM, PGM or PPM image is too large."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LoadError(c.file), c.error);
    }
}

TEST(PortableMapReader, CanLoadTakesKindsOneToSixAndKeepsThePosition)
{
    for (const auto& [text, expected] : {std::pair{"P6 1 1 255\n123", true}, std::pair{"P1 1 1 0      ", true},
                                         std::pair{"P7 1 1 255\n123", false}, std::pair{"P6 1 1", false}}) {
        SCOPED_TRACE(text);
        auto stream = StreamOf(TBytes(text, text + std::char_traits<char>::length(text)));
        EXPECT_EQ(TPortableMapReader::CanLoad(*stream), expected);
        EXPECT_EQ(stream->Position(), 0);
    }
}
