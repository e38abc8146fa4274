#include "codecs/raster/PspReader.h"

#include "codecs/raster/LZ77Decoder.h"
#include "codecs/raster/RLEDecoders.h"
#include "codecs/raster/RasterErrors.h"
#include "codecs/raster/ReaderSupport.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

namespace {

const wchar_t* const kFormatName = L"PSP";
const char kSignature[] = "Paint Shop Pro Image File";
constexpr std::size_t kSignatureLength = sizeof(kSignature) - 1;
constexpr std::int64_t kHeaderSize = 36;
constexpr std::size_t kAttributesSize = 42;
constexpr std::size_t kLayerNameSize = 256;
constexpr std::size_t kLayerInfoSize = 115;
constexpr std::size_t kChannelInfoSize = 12;

enum TPspBlock : std::uint16_t { kPaletteBlock = 2, kLayerStartBlock = 3, kLayerBlock = 4 };
enum TPspCompression : std::uint16_t { kNone = 0, kRunLength = 1, kDeflate = 2 };

std::uint32_t ReadLong(TStream& stream)
{
    std::uint8_t bytes[4];
    stream.ReadBuffer(bytes, 4);
    return LittleEndian32(bytes);
}

std::uint16_t ReadWord(TStream& stream)
{
    std::uint8_t bytes[2];
    stream.ReadBuffer(bytes, 2);
    return LittleEndian16(bytes);
}

[[noreturn]] void Invalid()
{
    RaiseInvalidGraphicFmt(kRasterTextInvalidImage, {kFormatName});
}

[[noreturn]] void MissingData()
{
    RaiseInvalidGraphicFmt(kRasterTextMissingImageData, {kFormatName});
}

bool HasSignature(const std::uint8_t* header)
{
    for (std::size_t i = 0; i < kSignatureLength; ++i)
        if (std::tolower(header[i]) != std::tolower(kSignature[i]))
            return false;
    return true;
}

// Version 4 and later put a chunk of known size in front of their records.
struct TChunk {
    std::int64_t start = 0;
    std::uint32_t size = 0;
    std::int64_t End() const { return start + size; }
};

TChunk ReadChunkSize(TStream& stream)
{
    TChunk chunk;
    chunk.start = stream.Position();
    chunk.size = ReadLong(stream);
    return chunk;
}

}  // namespace

bool TPspReader::CanLoad(TStream& stream)
{
    const std::int64_t start = stream.Position();
    if (stream.Size() - start <= kHeaderSize)
        return false;
    std::uint8_t header[kHeaderSize];
    stream.ReadBuffer(header, kHeaderSize);
    stream.SetPosition(start);
    return HasSignature(header) && LittleEndian16(&header[32]) >= 3;
}

bool TPspReader::NextBlockHeader(TStream& stream, TBlock& block) const
{
    const std::size_t size = m_properties.FormatVersion == 3 ? 14 : 10;
    if (BytesLeft(stream) < size)
        return false;
    std::uint8_t header[14];
    stream.ReadBuffer(header, std::int64_t(size));
    if (header[0] != '~')
        return false;
    block.id = LittleEndian16(&header[4]);
    const std::uint32_t total = LittleEndian32(&header[size - 4]);
    block.end = stream.Position() + total;
    return true;
}

void TPspReader::ReadAttributes(TStream& stream)
{
    if (m_properties.FormatVersion > 3)
        ReadChunkSize(stream);
    std::uint8_t bytes[kAttributesSize];
    stream.ReadBuffer(bytes, kAttributesSize);
    const std::uint32_t width = LittleEndian32(&bytes[0]);
    const std::uint32_t height = LittleEndian32(&bytes[4]);
    double resolution = 0;
    std::memcpy(&resolution, &bytes[8], sizeof resolution);  // little-endian IEEE, as the host's
    const std::uint8_t unit = bytes[16];
    m_compression = LittleEndian16(&bytes[17]);
    const std::uint16_t bitDepth = LittleEndian16(&bytes[19]);
    const bool grey = bytes[27] != 0;
    if (bitDepth == 24) {
        m_properties.SampleBits = 8;
        m_properties.SampleCount = 3;
        m_properties.ColorModel = cmRGB;
    } else {
        m_properties.SampleBits = std::uint8_t(std::min<std::uint16_t>(bitDepth, 255));
        m_properties.SampleCount = 1;
        m_properties.ColorModel = grey ? cmGray : cmIndexed;
    }
    m_properties.PixelBits = std::uint8_t(m_properties.SampleBits * m_properties.SampleCount);
    m_properties.PixelWidth = width;
    m_properties.PixelHeight = height;
    switch (m_compression) {
    case kNone: m_properties.Packing = icNone; break;
    case kRunLength: m_properties.Packing = icRLE; break;
    case kDeflate: m_properties.Packing = icDeflate; break;
    case 3: m_properties.Packing = icJPEG; break;
    default: m_properties.Packing = icUnknown; break;
    }
    const double dpi = unit == 2 ? resolution * 2.54 : resolution;
    m_properties.DpiX = m_properties.DpiY = std::isfinite(dpi) ? float(std::clamp(dpi, 0.0, 1e9)) : 0.0f;
}

bool TPspReader::ReadImageProperties(TStream& stream)
{
    ResetProperties(m_properties);
    std::uint8_t header[kHeaderSize];
    stream.ReadBuffer(header, kHeaderSize);
    const std::uint16_t major = LittleEndian16(&header[32]);
    if (!HasSignature(header) || major < 3)
        return false;
    m_properties.FormatVersion = major;
    TBlock block;
    if (!NextBlockHeader(stream, block))
        return false;
    ReadAttributes(stream);
    stream.SetPosition(block.end);
    return true;
}

// Up to 256 entries of blue, green, red and a spare byte; the rest of a longer palette is passed over.
TRasterPalette TPspReader::ReadPalette(TStream& stream, const TBlock& block) const
{
    if (m_properties.FormatVersion > 3)
        ReadChunkSize(stream);
    const std::uint32_t count = ReadLong(stream);
    const std::uint32_t used = std::min<std::uint32_t>(count, 256);
    if (std::int64_t(used) * 4 > block.end - stream.Position())
        RaiseInvalidGraphicFmt(kRasterTextInvalidPalette, {kFormatName});
    std::vector<std::uint8_t> entries(std::size_t(used) * 4);
    stream.ReadBuffer(entries.data(), std::int64_t(entries.size()));
    const void* const data[] = {entries.data()};
    TRasterPalette palette = m_converter.CreateColorPalette(data, 1, used, true);
    palette.resize(used);
    return palette;
}

void TPspReader::UnpackChannel(TStream& stream, std::uint32_t packedLength, std::vector<std::uint8_t>& plane) const
{
    if (packedLength > BytesLeft(stream))
        MissingData();
    std::vector<std::uint8_t> packed(packedLength);
    stream.ReadBuffer(packed.data(), std::int64_t(packed.size()));
    const void* source = packed.data();
    void* dest = plane.data();
    switch (m_compression) {
    case kNone: {
        if (packed.size() < plane.size())
            MissingData();
        std::memcpy(plane.data(), packed.data(), plane.size());
        break;
    }
    case kRunLength: {
        TPSPRLEDecoder decoder;
        decoder.Decode(source, dest, std::int32_t(packed.size()), std::int32_t(plane.size()));
        break;
    }
    case kDeflate: {
        TLZ77Decoder decoder(4 /* Z_FINISH */, false);
        decoder.DecodeInit();
        decoder.Decode(source, dest, std::int32_t(packed.size()), std::int32_t(plane.size()));
        decoder.DecodeEnd();
        if (static_cast<std::uint8_t*>(dest) != plane.data() + plane.size())
            MissingData();
        break;
    }
    default: RaiseInvalidGraphicFmt(kRasterTextUnsupported, {kRasterTextCompressionScheme, kFormatName});
    }
}

void TPspReader::ReadChannel(TStream& stream, std::int64_t layerEnd, TPlanes& planes) const
{
    TBlock block;
    if (stream.Position() >= layerEnd || !NextBlockHeader(stream, block))
        MissingData();
    TChunk chunk;
    if (m_properties.FormatVersion > 3)
        chunk = ReadChunkSize(stream);
    std::uint8_t info[kChannelInfoSize];
    stream.ReadBuffer(info, kChannelInfoSize);
    if (m_properties.FormatVersion > 3 && chunk.size > 4 + kChannelInfoSize)
        stream.SetPosition(chunk.End());
    const std::uint32_t packedLength = LittleEndian32(&info[0]);
    const std::uint32_t unpackedLength = LittleEndian32(&info[4]);
    const std::uint16_t channelType = LittleEndian16(&info[10]);
    if (channelType < planes.size()) {
        // Every channel covers the whole picture in rows of the bytes its pixels take, padded by at
        // most four; all channels alike.
        const std::uint64_t height = m_properties.PixelHeight;
        const std::uint64_t rowBytes = unpackedLength / height;
        if (unpackedLength % height != 0 || rowBytes < m_minRowBytes || rowBytes > m_minRowBytes + 4)
            Invalid();
        for (const auto& plane : planes)
            if (!plane.empty() && plane.size() != unpackedLength)
                Invalid();
        std::vector<std::uint8_t>& plane = planes[channelType];
        plane.assign(unpackedLength, 0);
        UnpackChannel(stream, packedLength, plane);
    }
    stream.SetPosition(block.end);
}

bool TPspReader::ReadLayer(TStream& stream, const TBlock& layerStart, TPlanes& planes)
{
    const bool v3 = m_properties.FormatVersion < 4;
    TBlock layer;
    while (stream.Position() < layerStart.end && NextBlockHeader(stream, layer)) {
        if (layer.id != kLayerBlock)
            return false;
        std::uint8_t info[kLayerInfoSize];
        if (v3) {
            stream.Seek(kLayerNameSize, soCurrent);
            stream.ReadBuffer(info, kLayerInfoSize);
        } else {
            const TChunk chunk = ReadChunkSize(stream);
            const std::uint16_t nameLength = ReadWord(stream);
            stream.Seek(nameLength, soCurrent);
            stream.ReadBuffer(info, kLayerInfoSize);
            stream.SetPosition(chunk.End());
        }
        // Ordinary layers only: version 3 calls them 0, later versions 0 and 1 (raster).
        if (info[0] > (v3 ? 0 : 1)) {
            stream.SetPosition(layer.end);
            continue;
        }
        TChunk bitmapInfo;
        if (!v3)
            bitmapInfo = ReadChunkSize(stream);
        ReadWord(stream);  // bitmap count
        const std::uint16_t channels = ReadWord(stream);
        if (!v3)
            stream.SetPosition(bitmapInfo.End());
        for (std::uint16_t c = 0; c < channels; ++c)
            ReadChannel(stream, layer.end, planes);
        return true;
    }
    return false;
}

void TPspReader::TransferRows(const TPlanes& planes, TRasterTarget& target, TRasterRect& area)
{
    const bool colour = m_properties.ColorModel == cmRGB;
    const bool alpha = colour && !planes[0].empty();
    // Red, green and blue, and the composite channel as alpha; or the composite channel alone.
    const std::size_t used[] = {1, 2, 3, 0};
    const std::size_t* first = colour ? used : used + 3;
    const std::size_t count = colour ? (alpha ? 4 : 3) : 1;
    for (std::size_t i = 0; i < count; ++i)
        if (planes[first[i]].empty())
            MissingData();
    const std::uint32_t height = m_properties.PixelHeight;
    const std::size_t rowBytes = planes[first[0]].size() / height;
    target.Progress(TRasterProgressStage::Starting, 0, false, area, L"Transfering...");
    for (std::uint32_t y = 0; y < height; ++y) {
        std::array<const std::uint8_t*, 4> rows{};
        for (std::size_t i = 0; i < count; ++i)
            rows[i] = planes[first[i]].data() + std::size_t(y) * rowBytes;
        m_converter.ConvertRow(TRowSources(rows.data(), count), target.ScanLine(y), m_properties.PixelWidth, 0xFF);
        ReportRowDone(target, area, y, height);
    }
    target.Progress(TRasterProgressStage::Ending, 0, false, area, L"");
}

void TPspReader::LoadImage(TStream& stream, TRasterTarget& target)
{
    target.Clear();
    const std::int64_t start = stream.Position();
    if (!ReadImageProperties(stream))
        Invalid();
    stream.SetPosition(start);
    TRasterRect area{0, 0, int(m_properties.PixelWidth), 1};
    target.Progress(TRasterProgressStage::Starting, 0, false, area, L"Preparing...");
    stream.Seek(kHeaderSize, soCurrent);
    TBlock block;
    NextBlockHeader(stream, block);
    ReadAttributes(stream);
    stream.SetPosition(block.end);

    const std::uint32_t width = m_properties.PixelWidth;
    const std::uint32_t height = m_properties.PixelHeight;
    const std::uint8_t bits = m_properties.SampleBits;
    if (bits != 1 && bits != 4 && bits != 8)
        RaiseInvalidGraphicFmt(kRasterTextInvalidColorFormat, {kFormatName});
    if (width == 0 || height == 0)
        Invalid();
    m_minRowBytes = (std::size_t(width) * bits + 7) / 8;
    m_converter.SourceFlags = TConversionFlags{};
    m_converter.TargetFlags = TConversionFlags{};
    m_converter.SetSourceBits(bits);
    m_converter.SetTargetBits(bits);
    m_converter.SetSourceSamples(m_properties.SampleCount);
    m_converter.SetTargetSamples(m_properties.SampleCount);
    m_converter.SetSourceModel(m_properties.ColorModel);
    m_converter.SetTargetModel(m_properties.ColorModel == cmRGB ? cmBGR : m_properties.ColorModel);
    TRasterPixelFormat format = m_converter.PixelFormatFor(1);
    if (RasterRowBytes(TRasterPixelFormat::Bits32, width) * height > kMaxPictureBytes)
        RaiseInvalidGraphicFmt(kRasterTextImageTooLarge, {kFormatName});
    target.SetPixelFormat(format);
    if (m_properties.ColorModel == cmGray)
        target.SetPalette(m_converter.CreateGrayPalette(false));
    target.SetSize(width, height);
    target.Progress(TRasterProgressStage::Ending, 0, false, area, L"");

    TPlanes planes;
    while (NextBlockHeader(stream, block)) {
        if (block.id == kPaletteBlock) {
            target.SetPalette(ReadPalette(stream, block));
        } else if (block.id == kLayerStartBlock) {
            target.Progress(TRasterProgressStage::Starting, 0, false, area, L"Loading data...");
            if (ReadLayer(stream, block, planes)) {
                target.Progress(TRasterProgressStage::Ending, 0, false, area, L"");
                // The composite channel of a colour layer is its transparency.
                if (m_properties.ColorModel == cmRGB && !planes[0].empty()) {
                    m_converter.SetSourceModel(cmRGBA);
                    m_converter.SetSourceSamples(4);
                    m_converter.SetTargetModel(cmBGRA);
                    m_converter.SetTargetSamples(4);
                    target.SetPixelFormat(TRasterPixelFormat::Bits32);
                    target.SetSize(width, height);
                }
                TransferRows(planes, target, area);
                return;
            }
        }
        stream.SetPosition(block.end);
    }
}

void TPspReader::Load(TStream& stream, TRasterTarget& target)
{
    LoadReportingCutFiles(kFormatName, [&] { LoadImage(stream, target); });
}
