#include "codecs/raster/TIFFJPEGDecoder.h"

#include "codecs/raster/RasterErrors.h"
#include "codecs/raster/tests/RasterTestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

// A strip of a PIL-written (libtiff) JPEG TIFF and the properties its reader would give the decoder.
struct TJpegStrip {
    TImageProperties properties;
    TBytes strip;
    TBytes expected;
};

TJpegStrip LoadStrip(const std::string& name)
{
    const std::string base = "codecs/raster/tests/fixtures/" + name;
    const TBytes info = ReadFileBytes(SourcePath(base + ".info"));
    std::uint32_t fields[6];
    std::memcpy(fields, info.data(), sizeof fields);
    TJpegStrip s;
    TImageProperties& p = s.properties;
    p.PixelWidth = fields[0];
    p.PixelHeight = fields[1];
    p.StripRows = {fields[2]};
    p.SampleCount = std::uint8_t(fields[3]);
    p.SampleBits = 8;
    p.PixelBits = std::uint8_t(8 * fields[3]);
    p.LineBytes = p.PixelWidth * fields[3];
    p.PlaneLayout = 1;
    p.ColorModel = fields[4] == 6 ? cmYCbCr : fields[3] == 3 ? cmRGB : cmGray;
    p.ChromaSubsampling = {1, 1};
    p.JpegTables = ReadFileBytes(SourcePath(base + ".tables"));
    p.StripTotal = 1;
    s.strip = ReadFileBytes(SourcePath(base + ".packed"));
    s.expected = ReadFileBytes(SourcePath(base + ".raw"));
    return s;
}

TBytes DecodeStrip(TTIFFJPEGDecoder& decoder, const TBytes& strip, std::size_t size)
{
    TBytes out(size + 8, 0xEE);
    const void* source = strip.data();
    void* dest = out.data();
    decoder.Decode(source, dest, std::int32_t(strip.size()), std::int32_t(size));
    for (std::size_t i = size; i < out.size(); ++i)
        EXPECT_EQ(out[i], 0xEE) << "written past the strip";
    out.resize(size);
    return out;
}

}  // namespace

TEST(TIFFJPEGDecoder, DecodesStripsWithSharedTablesAsLibtiffDoes)
{
    for (const char* name : {"tiff_jpeg_grey", "tiff_jpeg_rgb"}) {
        TJpegStrip s = LoadStrip(name);
        TTIFFJPEGDecoder decoder(s.properties);
        decoder.DecodeInit();
        const TBytes out = DecodeStrip(decoder, s.strip, s.expected.size());
        int worst = 0;
        for (std::size_t i = 0; i < out.size(); ++i)
            worst = std::max(worst, std::abs(int(out[i]) - int(s.expected[i])));
        EXPECT_LE(worst, 2) << name;
        decoder.DecodeEnd();
    }
}

TEST(TIFFJPEGDecoder, StripChecks)
{
    auto message = [](TJpegStrip s, std::int32_t size) -> std::string {
        TTIFFJPEGDecoder decoder(s.properties);
        try {
            decoder.DecodeInit();
            DecodeStrip(decoder, s.strip, std::size_t(size));
        } catch (const Exception& error) {
            return error.what();
        }
        return "";
    };
    TJpegStrip rgb = LoadStrip("tiff_jpeg_rgb");
    const auto whole = std::int32_t(rgb.expected.size());

    TJpegStrip componentCount = rgb;
    componentCount.properties.SampleCount = 1;
    EXPECT_EQ(message(componentCount, whole), "Improper JPEG component count.");

    TJpegStrip size = rgb;
    size.properties.PixelWidth += 1;
    EXPECT_EQ(message(size, whole), "Improper JPEG strip/tile size.");

    // The last strip of an image may be shorter than the strip rows: the frame must fit the rows left.
    TJpegStrip lastStrip = rgb;
    lastStrip.properties.PixelHeight += 40;
    lastStrip.properties.RowIndex = 40;
    lastStrip.properties.StripRows = {64};
    EXPECT_EQ(message(lastStrip, whole), "");

    TJpegStrip precision = rgb;
    precision.properties.SampleBits = 12;
    EXPECT_EQ(message(precision, whole), "Improper JPEG data precision.");

    TJpegStrip sampling = rgb;
    sampling.properties.ChromaSubsampling = {2, 2};
    EXPECT_EQ(message(sampling, whole), "Improper JPEG sampling factors.");

    EXPECT_EQ(message(rgb, whole - 1), "Fractional JPEG scanline unsupported.");

    TJpegStrip bogus = rgb;
    bogus.properties.JpegTables = rgb.strip;  // a whole image, not a tables-only stream
    EXPECT_EQ(message(bogus, whole), "Bogus JPEG tables field.");

    TJpegStrip garbage = rgb;
    garbage.strip = TBytes(100, 0x55);
    EXPECT_EQ(message(garbage, whole).rfind("JPEG error #", 0), 0u);
}

TEST(TIFFJPEGDecoder, TruncatedStripWarnsThroughTheCallback)
{
    TJpegStrip s = LoadStrip("tiff_jpeg_grey");
    s.strip.resize(s.strip.size() / 2);
    TTIFFJPEGDecoder decoder(s.properties);
    std::vector<String> warnings;
    decoder.OnWarning = [&](const String& text) { warnings.push_back(text); };
    decoder.DecodeInit();
    TBytes out(s.expected.size());
    const void* source = s.strip.data();
    void* dest = out.data();
    try {
        decoder.Decode(source, dest, std::int32_t(s.strip.size()), std::int32_t(out.size()));
    } catch (const EInvalidGraphic&) {
        // libjpeg may give up on the rows it could not fill; the warning came first either way.
    }
    ASSERT_FALSE(warnings.empty());
    bool endOfInput = false;
    for (const String& warning : warnings)
        endOfInput = endOfInput || warning == L"JPEG decompression error. Unexpected end of input.";
    EXPECT_TRUE(endOfInput);
    // The rows before the cut are there.
    for (std::size_t i = 0; i < s.properties.LineBytes; ++i)
        EXPECT_NEAR(out[i], s.expected[i], 2);
}
