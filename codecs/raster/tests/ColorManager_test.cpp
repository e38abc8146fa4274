#include "codecs/raster/ColorManager.h"
#include "codecs/raster/RasterErrors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using TRow = std::vector<std::uint8_t>;

TRow Convert(TColorManager& manager, const TRow& source, std::size_t targetBytes, std::uint32_t count,
             std::uint8_t mask = 0xFF, std::uint8_t fill = 0)
{
    TRow target(targetBytes, fill);
    const std::uint8_t* sources[1] = {source.data()};
    manager.ConvertRow(sources, target.data(), count, mask);
    return target;
}

TColorManager Manager(TColorModel from, TColorModel to, std::uint8_t sourceBits, std::uint8_t targetBits,
                      std::uint8_t sourceSamples, std::uint8_t targetSamples)
{
    TColorManager manager;
    manager.SetSourceModel(from);
    manager.SetTargetModel(to);
    manager.SetSourceBits(sourceBits);
    manager.SetTargetBits(targetBits);
    manager.SetSourceSamples(sourceSamples);
    manager.SetTargetSamples(targetSamples);
    return manager;
}

void ExpectConversionError(const std::function<void()>& action, const char* text)
{
    try {
        action();
        ADD_FAILURE() << "no error, expected: " << text;
    } catch (const EColorConversionError& error) {
        EXPECT_STREQ(error.what(), text);
    }
}

}  // namespace

TEST(ColorManager, FreshManagerSwapsRgbToBgrWithoutGamma)
{
    TColorManager manager;
    EXPECT_EQ(Convert(manager, {10, 20, 30}, 3, 1), (TRow{30, 20, 10}));
    // The gamma map of the defaults, used only when the target asks for it.
    EXPECT_EQ(manager.GammaMap()[128], std::uint8_t(std::nearbyint(std::pow(128 / 255.0, 1 / 2.2) * 255)));
    manager.TargetFlags.Include(cfApplyGammaMap);
    EXPECT_EQ(Convert(manager, {0, 128, 255}, 3, 1), (TRow{255, manager.GammaMap()[128], 0}));
}

TEST(ColorManager, MaskPlacesInterlacedPixels)
{
    TColorManager manager;
    const TRow source{1, 2, 3, 4, 5, 6};
    const TRow target = Convert(manager, source, 24, 8, 0x88, 0xEE);
    TRow expected(24, 0xEE);
    expected[0] = 3, expected[1] = 2, expected[2] = 1;
    expected[12] = 6, expected[13] = 5, expected[14] = 4;
    EXPECT_EQ(target, expected);
}

TEST(ColorManager, RgbFamilyKeepsOrAddsAlphaAndTakes16BitSamples)
{
    struct TCase {
        const char* name;
        TColorModel from, to;
        std::uint8_t sourceBits, targetBits;
        TConversionFlags sourceFlags;
        TRow source;
        TRow expected;
    };
    const TCase cases[] = {
        {"RGBA to BGRA copies alpha", cmRGBA, cmBGRA, 8, 8, {}, {1, 2, 3, 4}, {3, 2, 1, 4}},
        {"RGBA to BGR drops alpha", cmRGBA, cmBGR, 8, 8, {}, {1, 2, 3, 4, 5, 6, 7, 8}, {3, 2, 1, 7, 6, 5}},
        {"RGB to BGRA leaves alpha", cmRGB, cmBGRA, 8, 8, {}, {1, 2, 3}, {3, 2, 1, 0xEE}},
        {"BGR to BGR keeps order", cmBGR, cmBGR, 8, 8, {}, {1, 2, 3}, {1, 2, 3}},
        {"BGR to RGB swaps", cmBGR, cmRGB, 8, 8, {}, {1, 2, 3}, {3, 2, 1}},
        {"16-bit big-endian scaled down", cmRGB, cmBGR, 16, 8, {cfSwap16}, {0xFF, 0xFF, 0x80, 0x00, 0, 0},
         {0, 127, 255}},
        {"16-bit alpha scaled without gamma", cmRGBA, cmBGRA, 16, 8, {cfSwap16}, {0, 0, 0, 0, 0, 0, 0x80, 0},
         {0, 0, 0, 127}},
        {"8-bit to 16-bit multiplies by 257", cmRGB, cmRGB, 8, 16, {}, {1, 0, 255}, {1, 1, 0, 0, 255, 255}},
    };
    for (const TCase& c : cases) {
        TColorManager manager = Manager(c.from, c.to, c.sourceBits, c.targetBits, 3, 3);
        manager.SourceFlags = c.sourceFlags;
        EXPECT_EQ(Convert(manager, c.source, c.expected.size(), c.expected.size() / (c.targetBits / 8) /
                                                                    (c.to == cmBGRA || c.to == cmRGBA ? 4 : 3), 0xFF, 0xEE),
                  c.expected)
            << c.name;
    }
}

TEST(ColorManager, PlanesGiveOneSamplePerPlane)
{
    TColorManager manager;
    const TRow red{1, 4}, green{2, 5}, blue{3, 6};
    const std::uint8_t* planes[3] = {red.data(), green.data(), blue.data()};
    TRow target(6);
    manager.ConvertRow(planes, target.data(), 2, 0xFF);
    EXPECT_EQ(target, (TRow{3, 2, 1, 6, 5, 4}));
}

TEST(ColorManager, IndexedValuesAreRescaledBetweenSizes)
{
    TColorManager up = Manager(cmIndexed, cmIndexed, 4, 8, 1, 1);
    EXPECT_EQ(Convert(up, {0x1F, 0xA0}, 4, 4), (TRow{17, 255, 170, 0}));
    TColorManager down = Manager(cmIndexed, cmIndexed, 8, 4, 1, 1);
    EXPECT_EQ(Convert(down, {17, 255, 170, 16}, 2, 4), (TRow{0x1F, 0xA0}));
    TColorManager same = Manager(cmIndexed, cmIndexed, 2, 2, 1, 1);
    EXPECT_EQ(Convert(same, {0x1B, 0xC0}, 2, 5), (TRow{0x1B, 0xC0}));
    // 3-bit samples straddle byte boundaries.
    TColorManager odd = Manager(cmGray, cmGray, 3, 8, 1, 1);
    EXPECT_EQ(Convert(odd, {0b00101011, 0b10000000}, 3, 3), (TRow{255 * 1 / 7, 255 * 2 / 7, 255}));
    // A masked 2-bit row keeps the target bits it does not convert.
    TColorManager masked = Manager(cmIndexed, cmIndexed, 2, 2, 1, 1);
    EXPECT_EQ(Convert(masked, {0xC0}, 1, 4, 0x88, 0xFF), (TRow{0xFF}));
    EXPECT_EQ(Convert(masked, {0x40}, 1, 4, 0x80, 0x00), (TRow{0x40}));
}

TEST(ColorManager, SixteenBitIndexedAndGray)
{
    TColorManager gray = Manager(cmGray, cmGray, 16, 8, 1, 1);
    gray.SourceFlags = TConversionFlags{cfSwap16};
    EXPECT_EQ(Convert(gray, {0xFF, 0xFF, 0x80, 0x00}, 2, 2), (TRow{255, 127}));
    TColorManager grayAlpha = Manager(cmGrayAlpha, cmGray, 8, 16, 1, 1);
    EXPECT_EQ(Convert(grayAlpha, {2, 99, 255, 99}, 4, 2), (TRow{2, 2, 255, 255}));
    TColorManager wide = Manager(cmIndexed, cmIndexed, 16, 16, 1, 1);
    wide.SourceFlags = TConversionFlags{cfSwap16};
    EXPECT_EQ(Convert(wide, {0x12, 0x34}, 2, 1), (TRow{0x12, 0x34}));
    TColorManager narrow = Manager(cmIndexed, cmIndexed, 16, 4, 1, 1);
    EXPECT_EQ(Convert(narrow, {0xFF, 0xFF, 0, 0}, 1, 2), (TRow{0xF0}));
    TColorManager widen = Manager(cmIndexed, cmIndexed, 1, 16, 1, 1);
    EXPECT_EQ(Convert(widen, {0x80}, 4, 2), (TRow{0xFF, 0xFF, 0, 0}));
}

TEST(ColorManager, YCbCrAndPhotoYcc)
{
    TColorManager manager = Manager(cmYCbCr, cmRGB, 8, 8, 3, 3);
    EXPECT_EQ(Convert(manager, {128, 128, 128}, 3, 1), (TRow{128, 128, 128}));
    EXPECT_EQ(Convert(manager, {0, 128, 255}, 3, 1), (TRow{178, 0, 0}));
    // Against the defining equations for a few colours (JFIF weights).
    for (const TRow& ycc : {TRow{81, 90, 240}, TRow{145, 54, 34}, TRow{41, 240, 110}}) {
        const double y = ycc[0], cb = ycc[1] - 128.0, cr = ycc[2] - 128.0;
        const TRow rgb = Convert(manager, ycc, 3, 1);
        EXPECT_NEAR(rgb[0], std::clamp(y + 1.402 * cr, 0.0, 255.0), 1.0);
        EXPECT_NEAR(rgb[1], std::clamp(y - 0.344136 * cb - 0.714136 * cr, 0.0, 255.0), 1.0);
        EXPECT_NEAR(rgb[2], std::clamp(y + 1.772 * cb, 0.0, 255.0), 1.0);
    }
    TColorManager wide = Manager(cmYCbCr, cmBGRA, 16, 8, 3, 4);
    const std::uint16_t samples[3] = {128 * 257, 128 * 257, 128 * 257};
    TRow sampleBytes(6);
    std::memcpy(sampleBytes.data(), samples, 6);
    EXPECT_EQ(Convert(wide, sampleBytes, 4, 1, 0xFF, 0xEE), (TRow{128, 128, 128, 0xEE}));
    TColorManager photo = Manager(cmPhotoYCC, cmBGR, 8, 8, 3, 3);
    // Photo YCC's chroma zero points are 156 and 137.
    EXPECT_EQ(Convert(photo, {100, 156, 137}, 3, 1), (TRow{100, 100, 100}));
}

TEST(ColorManager, CmykAndLab)
{
    TColorManager cmyk = Manager(cmCMYK, cmBGR, 8, 8, 4, 3);
    EXPECT_EQ(Convert(cmyk, {0, 0, 0, 0}, 3, 1), (TRow{255, 255, 255}));
    EXPECT_EQ(Convert(cmyk, {0, 0, 0, 255}, 3, 1), (TRow{0, 0, 0}));
    EXPECT_EQ(Convert(cmyk, {255, 0, 0, 0}, 3, 1), (TRow{255, 255, 0}));
    TColorManager cmykRgb = Manager(cmCMYK, cmRGBA, 8, 8, 4, 4);
    EXPECT_EQ(Convert(cmykRgb, {0, 255, 0, 0}, 4, 1, 0xFF, 0xEE), (TRow{255, 0, 255, 0xEE}));
    const TRow c{255, 0}, m{0, 0}, y{0, 0}, k{0, 128};
    const std::uint8_t* planes[4] = {c.data(), m.data(), y.data(), k.data()};
    TRow planar(6);
    cmyk.ConvertRow(planes, planar.data(), 2, 0xFF);
    EXPECT_EQ(planar, (TRow{255, 255, 0, 127, 127, 127}));

    // 16-bit inks are taken in host order.
    TColorManager wideCmyk = Manager(cmCMYK, cmRGB, 16, 8, 4, 3);
    const std::uint16_t inks[4] = {0xFFFF, 0, 0, 0x8000};
    TRow inkBytes(8);
    std::memcpy(inkBytes.data(), inks, 8);
    EXPECT_EQ(Convert(wideCmyk, inkBytes, 3, 1), (TRow{0, 128, 128}));  // 255 - 32768 * 255 / 65535

    TColorManager lab = Manager(cmCIELab, cmRGB, 8, 8, 3, 3);
    lab.SourceFlags = TConversionFlags{cfLightness255, cfChroma128};
    EXPECT_EQ(Convert(lab, {255, 128, 128}, 3, 1), (TRow{255, 255, 255}));
    EXPECT_EQ(Convert(lab, {0, 128, 128}, 3, 1), (TRow{0, 0, 0}));
    const TRow red = Convert(lab, {136, 208, 195}, 3, 1);  // L 53, a 80, b 67: a saturated red
    EXPECT_GT(red[0], 200);
    EXPECT_LT(red[1], 60);
    EXPECT_LT(red[2], 60);
    TColorManager signedLab = Manager(cmCIELab, cmBGR, 8, 8, 3, 3);
    EXPECT_EQ(Convert(signedLab, {100, 0, 0}, 3, 1), (TRow{255, 255, 255}));
    // Mid grey, L* 50, is sRGB 119 (linear light would give 47).
    EXPECT_EQ(Convert(signedLab, {50, 0, 0}, 3, 1), (TRow{119, 119, 119}));

    // The standard conversion (D65 white, the sRGB primaries' matrix): the primaries and secondaries
    // come out pure, where a matrix of its own once put up to 40 levels of another channel in.
    const struct {
        std::int8_t l, a, b;
        std::uint8_t red, green, blue;
    } standard[] = {{53, 80, 67, 254, 0, 0},     {88, -86, 83, 10, 255, 5},  {32, 79, -108, 0, 0, 254},
                    {97, -22, 94, 254, 255, 5},  {60, 98, -61, 253, 0, 254}, {91, -48, -14, 5, 255, 254},
                    {80, -20, 80, 202, 206, 1},  {70, 30, 20, 233, 149, 136}, {5, 10, -10, 25, 11, 31}};
    for (const auto& c : standard) {
        const TRow bgr = Convert(signedLab, {std::uint8_t(c.l), std::uint8_t(c.a), std::uint8_t(c.b)}, 3, 1);
        EXPECT_NEAR(bgr[2], c.red, 1) << int(c.l) << "/" << int(c.a) << "/" << int(c.b);
        EXPECT_NEAR(bgr[1], c.green, 1) << int(c.l) << "/" << int(c.a) << "/" << int(c.b);
        EXPECT_NEAR(bgr[0], c.blue, 1) << int(c.l) << "/" << int(c.a) << "/" << int(c.b);
    }

    // 16-bit samples: L* over the whole range, a* and b* signed in 1/256 steps, host order.
    TColorManager wideLab = Manager(cmCIELab, cmRGB, 16, 8, 3, 3);
    const std::uint16_t grey[3] = {0x8000, 0, 0};  // L* 50.0
    TRow greyBytes(6);
    std::memcpy(greyBytes.data(), grey, 6);
    EXPECT_EQ(Convert(wideLab, greyBytes, 3, 1), (TRow{119, 119, 119}));
    const std::uint16_t wideRed[3] = {std::uint16_t(53 * 65535 / 100), std::uint16_t(80 * 256), std::uint16_t(67 * 256)};
    TRow redBytes(6);
    std::memcpy(redBytes.data(), wideRed, 6);
    const TRow red16 = Convert(wideLab, redBytes, 3, 1);
    EXPECT_GT(red16[0], 230);
    EXPECT_LT(red16[1], 60);
    EXPECT_LT(red16[2], 60);
}

TEST(ColorManager, SettingsAreChecked)
{
    TColorManager manager;
    ExpectConversionError([&] { manager.SetSourceBits(0); },
                          "Color depth is invalid. Bits per sample must be 1, 2, 4, 8 or 16.");
    ExpectConversionError([&] { manager.SetSourceBits(17); },
                          "Color depth is invalid. Bits per sample must be 1, 2, 4, 8 or 16.");
    manager.SetSourceBits(12);
    EXPECT_EQ(manager.SourceBits(), 12);
    ExpectConversionError([&] { manager.SetTargetSamples(5); },
                          "Sample count per pixel does not correspond to the given color scheme.");
    manager.SetYCbCrParameters({0.3f}, 4, 2);
    EXPECT_EQ(manager.HorzSubsampling(), 4);
    ExpectConversionError([&] { manager.SetYCbCrParameters({}, 2, 4); },
                          "Vertical subsampling value must be <= horizontal subsampling value.");
    ExpectConversionError([&] { manager.SetYCbCrParameters({}, 3, 1); },
                          "Subsampling value is invalid. Allowed are 1, 2 and 4.");
    EXPECT_EQ(manager.VertSubsampling(), 2);  // unchanged by the failed calls
}

TEST(ColorManager, UnconvertibleSettingsFailAtTheFirstRow)
{
    const char* noMethod = "Color conversion failed. Could not find a proper method.";
    TColorManager cmy = Manager(cmCMY, cmBGR, 8, 8, 3, 3);
    ExpectConversionError([&] { Convert(cmy, {1, 2, 3}, 3, 1); }, noMethod);
    TColorManager gray = Manager(cmGray, cmGray, 16, 4, 1, 1);
    ExpectConversionError([&] { Convert(gray, {1, 2}, 1, 1); }, noMethod);
    TColorManager mixed = Manager(cmIndexed, cmRGB, 8, 8, 1, 3);
    ExpectConversionError([&] { Convert(mixed, {1}, 3, 1); },
                          "Conversion between indexed and non-indexed pixel formats is not supported.");
}

TEST(ColorManager, PixelFormatsFollowSamplesAndBits)
{
    struct TCase {
        std::uint8_t samples, bits;
        TRasterPixelFormat expected;
    };
    const TCase cases[] = {
        {1, 1, TRasterPixelFormat::Bits1},  {1, 2, TRasterPixelFormat::Bits4},  {1, 4, TRasterPixelFormat::Bits4},
        {1, 6, TRasterPixelFormat::Custom}, {1, 16, TRasterPixelFormat::Bits8}, {3, 5, TRasterPixelFormat::Bits15},
        {3, 8, TRasterPixelFormat::Bits24}, {4, 7, TRasterPixelFormat::Custom}, {4, 8, TRasterPixelFormat::Bits32},
        {2, 8, TRasterPixelFormat::Custom},
    };
    for (const TCase& c : cases) {
        TColorManager manager;
        manager.SetTargetSamples(c.samples);
        manager.SetTargetBits(c.bits);
        EXPECT_EQ(manager.PixelFormatFor(1), c.expected) << int(c.samples) << " x " << int(c.bits);
    }
}

TEST(ColorManager, PalettesMatchTheTargetIndexRange)
{
    TColorManager manager = Manager(cmIndexed, cmIndexed, 2, 4, 1, 1);
    const TRow data{10, 11, 12, 20, 21, 22, 30, 31, 32, 40, 41, 42};
    const void* pointers[1] = {data.data()};
    const TRasterPalette palette = manager.CreateColorPalette(pointers, 0, 4, false);
    ASSERT_EQ(palette.size(), 16u);
    // Index v becomes v * 5 in the rows, so entry v * 5 must hold colour v.
    EXPECT_EQ(palette[0], (TPaletteEntry{10, 11, 12}));
    EXPECT_EQ(palette[5], (TPaletteEntry{20, 21, 22}));
    EXPECT_EQ(palette[10], (TPaletteEntry{30, 31, 32}));
    EXPECT_EQ(palette[15], (TPaletteEntry{40, 41, 42}));

    TColorManager wide = Manager(cmIndexed, cmIndexed, 8, 8, 1, 1);
    wide.SourceFlags = TConversionFlags{cfSwap16};
    const TRow words{0xFF, 0xFF, 0x80, 0x00, 0, 0, 0, 0};  // one quadruple, BGR order
    const void* wordPointers[1] = {words.data()};
    const TRasterPalette bgr = wide.CreateColorPalette(wordPointers, 5, 1, true);
    EXPECT_EQ(bgr[0], (TPaletteEntry{0, 127, 255}));

    TColorManager gray = Manager(cmGray, cmGray, 1, 1, 1, 1);
    const TRasterPalette ramp = gray.CreateGrayPalette(true);
    ASSERT_EQ(ramp.size(), 2u);
    EXPECT_EQ(ramp[0], (TPaletteEntry{255, 255, 255}));
    EXPECT_EQ(ramp[1], (TPaletteEntry{0, 0, 0}));
}
