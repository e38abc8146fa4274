#include "codecs/raster/PcdReader.h"

#include "codecs/raster/RasterErrors.h"
#include "codecs/raster/ReaderSupport.h"
#include "codecs/raster/RasterUtils.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

const wchar_t* const kFormatName = L"PCD";
constexpr std::int64_t kSectorSize = 2048;
constexpr std::size_t kHeaderBytes = 6144;
constexpr std::int64_t kImageSector = 96;
constexpr std::int64_t kOverviewSector = 5;
constexpr std::size_t kRotationOffset = 3586;

bool IsOverview(const std::uint8_t* header)
{
    return std::memcmp(header, "PCD_OPA", 7) == 0;
}

bool IsImagePack(const std::uint8_t* header)
{
    return std::memcmp(header + kSectorSize, "PCD", 3) == 0;
}

}  // namespace

bool TPcdReader::CanLoad(TStream& stream)
{
    const std::int64_t start = stream.Position();
    if (stream.Size() - start <= std::int64_t(kHeaderBytes))
        return false;
    std::uint8_t header[kSectorSize + 3];
    stream.ReadBuffer(header, sizeof header);
    stream.SetPosition(start);
    return IsOverview(header) || IsImagePack(header);
}

bool TPcdReader::ReadImageProperties(TStream& stream, unsigned imageIndex)
{
    ResetProperties(m_properties);
    std::vector<std::uint8_t> header(kHeaderBytes);
    stream.ReadBuffer(header.data(), std::int64_t(header.size()));
    m_properties.PcdOverview = IsOverview(header.data());
    if (!m_properties.PcdOverview && !IsImagePack(header.data()))
        return false;
    const unsigned step = m_properties.PcdOverview ? 0 : std::min(imageIndex, 5u);
    m_properties.PcdRotation = header[kRotationOffset] & 3;
    m_properties.PixelWidth = 192u << step;
    m_properties.PixelHeight = 128u << step;
    if (m_properties.PcdRotation % 2 == 1)
        std::swap(m_properties.PixelWidth, m_properties.PixelHeight);
    m_properties.ColorModel = cmPhotoYCC;
    m_properties.SampleBits = 8;
    m_properties.SampleCount = 3;
    m_properties.PixelBits = 24;
    m_properties.Packing = step < 3 ? icNone : icPCDHuffman;
    m_properties.PageCount = std::uint16_t((header[10] << 8) | header[11]);
    return true;
}

void TPcdReader::LoadImage(TStream& stream, TRasterTarget& target)
{
    target.Clear();
    const std::int64_t start = stream.Position();
    if (!ReadImageProperties(stream, 2))
        RaiseInvalidGraphicFmt(kRasterTextInvalidImage, {kFormatName});
    TRasterRect area{0, 0, int(m_properties.PixelWidth), 1};
    target.Progress(TRasterProgressStage::Starting, 0, false, area, L"Preparing...");
    // An image pack is read at 768 x 512 from sector 96, an overview pack's first thumbnail at
    // 192 x 128 from sector 5: the size the properties report, unturned.
    const bool overview = m_properties.PcdOverview;
    const std::uint32_t width = overview ? 192 : 768;
    const std::uint32_t height = overview ? 128 : 512;
    const std::uint8_t rotation = m_properties.PcdRotation;
    const std::size_t planeSize = std::size_t(width) * height;
    const std::int64_t dataStart = start + (overview ? kOverviewSector : kImageSector) * kSectorSize;
    const std::int64_t dataBytes = std::int64_t(planeSize) * 3 / 2;
    if (stream.Size() < dataStart + dataBytes)
        RaiseInvalidGraphicFmt(kRasterTextMissingImageData, {kFormatName});
    std::vector<std::uint8_t> luma(planeSize), chroma1(planeSize), chroma2(planeSize);
    stream.SetPosition(dataStart);

    m_converter.SourceFlags = TConversionFlags{};
    m_converter.TargetFlags = TConversionFlags{};
    m_converter.SetSourceModel(cmPhotoYCC);
    m_converter.SetSourceBits(8);
    m_converter.SetSourceSamples(3);
    m_converter.SetTargetModel(cmBGR);
    m_converter.SetTargetBits(8);
    m_converter.SetTargetSamples(3);
    m_converter.SetYCbCrParameters({0.2125f, 0.7154f, 0.0721f}, 2, 2);
    target.Progress(TRasterProgressStage::Ending, 0, false, area, L"");

    // Two luminance rows, then half a row of each chroma channel; the chroma rows are laid out a full
    // plane row apart, ready to be doubled in place.
    target.Progress(TRasterProgressStage::Starting, 0, false, area, L"Loading data...");
    for (std::uint32_t n = 0; n < height; n += 2) {
        target.Progress(TRasterProgressStage::Running, std::uint8_t(n * 100 / height), false, area, L"");
        stream.ReadBuffer(&luma[std::size_t(n) * width], 2 * std::int64_t(width));
        stream.ReadBuffer(&chroma1[std::size_t(n / 2) * width], width / 2);
        stream.ReadBuffer(&chroma2[std::size_t(n / 2) * width], width / 2);
    }
    target.Progress(TRasterProgressStage::Ending, 0, false, area, L"");
    target.Progress(TRasterProgressStage::Starting, 0, false, area, L"Upsampling...");
    target.Progress(TRasterProgressStage::Running, 80, false, area, L"");
    UpsampleTwice(width / 2, height / 2, width, chroma1.data());
    target.Progress(TRasterProgressStage::Running, 100, false, area, L"");
    UpsampleTwice(width / 2, height / 2, width, chroma2.data());
    target.Progress(TRasterProgressStage::Ending, 0, false, area, L"");

    const bool turned = rotation % 2 == 1;
    target.SetPixelFormat(TRasterPixelFormat::Bits24);
    target.SetSize(turned ? height : width, turned ? width : height);
    target.Progress(TRasterProgressStage::Starting, 0, false, area, L"Transfering...");
    std::vector<std::uint8_t> row(std::size_t(width) * 3);
    const std::vector<std::uint8_t*> targetRows =
        rotation == 0 ? std::vector<std::uint8_t*>() : RasterRows(target, turned ? width : height);
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::size_t offset = std::size_t(y) * width;
        const std::uint8_t* const planes[] = {&luma[offset], &chroma1[offset], &chroma2[offset]};
        if (rotation == 0) {
            m_converter.ConvertRow(planes, target.ScanLine(y), width, 0xFF);
        } else {
            m_converter.ConvertRow(planes, row.data(), width, 0xFF);
            for (std::uint32_t x = 0; x < width; ++x) {
                // A quarter turn one way or the other, or a half turn.
                std::uint32_t targetRow, targetColumn;
                switch (rotation) {
                case 1: targetRow = width - 1 - x; targetColumn = y; break;
                case 3: targetRow = x; targetColumn = height - 1 - y; break;
                default: targetRow = height - 1 - y; targetColumn = width - 1 - x; break;
                }
                std::memcpy(targetRows[targetRow] + std::size_t(targetColumn) * 3, &row[std::size_t(x) * 3], 3);
            }
        }
        ReportRowDone(target, area, y, height);
    }
    target.Progress(TRasterProgressStage::Ending, 0, false, area, L"");
}

void TPcdReader::Load(TStream& stream, TRasterTarget& target)
{
    LoadReportingCutFiles(kFormatName, [&] { LoadImage(stream, target); });
}
