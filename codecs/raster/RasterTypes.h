#pragma once
// The vocabulary that the format readers, the decoders and the colour manager share: how a reader
// describes an image, the colour models of stored samples and the ways image data is packed.
#include "rtl/Set.h"

#include <cstdint>
#include <vector>

enum TColorModel : std::uint8_t {
    cmUnknown,
    cmIndexed,
    cmGray,
    cmGrayAlpha,
    cmRGB,
    cmRGBA,
    cmBGR,
    cmBGRA,
    cmCMY,
    cmCMYK,
    cmCIELab,
    cmYCbCr,
    cmPhotoYCC,
};

enum TImageCompression : std::uint8_t {
    icUnknown,
    icNone,
    icRLE,
    icPackBits,
    icLZW,
    icCCITTFax3,
    icCCITTModHuffman,
    icCCITTFax4,
    icCCITTModHuffmanWord,
    icDeflate,
    icJPEG,
    icOldJPEG,
    icThunderScan,
    icNeXT,
    icIT8CTPad,
    icIT8LW,
    icIT8MP,
    icIT8BL,
    icPixarFilm,
    icPixarLog,
    icKodakDCS,
    icJBIG,
    icPCDHuffman,
};

enum TImageFlag : std::uint8_t { ifTiled, ifBigEndian, ifMinIsWhite, ifReversedBits, ifUseGamma };
using TImageFlags = TSet<TImageFlag>;

// What a reader found out about one image of a file; each reader fills the fields its format has.
struct TImageProperties {
    std::uint32_t FormatVersion = 0;
    TImageFlags ImageFlags;
    std::uint32_t PixelWidth = 0;
    std::uint32_t PixelHeight = 0;
    TColorModel ColorModel = cmUnknown;
    std::uint8_t SampleBits = 0;
    std::uint8_t SampleCount = 0;
    std::uint8_t PixelBits = 0;
    TImageCompression Packing = icUnknown;
    float GammaOfFile = 0;
    float DpiX = 0;
    float DpiY = 0;
    bool IsInterlaced = false;
    bool HasAlphaChannel = false;
    std::uint32_t FirstDirectory = 0;
    std::uint32_t PlaneLayout = 0;
    std::uint32_t RowIndex = 0;
    std::uint32_t TileCols = 0;
    std::uint32_t TileRows = 0;
    std::uint32_t LineBytes = 0;
    std::vector<std::uint32_t> StripRows;
    std::vector<std::uint8_t> ChromaSubsampling;
    std::vector<std::uint8_t> JpegTables;
    std::uint32_t JpegColourMode = 0;
    std::uint32_t JpegTablesMode = 0;
    std::uint32_t StripIndex = 0;
    std::uint32_t StripTotal = 0;
    std::uint32_t PredictorKind = 0;
    bool PcdOverview = false;
    std::uint8_t PcdRotation = 0;
    std::uint16_t PageCount = 0;
    bool HasLocalPalette = false;
    bool IsBottomUp = false;
    std::uint8_t ChannelCount = 0;
    std::uint8_t PngFilterMode = 0;
};

// Colour values as the toolkit holds them: 0x00BBGGRR.
using TRasterColor = std::uint32_t;
constexpr TRasterColor RasterRGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return red | (green << 8) | (std::uint32_t{blue} << 16);
}

struct TPaletteEntry {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const TPaletteEntry&) const = default;
};
using TRasterPalette = std::vector<TPaletteEntry>;

// The bitmap formats a reader can ask of its target, named by their bits per pixel.
enum class TRasterPixelFormat { Device, Bits1, Bits4, Bits8, Bits15, Bits16, Bits24, Bits32, Custom };

// The largest picture any reader builds, in bytes of the target bitmap: a header that announces more
// is refused before anything is allocated.
constexpr std::uint64_t kMaxPictureBytes = 256ull << 20;
