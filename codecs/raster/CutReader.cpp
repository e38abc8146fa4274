#include "codecs/raster/CutReader.h"

#include "codecs/raster/RLEDecoders.h"
#include "codecs/raster/RasterErrors.h"
#include "codecs/raster/ReaderSupport.h"

#include <algorithm>

namespace {

const wchar_t* const kFormatName = L"CUT";
constexpr std::size_t kBlockSize = 512;
constexpr std::size_t kFirstEntry = 40;
constexpr std::size_t kEntrySize = 6;
constexpr std::int64_t kHeaderSize = 6;

}  // namespace

TRasterPalette LoadCUTPalette(const std::vector<std::uint8_t>& file)
{
    if (file.size() < kBlockSize)
        RaiseInvalidGraphicFmt(kRasterTextInvalidPalette, {kFormatName});
    // An index is a byte: entries past 255 are never shown.
    const std::size_t count = std::min<std::size_t>(std::size_t(LittleEndian16(&file[12])) + 1, 256);
    TRasterPalette palette(count);
    std::size_t position = kFirstEntry;
    for (std::size_t i = 0; i < count; ++i) {
        // An entry never straddles two blocks.
        if (kBlockSize - position % kBlockSize < kEntrySize)
            position += kBlockSize - position % kBlockSize;
        if (position + kEntrySize > file.size())
            RaiseInvalidGraphicFmt(kRasterTextInvalidPalette, {kFormatName});
        palette[i] = TPaletteEntry{file[position], file[position + 2], file[position + 4]};
        position += kEntrySize;
    }
    return palette;
}

bool TCutReader::CanLoad(TStream&)
{
    return false;
}

bool TCutReader::ReadImageProperties(TStream& stream)
{
    ResetProperties(m_properties);
    std::uint8_t sizes[4];
    stream.ReadBuffer(sizes, 4);
    m_properties.PixelWidth = LittleEndian16(&sizes[0]);
    m_properties.PixelHeight = LittleEndian16(&sizes[2]);
    m_properties.ColorModel = cmIndexed;
    m_properties.SampleBits = 8;
    m_properties.SampleCount = 1;
    m_properties.PixelBits = 8;
    m_properties.Packing = icRLE;
    return true;
}

void TCutReader::LoadImage(TStream& stream, TRasterTarget& target)
{
    target.Clear();
    const std::int64_t start = stream.Position();
    ReadImageProperties(stream);
    stream.SetPosition(start + kHeaderSize);
    const std::uint32_t width = m_properties.PixelWidth;
    const std::uint32_t height = m_properties.PixelHeight;
    if (width == 0 || height == 0)
        RaiseInvalidGraphicFmt(kRasterTextInvalidImage, {kFormatName});
    if (RasterRowBytes(TRasterPixelFormat::Bits8, width) * height > kMaxPictureBytes)
        RaiseInvalidGraphicFmt(kRasterTextImageTooLarge, {kFormatName});
    // Every row takes its length word and its terminator.
    if (BytesLeft(stream) < std::uint64_t(height) * 3)
        RaiseInvalidGraphicFmt(kRasterTextMissingImageData, {kFormatName});
    TRasterRect area{0, 0, int(width), 0};
    target.Progress(TRasterProgressStage::Starting, 0, false, area, L"Transfering...");
    target.SetPixelFormat(TRasterPixelFormat::Bits8);
    if (m_paletteFile) {
        target.SetPalette(LoadCUTPalette(*m_paletteFile));
    } else {
        m_converter.SetTargetBits(8);
        m_converter.SetTargetSamples(1);
        target.SetPalette(m_converter.CreateGrayPalette(false));
    }
    target.SetSize(width, height);

    std::vector<std::uint8_t> packed(std::size_t(std::max<std::int64_t>(stream.Size() - stream.Position(), 0)));
    stream.ReadBuffer(packed.data(), std::int64_t(packed.size()));
    TCUTRLEDecoder decoder;
    const void* source = packed.data();
    const std::uint8_t* const end = packed.data() + packed.size();
    for (std::uint32_t y = 0; y < height; ++y) {
        const auto* position = static_cast<const std::uint8_t*>(source);
        if (position == end)
            RaiseInvalidGraphicFmt(kRasterTextMissingImageData, {kFormatName});
        void* dest = target.ScanLine(y);
        decoder.Decode(source, dest, std::int32_t(end - position), std::int32_t(width));
        ReportRowDone(target, area, y, height);
    }
    target.Progress(TRasterProgressStage::Ending, 0, false, area, L"");
}

void TCutReader::Load(TStream& stream, TRasterTarget& target)
{
    LoadReportingCutFiles(kFormatName, [&] { LoadImage(stream, target); });
}
