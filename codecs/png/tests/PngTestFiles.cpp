#include "codecs/png/tests/PngTestFiles.h"

#include "codecs/png/ChunkRegistries.h"
#include "codecs/png/PngBytes.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include <zlib.h>

std::string FixturePath(const std::string& name)
{
    return std::string(CV_PNG_FIXTURES) + "/" + name;
}

TBytes ReadFileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("missing fixture " + path);
    return TBytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<std::string> FixtureCases()
{
    std::ifstream file(FixturePath("cases.txt"));
    std::vector<std::string> cases;
    for (std::string line; std::getline(file, line);)
        if (!line.empty())
            cases.push_back(line);
    return cases;
}

TPngBuilder::TPngBuilder() : m_bytes(kPngSignature.begin(), kPngSignature.end()) {}

TPngBuilder& TPngBuilder::Chunk(std::string_view type, const TBytes& payload)
{
    uint8_t word[4];
    WriteBigEndian32(word, static_cast<uint32_t>(payload.size()));
    m_bytes.insert(m_bytes.end(), word, word + 4);
    m_bytes.insert(m_bytes.end(), type.begin(), type.end());
    m_bytes.insert(m_bytes.end(), payload.begin(), payload.end());
    WriteBigEndian32(word, ChunkCrc(MakeChunkKind(type), payload.data(), payload.size()));
    m_bytes.insert(m_bytes.end(), word, word + 4);
    return *this;
}

TPngBuilder& TPngBuilder::Header(uint32_t width, uint32_t height, uint8_t bitDepth, uint8_t colorType,
                                 uint8_t interlace, uint8_t compression)
{
    TBytes payload(13);
    WriteBigEndian32(payload.data(), width);
    WriteBigEndian32(payload.data() + 4, height);
    payload[8] = bitDepth;
    payload[9] = colorType;
    payload[10] = compression;
    payload[11] = 0;
    payload[12] = interlace;
    return Chunk("IHDR", payload);
}

TBytes TPngBuilder::Deflated(const TBytes& rows) const
{
    uLongf size = compressBound(static_cast<uLong>(rows.size()));
    TBytes out(size);
    compress(out.data(), &size, rows.data(), static_cast<uLong>(rows.size()));
    out.resize(size);
    return out;
}

TTestPng::TTestPng(bool quiet) : TPngContainer(quiet ? SkinChunkRegistry() : StandardChunkRegistry(), quiet) {}

void TTestPng::Load(const TBytes& bytes)
{
    TPngMemorySource source(bytes);
    LoadFromStream(source);
}

TBytes TTestPng::Save()
{
    TPngMemorySink sink;
    SaveToStream(sink);
    return sink.Bytes();
}

TBytes Repeat(uint8_t value, size_t count)
{
    return TBytes(count, value);
}

TBytes KeyedRgbRow(const TBytes& key, const TBytes& pixels)
{
    TBytes row{0};
    row.insert(row.end(), pixels.begin(), pixels.end());
    const auto width = static_cast<uint32_t>(pixels.size() / 3);
    return TPngBuilder().Header(width, 1, 8, 2).Chunk("tRNS", key).ImageData(row).End().Bytes();
}
