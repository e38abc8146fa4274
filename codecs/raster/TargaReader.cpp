#include "codecs/raster/TargaReader.h"

#include "codecs/raster/RLEDecoders.h"
#include "codecs/raster/RasterErrors.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

const wchar_t* const kFormatName = L"Targa";

std::uint16_t Word(const std::uint8_t* p)
{
    return std::uint16_t(p[0] | (p[1] << 8));
}

TTargaHeader ParseHeader(const std::array<std::uint8_t, TTargaHeader::kSize>& bytes)
{
    TTargaHeader header;
    header.idLength = bytes[0];
    header.colorMapType = bytes[1];
    header.imageType = bytes[2];
    header.firstEntry = Word(&bytes[3]);
    header.mapLength = Word(&bytes[5]);
    header.mapEntryBits = bytes[7];
    header.width = Word(&bytes[12]);
    header.height = Word(&bytes[14]);
    header.pixelDepth = bytes[16];
    header.descriptor = bytes[17];
    return header;
}

TTargaHeader ReadHeader(TStream& stream)
{
    std::array<std::uint8_t, TTargaHeader::kSize> bytes{};
    stream.ReadBuffer(bytes.data(), std::int64_t(bytes.size()));
    return ParseHeader(bytes);
}

std::uint32_t PixelBytes(std::uint8_t depth)
{
    return (depth + 7u) / 8u;
}

std::uint32_t MapEntryBytes(const TTargaHeader& header)
{
    return PixelBytes(header.mapEntryBits);
}

bool KnownMapEntry(std::uint8_t bits)
{
    return bits == 15 || bits == 16 || bits == 24 || bits == 32;
}

[[noreturn]] void Invalid()
{
    RaiseInvalidGraphicFmt(kRasterTextInvalidImage, {kFormatName});
}

}  // namespace

TTargaReader::TTargaReader(TColorManager& converter, TImageProperties& properties)
    : m_converter(converter), m_properties(properties)
{
}

bool TTargaReader::CanLoad(TStream& stream)
{
    const std::int64_t start = stream.Position();
    if (stream.Size() - start <= std::int64_t(TTargaHeader::kSize))
        return false;
    std::array<std::uint8_t, TTargaHeader::kSize> bytes{};
    stream.ReadBuffer(bytes.data(), std::int64_t(bytes.size()));
    stream.SetPosition(start);
    const TTargaHeader header = ParseHeader(bytes);
    const bool type = header.imageType < 4 || header.RunLength();
    const std::uint8_t depth = header.pixelDepth;
    return type && header.colorMapType < 2 && KnownMapEntry(header.mapEntryBits)
        && (depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32);
}

bool TTargaReader::ReadImageProperties(TStream& stream)
{
    m_properties = TImageProperties{};
    m_properties.GammaOfFile = 1.0f;
    const TTargaHeader header = ReadHeader(stream);
    m_properties.PixelWidth = header.width;
    m_properties.PixelHeight = header.height;
    m_properties.SampleBits = 8;
    switch (header.pixelDepth) {
    case 8:
        m_properties.ColorModel = header.Gray() ? cmGray : cmIndexed;
        m_properties.SampleCount = 1;
        break;
    case 15:
    case 16:
        m_properties.ColorModel = cmRGB;
        m_properties.SampleBits = 5;
        m_properties.SampleCount = 3;
        break;
    case 24:
        m_properties.ColorModel = cmRGB;
        m_properties.SampleCount = 3;
        break;
    case 32:
        m_properties.ColorModel = cmRGBA;
        m_properties.SampleCount = 4;
        break;
    default: break;
    }
    m_properties.PixelBits = std::uint8_t(m_properties.SampleCount * m_properties.SampleBits);
    m_properties.Packing = header.RunLength() ? icRLE : icNone;
    m_properties.IsBottomUp = !header.TopDown();
    return true;
}

// Only what is drawn as stored passes: a file with no pixels (type 0), a colour-mapped file without a
// usable map or with pixels wider than a map index, and grey pixels of other than 8 bits are refused.
void TTargaReader::CheckHeader(const TTargaHeader& header, std::uint64_t bytesLeft) const
{
    const std::uint8_t depth = header.pixelDepth;
    if (header.colorMapType > 1 || header.width == 0 || header.height == 0)
        Invalid();
    switch (header.imageType) {
    case 1:
    case 9:
        if (depth != 8 || header.colorMapType != 1 || header.mapLength == 0 || !KnownMapEntry(header.mapEntryBits))
            Invalid();
        break;
    case 2:
    case 10:
        if (depth != 15 && depth != 16 && depth != 24 && depth != 32)
            Invalid();
        break;
    case 3:
    case 11:
        if (depth != 8)
            Invalid();
        break;
    default: Invalid();
    }
    const std::uint64_t pixels = std::uint64_t(header.width) * header.height;
    const std::uint64_t bitmapRow = (std::uint64_t(header.width) * PixelBytes(depth) + 3) / 4 * 4;
    if (bitmapRow * header.height > kMaxPictureBytes)
        RaiseInvalidGraphicFmt(kRasterTextImageTooLarge, {kFormatName});
    // A packet holds at most 128 pixels; stored rows hold every one.
    const std::uint64_t leastData = header.RunLength() ? (pixels + 127) / 128 * (1 + PixelBytes(depth))
                                                       : pixels * PixelBytes(depth);
    if (bytesLeft < leastData)
        RaiseInvalidGraphicFmt(kRasterTextMissingImageData, {kFormatName});
}

// Pixel values index the map from its first entry on: the indexes below it stay black, and those a
// byte cannot reach are left out.
TRasterPalette TTargaReader::ReadPalette(TStream& stream, const TTargaHeader& header) const
{
    const std::uint32_t entryBytes = MapEntryBytes(header);
    std::vector<std::uint8_t> map(std::size_t(header.mapLength) * entryBytes);
    stream.ReadBuffer(map.data(), std::int64_t(map.size()));
    const std::uint32_t count = std::min<std::uint32_t>(256, std::uint32_t(header.firstEntry) + header.mapLength);
    TRasterPalette palette(count);
    for (std::uint32_t index = header.firstEntry; index < count; ++index) {
        const std::uint8_t* entry = &map[std::size_t(index - header.firstEntry) * entryBytes];
        if (entryBytes == 2) {
            const std::uint16_t value = Word(entry);
            palette[index] = TPaletteEntry{std::uint8_t(((value >> 10) & 31) << 3), std::uint8_t(((value >> 5) & 31) << 3),
                                           std::uint8_t((value & 31) << 3)};
        } else {
            palette[index] = TPaletteEntry{entry[2], entry[1], entry[0]};
        }
    }
    return palette;
}

// All the pixels in stored order. Run-length packets may run on from one row into the next, so the
// picture is unpacked as a whole.
std::vector<std::uint8_t> TTargaReader::ReadPixels(TStream& stream, const TTargaHeader& header) const
{
    const std::uint32_t pixelBytes = PixelBytes(header.pixelDepth);
    const std::uint64_t pixels = std::uint64_t(header.width) * header.height;
    std::vector<std::uint8_t> unpacked(pixels * pixelBytes);
    if (!header.RunLength()) {
        stream.ReadBuffer(unpacked.data(), std::int64_t(unpacked.size()));
        return unpacked;
    }
    // The longest the packets can be: one header per pixel.
    const std::uint64_t left = std::uint64_t(std::max<std::int64_t>(stream.Size() - stream.Position(), 0));
    std::vector<std::uint8_t> packed(std::min(left, pixels * (pixelBytes + 1)));
    stream.ReadBuffer(packed.data(), std::int64_t(packed.size()));
    TTargaRLEDecoder decoder(header.pixelDepth);
    const void* source = packed.data();
    void* dest = unpacked.data();
    decoder.Decode(source, dest, std::int32_t(packed.size()), std::int32_t(pixels));
    if (decoder.PixelsDecoded() != pixels)
        RaiseInvalidGraphicFmt(kRasterTextMissingImageData, {kFormatName});
    // The stream ends where the packets do, as if read row by row.
    const auto used = static_cast<const std::uint8_t*>(source) - packed.data();
    stream.Seek(used - std::int64_t(packed.size()), soCurrent);
    return unpacked;
}

void TTargaReader::LoadImage(TStream& stream, TRasterTarget& target)
{
    target.Clear();
    const std::int64_t start = stream.Position();
    ReadImageProperties(stream);
    stream.SetPosition(start);
    TRasterRect area{0, 0, int(m_properties.PixelWidth), 1};
    target.Progress(TRasterProgressStage::Starting, 0, false, area, L"Preparing...");

    const TTargaHeader header = ReadHeader(stream);
    CheckHeader(header, std::uint64_t(std::max<std::int64_t>(stream.Size() - stream.Position(), 0)));
    m_converter.SetSourceSamples(m_properties.SampleCount);
    m_converter.SetTargetSamples(m_properties.SampleCount);
    m_converter.SetSourceModel(m_properties.ColorModel);
    m_converter.SourceFlags = TConversionFlags{};
    m_converter.SetTargetModel(cmBGR);
    m_converter.SetSourceBits(m_properties.SampleBits);
    m_converter.SetTargetBits(m_properties.SampleBits);
    stream.Seek(header.idLength, soCurrent);

    TRasterPalette palette;
    if (header.colorMapType == 1) {
        if (header.ColorMapped())
            palette = ReadPalette(stream, header);
        else
            stream.Seek(std::int64_t(header.mapLength) * MapEntryBytes(header), soCurrent);
    }
    if (header.Gray())
        palette = m_converter.CreateGrayPalette(false);

    const std::vector<std::uint8_t> pixels = ReadPixels(stream, header);
    target.SetPixelFormat(m_converter.PixelFormatFor(1));
    if (!palette.empty())
        target.SetPalette(palette);
    target.SetSize(header.width, header.height);
    target.Progress(TRasterProgressStage::Ending, 0, false, area, L"");
    target.Progress(TRasterProgressStage::Starting, 0, false, area, L"Transfering...");

    const std::uint32_t pixelBytes = PixelBytes(header.pixelDepth);
    const std::size_t lineSize = std::size_t(header.width) * pixelBytes;
    for (std::uint32_t i = 0; i < header.height; ++i) {
        const std::uint8_t* stored = &pixels[i * lineSize];
        std::uint8_t* line = target.ScanLine(header.TopDown() ? i : header.height - 1 - i);
        if (header.RightToLeft()) {
            for (std::uint32_t x = 0; x < header.width; ++x)
                std::memcpy(line + std::size_t(header.width - 1 - x) * pixelBytes, stored + std::size_t(x) * pixelBytes,
                            pixelBytes);
        } else {
            std::memcpy(line, stored, lineSize);
        }
        ReportRowDone(target, area, i, header.height);
    }
    target.Progress(TRasterProgressStage::Ending, 0, false, area, L"");
}

void WriteTarga(TStream& stream, const TTargaSource& source, bool runLength)
{
    auto progress = [&](TRasterProgressStage stage, const TRasterRect& area, const String& text) {
        if (source.progress)
            source.progress(stage, area, text);
    };
    TRasterRect area{0, 0, int(source.width), 1};
    progress(TRasterProgressStage::Starting, area, L"Preparing...");
    if (source.width == 0 || source.height == 0)
        return;
    const std::uint32_t pixelBytes = source.bytesPerPixel;
    const bool mapped = pixelBytes == 1;
    std::array<std::uint8_t, TTargaHeader::kSize> header{};
    header[1] = mapped ? 1 : 0;
    header[2] = std::uint8_t((mapped ? 1 : 2) + (runLength ? 8 : 0));
    header[5] = 0;  // 256 entries
    header[6] = 1;
    header[7] = 24;
    header[12] = std::uint8_t(source.width);
    header[13] = std::uint8_t(source.width >> 8);
    header[14] = std::uint8_t(source.height);
    header[15] = std::uint8_t(source.height >> 8);
    header[16] = std::uint8_t(pixelBytes * 8);
    // The rows go out top row first, whatever the bitmap's layout in memory.
    header[17] = 0x20;
    stream.WriteBuffer(header.data(), std::int64_t(header.size()));
    if (mapped) {
        std::array<std::uint8_t, 256 * 3> map{};
        for (std::size_t i = 0; i < std::min<std::size_t>(256, source.palette.size()); ++i) {
            map[i * 3] = source.palette[i].blue;
            map[i * 3 + 1] = source.palette[i].green;
            map[i * 3 + 2] = source.palette[i].red;
        }
        stream.WriteBuffer(map.data(), std::int64_t(map.size()));
    }
    const std::size_t lineSize = std::size_t(source.width) * pixelBytes;
    progress(TRasterProgressStage::Ending, area, L"");
    progress(TRasterProgressStage::Starting, area, L"Transfering...");
    TTargaRLEDecoder encoder(std::int32_t(pixelBytes * 8));
    std::vector<std::uint8_t> packed(2 * lineSize + 1);
    for (std::uint32_t y = 0; y < source.height; ++y) {
        const std::uint8_t* row = source.row(y);
        if (runLength) {
            std::uint32_t stored = 0;
            encoder.Encode(row, packed.data(), source.width, stored);
            stream.WriteBuffer(packed.data(), stored);
        } else {
            stream.WriteBuffer(row, std::int64_t(lineSize));
        }
        progress(TRasterProgressStage::Running, area, L"");
        ++area.top;
        ++area.bottom;
    }
    progress(TRasterProgressStage::Ending, area, L"");
}

void TTargaReader::Load(TStream& stream, TRasterTarget& target)
{
    LoadReportingCutFiles(kFormatName, [&] { LoadImage(stream, target); });
}
