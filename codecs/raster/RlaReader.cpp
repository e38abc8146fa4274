#include "codecs/raster/RlaReader.h"

#include "codecs/raster/RLEDecoders.h"
#include "codecs/raster/RasterErrors.h"
#include "codecs/raster/ReaderSupport.h"
#include "codecs/raster/RasterUtils.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

const wchar_t* const kFormatName = L"RLA";

std::string Text(const std::uint8_t* p, std::size_t size)
{
    std::string text(reinterpret_cast<const char*>(p), size);
    return text.substr(0, text.find('\0'));
}

TRlaHeader ReadHeader(TStream& stream)
{
    std::array<std::uint8_t, TRlaHeader::kSize> bytes{};
    stream.ReadBuffer(bytes.data(), std::int64_t(bytes.size()));
    return SwapRLAHeader(bytes);
}

[[noreturn]] void Invalid()
{
    RaiseInvalidGraphicFmt(kRasterTextInvalidImage, {kFormatName});
}

[[noreturn]] void MissingData()
{
    RaiseInvalidGraphicFmt(kRasterTextMissingImageData, {kFormatName});
}

}  // namespace

TRlaHeader SwapRLAHeader(const std::array<std::uint8_t, TRlaHeader::kSize>& bytes)
{
    TRlaHeader header;
    header.activeLeft = std::int16_t(BigEndian16(&bytes[8]));
    header.activeRight = std::int16_t(BigEndian16(&bytes[10]));
    header.activeBottom = std::int16_t(BigEndian16(&bytes[12]));
    header.activeTop = std::int16_t(BigEndian16(&bytes[14]));
    header.channels = BigEndian16(&bytes[20]);
    header.matteChannels = BigEndian16(&bytes[22]);
    header.revision = BigEndian16(&bytes[26]);
    header.gamma = Text(&bytes[28], 16);
    header.channelSpace = Text(&bytes[580], 32);
    for (char& c : header.channelSpace)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    header.channelBits = BigEndian16(&bytes[658]);
    header.matteBits = BigEndian16(&bytes[662]);
    return header;
}

float ParseRlaGamma(const std::string& text)
{
    std::size_t start = 0, end = text.size();
    while (start < end && std::isspace(static_cast<unsigned char>(text[start])))
        ++start;
    while (end > start && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    double value = 0;
    const char* first = text.data() + start;
    const char* last = text.data() + end;
    const auto [stop, error] = std::from_chars(first, last, value);
    if (error != std::errc{} || stop != last || !std::isfinite(value) || value <= 0)
        return 1.0f;
    return float(std::min(value, 100.0));
}

bool TRlaReader::CanLoad(TStream& stream)
{
    const std::int64_t start = stream.Position();
    if (stream.Size() - start <= std::int64_t(TRlaHeader::kSize))
        return false;
    const TRlaHeader header = ReadHeader(stream);
    stream.SetPosition(start);
    return header.revision == TRlaHeader::kRevision && (header.channelSpace == "rgb" || header.channelSpace == "xyz");
}

bool TRlaReader::ReadImageProperties(TStream& stream)
{
    ResetProperties(m_properties);
    const TRlaHeader header = ReadHeader(stream);
    m_properties.ImageFlags = TImageFlags{ifBigEndian};
    m_properties.SampleCount = std::uint8_t(header.channels + (header.matteChannels == 1 ? 1 : 0));
    m_properties.SampleBits = std::uint8_t(std::min<std::uint16_t>(header.channelBits, 255));
    m_properties.PixelBits = std::uint8_t(m_properties.SampleCount * m_properties.SampleBits);
    if (header.channelSpace == "rgb")
        m_properties.ColorModel = header.matteChannels == 1 ? cmRGBA : cmRGB;
    else if (header.channelSpace == "xyz")
        return false;
    m_properties.GammaOfFile = ParseRlaGamma(header.gamma);
    m_properties.Packing = icRLE;
    m_properties.PixelWidth = std::uint32_t(std::max(0, header.activeRight - header.activeLeft + 1));
    m_properties.PixelHeight = std::uint32_t(std::abs(header.activeBottom - header.activeTop) + 1);
    m_properties.IsBottomUp = header.activeBottom < header.activeTop;
    return true;
}

void TRlaReader::LoadImage(TStream& stream, TRasterTarget& target)
{
    target.Clear();
    const std::int64_t start = stream.Position();
    if (!ReadImageProperties(stream)) {
        RaiseInvalidGraphicFmt(kRasterTextUnsupported, {L"The color space xyz is", kFormatName});
    }
    stream.SetPosition(start);
    const TRlaHeader header = ReadHeader(stream);
    const std::uint32_t width = m_properties.PixelWidth;
    const std::uint32_t height = m_properties.PixelHeight;
    const bool alpha = m_properties.ColorModel == cmRGBA;
    if (m_properties.ColorModel == cmUnknown || header.revision != TRlaHeader::kRevision || width == 0)
        Invalid();
    // Three colour channels of 8 bits (and a matte channel of 8): deeper channels have no layout here.
    if (header.channels != 3 || header.channelBits != 8 || (alpha && header.matteBits != 8))
        RaiseInvalidGraphicFmt(kRasterTextInvalidColorFormat, {kFormatName});
    TRasterRect area{0, 0, int(width), 1};
    target.Progress(TRasterProgressStage::Starting, 0, false, area, L"Transfering...");

    const std::uint8_t samples = alpha ? 4 : 3;
    m_converter.SourceFlags = TConversionFlags{};
    m_converter.TargetFlags = TConversionFlags{};
    m_converter.SetSourceSamples(samples);
    m_converter.SetTargetSamples(samples);
    m_converter.SetSourceBits(8);
    m_converter.SetTargetBits(8);
    m_converter.SetSourceModel(m_properties.ColorModel);
    m_converter.SetTargetModel(alpha ? cmBGRA : cmBGR);
    if (m_properties.GammaOfFile != 1.0f) {
        m_converter.SetGamma(m_properties.GammaOfFile, 2.2f);
        m_converter.TargetFlags.Include(cfApplyGammaMap);
        m_properties.ImageFlags.Include(ifUseGamma);
    }
    const TRasterPixelFormat format = m_converter.PixelFormatFor(1);
    if (RasterRowBytes(format, width) * height > kMaxPictureBytes)
        RaiseInvalidGraphicFmt(kRasterTextImageTooLarge, {kFormatName});
    const std::int64_t fileSize = stream.Size();
    if (std::int64_t(height) * 4 > fileSize - stream.Position())
        MissingData();
    std::vector<std::uint32_t> offsets(height);
    stream.ReadBuffer(offsets.data(), std::int64_t(height) * 4);
    ReverseLongs(offsets.data(), height);

    target.SetPixelFormat(format);
    target.SetSize(width, height);
    TRLADecoder decoder;
    std::vector<std::uint8_t> channels(std::size_t(width) * 4);
    std::vector<std::uint8_t> packed;
    const std::uint8_t* const planes[] = {&channels[0], &channels[width], &channels[2 * std::size_t(width)],
                                          &channels[3 * std::size_t(width)]};
    for (std::uint32_t i = 0; i < height; ++i) {
        if (std::int64_t(offsets[i]) + 2 > fileSize - start)
            MissingData();
        stream.SetPosition(start + offsets[i]);
        for (unsigned c = 0; c < samples; ++c) {
            std::uint8_t lengthBytes[2];
            if (stream.Read(lengthBytes, 2) != 2)
                MissingData();
            const std::uint16_t length = BigEndian16(lengthBytes);
            packed.resize(length);
            if (stream.Read(packed.data(), length) != length)
                MissingData();
            std::fill_n(&channels[std::size_t(c) * width], width, 0);
            const void* source = packed.data();
            void* dest = &channels[std::size_t(c) * width];
            decoder.Decode(source, dest, length, std::int32_t(width));
        }
        const std::uint32_t row = m_properties.IsBottomUp ? height - 1 - i : i;
        m_converter.ConvertRow(TRowSources(planes, samples), target.ScanLine(row), width, 0xFF);
        ReportRowDone(target, area, i, height);
    }
    target.Progress(TRasterProgressStage::Ending, 0, false, area, L"");
}

void TRlaReader::Load(TStream& stream, TRasterTarget& target)
{
    LoadReportingCutFiles(kFormatName, [&] { LoadImage(stream, target); });
}
