#include "codecs/raster/AutodeskReader.h"

#include "codecs/raster/RasterErrors.h"
#include "codecs/raster/ReaderSupport.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

const wchar_t* const kFormatName = L"Autodesk";
constexpr std::uint16_t kIdentifier = 0x9119;
constexpr std::size_t kHeaderSize = 32;  // the identifier and 30 bytes
constexpr std::size_t kPaletteSize = 768;

struct TAutodeskHeader {
    std::uint16_t identifier = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint8_t bitsPerPixel = 0;
    std::uint8_t compression = 0;
};

TAutodeskHeader ReadHeader(TStream& stream)
{
    std::array<std::uint8_t, kHeaderSize> bytes{};
    stream.ReadBuffer(bytes.data(), std::int64_t(bytes.size()));
    return TAutodeskHeader{LittleEndian16(&bytes[0]), LittleEndian16(&bytes[2]), LittleEndian16(&bytes[4]), bytes[10], bytes[11]};
}

}  // namespace

bool TAutodeskReader::CanLoad(TStream& stream)
{
    const std::int64_t start = stream.Position();
    if (stream.Size() - start <= std::int64_t(kHeaderSize))
        return false;
    const TAutodeskHeader header = ReadHeader(stream);
    stream.SetPosition(start);
    return header.identifier == kIdentifier && header.bitsPerPixel == 8 && header.compression == 0;
}

bool TAutodeskReader::ReadImageProperties(TStream& stream)
{
    ResetProperties(m_properties);
    const TAutodeskHeader header = ReadHeader(stream);
    if (header.identifier != kIdentifier)
        return false;
    m_properties.ColorModel = cmIndexed;
    m_properties.PixelWidth = header.width;
    m_properties.PixelHeight = header.height;
    m_properties.SampleBits = 8;
    m_properties.SampleCount = 1;
    m_properties.PixelBits = 8;
    m_properties.Packing = icNone;
    return true;
}

void TAutodeskReader::LoadImage(TStream& stream, TRasterTarget& target)
{
    target.Clear();
    const std::int64_t start = stream.Position();
    if (!ReadImageProperties(stream))
        RaiseInvalidGraphicFmt(kRasterTextInvalidImage, {kFormatName});
    stream.SetPosition(start);
    TRasterRect area{0, 0, 0, 1};
    target.Progress(TRasterProgressStage::Starting, 0, false, area, L"Transfering...");
    const TAutodeskHeader header = ReadHeader(stream);
    const std::uint32_t width = header.width;
    const std::uint32_t height = header.height;
    if (width == 0 || height == 0)
        RaiseInvalidGraphicFmt(kRasterTextInvalidImage, {kFormatName});
    // Only stored 8-bit pixels have a layout here.
    if (header.bitsPerPixel != 8 || header.compression != 0)
        RaiseInvalidGraphicFmt(kRasterTextInvalidColorFormat, {kFormatName});
    const std::int64_t needed = std::int64_t(kPaletteSize) + std::int64_t(width) * height;
    if (stream.Size() - stream.Position() < needed)
        RaiseInvalidGraphicFmt(kRasterTextMissingImageData, {kFormatName});

    std::array<std::uint8_t, kPaletteSize> colours{};
    stream.ReadBuffer(colours.data(), std::int64_t(colours.size()));
    TRasterPalette palette(256);
    for (std::size_t i = 0; i < palette.size(); ++i)
        palette[i] = TPaletteEntry{std::uint8_t(colours[3 * i] << 2), std::uint8_t(colours[3 * i + 1] << 2),
                                   std::uint8_t(colours[3 * i + 2] << 2)};
    target.SetPixelFormat(TRasterPixelFormat::Bits8);
    target.SetPalette(palette);
    target.SetSize(width, height);
    for (std::uint32_t y = 0; y < height; ++y) {
        stream.ReadBuffer(target.ScanLine(y), width);
        ReportRowDone(target, area, y, height);
    }
    target.Progress(TRasterProgressStage::Ending, 0, false, area, L"");
}

void TAutodeskReader::Load(TStream& stream, TRasterTarget& target)
{
    LoadReportingCutFiles(kFormatName, [&] { LoadImage(stream, target); });
}
