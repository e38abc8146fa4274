#include "codecs/raster/tests/RasterTestFiles.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <zlib.h>

std::string SourcePath(const std::string& relative)
{
    const char* root = std::getenv("CV_SOURCE_DIR");
    if (!root)
        throw std::runtime_error("CV_SOURCE_DIR is not set");
    return std::string(root) + "/" + relative;
}

TBytes ReadFileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("missing fixture " + path);
    return TBytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string PngFixturePath(const std::string& name)
{
    return SourcePath("codecs/png/tests/fixtures/" + name);
}

std::vector<std::string> PngFixtureCases()
{
    std::ifstream file(PngFixturePath("cases.txt"));
    std::vector<std::string> cases;
    for (std::string line; std::getline(file, line);)
        if (!line.empty())
            cases.push_back(line);
    return cases;
}

std::unique_ptr<TMemoryStream> StreamOf(const TBytes& bytes)
{
    auto stream = std::make_unique<TMemoryStream>();
    stream->WriteBuffer(bytes.data(), std::int64_t(bytes.size()));
    stream->SetPosition(0);
    return stream;
}

TBytes Deflate(const TBytes& data)
{
    uLongf size = compressBound(uLong(data.size()));
    TBytes out(size);
    if (compress2(out.data(), &size, data.data(), uLong(data.size()), 9) != Z_OK)
        throw std::runtime_error("compress2 failed");
    out.resize(size);
    return out;
}

namespace {

void PutBigEndian32(TBytes& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

}  // namespace

TPngFileBuilder::TPngFileBuilder() : m_bytes{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A} {}

TPngFileBuilder& TPngFileBuilder::Chunk(std::string_view type, const TBytes& payload)
{
    PutBigEndian32(m_bytes, std::uint32_t(payload.size()));
    const std::size_t start = m_bytes.size();
    m_bytes.insert(m_bytes.end(), type.begin(), type.end());
    m_bytes.insert(m_bytes.end(), payload.begin(), payload.end());
    PutBigEndian32(m_bytes, std::uint32_t(crc32(0, m_bytes.data() + start, uInt(m_bytes.size() - start))));
    return *this;
}

TPngFileBuilder& TPngFileBuilder::Header(std::uint32_t width, std::uint32_t height, std::uint8_t bitDepth,
                                         std::uint8_t colorType, std::uint8_t interlace, std::uint8_t compression)
{
    TBytes payload;
    PutBigEndian32(payload, width);
    PutBigEndian32(payload, height);
    payload.insert(payload.end(), {bitDepth, colorType, compression, 0, interlace});
    return Chunk("IHDR", payload);
}
