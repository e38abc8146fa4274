#include "codecs/raster/PngReader.h"

#include "codecs/raster/RasterErrors.h"
#include "codecs/raster/RasterUtils.h"

#include <zlib.h>

#include <cstring>

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
const wchar_t* const kFormatName = L"PNG";
const wchar_t* const kTextCriticalChunk = L"Cannot load PNG image. Unexpected but critical chunk detected.";
// The largest chunk the format allows.
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFF;

std::uint32_t BigEndian32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

std::uint16_t BigEndian16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] << 8 | p[1]);
}

[[noreturn]] void RaiseReadError()
{
    throw EReadError(L"Stream read error");
}

}  // namespace

TPngReader::TPngReader(TColorManager& converter, TImageProperties& properties)
    : m_converter(converter), m_properties(properties)
{
}

bool TPngReader::CanLoad(TStream& stream)
{
    const std::int64_t position = stream.Position();
    bool result = false;
    if (stream.Size() - position > 8) {
        std::uint8_t bytes[8];
        result = stream.Read(bytes, 8) == 8 && std::memcmp(bytes, kSignature, 8) == 0;
    }
    stream.SetPosition(position);
    return result;
}

void TPngReader::ReadChunkHead()
{
    std::uint8_t head[8];
    m_stream->ReadBuffer(head, 8);
    m_chunkLength = BigEndian32(head);
    std::memcpy(m_chunkType.data(), head + 4, 4);
    m_runningCrc = crc32(0, head + 4, 4);
}

void TPngReader::ReadChunkBody()
{
    // The length is checked against what the stream holds before anything is allocated.
    const std::int64_t left = m_stream->Size() - m_stream->Position();
    if (m_chunkLength > kMaxChunkLength || std::int64_t(m_chunkLength) + 4 > left)
        RaiseReadError();
    m_raw.resize(m_chunkLength);
    m_stream->ReadBuffer(m_raw.data(), m_chunkLength);
    std::uint8_t stored[4];
    m_stream->ReadBuffer(stored, 4);
    m_runningCrc = crc32(m_runningCrc, m_raw.data(), m_chunkLength);
    if (m_runningCrc != BigEndian32(stored))
        RaiseInvalidGraphicFmt(kRasterTextCRCError, {kFormatName});
}

void TPngReader::SkipChunk()
{
    m_stream->Seek(std::int64_t(m_chunkLength) + 4, soCurrent);
}

bool TPngReader::ChunkIs(const char* type) const
{
    for (int i = 0; i < 4; ++i)
        if ((m_chunkType[i] & ~0x20) != (type[i] & ~0x20))
            return false;
    return true;
}

void TPngReader::CopyHeader()
{
    if (m_raw.size() < 13)
        RaiseInvalidGraphicFmt(kRasterTextInvalidImage, {kFormatName});
    m_header.width = BigEndian32(m_raw.data());
    m_header.height = BigEndian32(m_raw.data() + 4);
    m_header.bitDepth = m_raw[8];
    m_header.colorType = m_raw[9];
    m_header.compression = m_raw[10];
    m_header.filter = m_raw[11];
    m_header.interlace = m_raw[12];
}

bool TPngReader::ReadImageProperties(TStream& stream)
{
    m_properties = TImageProperties{};
    m_properties.GammaOfFile = 1.0f;
    m_stream = &stream;

    std::uint8_t signature[8];
    stream.ReadBuffer(signature, 8);
    if (std::memcmp(signature, kSignature, 8) != 0)
        return false;
    ReadChunkHead();
    if (!ChunkIs("IHDR"))
        return false;
    m_properties.ImageFlags.Include(ifBigEndian);
    ReadChunkBody();
    if (m_raw.size() < 13)
        return false;
    CopyHeader();
    if (m_header.width == 0 || m_header.height == 0)
        return false;

    TImageProperties& p = m_properties;
    p.PixelWidth = m_header.width;
    p.PixelHeight = m_header.height;
    p.Packing = m_header.compression == 0 ? icDeflate : icUnknown;
    p.SampleBits = m_header.bitDepth;
    switch (m_header.colorType) {
    case 0: p.ColorModel = cmGray; p.SampleCount = 1; break;
    case 2: p.ColorModel = cmRGB; p.SampleCount = 3; break;
    case 3: p.ColorModel = cmIndexed; p.SampleCount = 1; break;
    case 4: p.ColorModel = cmGrayAlpha; p.SampleCount = 1; break;
    case 6: p.ColorModel = cmRGBA; p.SampleCount = 4; break;
    default: p.ColorModel = cmUnknown; p.SampleCount = 1; break;
    }
    p.PixelBits = static_cast<std::uint8_t>(p.SampleCount * m_header.bitDepth);
    p.PngFilterMode = m_header.filter;
    p.IsInterlaced = m_header.interlace != 0;
    p.HasAlphaChannel = p.ColorModel == cmGrayAlpha || p.ColorModel == cmRGBA || p.ColorModel == cmBGRA;

    for (;;) {
        ReadChunkHead();
        // A gAMA body too short for its value is passed over like any other chunk.
        if (ChunkIs("gAMA") && m_chunkLength >= 4) {
            ReadChunkBody();
            p.GammaOfFile = float(BigEndian32(m_raw.data()) / 100000.0);
            return true;
        }
        SkipChunk();
        if (ChunkIs("IEND"))
            return true;
    }
}

void TPngReader::LoadImage(TStream& stream, TRasterTarget& target)
{
    m_target = &target;
    m_stream = &stream;
    target.Clear();
    const std::int64_t streamStart = stream.Position();
    m_decoder.reset();
    if (!ReadImageProperties(stream))
        RaiseInvalidGraphicFmt(kRasterTextInvalidImage, {kFormatName});

    stream.SetPosition(streamStart + 8);
    m_progressArea = TRasterRect{0, 0, int(m_properties.PixelWidth), 1};
    target.Progress(TRasterProgressStage::Starting, 0, false, m_progressArea, L"Preparing...");

    m_palette.clear();
    m_hasPalette = false;
    m_transparentIndex.reset();
    m_transparentColor.reset();
    m_backgroundIndex.reset();
    m_backgroundColor = 0xFFFFFF;
    m_imageDataRead = false;
    ReadChunkHead();
    ReadChunkBody();
    CopyHeader();
    m_converter.SourceFlags = TConversionFlags{cfSwap16};
    // A gamma map is built for 8-bit samples whatever image this manager converted before.
    m_converter.SetSourceBits(8);
    m_converter.SetTargetBits(8);
    m_converter.SetGamma(1.0f, 2.2f);
    m_converter.TargetFlags.Exclude(cfApplyGammaMap);

    try {
        if (m_properties.Packing != icDeflate)
            RaiseInvalidGraphicFmt(kRasterTextUnsupported, {kRasterTextCompressionScheme, kFormatName});
        m_decoder = std::make_unique<TLZ77Decoder>(Z_PARTIAL_FLUSH, false);
        m_decoder->DecodeInit();
        LoadChunks();
    } catch (...) {
        if (m_decoder) {
            try {
                m_decoder->DecodeEnd();
            } catch (const EGraphicCompression&) {
                // The first failure is the one worth telling.
            }
        }
        m_decoder.reset();
        m_raw = {};
        target.Progress(TRasterProgressStage::Ending, 0, false, TRasterRect{}, L"");
        throw;
    }
    m_decoder->DecodeEnd();
    m_decoder.reset();
    m_raw = {};
    target.Progress(TRasterProgressStage::Ending, 0, false, TRasterRect{}, L"");
}

void TPngReader::LoadChunks()
{
    ReadChunkHead();
    for (;;) {
        if (ChunkIs("IDAT") && !m_imageDataRead) {
            m_target->Progress(TRasterProgressStage::Ending, 0, false, TRasterRect{}, L"");
            m_imageDataRead = true;
            ReadImageData();
        } else if (ChunkIs("PLTE")) {
            if (m_chunkLength % 3 != 0)
                RaiseInvalidGraphicFmt(kRasterTextInvalidPalette, {kFormatName});
            ReadChunkBody();
            if (m_header.colorType == 3) {
                m_sourceBytesPerPixel = SetupColorManager(m_header.colorType, m_header.bitDepth);
                const void* data[1] = {m_raw.data()};
                m_palette = m_converter.CreateColorPalette(data, 0, m_chunkLength / 3, false);
                m_hasPalette = true;
            }
            ReadChunkHead();
            continue;
        } else if (ChunkIs("gAMA")) {
            ReadChunkBody();
            if (m_raw.size() >= 4) {
                m_converter.SetGamma(float(BigEndian32(m_raw.data()) / 100000.0), 2.2f);
                m_converter.TargetFlags.Include(cfApplyGammaMap);
                m_properties.ImageFlags.Include(ifUseGamma);
            }
            ReadChunkHead();
            continue;
        } else if (ChunkIs("bKGD")) {
            ReadBackgroundChunk();
            ReadChunkHead();
            continue;
        } else if (ChunkIs("tRNS")) {
            ReadTransparencyChunk();
            ReadChunkHead();
            continue;
        }
        SkipChunk();
        if (ChunkIs("IEND")) {
            // A picture without image data would load as an empty bitmap, as if all were well.
            if (!m_imageDataRead)
                RaiseInvalidGraphicFmt(kRasterTextMissingImageData, {kFormatName});
            return;
        }
        // A stray IDAT after the image data is not needed: reading it again would wipe the picture.
        if (!(m_chunkType[0] & 0x20) && !ChunkIs("IDAT"))
            RaiseInvalidGraphic(kTextCriticalChunk);
        ReadChunkHead();
    }
}

std::uint32_t TPngReader::GrayIndex(std::uint16_t sample) const
{
    switch (m_header.bitDepth) {
    case 2: return (sample & 3u) * 15 / 3;
    case 16: return sample * 255u / 65535;
    default: return m_header.bitDepth < 8 ? sample & ((1u << m_header.bitDepth) - 1) : sample & 0xFFu;
    }
}

void TPngReader::ReadBackgroundChunk()
{
    ReadChunkBody();
    const std::uint8_t* data = m_raw.data();
    const std::size_t size = m_raw.size();
    // A body too short for the colour type is passed over.
    switch (m_header.colorType) {
    case 0:
    case 4:
        if (size >= 2)
            m_backgroundIndex = GrayIndex(BigEndian16(data));
        break;
    case 2:
    case 6:
        if (size >= 6) {
            auto level = [&](int k) -> std::uint8_t {
                const std::uint16_t v = BigEndian16(data + 2 * k);
                return static_cast<std::uint8_t>(m_header.bitDepth == 16 ? v * 255u / 65535 : v & 0xFF);
            };
            m_backgroundColor = RasterRGB(level(0), level(1), level(2));
            m_backgroundIndex.reset();
        }
        break;
    case 3:
        if (size >= 1)
            m_backgroundIndex = m_header.bitDepth == 2 ? data[0] * 15u / 3 : data[0];
        break;
    default:
        break;
    }
}

void TPngReader::ReadTransparencyChunk()
{
    ReadChunkBody();
    const std::uint8_t* data = m_raw.data();
    const std::size_t size = m_raw.size();
    if (m_header.colorType == 0 && size >= 2) {
        m_transparentIndex = GrayIndex(BigEndian16(data));
    } else if (m_header.colorType == 2 && size >= 6) {
        auto level = [&](int k) -> std::uint8_t {
            const std::uint16_t v = BigEndian16(data + 2 * k);
            return static_cast<std::uint8_t>(m_header.bitDepth == 16 ? v * 255u / 65535 : v & 0xFF);
        };
        m_transparentColor = RasterRGB(level(0), level(1), level(2));
    }
}

TRasterColor TPngReader::PaletteColor(std::uint32_t index) const
{
    if (index >= m_palette.size())
        return 0xFFFFFF;
    const TPaletteEntry& e = m_palette[index];
    return RasterRGB(e.red, e.green, e.blue);
}

std::uint32_t TPngReader::SetupColorManager(std::uint8_t colorType, std::uint8_t bitDepth)
{
    auto invalid = [] { RaiseInvalidGraphicFmt(kRasterTextInvalidColorFormat, {kFormatName}); };
    const bool eightOrSixteen = bitDepth == 8 || bitDepth == 16;
    TColorManager& c = m_converter;
    c.SetSourceBits(bitDepth >= 1 && bitDepth <= 16 ? bitDepth : 8);
    switch (colorType) {
    case 0:
        if (bitDepth != 1 && bitDepth != 2 && bitDepth != 4 && !eightOrSixteen)
            invalid();
        c.SetSourceModel(cmGray);
        c.SetTargetModel(cmGray);
        c.SetSourceSamples(1);
        c.SetTargetSamples(1);
        c.SetTargetBits(bitDepth == 2 ? 4 : bitDepth == 16 ? 8 : bitDepth);
        m_target->SetPixelFormat(c.PixelFormatFor(1));
        m_palette = c.CreateGrayPalette(false);
        m_hasPalette = true;
        return (bitDepth + 7u) / 8;
    case 2:
        if (!eightOrSixteen)
            invalid();
        c.SetSourceModel(cmRGB);
        c.SetTargetModel(cmBGR);
        c.SetSourceSamples(3);
        c.SetTargetSamples(3);
        c.SetTargetBits(8);
        m_target->SetPixelFormat(TRasterPixelFormat::Bits24);
        return bitDepth * 3u / 8;
    case 3:
        if (bitDepth != 1 && bitDepth != 2 && bitDepth != 4 && bitDepth != 8)
            invalid();
        c.SetSourceModel(cmIndexed);
        c.SetTargetModel(cmIndexed);
        c.SetSourceSamples(1);
        c.SetTargetSamples(1);
        c.SetTargetBits(bitDepth == 2 ? 4 : bitDepth);
        m_target->SetPixelFormat(c.PixelFormatFor(1));
        return 1;
    case 4:
        if (!eightOrSixteen)
            invalid();
        c.SetSourceModel(cmGrayAlpha);
        c.SetTargetModel(cmIndexed);
        c.SetSourceSamples(1);
        c.SetTargetSamples(1);
        c.SetTargetBits(8);
        m_target->SetPixelFormat(TRasterPixelFormat::Bits8);
        m_palette = c.CreateGrayPalette(false);
        m_hasPalette = true;
        return bitDepth * 2u / 8;
    case 6:
        if (!eightOrSixteen)
            invalid();
        c.SetSourceModel(cmRGBA);
        c.SetTargetModel(cmBGRA);
        c.SetSourceSamples(4);
        c.SetTargetSamples(4);
        c.SetTargetBits(8);
        m_target->SetPixelFormat(TRasterPixelFormat::Bits32);
        return bitDepth * 4u / 8;
    default:
        invalid();
    }
    return 0;
}

void TPngReader::Load(TStream& stream, TRasterTarget& target)
{
    LoadReportingCutFiles(kFormatName, [&] { LoadImage(stream, target); });
}
