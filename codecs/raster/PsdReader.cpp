#include "codecs/raster/PsdReader.h"

#include "codecs/raster/RLEDecoders.h"
#include "codecs/raster/RasterErrors.h"
#include "codecs/raster/ReaderSupport.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <vector>

namespace {

const wchar_t* const kFormatName = L"PSD or PDD";
const wchar_t* const kShortName = L"PSD";

enum TPsdMode : std::uint16_t {
    kBitmap = 0,
    kGrayscale = 1,
    kIndexed = 2,
    kRGB = 3,
    kCMYK = 4,
    kMultichannel = 7,
    kDuotone = 8,
    kLab = 9,
};

constexpr std::size_t kPaletteBytes = 768;

[[noreturn]] void Invalid()
{
    RaiseInvalidGraphicFmt(kRasterTextInvalidImage, {kFormatName});
}

[[noreturn]] void InvalidColorFormat()
{
    RaiseInvalidGraphicFmt(kRasterTextInvalidColorFormat, {kShortName});
}

[[noreturn]] void MissingData()
{
    RaiseInvalidGraphicFmt(kRasterTextMissingImageData, {kShortName});
}

// The header and whether its signature is "8BPS" exactly.
bool ReadHeader(TStream& stream, TPsdHeader& header)
{
    std::array<std::uint8_t, TPsdHeader::kSize> bytes{};
    stream.ReadBuffer(bytes.data(), std::int64_t(bytes.size()));
    header.version = BigEndian16(&bytes[4]);
    header.channels = BigEndian16(&bytes[12]);
    header.height = BigEndian32(&bytes[14]);
    header.width = BigEndian32(&bytes[18]);
    header.depth = BigEndian16(&bytes[22]);
    header.mode = BigEndian16(&bytes[24]);
    return std::memcmp(bytes.data(), "8BPS", 4) == 0;
}

std::uint32_t ReadLong(TStream& stream)
{
    std::array<std::uint8_t, 4> bytes{};
    stream.ReadBuffer(bytes.data(), 4);
    return BigEndian32(bytes.data());
}

// A section of length-prefixed data that the file must hold whole.
std::uint32_t SectionLength(TStream& stream)
{
    const std::uint32_t length = ReadLong(stream);
    if (length > BytesLeft(stream))
        MissingData();
    return length;
}

void SkipSection(TStream& stream)
{
    stream.Seek(SectionLength(stream), soCurrent);
}

TColorModel ModelOf(std::uint16_t mode, std::uint16_t channels)
{
    switch (mode) {
    case kBitmap:
    case kGrayscale:
    case kDuotone: return cmGray;
    case kIndexed: return cmIndexed;
    case kRGB:
    case kMultichannel: return channels == 3 ? cmRGB : cmRGBA;
    case kCMYK: return cmCMYK;
    case kLab: return cmCIELab;
    default: return cmUnknown;
    }
}

// 16-bit samples (most significant byte first) as 8-bit ones, scaled as the colour manager does.
void Narrow16(const std::uint8_t* wide, std::uint8_t* narrow, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        narrow[i] = std::uint8_t(((wide[2 * i] << 8) | wide[2 * i + 1]) * 255u / 65535u);
}

}  // namespace

bool TPsdReader::CanLoad(TStream& stream)
{
    const std::int64_t start = stream.Position();
    if (stream.Size() - start <= std::int64_t(TPsdHeader::kSize))
        return false;
    std::array<std::uint8_t, 6> bytes{};
    stream.ReadBuffer(bytes.data(), std::int64_t(bytes.size()));
    stream.SetPosition(start);
    for (std::size_t i = 0; i < 4; ++i)
        if (std::toupper(bytes[i]) != "8BPS"[i])
            return false;
    return BigEndian16(&bytes[4]) == 1;
}

bool TPsdReader::ReadImageProperties(TStream& stream)
{
    ResetProperties(m_properties);
    TPsdHeader header;
    // Version 2 (large documents) has wider section lengths and sizes: it is not read as version 1.
    if (!ReadHeader(stream, header) || header.version != 1)
        return false;
    m_properties.ImageFlags = TImageFlags{ifBigEndian};
    m_properties.SampleBits = std::uint8_t(std::min<std::uint16_t>(header.depth, 255));
    m_properties.ChannelCount = std::uint8_t(std::min<std::uint16_t>(header.channels, 255));
    m_properties.SampleCount = std::uint8_t(std::min<std::uint16_t>(header.channels, 4));
    m_properties.PixelBits = std::uint8_t(m_properties.SampleCount * m_properties.SampleBits);
    m_properties.ColorModel = ModelOf(header.mode, header.channels);
    if (header.mode == kBitmap)
        m_properties.ImageFlags.Include(ifMinIsWhite);
    m_properties.PixelWidth = header.width;
    m_properties.PixelHeight = header.height;
    for (int section = 0; section < 3; ++section)
        SkipSection(stream);
    std::array<std::uint8_t, 2> compression{};
    stream.ReadBuffer(compression.data(), 2);
    m_properties.Packing = BigEndian16(compression.data()) == 1 ? icPackBits : icNone;
    return true;
}

unsigned TPsdReader::PlanesUsed() const
{
    switch (m_properties.ColorModel) {
    case cmRGB:
    case cmCIELab: return 3;
    case cmRGBA:
    case cmCMYK: return 4;
    default: return 1;
    }
}

// Every sample reaches the converter as 8 bits (16-bit planes are narrowed first).
void TPsdReader::SetUpConverter()
{
    const TColorModel model = m_properties.ColorModel;
    const bool bitmap = m_properties.SampleBits == 1;
    m_converter.SourceFlags = TConversionFlags{};
    m_converter.TargetFlags = TConversionFlags{};
    m_converter.SetSourceBits(bitmap ? 1 : 8);
    m_converter.SetTargetBits(bitmap ? 1 : 8);
    m_converter.SetSourceSamples(std::uint8_t(PlanesUsed()));
    m_converter.SetTargetSamples(model == cmCMYK ? 3 : std::uint8_t(PlanesUsed()));
    m_converter.SetSourceModel(model);
    switch (model) {
    case cmRGB:
    case cmCMYK: m_converter.SetTargetModel(cmBGR); break;
    case cmRGBA: m_converter.SetTargetModel(cmBGRA); break;
    case cmCIELab:
        m_converter.SetTargetModel(cmBGR);
        m_converter.SourceFlags = TConversionFlags{cfLightness255, cfChroma128};
        break;
    default: m_converter.SetTargetModel(model); break;
    }
}

void TPsdReader::ReadChannelRows(TStream& stream, const TPsdHeader& header, bool packBits, std::size_t rowBytes,
                                 unsigned planesUsed, const std::function<void()>& ready,
                                 const TRowVisitor& visit) const
{
    const std::size_t height = header.height;
    const std::size_t rowCount = height * planesUsed;
    if (!packBits) {
        if (std::uint64_t(rowBytes) * rowCount > BytesLeft(stream))
            MissingData();
        ready();
        std::vector<std::uint8_t> row(rowBytes);
        for (std::size_t i = 0; i < rowCount; ++i) {
            stream.ReadBuffer(row.data(), std::int64_t(rowBytes));
            visit(unsigned(i / height), std::uint32_t(i % height), row.data());
        }
        return;
    }
    // A byte count per row of every channel, then the packed rows of the channels in order.
    const std::uint64_t tableBytes = std::uint64_t(height) * header.channels * 2;
    if (tableBytes > BytesLeft(stream))
        MissingData();
    std::vector<std::uint8_t> table(rowCount * 2);
    stream.ReadBuffer(table.data(), std::int64_t(table.size()));
    stream.Seek(std::int64_t(tableBytes - table.size()), soCurrent);
    std::uint64_t packedTotal = 0;
    for (std::size_t i = 0; i < rowCount; ++i)
        packedTotal += BigEndian16(&table[2 * i]);
    // Two packed bytes yield at most 128: rows far longer than their data are refused before any is
    // read.
    if (packedTotal > BytesLeft(stream) || packedTotal * 64 < std::uint64_t(rowBytes) * rowCount)
        MissingData();
    ready();
    std::vector<std::uint8_t> row(rowBytes);
    std::vector<std::uint8_t> packed(0xFFFF);
    TPackbitsRLEDecoder decoder;
    for (std::size_t i = 0; i < rowCount; ++i) {
        const std::uint16_t count = BigEndian16(&table[2 * i]);
        stream.ReadBuffer(packed.data(), count);
        // What a short row leaves out stays black rather than the row before.
        std::fill(row.begin(), row.end(), 0);
        const void* source = packed.data();
        void* dest = row.data();
        decoder.Decode(source, dest, count, std::int32_t(rowBytes));
        visit(unsigned(i / height), std::uint32_t(i % height), row.data());
    }
}

void TPsdReader::LoadImage(TStream& stream, TRasterTarget& target)
{
    target.Clear();
    const std::int64_t start = stream.Position();
    if (!ReadImageProperties(stream))
        Invalid();
    stream.SetPosition(start);
    TRasterRect area{0, 0, int(m_properties.PixelWidth), 1};
    target.Progress(TRasterProgressStage::Starting, 0, false, area, L"Preparing...");
    TPsdHeader header;
    ReadHeader(stream, header);

    const TColorModel model = m_properties.ColorModel;
    const unsigned planesUsed = PlanesUsed();
    if (model == cmUnknown || header.width == 0 || header.height == 0 || header.channels < planesUsed)
        Invalid();
    const bool bitmap = header.mode == kBitmap;
    const bool depthFits = bitmap ? header.depth == 1
                                  : header.depth == 8 || (header.depth == 16 && model != cmIndexed);
    if (!depthFits)
        InvalidColorFormat();
    SetUpConverter();
    const TRasterPixelFormat format = m_converter.PixelFormatFor(1);
    if (RasterRowBytes(format, header.width) * header.height > kMaxPictureBytes)
        RaiseInvalidGraphicFmt(kRasterTextImageTooLarge, {kShortName});

    TRasterPalette palette;
    const std::uint32_t modeDataLength = SectionLength(stream);
    if (model == cmIndexed) {
        // Three planes of up to 256 values: red, green, blue.
        std::array<std::uint8_t, kPaletteBytes> colours{};
        const std::size_t used = std::min<std::size_t>(modeDataLength, kPaletteBytes);
        stream.ReadBuffer(colours.data(), std::int64_t(used));
        stream.Seek(std::int64_t(modeDataLength - used), soCurrent);
        const std::size_t count = used / 3;
        const void* const planes[] = {colours.data(), colours.data() + count, colours.data() + 2 * count};
        palette = m_converter.CreateColorPalette(planes, 2, std::uint32_t(count), false);
    } else {
        stream.Seek(modeDataLength, soCurrent);
        if (model == cmGray)
            palette = m_converter.CreateGrayPalette(bitmap);
    }
    SkipSection(stream);
    SkipSection(stream);
    std::array<std::uint8_t, 2> compression{};
    stream.ReadBuffer(compression.data(), 2);
    const std::uint16_t packing = BigEndian16(compression.data());
    if (packing > 1)
        RaiseInvalidGraphicFmt(kRasterTextUnsupported, {kRasterTextCompressionScheme, kShortName});

    const std::size_t rowBytes = bitmap ? (std::size_t(header.width) + 7) / 8
                                        : std::size_t(header.width) * (header.depth / 8);
    target.Progress(TRasterProgressStage::Ending, 0, false, area, L"");
    auto ready = [&] {
        target.SetPixelFormat(format);
        if (!palette.empty())
            target.SetPalette(palette);
        target.SetSize(header.width, header.height);
        target.Progress(TRasterProgressStage::Starting, 0, false, area, L"Transfering...");
    };
    const bool packBits = packing == 1;
    const std::uint32_t width = header.width;
    const std::uint32_t height = header.height;
    if (header.depth == 8 && (model == cmRGB || model == cmRGBA)) {
        // The channels, stored one after the other, go straight to their byte of the bitmap's pixels
        // (blue, green, red, alpha): no plane of the picture is held in memory.
        const std::size_t step = model == cmRGBA ? 4 : 3;
        const std::size_t offsets[] = {2, 1, 0, 3};
        ReadChannelRows(stream, header, packBits, rowBytes, planesUsed, ready,
                        [&](unsigned plane, std::uint32_t y, const std::uint8_t* row) {
                            std::uint8_t* line = target.ScanLine(y) + offsets[plane];
                            for (std::uint32_t x = 0; x < width; ++x)
                                line[x * step] = row[x];
                            if (plane + 1 == planesUsed)
                                ReportRowDone(target, area, y, height);
                        });
    } else if (planesUsed == 1 && header.depth != 16) {
        ReadChannelRows(stream, header, packBits, rowBytes, planesUsed, ready,
                        [&](unsigned, std::uint32_t y, const std::uint8_t* row) {
                            std::memcpy(target.ScanLine(y), row, rowBytes);
                            ReportRowDone(target, area, y, height);
                        });
    } else {
        // The colour manager needs every channel of a row at once: 8-bit planes first.
        std::vector<std::uint8_t> planes;
        auto allocate = [&] {
            ready();
            planes.resize(std::size_t(width) * height * planesUsed);
        };
        ReadChannelRows(stream, header, packBits, rowBytes, planesUsed, allocate,
                        [&](unsigned plane, std::uint32_t y, const std::uint8_t* row) {
                            std::uint8_t* stored = &planes[(std::size_t(plane) * height + y) * width];
                            if (header.depth == 16)
                                Narrow16(row, stored, width);
                            else
                                std::memcpy(stored, row, width);
                            // The file keeps 255 minus each ink.
                            if (model == cmCMYK)
                                for (std::size_t x = 0; x < width; ++x)
                                    stored[x] = std::uint8_t(255 - stored[x]);
                        });
        for (std::uint32_t y = 0; y < height; ++y) {
            std::array<const std::uint8_t*, 4> sources{};
            for (unsigned p = 0; p < planesUsed; ++p)
                sources[p] = &planes[(std::size_t(p) * height + y) * width];
            m_converter.ConvertRow(TRowSources(sources.data(), planesUsed), target.ScanLine(y), width, 0xFF);
            ReportRowDone(target, area, y, height);
        }
    }
    target.Progress(TRasterProgressStage::Ending, 0, false, area, L"");
}

void TPsdReader::Load(TStream& stream, TRasterTarget& target)
{
    LoadReportingCutFiles(kFormatName, [&] { LoadImage(stream, target); });
}
