#include "codecs/raster/SgiReader.h"

#include "codecs/raster/RLEDecoders.h"
#include "codecs/raster/RasterErrors.h"
#include "codecs/raster/ReaderSupport.h"
#include "codecs/raster/RasterUtils.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

const wchar_t* const kFormatName = L"sgi, bw or rgb(a)";
const wchar_t* const kShortName = L"SGI";

TSgiHeader ReadHeader(TStream& stream)
{
    std::array<std::uint8_t, TSgiHeader::kSize> bytes{};
    stream.ReadBuffer(bytes.data(), std::int64_t(bytes.size()));
    TSgiHeader header;
    header.magic = BigEndian16(&bytes[0]);
    header.storage = bytes[2];
    header.bytesPerChannel = bytes[3];
    header.dimension = BigEndian16(&bytes[4]);
    header.width = BigEndian16(&bytes[6]);
    header.height = BigEndian16(&bytes[8]);
    header.channels = BigEndian16(&bytes[10]);
    return header;
}

[[noreturn]] void Invalid()
{
    RaiseInvalidGraphicFmt(kRasterTextInvalidImage, {kFormatName});
}

[[noreturn]] void MissingData()
{
    RaiseInvalidGraphicFmt(kRasterTextMissingImageData, {kShortName});
}

}  // namespace

bool TSgiReader::CanLoad(TStream& stream)
{
    const std::int64_t start = stream.Position();
    if (stream.Size() - start <= std::int64_t(TSgiHeader::kSize))
        return false;
    const TSgiHeader header = ReadHeader(stream);
    stream.SetPosition(start);
    return header.magic == TSgiHeader::kMagic && (header.bytesPerChannel == 1 || header.bytesPerChannel == 2)
        && header.dimension >= 1 && header.dimension <= 3;
}

bool TSgiReader::ReadImageProperties(TStream& stream)
{
    ResetProperties(m_properties);
    const TSgiHeader header = ReadHeader(stream);
    if (header.magic != TSgiHeader::kMagic)
        return false;
    m_properties.ImageFlags = TImageFlags{ifBigEndian};
    m_properties.SampleBits = std::uint8_t(header.bytesPerChannel * 8);
    m_properties.PixelWidth = header.width;
    m_properties.PixelHeight = header.height;
    // The low byte of the channel count counts.
    const auto samples = std::uint8_t(header.channels);
    m_properties.SampleCount = samples;
    m_properties.ColorModel = samples == 3 ? cmRGB : samples == 4 ? cmRGBA : cmIndexed;
    m_properties.PixelBits = std::uint8_t(m_properties.SampleCount * m_properties.SampleBits);
    m_properties.Packing = header.RunLength() ? icRLE : icNone;
    return true;
}

void TSgiReader::ReadTables(TStream& stream)
{
    const std::size_t count = std::size_t(m_header.height) * std::uint8_t(m_header.channels);
    if (std::uint64_t(count) * 8 > std::uint64_t(std::max<std::int64_t>(stream.Size() - stream.Position(), 0)))
        MissingData();
    m_rowStarts.resize(count);
    m_rowLengths.resize(count);
    stream.ReadBuffer(m_rowStarts.data(), std::int64_t(count * 4));
    stream.ReadBuffer(m_rowLengths.data(), std::int64_t(count * 4));
    ReverseLongs(m_rowStarts.data(), count);
    ReverseLongs(m_rowLengths.data(), count);
}

void TSgiReader::ReadSGIRow(TStream& stream, std::uint32_t r, unsigned c, std::uint8_t* target)
{
    const std::size_t width = m_header.width;
    const std::size_t sampleBytes = m_header.bytesPerChannel;
    const std::size_t index = std::size_t(c) * m_header.height + r;
    std::uint8_t* samples = sampleBytes == 2 ? m_wide.data() : target;
    if (!m_header.RunLength()) {
        stream.SetPosition(m_start + std::int64_t(TSgiHeader::kSize + index * width * sampleBytes));
        stream.ReadBuffer(samples, std::int64_t(width * sampleBytes));
    } else {
        // The length counts bytes, whatever the sample size.
        const std::uint64_t offset = m_rowStarts[index];
        const std::uint32_t length = m_rowLengths[index];
        if (offset + length > std::uint64_t(stream.Size() - m_start))
            MissingData();
        m_packed.resize(length);
        stream.SetPosition(m_start + std::int64_t(offset));
        stream.ReadBuffer(m_packed.data(), length);
        std::fill_n(samples, width * sampleBytes, 0);
        TSGIRLEDecoder decoder(m_properties.SampleBits);
        const void* source = m_packed.data();
        void* dest = samples;
        decoder.Decode(source, dest, std::int32_t(length), std::int32_t(width * sampleBytes));
    }
    // 16-bit samples, most significant byte first, scaled to 8 bits as the colour manager does.
    if (sampleBytes == 2)
        for (std::size_t x = 0; x < width; ++x)
            target[x] = std::uint8_t(BigEndian16(&samples[2 * x]) * 255u / 65535u);
}

void TSgiReader::LoadImage(TStream& stream, TRasterTarget& target)
{
    target.Clear();
    m_start = stream.Position();
    if (!ReadImageProperties(stream))
        Invalid();
    TRasterRect area{0, 0, int(m_properties.PixelWidth), 1};
    target.Progress(TRasterProgressStage::Starting, 0, false, area, L"Preparing...");
    stream.SetPosition(m_start);
    m_header = ReadHeader(stream);
    const std::uint32_t width = m_header.width;
    const std::uint32_t height = m_header.height;
    const auto samples = std::uint8_t(m_header.channels);
    if (width == 0 || height == 0 || samples == 0)
        Invalid();
    if (m_header.bytesPerChannel != 1 && m_header.bytesPerChannel != 2)
        RaiseInvalidGraphicFmt(kRasterTextInvalidColorFormat, {kShortName});
    const TColorModel model = m_properties.ColorModel;
    const unsigned channelsUsed = model == cmRGB ? 3 : model == cmRGBA ? 4 : 1;
    m_converter.SourceFlags = TConversionFlags{};
    m_converter.TargetFlags = TConversionFlags{};
    m_converter.SetSourceBits(8);
    m_converter.SetTargetBits(8);
    m_converter.SetSourceSamples(std::uint8_t(channelsUsed));
    m_converter.SetTargetSamples(std::uint8_t(channelsUsed));
    m_converter.SetSourceModel(model);
    m_converter.SetTargetModel(model == cmRGB ? cmBGR : model == cmRGBA ? cmBGRA : cmIndexed);
    const TRasterPixelFormat format = m_converter.PixelFormatFor(1);
    if (RasterRowBytes(format, width) * height > kMaxPictureBytes)
        RaiseInvalidGraphicFmt(kRasterTextImageTooLarge, {kShortName});
    if (m_header.RunLength()) {
        ReadTables(stream);
    } else {
        const std::uint64_t stored = std::uint64_t(channelsUsed) * height * width * m_header.bytesPerChannel;
        if (TSgiHeader::kSize + stored > std::uint64_t(stream.Size() - m_start))
            MissingData();
    }

    target.SetPixelFormat(format);
    if (channelsUsed == 1)
        target.SetPalette(m_converter.CreateGrayPalette(false));
    target.SetSize(width, height);
    target.Progress(TRasterProgressStage::Ending, 100, true, area, L"");
    target.Progress(TRasterProgressStage::Starting, 0, false, area, L"Transfering...");
    m_wide.resize(std::size_t(width) * 2);
    std::vector<std::uint8_t> planes(std::size_t(width) * channelsUsed);
    std::array<const std::uint8_t*, 4> sources{};
    for (unsigned c = 0; c < channelsUsed; ++c)
        sources[c] = &planes[std::size_t(c) * width];
    for (std::uint32_t r = 0; r < height; ++r) {
        std::uint8_t* line = target.ScanLine(height - 1 - r);
        if (channelsUsed == 1) {
            ReadSGIRow(stream, r, 0, line);
        } else {
            for (unsigned c = 0; c < channelsUsed; ++c)
                ReadSGIRow(stream, r, c, &planes[std::size_t(c) * width]);
            m_converter.ConvertRow(TRowSources(sources.data(), channelsUsed), line, width, 0xFF);
        }
        ReportRowDone(target, area, r, height);
    }
    target.Progress(TRasterProgressStage::Ending, 100, true, area, L"");
}

void TSgiReader::Load(TStream& stream, TRasterTarget& target)
{
    LoadReportingCutFiles(kFormatName, [&] { LoadImage(stream, target); });
}
