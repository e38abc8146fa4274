#include "codecs/raster/RlaReader.h"

#include "codecs/raster/RasterErrors.h"
#include "codecs/raster/tests/ReferencePictures.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>

namespace {

std::unique_ptr<TLoadedPicture> Load(const TBytes& bytes)
{
    return LoadPicture<TRlaReader>(bytes);
}

std::string LoadError(const TBytes& bytes)
{
    return LoadPictureError<TRlaReader>(bytes);
}

void PutBig(TBytes& bytes, std::size_t offset, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[offset + std::size_t(i)] = std::uint8_t(value >> (8 * (size - 1 - i)));
}

struct TRlaFields {
    std::uint16_t width = 2;
    std::uint16_t bottom = 0;
    std::uint16_t top = 0;
    std::uint16_t channels = 3;
    std::uint16_t matte = 0;
    std::uint16_t bits = 8;
    const char* gamma = "1.0";
    const char* space = "rgb";
};

// A file whose rows are all one packed row: each channel a run of the width of its value.
TBytes RlaFile(const TRlaFields& f, const std::vector<TBytes>& rowValues)
{
    TBytes file(740, 0);
    PutBig(file, 8, 0, 2);
    PutBig(file, 10, f.width - 1u, 2);
    PutBig(file, 12, f.bottom, 2);
    PutBig(file, 14, f.top, 2);
    PutBig(file, 20, f.channels, 2);
    PutBig(file, 22, f.matte, 2);
    PutBig(file, 26, 0xFFFE, 2);
    std::memcpy(&file[28], f.gamma, std::strlen(f.gamma));
    std::memcpy(&file[580], f.space, std::strlen(f.space));
    PutBig(file, 658, f.bits, 2);
    PutBig(file, 662, 8, 2);
    const std::size_t tableStart = file.size();
    file.resize(tableStart + 4 * rowValues.size(), 0);
    for (std::size_t i = 0; i < rowValues.size(); ++i) {
        PutBig(file, tableStart + 4 * i, std::uint32_t(file.size()), 4);
        for (std::uint8_t value : rowValues[i])
            file.insert(file.end(), {0, 2, std::uint8_t(f.width - 1), value});
    }
    return file;
}

}  // namespace

TEST(RlaReader, DecodesOurReferencePicturesToTheirSourcePixels)
{
    // Bottom-up RGB, and top-down RGB with a matte channel as alpha.
    for (const char* name : {"rla_rgb.rla", "rla_rgba_top.rla"}) {
        SCOPED_TRACE(name);
        ExpectReferencePixels(Load(ReadFileBytes(RasterFixture(name)))->target, name);
    }
}

TEST(RlaReader, AnActiveWindowFromBottomZeroToTopNinetyNineIsBottomUp)
{
    TRlaFields fields;
    fields.top = 99;
    std::vector<TBytes> rows(100, TBytes{1, 2, 3});
    rows[0] = {200, 0, 0};  // the bottom row
    const auto loaded = Load(RlaFile(fields, rows));
    EXPECT_EQ(loaded->target.Height(), 100u);
    EXPECT_TRUE(loaded->properties.IsBottomUp);
    EXPECT_EQ(loaded->target.Pixel(1, 99), RasterRGB(200, 0, 0));
    EXPECT_EQ(loaded->target.Pixel(1, 0), RasterRGB(1, 2, 3));
}

TEST(RlaReader, GammaTextIsReadWithAPointWhateverTheLocale)
{
    const char* const previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    // A locale with a decimal comma, where one is installed.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_FLOAT_EQ(ParseRlaGamma("2.2"), 2.2f);
    EXPECT_FLOAT_EQ(ParseRlaGamma(" 1.8 "), 1.8f);
    std::setlocale(LC_NUMERIC, saved.c_str());
    for (const char* text : {"", "gamma", "2,2", "-1", "0"})
        EXPECT_FLOAT_EQ(ParseRlaGamma(text), 1.0f) << text;

    TRlaFields plain;
    EXPECT_EQ(Load(RlaFile(plain, {{100, 100, 100}}))->target.Pixel(0, 0), RasterRGB(100, 100, 100));
    TRlaFields corrected;
    corrected.gamma = "2.2";
    const auto loaded = Load(RlaFile(corrected, {{100, 100, 100}}));
    EXPECT_TRUE(loaded->properties.ImageFlags.Contains(ifUseGamma));
    const std::uint8_t expected = loaded->converter.GammaMap()[100];
    EXPECT_NE(expected, 100);
    EXPECT_EQ(loaded->target.Pixel(0, 0), RasterRGB(expected, expected, expected));
}

TEST(RlaReader, RefusesBrokenFilesWithTheLibrarysError)
{
    const std::string missing = "Cannot load image. Image data in RLA file ends before the last row.";
    const std::string colorFormat = "Invalid color format in RLA file.";
    auto with = [](auto change) {
        TRlaFields fields;
        change(fields);
        return fields;
    };
    TBytes rowPastTheEnd = RlaFile(TRlaFields{}, {{1, 2, 3}});
    PutBig(rowPastTheEnd, 740, 5000, 4);
    TBytes channelCutShort = RlaFile(TRlaFields{}, {{1, 2, 3}});
    channelCutShort.resize(channelCutShort.size() - 3);
    struct TCase {
        const char* name;
        TBytes file;
        std::string error;
    };
    const TCase cases[] = {
        {"xyz space", RlaFile(with([](TRlaFields& f) { f.space = "xyz"; }), {{1, 2, 3}}),
         "Cannot load image. The color space xyz is not supported for RLA files."},
        {"unknown space", RlaFile(with([](TRlaFields& f) { f.space = "cmy"; }), {{1, 2, 3}}),
         "Cannot load image. Invalid or unexpected RLA image format."},
        {"16-bit channels", RlaFile(with([](TRlaFields& f) { f.bits = 16; }), {{1, 2, 3}}), colorFormat},
        {"one channel", RlaFile(with([](TRlaFields& f) { f.channels = 1; }), {{1}}), colorFormat},
        {"row past the end", rowPastTheEnd, missing},
        {"channel cut short", channelCutShort, missing},
        {"offsets cut short", RlaFile(with([](TRlaFields& f) { f.top = 999; }), {}), missing},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LoadError(c.file), c.error);
    }
}
