#pragma once
// The image data of a TIFF file: how its samples lie in strips or tiles, one plane or one per
// sample, and the reading of every strip or tile into whole rows of the picture, top row first. The
// colour conversion works on these rows afterwards, whatever the chunks of the file were; 16-bit
// samples come out in host order.
#include "codecs/raster/Decoder.h"
#include "rtl/Stream.h"

#include <cstdint>
#include <functional>
#include <vector>

struct TTiffLayout {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    unsigned planes = 1;          // 1, or one per sample (planar files)
    unsigned planePixelBits = 0;  // bits of a pixel in one plane's rows
    unsigned sampleBits = 0;
    unsigned planeSamples = 1;    // samples of a pixel in one plane
    bool tiled = false;
    std::uint32_t tileWidth = 0;
    std::uint32_t tileHeight = 0;
    std::vector<std::uint32_t> stripRows;  // rows of each strip; the last value goes on
    // Raw YCbCr in blocks of subsampleH x subsampleV luma samples and one Cb and Cr; 1 x 1 is
    // interleaved as usual.
    unsigned subsampleH = 1;
    unsigned subsampleV = 1;
    bool horizontalPredictor = false;
    bool bigEndian = false;
    bool reverseBits = false;  // FillOrder 2 on uncompressed data

    bool Subsampled() const { return subsampleH != 1 || subsampleV != 1; }
    // Bytes of a row of n pixels of one plane as the file stores them (not subsampled).
    std::uint64_t RowBytes(std::uint64_t pixels) const { return (pixels * planePixelBits + 7) / 8; }
    // Bytes of one row of a plane in the unpacked picture: subsampled data unpacks to Y, Cb, Cr.
    std::uint64_t PictureRowBytes() const { return Subsampled() ? std::uint64_t(width) * 3 : RowBytes(width); }
};

// One strip or tile: where it goes in the picture and how large it is unpacked.
struct TTiffChunk {
    unsigned plane = 0;
    std::uint32_t index = 0;  // in the file's offset list
    std::uint32_t left = 0;
    std::uint32_t top = 0;
    std::uint32_t width = 0;   // pixels the chunk stores in a row (a tile's full width)
    std::uint32_t height = 0;  // rows the chunk stores
    std::uint32_t rowBytes = 0;
    std::uint64_t unpackedBytes = 0;
};

// The rows of the picture from top to bottom, one pointer per plane.
using TTiffRowSink = std::function<void(std::uint32_t y, const std::vector<const std::uint8_t*>& planeRows)>;

class TTiffImageData {
public:
    // Raises the library's errors for chunk tables that do not cover the picture, or chunks beyond
    // the picture cap.
    TTiffImageData(const TTiffLayout& layout, std::vector<std::uint32_t> offsets, std::vector<std::uint32_t> byteCounts,
                   bool compressed);

    // Reads every chunk from the stream (offsets count from start) through decoder (none: stored
    // as they are) and hands the picture's rows to sink, top row first. beforeDecode sees each chunk
    // before its data is decoded. Packed data that ends early leaves zeros; stored data that ends
    // early raises the missing-data error. Interleaved strips go to the
    // sink as they are decoded; tiles and planes are gathered into whole planes first.
    void Read(TStream& stream, std::int64_t start, TDecoder* decoder,
              const std::function<void(const TTiffChunk&)>& beforeDecode, const TTiffRowSink& sink);

    // Raises the missing-data error unless every chunk's bytes in the stream can unpack to the
    // chunk: mostUnpacked(packed bytes, chunk) is the most the file's scheme makes of them. Costs
    // nothing of the picture's size, so a small file cannot make a reader allocate a large one.
    void CheckDataPresent(TStream& stream, std::int64_t start,
                          const std::function<std::uint64_t(std::uint64_t, const TTiffChunk&)>& mostUnpacked) const;

    const std::vector<TTiffChunk>& Chunks() const { return m_chunks; }

private:
    // Rows of a part of the picture: whole planes, or the band of rows of one strip.
    struct TRows {
        std::uint8_t* data;
        std::uint32_t top;  // picture row of the first one
    };

    bool Streamed() const { return !m_layout.tiled && m_layout.planes == 1; }
    void PlanChunks(bool compressed);
    // The chunk's bytes in the stream: its byte count (stored chunks without one: their size), cut
    // at the end of the stream.
    std::uint64_t PackedBytes(TStream& stream, std::int64_t start, const TTiffChunk& chunk) const;
    void ReadPacked(TStream& stream, std::int64_t start, const TTiffChunk& chunk, std::vector<std::uint8_t>& packed) const;
    void UndoPredictor(std::vector<std::uint8_t>& data, const TTiffChunk& chunk) const;
    void Place(const std::vector<std::uint8_t>& data, const TTiffChunk& chunk, TRows rows) const;
    void PlaceSubsampled(const std::vector<std::uint8_t>& data, const TTiffChunk& chunk, TRows rows) const;

    TTiffLayout m_layout;
    std::vector<std::uint32_t> m_offsets;
    std::vector<std::uint32_t> m_byteCounts;
    std::vector<TTiffChunk> m_chunks;
    std::size_t m_pictureRowBytes = 0;
};
