#include "codecs/raster/PcxReader.h"

#include "codecs/raster/RLEDecoders.h"
#include "codecs/raster/RasterErrors.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::int64_t kTrailingPaletteSize = 769;  // the marker 12 and 256 triples

std::uint16_t Word(const std::uint8_t* p)
{
    return std::uint16_t(p[0] | (p[1] << 8));
}

TPcxHeader ReadHeader(TStream& stream)
{
    std::array<std::uint8_t, TPcxHeader::kSize> bytes{};
    stream.ReadBuffer(bytes.data(), std::int64_t(bytes.size()));
    TPcxHeader header;
    header.manufacturer = bytes[0];
    header.version = bytes[1];
    header.encoding = bytes[2];
    header.bitsPerPlane = bytes[3];
    header.xMin = Word(&bytes[4]);
    header.yMin = Word(&bytes[6]);
    header.xMax = Word(&bytes[8]);
    header.yMax = Word(&bytes[10]);
    header.dpiX = Word(&bytes[12]);
    header.dpiY = Word(&bytes[14]);
    std::memcpy(header.palette.data(), &bytes[16], header.palette.size());
    header.planes = bytes[65];
    header.bytesPerLine = Word(&bytes[66]);
    header.paletteInfo = Word(&bytes[68]);
    return header;
}

[[noreturn]] void Invalid()
{
    RaiseInvalidGraphicFmt(kRasterTextInvalidImage, {L"PCX or SCR"});
}

// The layouts read: one plane of 1, 2, 4 or 8 bits, four planes of 1 bit, three planes of 8 bits.
TRasterPixelFormat FormatOf(const TPcxHeader& header)
{
    if (header.planes == 1) {
        switch (header.bitsPerPlane) {
        case 1: return TRasterPixelFormat::Bits1;
        case 2:
        case 4: return TRasterPixelFormat::Bits4;
        case 8: return TRasterPixelFormat::Bits8;
        default: break;
        }
    }
    if (header.planes == 4 && header.bitsPerPlane == 1)
        return TRasterPixelFormat::Bits4;
    if (header.planes == 3 && header.bitsPerPlane == 8)
        return TRasterPixelFormat::Bits24;
    RaiseInvalidGraphicFmt(kRasterTextInvalidColorFormat, {L"PCX"});
}

TRasterPalette PaletteOf(const std::uint8_t* triples, std::size_t count)
{
    TRasterPalette palette(count);
    for (std::size_t i = 0; i < count; ++i)
        palette[i] = TPaletteEntry{triples[3 * i], triples[3 * i + 1], triples[3 * i + 2]};
    return palette;
}

// One row of the file's planes in the bitmap's layout.
void PlaceRow(const TPcxHeader& header, std::uint32_t width, const std::uint8_t* row, std::uint8_t* line)
{
    const std::size_t planeBytes = header.bytesPerLine;
    if (header.planes == 3) {
        for (std::uint32_t x = 0; x < width; ++x) {
            line[3 * x] = row[2 * planeBytes + x];
            line[3 * x + 1] = row[planeBytes + x];
            line[3 * x + 2] = row[x];
        }
    } else if (header.planes == 4) {
        // Plane p gives bit p of a pixel's colour index.
        std::fill_n(line, (width + 1) / 2, 0);
        for (std::uint32_t x = 0; x < width; ++x) {
            unsigned index = 0;
            for (unsigned p = 0; p < 4; ++p)
                index |= ((row[p * planeBytes + x / 8] >> (7 - x % 8)) & 1u) << p;
            line[x / 2] |= std::uint8_t(index << (x % 2 ? 0 : 4));
        }
    } else if (header.bitsPerPlane == 2) {
        std::fill_n(line, (width + 1) / 2, 0);
        for (std::uint32_t x = 0; x < width; ++x) {
            const unsigned index = (row[x / 4] >> (6 - 2 * (x % 4))) & 3u;
            line[x / 2] |= std::uint8_t(index << (x % 2 ? 0 : 4));
        }
    } else {
        std::memcpy(line, row, (std::size_t(width) * header.bitsPerPlane + 7) / 8);
    }
}

}  // namespace

TPcxReader::TPcxReader(TColorManager& converter, TImageProperties& properties)
    : m_converter(converter), m_properties(properties)
{
}

// Accepts what ReadImageProperties accepts, screen captures included.
bool TPcxReader::CanLoad(TStream& stream)
{
    const std::int64_t start = stream.Position();
    if (stream.Size() - start <= std::int64_t(TPcxHeader::kSize))
        return false;
    const TPcxHeader header = ReadHeader(stream);
    stream.SetPosition(start);
    const std::uint8_t v = header.version;
    return header.KnownMaker() && (v == 0 || v == 2 || v == 3 || v == 4 || v == 5) && header.encoding < 2;
}

bool TPcxReader::ReadImageProperties(TStream& stream)
{
    m_properties = TImageProperties{};
    m_properties.GammaOfFile = 1.0f;
    const TPcxHeader header = ReadHeader(stream);
    if (!header.KnownMaker())
        return false;
    m_properties.PixelWidth = std::uint32_t(std::max(0, header.xMax - header.xMin + 1));
    m_properties.PixelHeight = std::uint32_t(std::max(0, header.yMax - header.yMin + 1));
    m_properties.SampleCount = header.planes;
    m_properties.SampleBits = header.bitsPerPlane;
    m_properties.PixelBits = std::uint8_t(header.planes * header.bitsPerPlane);
    m_properties.ColorModel = header.planes * header.bitsPerPlane > 8 ? cmRGB : cmIndexed;
    m_properties.Packing = header.encoding == 1 ? icRLE : icNone;
    m_properties.DpiX = header.dpiX;
    m_properties.DpiY = header.dpiY;
    return true;
}

// An 8-bit file's palette is the trailing block when its marker is there; the block is then no
// image data.
TRasterPalette TPcxReader::Palette(TStream& stream, const TPcxHeader& header, bool& trailingPalette) const
{
    trailingPalette = false;
    const bool grey = header.paletteInfo == 2;
    if (header.planes == 3)
        return {};
    if (header.planes == 1 && header.bitsPerPlane == 1)
        return m_converter.CreateGrayPalette(false);
    if (header.planes == 1 && header.bitsPerPlane == 8) {
        const std::int64_t position = stream.Position();
        if (stream.Size() - position >= kTrailingPaletteSize) {
            std::array<std::uint8_t, kTrailingPaletteSize> block{};
            stream.SetPosition(stream.Size() - kTrailingPaletteSize);
            stream.ReadBuffer(block.data(), kTrailingPaletteSize);
            stream.SetPosition(position);
            if (block[0] == 12) {
                trailingPalette = true;
                return PaletteOf(&block[1], 256);
            }
        }
        // Without a palette the values are levels of grey.
        TRasterPalette palette(256);
        for (unsigned i = 0; i < 256; ++i)
            palette[i] = TPaletteEntry{std::uint8_t(i), std::uint8_t(i), std::uint8_t(i)};
        return palette;
    }
    const std::size_t count = header.bitsPerPlane == 2 ? 4 : 16;
    if (grey) {
        TRasterPalette palette(count);
        for (std::size_t i = 0; i < count; ++i) {
            const auto level = std::uint8_t(i * 255 / (count - 1));
            palette[i] = TPaletteEntry{level, level, level};
        }
        return palette;
    }
    return PaletteOf(header.palette.data(), count);
}

std::vector<std::uint8_t> TPcxReader::ReadPlanes(TStream& stream, const TPcxHeader& header, std::uint64_t dataSize,
                                                 std::size_t lineSize) const
{
    const std::uint64_t height = m_properties.PixelHeight;
    std::vector<std::uint8_t> planes(lineSize * height);
    if (header.encoding != 1) {
        if (dataSize < planes.size())
            RaiseInvalidGraphicFmt(kRasterTextMissingImageData, {L"PCX"});
        stream.ReadBuffer(planes.data(), std::int64_t(planes.size()));
        return planes;
    }
    // A run covers at most 63 bytes.
    std::vector<std::uint8_t> packed(std::min<std::uint64_t>(dataSize, planes.size() * 2));
    stream.ReadBuffer(packed.data(), std::int64_t(packed.size()));
    TPCXRLEDecoder decoder;
    const void* source = packed.data();
    void* dest = planes.data();
    decoder.Decode(source, dest, std::int32_t(packed.size()), std::int32_t(planes.size()));
    if (decoder.BytesDecoded() != planes.size())
        RaiseInvalidGraphicFmt(kRasterTextMissingImageData, {L"PCX"});
    return planes;
}

void TPcxReader::LoadImage(TStream& stream, TRasterTarget& target)
{
    target.Clear();
    const std::int64_t start = stream.Position();
    if (!ReadImageProperties(stream))
        Invalid();
    stream.SetPosition(start);
    TRasterRect area{0, 0, int(m_properties.PixelWidth), 1};
    target.Progress(TRasterProgressStage::Starting, 0, false, area, L"Preparing...");
    const TPcxHeader header = ReadHeader(stream);
    const std::uint32_t width = m_properties.PixelWidth;
    const std::uint32_t height = m_properties.PixelHeight;
    if (width == 0 || height == 0)
        Invalid();
    const TRasterPixelFormat format = FormatOf(header);
    // Every plane's line holds the row's pixels.
    if (std::uint64_t(header.bytesPerLine) * 8 < std::uint64_t(width) * header.bitsPerPlane)
        Invalid();
    // The planes are unpacked whole before they are placed: they, too, stay within the cap, however
    // much wider than the picture the header makes its lines.
    const std::uint64_t planeBytes = std::uint64_t(header.planes) * header.bytesPerLine * height;
    if (RasterRowBytes(format, width) * height > kMaxPictureBytes || planeBytes > kMaxPictureBytes)
        RaiseInvalidGraphicFmt(kRasterTextImageTooLarge, {L"PCX"});
    const std::size_t lineSize = std::size_t(header.planes) * header.bytesPerLine;
    std::uint64_t dataSize = std::uint64_t(std::max<std::int64_t>(stream.Size() - stream.Position(), 0));
    // Packed data needs at least two bytes for every 63 it yields.
    const std::uint64_t unpacked = std::uint64_t(lineSize) * height;
    if (dataSize < (header.encoding == 1 ? (unpacked + 62) / 63 * 2 : unpacked))
        RaiseInvalidGraphicFmt(kRasterTextMissingImageData, {L"PCX"});

    bool trailingPalette = false;
    m_converter.SetTargetSamples(1);
    m_converter.SetTargetBits(header.bitsPerPlane == 1 && header.planes == 1 ? 1 : 8);
    const TRasterPalette palette = Palette(stream, header, trailingPalette);
    if (trailingPalette)
        dataSize -= kTrailingPaletteSize;
    const std::vector<std::uint8_t> planes = ReadPlanes(stream, header, dataSize, lineSize);

    target.SetPixelFormat(format);
    if (!palette.empty())
        target.SetPalette(palette);
    target.SetSize(width, height);
    target.Progress(TRasterProgressStage::Ending, 0, false, area, L"");
    target.Progress(TRasterProgressStage::Starting, 0, false, area, L"Transfering...");
    for (std::uint32_t y = 0; y < height; ++y) {
        PlaceRow(header, width, &planes[y * lineSize], target.ScanLine(y));
        ReportRowDone(target, area, y, height);
    }
    target.Progress(TRasterProgressStage::Ending, 0, false, area, L"");
}

void TPcxReader::Load(TStream& stream, TRasterTarget& target)
{
    LoadReportingCutFiles(L"PCX or SCR", [&] { LoadImage(stream, target); });
}
