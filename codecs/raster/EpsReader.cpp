#include "codecs/raster/EpsReader.h"

#include "codecs/raster/RasterErrors.h"
#include "codecs/raster/TiffReader.h"

#include <algorithm>
#include <array>

TEpsReader::TEpsReader(TColorManager& converter, TImageProperties& properties)
    : m_converter(converter), m_properties(properties)
{
}

namespace {

constexpr std::int64_t kEpsHeaderSize = 30;
constexpr std::uint8_t kEpsMagic[4] = {0xC5, 0xD0, 0xD3, 0xC6};

struct TEpsHeader {
    bool magic = false;
    std::int32_t tiffOffset = 0;
    std::int32_t tiffLength = 0;
};

TEpsHeader ReadEpsHeader(TStream& stream)
{
    std::array<std::uint8_t, kEpsHeaderSize> bytes{};
    stream.ReadBuffer(bytes.data(), kEpsHeaderSize);
    auto field = [&](std::size_t at) {
        return std::int32_t(std::uint32_t(bytes[at]) | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                            std::uint32_t(bytes[at + 3]) << 24);
    };
    TEpsHeader header;
    header.magic = std::equal(std::begin(kEpsMagic), std::end(kEpsMagic), bytes.begin());
    header.tiffOffset = field(20);
    header.tiffLength = field(24);
    return header;
}

}  // namespace

bool TEpsReader::CanLoad(TStream& stream)
{
    const std::int64_t start = stream.Position();
    if (stream.Size() - start <= kEpsHeaderSize)
        return false;
    const TEpsHeader header = ReadEpsHeader(stream);
    stream.SetPosition(start);
    return header.magic && header.tiffOffset > kEpsHeaderSize && header.tiffLength > 0;
}

void TEpsReader::SeekPreview(TStream& stream)
{
    const std::int64_t start = stream.Position();
    const TEpsHeader header = ReadEpsHeader(stream);
    // The preview lies after the header and inside the file.
    if (!header.magic || header.tiffOffset < kEpsHeaderSize || start + header.tiffOffset >= stream.Size())
        RaiseInvalidGraphicFmt(kRasterTextInvalidImage, {L"EPS"});
    stream.SetPosition(start + header.tiffOffset);
}

bool TEpsReader::ReadImageProperties(TStream& stream, unsigned imageIndex)
{
    SeekPreview(stream);
    return TTiffReader(m_converter, m_properties).ReadImageProperties(stream, imageIndex);
}

void TEpsReader::LoadImage(TStream& stream, TRasterTarget& target)
{
    target.Clear();
    SeekPreview(stream);
    TTiffReader(m_converter, m_properties).Load(stream, target);
}

void TEpsReader::Load(TStream& stream, TRasterTarget& target)
{
    LoadReportingCutFiles(L"EPS", [&] { LoadImage(stream, target); });
}
