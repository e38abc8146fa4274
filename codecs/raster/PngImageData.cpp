// The image data of a PNG picture: inflating and unfiltering its rows, Adam7 passes, and handing each
// row to the colour manager.
#include "codecs/raster/PngReader.h"

#include "codecs/raster/RasterErrors.h"

#include <cstdlib>
#include <cstring>

namespace {

const wchar_t* const kFormatName = L"PNG";

struct TAdam7Pass {
    std::uint32_t rowStart, columnStart, rowStep, columnStep;
    std::uint8_t mask;
};
constexpr TAdam7Pass kPasses[7] = {
    {0, 0, 8, 8, 0x80}, {0, 4, 8, 8, 0x08}, {4, 0, 8, 4, 0x88}, {0, 2, 4, 4, 0x22},
    {2, 0, 4, 2, 0xAA}, {0, 1, 2, 2, 0x55}, {1, 0, 2, 1, 0xFF},
};

std::uint64_t PackedRowBytes(std::uint64_t width, unsigned depth, unsigned samples)
{
    return (width * depth + 7) / 8 * samples;
}

}  // namespace

std::uint8_t PaethPredict(std::uint8_t left, std::uint8_t above, std::uint8_t upperLeft)
{
    const int p = int(left) + above - upperLeft;
    const int pa = std::abs(p - left);
    const int pb = std::abs(p - above);
    const int pc = std::abs(p - upperLeft);
    if (pa <= pb && pa <= pc)
        return left;
    return pb <= pc ? above : upperLeft;
}

void UnfilterRow(std::uint8_t filter, std::uint8_t* line, const std::uint8_t* previous, std::size_t count,
                 std::size_t bpp)
{
    switch (filter) {
    case 1:
        for (std::size_t i = bpp; i < count; ++i)
            line[i] = static_cast<std::uint8_t>(line[i] + line[i - bpp]);
        break;
    case 2:
        for (std::size_t i = 0; i < count; ++i)
            line[i] = static_cast<std::uint8_t>(line[i] + previous[i]);
        break;
    case 3:
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned left = i >= bpp ? line[i - bpp] : 0;
            line[i] = static_cast<std::uint8_t>(line[i] + (left + previous[i]) / 2);
        }
        break;
    case 4:
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t left = i >= bpp ? line[i - bpp] : 0;
            const std::uint8_t upperLeft = i >= bpp ? previous[i - bpp] : 0;
            line[i] = static_cast<std::uint8_t>(line[i] + PaethPredict(left, previous[i], upperLeft));
        }
        break;
    default:
        break;  // 0, and unknown filters leave the row as read
    }
}

void TPngReader::ReadImageData()
{
    m_target->Progress(TRasterProgressStage::Starting, 0, false, m_progressArea, L"Transfering...");
    if (m_target->PixelFormat() == TRasterPixelFormat::Device)
        m_sourceBytesPerPixel = SetupColorManager(m_header.colorType, m_header.bitDepth);
    const std::uint32_t pixelBytes = m_header.bitDepth == 16 ? m_sourceBytesPerPixel / 2 : m_sourceBytesPerPixel;

    // Sizes in 64 bits, and the picture within the cap before anything is allocated.
    const std::uint64_t width = m_header.width;
    const std::uint64_t targetBytes = RasterRowBytes(m_target->PixelFormat(), width) * m_header.height;
    const std::uint64_t rowBytes = 1 + PackedRowBytes(width, m_header.bitDepth, pixelBytes);
    if (targetBytes > kMaxPictureBytes || rowBytes > kMaxPictureBytes)
        RaiseInvalidGraphicFmt(kRasterTextImageTooLarge, {kFormatName});

    if (m_hasPalette)
        m_target->SetPalette(m_palette);
    m_target->SetSize(m_header.width, m_header.height);
    const bool indexed = m_header.colorType == 0 || m_header.colorType == 3 || m_header.colorType == 4;
    m_target->Fill(indexed && m_backgroundIndex ? PaletteColor(*m_backgroundIndex) : m_backgroundColor);
    if (m_transparentIndex && m_header.colorType == 0)
        m_target->SetTransparentColor(PaletteColor(*m_transparentIndex));
    else if (m_transparentColor && m_header.colorType == 2)
        m_target->SetTransparentColor(*m_transparentColor);

    std::vector<std::uint8_t> current(rowBytes, 0);
    std::vector<std::uint8_t> previous(rowBytes, 0);
    ReadRows(current, previous, pixelBytes);

    while (ChunkIs("IDAT")) {
        ReadChunkBody();
        ReadChunkHead();
    }
}

void TPngReader::ReadRows(std::vector<std::uint8_t>& current, std::vector<std::uint8_t>& previous,
                          std::uint32_t pixelBytes)
{
    const std::uint32_t width = m_header.width;
    const std::uint32_t height = m_header.height;
    const std::size_t bpp = std::max<std::uint32_t>(m_sourceBytesPerPixel, 1);
    auto decodeRow = [&](std::size_t length, std::uint32_t y, std::uint8_t mask) {
        InflateRow(current.data(), std::uint32_t(length));
        UnfilterRow(current[0], current.data() + 1, previous.data() + 1, length - 1, bpp);
        const std::uint8_t* source[1] = {current.data() + 1};
        m_converter.ConvertRow(source, m_target->ScanLine(y), width, mask);
        current.swap(previous);
    };

    if (m_header.interlace == 0) {
        for (std::uint32_t y = 0; y < height; ++y) {
            decodeRow(current.size(), y, 0xFF);
            ReportRow(y);
        }
        return;
    }
    for (int pass = 0; pass < 7; ++pass) {
        const TAdam7Pass& p = kPasses[pass];
        if (p.columnStart >= width)
            continue;
        const std::uint64_t passWidth = (std::uint64_t(width) + p.columnStep - p.columnStart - 1) / p.columnStep;
        const std::size_t length = std::size_t(1 + PackedRowBytes(passWidth, m_header.bitDepth, pixelBytes));
        // Each pass's first row has no row above it.
        std::memset(previous.data(), 0, previous.size());
        for (std::uint32_t y = p.rowStart; y < height; y += p.rowStep) {
            decodeRow(length, y, p.mask);
            if (pass == 6)
                ReportRow(y + 1);
        }
    }
}

void TPngReader::ReportRow(std::uint32_t nextRow)
{
    const auto percent = static_cast<std::uint8_t>(std::uint64_t(nextRow) * 100 / m_header.height);
    m_target->Progress(TRasterProgressStage::Running, percent, true, m_progressArea, L"");
    ++m_progressArea.top;
    ++m_progressArea.bottom;
}

void TPngReader::InflateRow(std::uint8_t* target, std::uint32_t count)
{
    std::uint32_t remaining = count;
    for (;;) {
        if (m_decoder->AvailableInput() == 0) {
            m_idatSize = 0;
            while (m_idatSize == 0) {
                // The rows need more data than the file has: nothing is left to fill them.
                if (!ChunkIs("IDAT"))
                    RaiseInvalidGraphicFmt(kRasterTextMissingImageData, {kFormatName});
                ReadChunkBody();
                m_inputOffset = 0;
                m_idatSize = m_chunkLength;
                ReadChunkHead();
            }
        }
        const void* input = m_raw.data() + m_inputOffset;
        void* output = target + (count - remaining);
        try {
            m_decoder->Decode(input, output, std::int32_t(m_idatSize - m_inputOffset), std::int32_t(remaining));
        } catch (const EGraphicCompression&) {
            RaiseInvalidGraphicFmt(kRasterTextCompressionError, {kFormatName});
        }
        m_inputOffset = std::size_t(static_cast<const std::uint8_t*>(input) - m_raw.data());
        remaining = m_decoder->AvailableOutput();
        if (m_decoder->ZResult() == Z_STREAM_END) {
            if (remaining != 0 || m_decoder->AvailableInput() != 0)
                RaiseInvalidGraphicFmt(kRasterTextExtraCompressedData, {kFormatName});
            return;
        }
        if (remaining == 0)
            return;
    }
}
