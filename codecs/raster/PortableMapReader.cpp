#include "codecs/raster/PortableMapReader.h"

#include "codecs/raster/RasterErrors.h"

#include <algorithm>

namespace {

const wchar_t* const kFormatNames = L"PBM, PGM or PPM";
const wchar_t* const kTextStreamRead = L"Stream read error in %s file.";

[[noreturn]] void Invalid()
{
    RaiseInvalidGraphicFmt(kRasterTextInvalidImage, {kFormatNames});
}

bool IsSpace(std::uint8_t c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool IsDigit(std::uint8_t c)
{
    return c >= '0' && c <= '9';
}

bool Plain(int kind)
{
    return kind <= 3;
}

unsigned SamplesPerPixel(int kind)
{
    return kind == 3 || kind == 6 ? 3 : 1;
}

}  // namespace

TPortableMapReader::TPortableMapReader(TColorManager& converter, TImageProperties& properties)
    : m_converter(converter), m_properties(properties)
{
}

bool TPortableMapReader::CanLoad(TStream& stream)
{
    const std::int64_t start = stream.Position();
    if (stream.Size() - start <= 10)
        return false;
    std::uint8_t magic[2] = {};
    stream.ReadBuffer(magic, 2);
    stream.SetPosition(start);
    return magic[0] == 'P' && magic[1] >= '1' && magic[1] <= '6';
}

void TPortableMapReader::Reset(TStream& stream)
{
    m_stream = &stream;
    m_index = m_filled = 0;
}

bool TPortableMapReader::AtEnd()
{
    if (m_index < m_filled)
        return false;
    m_filled = std::size_t(m_stream->Read(m_buffer.data(), std::int64_t(m_buffer.size())));
    m_index = 0;
    return m_filled == 0;
}

std::uint8_t TPortableMapReader::NextChar()
{
    if (AtEnd())
        RaiseInvalidGraphicFmt(kTextStreamRead, {L"PPM"});
    return m_buffer[m_index++];
}

std::uint32_t TPortableMapReader::NextNumber()
{
    std::uint8_t c = NextChar();
    for (;;) {
        if (c == '#') {
            while (c != '\n' && c != '\r')
                c = NextChar();
        } else if (IsSpace(c)) {
            c = NextChar();
        } else {
            break;
        }
    }
    if (!IsDigit(c))
        Invalid();
    std::uint64_t value = 0;
    while (IsDigit(c)) {
        value = value * 10 + (c - '0');
        if (value > 0xFFFFFFFFu)
            Invalid();
        // The number may be the file's last bytes.
        if (AtEnd())
            return std::uint32_t(value);
        c = NextChar();
    }
    // The character that ends a number is taken with it: white space, or a comment to its line's end.
    if (c == '#') {
        while (c != '\n' && c != '\r')
            c = NextChar();
    } else if (!IsSpace(c)) {
        Invalid();
    }
    return std::uint32_t(value);
}

std::uint8_t TPortableMapReader::NextBit()
{
    std::uint8_t c = NextChar();
    while (IsSpace(c) || c == '#') {
        if (c == '#')
            while (c != '\n' && c != '\r')
                c = NextChar();
        c = NextChar();
    }
    if (c != '0' && c != '1')
        Invalid();
    return std::uint8_t(c - '0');
}

std::uint8_t TPortableMapReader::NextSample(const THeader& header)
{
    std::uint32_t value;
    if (Plain(header.kind))
        value = NextNumber();
    else if (header.maximum > 255)
        value = std::uint32_t(NextChar() << 8) | NextChar();
    else
        value = NextChar();
    if (value > header.maximum)
        Invalid();
    return header.maximum == 255 ? std::uint8_t(value)
                                 : std::uint8_t((std::uint64_t(value) * 255 + header.maximum / 2) / header.maximum);
}

// The magic, then the sizes and the maximum, wherever the lines break; one white-space character
// separates the header from raw data.
bool TPortableMapReader::ReadHeader(THeader& header)
{
    if (AtEnd() || NextChar() != 'P')
        return false;
    const std::uint8_t digit = NextChar();
    if (digit < '1' || digit > '6')
        Invalid();
    header.kind = digit - '0';
    header.width = NextNumber();
    header.height = NextNumber();
    header.maximum = header.kind == 1 || header.kind == 4 ? 1 : NextNumber();
    if (header.width == 0 || header.height == 0 || header.maximum == 0 || header.maximum > 65535)
        Invalid();
    return true;
}

void TPortableMapReader::CheckSize(const THeader& header)
{
    const std::uint64_t pixels = std::uint64_t(header.width) * header.height;
    const TRasterPixelFormat format = header.kind == 1 || header.kind == 4 ? TRasterPixelFormat::Bits1
                                      : SamplesPerPixel(header.kind) == 3 ? TRasterPixelFormat::Bits24
                                                                          : TRasterPixelFormat::Bits8;
    if (RasterRowBytes(format, header.width) * header.height > kMaxPictureBytes)
        RaiseInvalidGraphicFmt(kRasterTextImageTooLarge, {kFormatNames});
    // Every sample takes at least one byte of the file, or a bit of a raw bitmap.
    const std::uint64_t sampleBytes = header.maximum > 255 ? 2 : 1;
    const std::uint64_t least = header.kind == 4 ? (header.width + 7) / 8 * std::uint64_t(header.height)
                                                 : pixels * SamplesPerPixel(header.kind) * sampleBytes;
    const std::int64_t left = m_stream->Size() - m_stream->Position() + std::int64_t(m_filled - m_index);
    if (std::uint64_t(std::max<std::int64_t>(left, 0)) < least)
        RaiseInvalidGraphicFmt(kTextStreamRead, {L"PPM"});
}

void TPortableMapReader::ReadRow(const THeader& header, std::uint8_t* line)
{
    switch (header.kind) {
    case 1:
        std::fill_n(line, (header.width + 7) / 8, 0);
        for (std::uint32_t x = 0; x < header.width; ++x)
            line[x / 8] |= std::uint8_t(NextBit() << (7 - x % 8));
        break;
    case 4:
        for (std::uint32_t i = 0; i < (header.width + 7) / 8; ++i)
            line[i] = NextChar();
        break;
    case 2:
    case 5:
        for (std::uint32_t x = 0; x < header.width; ++x)
            line[x] = NextSample(header);
        break;
    default:
        for (std::uint32_t x = 0; x < header.width; ++x) {
            const std::uint8_t red = NextSample(header);
            const std::uint8_t green = NextSample(header);
            line[3 * x] = NextSample(header);
            line[3 * x + 1] = green;
            line[3 * x + 2] = red;
        }
        break;
    }
}

bool TPortableMapReader::ReadImageProperties(TStream& stream)
{
    m_properties = TImageProperties{};
    m_properties.GammaOfFile = 1.0f;
    Reset(stream);
    THeader header;
    if (!ReadHeader(header))
        return false;
    m_properties.Packing = icNone;
    m_properties.PixelWidth = header.width;
    m_properties.PixelHeight = header.height;
    m_properties.SampleCount = std::uint8_t(SamplesPerPixel(header.kind));
    m_properties.SampleBits = header.kind == 1 || header.kind == 4 ? 1 : header.maximum > 255 ? 16 : 8;
    m_properties.ColorModel = SamplesPerPixel(header.kind) == 3 ? cmRGB : cmIndexed;
    m_properties.PixelBits = std::uint8_t(m_properties.SampleCount * m_properties.SampleBits);
    return true;
}

void TPortableMapReader::LoadImage(TStream& stream, TRasterTarget& target)
{
    target.Clear();
    const std::int64_t start = stream.Position();
    if (!ReadImageProperties(stream))
        Invalid();
    stream.SetPosition(start);
    TRasterRect area{0, 0, int(m_properties.PixelWidth), 1};
    target.Progress(TRasterProgressStage::Starting, 0, false, area, L"Transfering...");
    Reset(stream);
    THeader header;
    ReadHeader(header);
    CheckSize(header);

    const bool bitmap = header.kind == 1 || header.kind == 4;
    m_converter.SetTargetSamples(1);
    if (bitmap) {
        target.SetPixelFormat(TRasterPixelFormat::Bits1);
        m_converter.SetTargetBits(1);
        target.SetPalette(m_converter.CreateGrayPalette(true));
    } else if (SamplesPerPixel(header.kind) == 1) {
        target.SetPixelFormat(TRasterPixelFormat::Bits8);
        m_converter.SetTargetBits(8);
        target.SetPalette(m_converter.CreateGrayPalette(false));
    } else {
        target.SetPixelFormat(TRasterPixelFormat::Bits24);
    }
    target.SetSize(header.width, header.height);
    for (std::uint32_t y = 0; y < header.height; ++y) {
        ReadRow(header, target.ScanLine(y));
        ReportRowDone(target, area, y, header.height);
    }
    target.Progress(TRasterProgressStage::Ending, 0, false, area, L"");
}

void TPortableMapReader::Load(TStream& stream, TRasterTarget& target)
{
    LoadReportingCutFiles(kFormatNames, [&] { LoadImage(stream, target); });
}
