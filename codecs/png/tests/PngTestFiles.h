#pragma once
// Building PNG files chunk by chunk for the tests, and reading the reference files.
#include "codecs/png/PngContainer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using TBytes = std::vector<uint8_t>;

// The reference files and their decoded pixels (tests/fixtures, made by make_fixtures.py).
std::string FixturePath(const std::string& name);
TBytes ReadFileBytes(const std::string& path);
std::vector<std::string> FixtureCases();

class TPngBuilder {
public:
    TPngBuilder();
    TPngBuilder& Chunk(std::string_view type, const TBytes& payload);
    TPngBuilder& Header(uint32_t width, uint32_t height, uint8_t bitDepth, uint8_t colorType, uint8_t interlace = 0,
                        uint8_t compression = 0);
    // Rows given with their filter bytes, deflated into one IDAT chunk.
    TBytes Deflated(const TBytes& rows) const;
    TPngBuilder& ImageData(const TBytes& rows) { return Chunk("IDAT", Deflated(rows)); }
    TPngBuilder& End() { return Chunk("IEND", {}); }
    TBytes& Bytes() { return m_bytes; }

private:
    TBytes m_bytes;
};

// A recorder-style container (raising) that has read the bytes.
class TTestPng : public TPngContainer {
public:
    explicit TTestPng(bool quiet = false);
    void Load(const TBytes& bytes);
    TBytes Save();
};

TBytes Repeat(uint8_t value, size_t count);
// A one-row 8-bit RGB picture of the pixels (red, green, blue each) with a key chunk of 6 bytes.
TBytes KeyedRgbRow(const TBytes& key, const TBytes& pixels);
