#include "codecs/raster/TiffImageData.h"

#include "codecs/raster/RasterErrors.h"
#include "codecs/raster/RasterTypes.h"
#include "codecs/raster/RasterUtils.h"
#include "codecs/raster/TiffDirectory.h"

#include <algorithm>
#include <cstring>

namespace {

// The unpacked samples of a picture may be wider than its bitmap (16-bit samples become 8-bit).
constexpr std::uint64_t kMaxSampleBytes = 2 * kMaxPictureBytes;
constexpr std::uint64_t kPackedSlack = 4096;

[[noreturn]] void RaiseMissingData()
{
    RaiseInvalidGraphicFmt(kRasterTextMissingImageData, {L"TIF/TIFF"});
}

[[noreturn]] void RaiseTooLarge()
{
    RaiseInvalidGraphicFmt(kRasterTextImageTooLarge, {L"TIF/TIFF"});
}

std::uint32_t DivideUp(std::uint32_t value, std::uint32_t divisor)
{
    return std::uint32_t((std::uint64_t(value) + divisor - 1) / divisor);
}

// Horizontal differencing of 8-bit samples, samples values to a pixel.
void AddPreviousBytes(std::uint8_t* row, std::size_t pixelsAfterFirst, unsigned samples)
{
    switch (samples) {
    case 1: AddPrevious1(row, pixelsAfterFirst); return;
    case 3: AddPrevious3(row, pixelsAfterFirst); return;
    case 4: AddPrevious4(row, pixelsAfterFirst); return;
    default:
        for (std::size_t i = samples; i < (pixelsAfterFirst + 1) * samples; ++i)
            row[i] = std::uint8_t(row[i] + row[i - samples]);
    }
}

// The same for 16-bit samples, which stay in the file's byte order.
void AddPreviousWords(std::uint8_t* row, std::size_t pixelsAfterFirst, unsigned samples, bool bigEndian)
{
    auto load = [bigEndian](const std::uint8_t* p) {
        return bigEndian ? unsigned(p[0] << 8 | p[1]) : unsigned(p[1] << 8 | p[0]);
    };
    for (std::size_t i = samples; i < (pixelsAfterFirst + 1) * samples; ++i) {
        std::uint8_t* p = row + 2 * i;
        const unsigned sum = (load(p) + load(p - 2 * samples)) & 0xFFFF;
        p[bigEndian ? 0 : 1] = std::uint8_t(sum >> 8);
        p[bigEndian ? 1 : 0] = std::uint8_t(sum);
    }
}

}  // namespace

TTiffImageData::TTiffImageData(const TTiffLayout& layout, std::vector<std::uint32_t> offsets,
                               std::vector<std::uint32_t> byteCounts, bool compressed)
    : m_layout(layout), m_offsets(std::move(offsets)), m_byteCounts(std::move(byteCounts))
{
    const std::uint64_t rowBytes = m_layout.PictureRowBytes();
    if (rowBytes * m_layout.height * m_layout.planes > kMaxSampleBytes)
        RaiseTooLarge();
    m_pictureRowBytes = std::size_t(rowBytes);
    PlanChunks(compressed);
}

void TTiffImageData::PlanChunks(bool compressed)
{
    const TTiffLayout& l = m_layout;
    auto add = [&](unsigned plane, std::uint32_t left, std::uint32_t top, std::uint32_t width, std::uint32_t height) {
        TTiffChunk chunk;
        chunk.plane = plane;
        chunk.index = std::uint32_t(m_chunks.size());
        chunk.left = left;
        chunk.top = top;
        chunk.width = width;
        chunk.height = height;
        const std::uint64_t rowBytes = l.RowBytes(width);
        std::uint64_t unpacked = rowBytes * height;
        if (l.Subsampled())
            unpacked = std::uint64_t(DivideUp(width, l.subsampleH)) * DivideUp(height, l.subsampleV) *
                       (l.subsampleH * l.subsampleV + 2);
        if (unpacked > kMaxPictureBytes || rowBytes > 0xFFFFFFFFu)
            RaiseTooLarge();
        if (chunk.index >= m_offsets.size())
            RaiseMissingData();
        chunk.rowBytes = std::uint32_t(rowBytes);
        chunk.unpackedBytes = unpacked;
        // Compressed data without its size cannot be told from what follows it.
        if (compressed && chunk.index >= m_byteCounts.size())
            RaiseInvalidTiff();
        m_chunks.push_back(chunk);
    };
    for (unsigned plane = 0; plane < l.planes; ++plane) {
        if (l.tiled) {
            // Tiles of sub-byte pixels must start on a byte to be placed.
            if (std::uint64_t(l.tileWidth) * l.planePixelBits % 8 != 0)
                RaiseInvalidTiff();
            for (std::uint64_t top = 0; top < l.height; top += l.tileHeight)
                for (std::uint64_t left = 0; left < l.width; left += l.tileWidth)
                    add(plane, std::uint32_t(left), std::uint32_t(top), l.tileWidth, l.tileHeight);
            continue;
        }
        std::size_t strip = 0;
        for (std::uint32_t top = 0; top < l.height;) {
            std::uint32_t rows = l.stripRows.empty() ? l.height : l.stripRows[std::min(strip, l.stripRows.size() - 1)];
            if (rows == 0 || rows > l.height - top)
                rows = l.height - top;
            add(plane, 0, top, l.width, rows);
            top += rows;
            ++strip;
        }
    }
}

std::uint64_t TTiffImageData::PackedBytes(TStream& stream, std::int64_t start, const TTiffChunk& chunk) const
{
    const std::int64_t position = start + std::int64_t(m_offsets[chunk.index]);
    const std::int64_t available = std::max<std::int64_t>(stream.Size() - position, 0);
    const std::uint64_t counted = chunk.index < m_byteCounts.size() ? m_byteCounts[chunk.index] : chunk.unpackedBytes;
    return std::min(counted, std::uint64_t(available));
}

void TTiffImageData::CheckDataPresent(
    TStream& stream, std::int64_t start,
    const std::function<std::uint64_t(std::uint64_t, const TTiffChunk&)>& mostUnpacked) const
{
    for (const TTiffChunk& chunk : m_chunks)
        if (mostUnpacked(PackedBytes(stream, start, chunk), chunk) < chunk.unpackedBytes)
            RaiseMissingData();
}

void TTiffImageData::ReadPacked(TStream& stream, std::int64_t start, const TTiffChunk& chunk,
                                std::vector<std::uint8_t>& packed) const
{
    const std::int64_t position = start + std::int64_t(m_offsets[chunk.index]);
    // No scheme packs a chunk into more than a few times its size (fax codes of one-pixel runs, a
    // JPEG stream's own tables): a larger count only makes strips overlap.
    const std::uint64_t wanted = std::min(PackedBytes(stream, start, chunk), chunk.unpackedBytes * 8 + kPackedSlack);
    packed.resize(std::size_t(wanted));
    if (wanted > 0) {
        stream.SetPosition(position);
        packed.resize(std::size_t(std::max<std::int64_t>(stream.Read(packed.data(), std::int64_t(wanted)), 0)));
    }
}

void TTiffImageData::Read(TStream& stream, std::int64_t start, TDecoder* decoder,
                          const std::function<void(const TTiffChunk&)>& beforeDecode, const TTiffRowSink& sink)
{
    const TTiffLayout& l = m_layout;
    // Tiles and planes are gathered whole; a strip's rows go to the sink straight from its data,
    // or from a band of its own when its blocks of subsampled samples are spread out.
    std::vector<std::uint8_t> picture;
    if (!Streamed())
        picture.resize(m_pictureRowBytes * l.height * l.planes);
    std::vector<std::uint8_t> band;
    std::vector<std::uint8_t> packed;
    std::vector<std::uint8_t> data;
    std::vector<const std::uint8_t*> rows(l.planes);
    for (const TTiffChunk& chunk : m_chunks) {
        ReadPacked(stream, start, chunk, packed);
        if (decoder) {
            data.assign(std::size_t(chunk.unpackedBytes), 0);
            if (beforeDecode)
                beforeDecode(chunk);
            const void* source = packed.data();
            void* dest = data.data();
            decoder->Decode(source, dest, std::int32_t(std::min<std::size_t>(packed.size(), 0x7FFFFFFF)),
                            std::int32_t(data.size()));
        } else {
            // Stored data cut short is a broken file, as it is for the other readers.
            if (packed.size() < chunk.unpackedBytes)
                RaiseMissingData();
            data.assign(packed.begin(), packed.begin() + std::ptrdiff_t(chunk.unpackedBytes));
            if (l.reverseBits)
                std::transform(data.begin(), data.end(), data.begin(), ReverseBitOrder);
        }
        if (!l.Subsampled() && l.horizontalPredictor && chunk.width > 1)
            UndoPredictor(data, chunk);
        // 16-bit samples leave in host order: every colour routine then reads them alike.
        if (l.bigEndian && l.sampleBits == 16)
            ReverseWords(data.data(), data.size() / 2);
        if (!Streamed()) {
            TRows target{picture.data() + std::size_t(chunk.plane) * m_pictureRowBytes * l.height, 0};
            l.Subsampled() ? PlaceSubsampled(data, chunk, target) : Place(data, chunk, target);
            continue;
        }
        const std::uint8_t* first = data.data();
        std::size_t step = chunk.rowBytes;
        if (l.Subsampled()) {
            band.assign(m_pictureRowBytes * chunk.height, 0);
            PlaceSubsampled(data, chunk, TRows{band.data(), chunk.top});
            first = band.data();
            step = m_pictureRowBytes;
        }
        for (std::uint32_t r = 0; r < chunk.height; ++r) {
            rows[0] = first + r * step;
            sink(chunk.top + r, rows);
        }
    }
    if (Streamed())
        return;
    for (std::uint32_t y = 0; y < l.height; ++y) {
        for (unsigned plane = 0; plane < l.planes; ++plane)
            rows[plane] = picture.data() + (std::size_t(plane) * l.height + y) * m_pictureRowBytes;
        sink(y, rows);
    }
}

void TTiffImageData::UndoPredictor(std::vector<std::uint8_t>& data, const TTiffChunk& chunk) const
{
    for (std::uint32_t r = 0; r < chunk.height; ++r) {
        std::uint8_t* row = data.data() + std::size_t(r) * chunk.rowBytes;
        if (m_layout.sampleBits == 16)
            AddPreviousWords(row, chunk.width - 1, m_layout.planeSamples, m_layout.bigEndian);
        else
            AddPreviousBytes(row, chunk.width - 1, m_layout.planeSamples);
    }
}

void TTiffImageData::Place(const std::vector<std::uint8_t>& data, const TTiffChunk& chunk, TRows rows) const
{
    const std::uint32_t visible = std::min(chunk.width, m_layout.width - chunk.left);
    const std::size_t bytes = std::size_t(m_layout.RowBytes(visible));
    const std::size_t offset = std::size_t(m_layout.RowBytes(chunk.left));
    for (std::uint32_t r = 0; r < chunk.height && chunk.top + r < m_layout.height; ++r)
        std::memcpy(rows.data + std::size_t(chunk.top + r - rows.top) * m_pictureRowBytes + offset,
                    data.data() + std::size_t(r) * chunk.rowBytes, bytes);
}

void TTiffImageData::PlaceSubsampled(const std::vector<std::uint8_t>& data, const TTiffChunk& chunk, TRows rows) const
{
    const unsigned h = m_layout.subsampleH;
    const unsigned v = m_layout.subsampleV;
    const std::uint32_t blocksAcross = DivideUp(chunk.width, h);
    const std::uint32_t blocksDown = DivideUp(chunk.height, v);
    const std::size_t blockBytes = h * v + 2;
    const std::uint8_t* block = data.data();
    for (std::uint32_t by = 0; by < blocksDown; ++by)
        for (std::uint32_t bx = 0; bx < blocksAcross; ++bx, block += blockBytes) {
            const std::uint8_t cb = block[h * v];
            const std::uint8_t cr = block[h * v + 1];
            for (unsigned j = 0; j < v; ++j)
                for (unsigned i = 0; i < h; ++i) {
                    const std::uint64_t x = std::uint64_t(chunk.left) + bx * h + i;
                    const std::uint64_t y = std::uint64_t(chunk.top) + by * v + j;
                    if (x >= m_layout.width || y >= m_layout.height || bx * h + i >= chunk.width ||
                        by * v + j >= chunk.height)
                        continue;
                    std::uint8_t* pixel = rows.data + std::size_t(y - rows.top) * m_pictureRowBytes + std::size_t(x) * 3;
                    pixel[0] = block[j * h + i];
                    pixel[1] = cb;
                    pixel[2] = cr;
                }
        }
}
