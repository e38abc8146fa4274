#pragma once
// Fixtures and small builders for the raster library's tests.
#include "rtl/MemoryStream.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using TBytes = std::vector<std::uint8_t>;

// A file under the repository (CV_SOURCE_DIR, which CTest sets), e.g. "codecs/png/tests/fixtures".
std::string SourcePath(const std::string& relative);
TBytes ReadFileBytes(const std::string& path);
// The reference PNG files that the PNG codec's tests read too, with PIL's pixels beside them.
std::vector<std::string> PngFixtureCases();
std::string PngFixturePath(const std::string& name);

std::unique_ptr<TMemoryStream> StreamOf(const TBytes& bytes);
TBytes Deflate(const TBytes& data);

class TPngFileBuilder {
public:
    TPngFileBuilder();
    TPngFileBuilder& Chunk(std::string_view type, const TBytes& payload);
    TPngFileBuilder& Header(std::uint32_t width, std::uint32_t height, std::uint8_t bitDepth, std::uint8_t colorType,
                            std::uint8_t interlace = 0, std::uint8_t compression = 0);
    // Rows with their filter bytes, deflated into one IDAT chunk.
    TPngFileBuilder& ImageData(const TBytes& rows) { return Chunk("IDAT", Deflate(rows)); }
    TPngFileBuilder& End() { return Chunk("IEND", {}); }
    const TBytes& Bytes() const { return m_bytes; }

private:
    TBytes m_bytes;
};
