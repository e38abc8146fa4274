#include "codecs/raster/GifReader.h"

#include "codecs/raster/LZWDecoders.h"
#include "codecs/raster/RasterErrors.h"
#include "codecs/raster/ReaderSupport.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <vector>

namespace {

const wchar_t* const kFormatName = L"GIF";

constexpr std::uint8_t kImageSeparator = 0x2C;
constexpr std::uint8_t kTrailer = 0x3B;
constexpr std::uint8_t kExtensionIntroducer = 0x21;
constexpr int kEndOfStream = -1;

struct TScreenDescriptor {
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint8_t flags = 0;
    bool HasGlobalTable() const { return flags & 0x80; }
    unsigned TableEntries() const { return 2u << (flags & 7); }
};

struct TImageDescriptor {
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint8_t flags = 0;
    bool HasLocalTable() const { return flags & 0x80; }
    bool Interlaced() const { return flags & 0x40; }
    unsigned TableEntries() const { return 2u << (flags & 7); }
};

[[noreturn]] void Invalid()
{
    RaiseInvalidGraphicFmt(kRasterTextInvalidImage, {kFormatName});
}

bool HasSignature(const std::uint8_t* header)
{
    return std::toupper(header[0]) == 'G' && std::toupper(header[1]) == 'I' && std::toupper(header[2]) == 'F';
}

TScreenDescriptor ReadScreenDescriptor(TStream& stream)
{
    std::array<std::uint8_t, 7> bytes{};
    stream.ReadBuffer(bytes.data(), std::int64_t(bytes.size()));
    return TScreenDescriptor{LittleEndian16(&bytes[0]), LittleEndian16(&bytes[2]), bytes[4]};
}

TImageDescriptor ReadImageDescriptor(TStream& stream)
{
    std::array<std::uint8_t, 9> bytes{};
    stream.ReadBuffer(bytes.data(), std::int64_t(bytes.size()));
    return TImageDescriptor{LittleEndian16(&bytes[4]), LittleEndian16(&bytes[6]), bytes[8]};
}

int NextByte(TStream& stream)
{
    std::uint8_t value = 0;
    return stream.Read(&value, 1) == 1 ? value : kEndOfStream;
}

// Passes a chain of data sub-blocks up to its empty block; false at the end of the stream.
bool SkipSubBlocks(TStream& stream)
{
    for (;;) {
        const int length = NextByte(stream);
        if (length == kEndOfStream)
            return false;
        if (length == 0)
            return true;
        stream.Seek(length, soCurrent);
    }
}

// The next image separator or trailer, past the extensions; kEndOfStream when the file ends first.
int SkipToImageBlock(TStream& stream)
{
    for (;;) {
        const int value = NextByte(stream);
        if (value == kEndOfStream || value == kImageSeparator || value == kTrailer)
            return value;
        if (value != kExtensionIntroducer)
            continue;
        const int label = NextByte(stream);
        bool more = true;
        switch (label) {
        case 0x01: {  // plain text: a fixed block, then the text's sub-blocks
            const int size = NextByte(stream);
            more = size != kEndOfStream;
            if (more) {
                stream.Seek(size, soCurrent);
                more = SkipSubBlocks(stream);
            }
            break;
        }
        case 0xF9: {  // graphic control: a fixed block and its terminator
            const int size = NextByte(stream);
            more = size != kEndOfStream;
            if (more)
                stream.Seek(size + 1, soCurrent);
            break;
        }
        case 0xFE:  // comment
        case 0xFF:  // application
            more = SkipSubBlocks(stream);
            break;
        default:
            more = label != kEndOfStream;
            break;
        }
        if (!more)
            return kEndOfStream;
    }
}

TRasterPalette ReadColorTable(TStream& stream, unsigned entries)
{
    std::vector<std::uint8_t> triples(std::size_t(entries) * 3);
    stream.ReadBuffer(triples.data(), std::int64_t(triples.size()));
    TRasterPalette palette(entries);
    for (unsigned i = 0; i < entries; ++i)
        palette[i] = TPaletteEntry{triples[3 * i], triples[3 * i + 1], triples[3 * i + 2]};
    return palette;
}

// The image's sub-blocks joined; the chain may end with the stream instead of an empty block. Their
// lengths are added up first, so that the data lands in one buffer of its size (size).
std::unique_ptr<std::uint8_t[]> ReadImageData(TStream& stream, std::size_t& size)
{
    const std::int64_t start = stream.Position();
    const std::int64_t streamSize = stream.Size();
    std::int64_t total = 0;
    for (;;) {
        const int length = NextByte(stream);
        if (length == kEndOfStream || length == 0)
            break;
        const std::int64_t present = std::min<std::int64_t>(length, streamSize - stream.Position());
        total += present;
        if (present < length)
            break;
        stream.Seek(length, soCurrent);
    }
    stream.SetPosition(start);
    size = std::size_t(total);
    auto data = std::make_unique_for_overwrite<std::uint8_t[]>(size);
    std::size_t filled = 0;
    while (filled < size) {
        const int length = NextByte(stream);
        const auto take = std::min<std::size_t>(std::size_t(length), size - filled);
        stream.ReadBuffer(&data[filled], std::int64_t(take));
        filled += take;
    }
    return data;
}

// The order in which an image's rows are stored: interlaced images in four passes.
std::vector<std::uint32_t> RowOrder(std::uint32_t height, bool interlaced)
{
    std::vector<std::uint32_t> order;
    order.reserve(height);
    if (!interlaced) {
        for (std::uint32_t y = 0; y < height; ++y)
            order.push_back(y);
        return order;
    }
    const std::uint32_t starts[] = {0, 4, 2, 1};
    const std::uint32_t steps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (std::uint32_t y = starts[pass]; y < height; y += steps[pass])
            order.push_back(y);
    return order;
}

}  // namespace

bool TGifReader::CanLoad(TStream& stream)
{
    const std::int64_t start = stream.Position();
    if (stream.Size() - start <= 22)
        return false;
    std::array<std::uint8_t, 3> signature{};
    stream.ReadBuffer(signature.data(), std::int64_t(signature.size()));
    stream.SetPosition(start);
    return HasSignature(signature.data());
}

bool TGifReader::ReadImageProperties(TStream& stream)
{
    ResetProperties(m_properties);
    std::array<std::uint8_t, 6> header{};
    stream.ReadBuffer(header.data(), std::int64_t(header.size()));
    if (!HasSignature(header.data()))
        return false;
    // The version is two digits and a letter ("87a", "89a").
    if (!std::isdigit(header[3]) || !std::isdigit(header[4]))
        return false;
    m_properties.FormatVersion = std::uint32_t((header[3] - '0') * 10 + (header[4] - '0'));
    m_properties.ColorModel = cmIndexed;
    m_properties.SampleCount = 1;
    m_properties.SampleBits = 8;
    m_properties.Packing = icLZW;
    const TScreenDescriptor screen = ReadScreenDescriptor(stream);
    m_properties.PixelWidth = screen.width;
    m_properties.PixelHeight = screen.height;
    if (screen.HasGlobalTable()) {
        m_properties.SampleBits = std::uint8_t((screen.flags & 7) + 1);
        stream.Seek(std::int64_t(screen.TableEntries()) * 3, soCurrent);
    }
    if (SkipToImageBlock(stream) == kImageSeparator) {
        const TImageDescriptor image = ReadImageDescriptor(stream);
        m_properties.PixelWidth = image.width ? image.width : screen.width;
        m_properties.PixelHeight = image.height ? image.height : screen.height;
        m_properties.HasLocalPalette = image.HasLocalTable();
        if (image.HasLocalTable())
            m_properties.SampleBits = std::uint8_t((image.flags & 7) + 1);
        m_properties.IsInterlaced = image.Interlaced();
    }
    m_properties.PixelBits = std::uint8_t(m_properties.SampleCount * m_properties.SampleBits);
    return true;
}

void TGifReader::LoadImage(TStream& stream, TRasterTarget& target)
{
    target.Clear();
    const std::int64_t start = stream.Position();
    if (!ReadImageProperties(stream))
        Invalid();
    stream.SetPosition(start);
    TRasterRect area{0, 0, int(m_properties.PixelWidth), 1};
    target.Progress(TRasterProgressStage::Starting, 0, false, area, L"Preparing...");
    stream.Seek(6, soCurrent);
    target.SetPixelFormat(TRasterPixelFormat::Bits8);
    const TScreenDescriptor screen = ReadScreenDescriptor(stream);
    if (screen.HasGlobalTable())
        target.SetPalette(ReadColorTable(stream, screen.TableEntries()));
    const int block = SkipToImageBlock(stream);
    target.Progress(TRasterProgressStage::Ending, 0, false, area, L"");
    if (block == kEndOfStream)
        RaiseInvalidGraphicFmt(kRasterTextMissingImageData, {kFormatName});
    if (block != kImageSeparator)
        return;

    target.Progress(TRasterProgressStage::Starting, 0, false, area, L"Loading data...");
    const TImageDescriptor image = ReadImageDescriptor(stream);
    const std::uint32_t width = m_properties.PixelWidth;
    const std::uint32_t height = m_properties.PixelHeight;
    if (width == 0 || height == 0)
        Invalid();
    const std::uint64_t pixels = std::uint64_t(width) * height;
    if (RasterRowBytes(TRasterPixelFormat::Bits8, width) * height > kMaxPictureBytes)
        RaiseInvalidGraphicFmt(kRasterTextImageTooLarge, {kFormatName});
    if (image.HasLocalTable())
        target.SetPalette(ReadColorTable(stream, image.TableEntries()));
    const int minCodeSize = NextByte(stream);
    if (minCodeSize == kEndOfStream)
        RaiseInvalidGraphicFmt(kRasterTextMissingImageData, {kFormatName});
    std::size_t packedSize = 0;
    const auto packed = ReadImageData(stream, packedSize);
    // A code of at least 2 bits yields at most 4096 pixels: a picture far larger than its
    // data can hold is refused before its bitmap is allocated.
    if (pixels > std::uint64_t(packedSize) * 4 * 4096 + 4096)
        RaiseInvalidGraphicFmt(kRasterTextMissingImageData, {kFormatName});
    // The indices go straight into the bitmap's rows, in the order the image stores them. An image
    // whose codes do not fill every row is refused.
    target.SetSize(width, height);
    const std::vector<std::uint32_t> order = RowOrder(height, image.Interlaced());
    TGIFLZWDecoder decoder{std::uint8_t(minCodeSize)};
    decoder.DecodeRows(packed.get(), std::int32_t(packedSize), width, height,
                       [&](std::uint32_t stored) { return target.ScanLine(order[stored]); });
    if (decoder.BytesDecoded() != pixels)
        RaiseInvalidGraphicFmt(kRasterTextMissingImageData, {kFormatName});
    target.Progress(TRasterProgressStage::Ending, 0, false, area, L"");
    target.Progress(TRasterProgressStage::Starting, 0, false, area, L"Transfering...");
    for (std::uint32_t stored = 0; stored < height; ++stored) {
        // An interlaced image is shown row by row only in its last pass.
        if (!image.Interlaced() || order[stored] % 2 == 1)
            ReportRowDone(target, area, order[stored], height);
    }
    target.Progress(TRasterProgressStage::Ending, 0, false, area, L"");
}

void TGifReader::Load(TStream& stream, TRasterTarget& target)
{
    LoadReportingCutFiles(kFormatName, [&] { LoadImage(stream, target); });
}
