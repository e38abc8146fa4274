#pragma once
// One image file directory of a TIFF file: its entries sorted by tag, and the values of a tag read
// in the file's byte order, inline or from the offset the entry names. Every value list is checked
// against the stream before anything is allocated: an entry that points outside the file raises the
// library's invalid-format error.
#include "rtl/Stream.h"

#include <array>
#include <cstdint>
#include <vector>

struct TTiffEntry {
    std::uint16_t tag = 0;
    std::uint16_t type = 0;
    std::uint32_t count = 0;
    std::array<std::uint8_t, 4> value{};  // as in the file: inline values or an offset
};

// The tags the reader takes.
enum TTiffTag : std::uint16_t {
    ttImageWidth = 256,
    ttImageLength = 257,
    ttBitsPerSample = 258,
    ttCompression = 259,
    ttPhotometric = 262,
    ttFillOrder = 266,
    ttStripOffsets = 273,
    ttOrientation = 274,
    ttSamplesPerPixel = 277,
    ttRowsPerStrip = 278,
    ttStripByteCounts = 279,
    ttXResolution = 282,
    ttYResolution = 283,
    ttPlanarConfig = 284,
    ttT4Options = 292,
    ttResolutionUnit = 296,
    ttPredictor = 317,
    ttColorMap = 320,
    ttTileWidth = 322,
    ttTileLength = 323,
    ttTileOffsets = 324,
    ttTileByteCounts = 325,
    ttExtraSamples = 338,
    ttJpegTables = 347,
    ttYCbCrCoefficients = 529,
    ttYCbCrSubsampling = 530,
    ttYCbCrPositioning = 531,
};

class TTiffDirectory {
public:
    // The stream stays the caller's and must outlive the directory; offsets count from start.
    TTiffDirectory(TStream& stream, std::int64_t start, bool bigEndian);

    // Reads the directory at offset and the offset of the next one.
    void Read(std::uint32_t offset);
    std::uint32_t NextDirectory() const { return m_nextDirectory; }
    std::size_t EntryCount() const { return m_entries.size(); }

    const TTiffEntry* Find(std::uint32_t tag) const;
    // A single byte, short or long value; the raw value field for other counts; fallback when the tag
    // is missing or of another type.
    std::uint32_t Value(std::uint32_t tag, std::uint32_t fallback) const;
    std::uint32_t ValueAndCount(std::uint32_t tag, std::uint32_t fallback, std::uint32_t& count) const;
    // Bytes, shorts and longs widened to 32 bits; empty when the tag is missing.
    std::vector<std::uint32_t> Cardinals(std::uint32_t tag) const;
    // The low byte of each unit.
    std::vector<std::uint8_t> Bytes(std::uint32_t tag) const;
    // Integers, rationals (numerator / denominator) and floating-point values.
    std::vector<double> Reals(std::uint32_t tag) const;
    double Real(std::uint32_t tag, double fallback) const;

    // 16-bit and 32-bit numbers in the file's byte order.
    std::uint16_t Word(const std::uint8_t* p) const;
    std::uint32_t Long(const std::uint8_t* p) const;

private:
    // The bytes of an entry's values: the value field itself or the bytes at its offset.
    std::vector<std::uint8_t> ValueBytes(const TTiffEntry& entry) const;

    TStream& m_stream;
    std::int64_t m_start;
    bool m_bigEndian;
    std::vector<TTiffEntry> m_entries;
    std::uint32_t m_nextDirectory = 0;
};

// Bytes per value of a TIFF field type; 0 for unknown types.
unsigned TiffTypeSize(std::uint16_t type);
// The library's error for a TIFF file it cannot read.
[[noreturn]] void RaiseInvalidTiff();
