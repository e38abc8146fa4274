#include "codecs/png/Chunk.h"

#include "codecs/png/ChunkIHDR.h"
#include "codecs/png/PngBytes.h"
#include "codecs/png/PngContainer.h"
#include "codecs/png/PngErrors.h"

#include <algorithm>
#include <cstring>

TChunk::TChunk(TPngContainer& owner) : m_owner(owner) {}

std::unique_ptr<TChunk> TChunk::CreateLike(TPngContainer& owner) const
{
    return std::make_unique<TChunk>(owner);
}

void TChunk::Assign(const TChunk& source)
{
    m_kind = source.m_kind;
    m_payload = source.m_payload;
}

bool TChunk::LoadFromStream(TPngSource& stream, const TChunkKind& type, uint32_t size)
{
    ReadUpTo(stream, m_payload, size);
    uint32_t stored = 0;
    // A short read leaves the payload shorter than its length; the CRC cannot match then.
    const bool complete = m_payload.size() == size && ReadBigEndian32From(stream, stored);
    if (!complete || stored != ChunkCrc(type, m_payload.data(), m_payload.size()))
        return Refuse<EPngInvalidCRC>(kPngTextInvalidCRC);
    return true;
}

bool TChunk::SaveToStream(TPngSink& stream)
{
    WriteChunk(stream);
    return true;
}

TChunkIHDR& TChunk::OwnerHeader() const
{
    return m_owner.HeaderChunk();
}

void TChunk::WriteChunk(TPngSink& stream) const
{
    uint8_t head[8];
    WriteBigEndian32(head, PayloadSize());
    std::memcpy(head + 4, m_kind.data(), 4);
    stream.Write(head, sizeof head);
    if (!m_payload.empty())
        stream.Write(m_payload.data(), m_payload.size());
    uint8_t crc[4];
    WriteBigEndian32(crc, ChunkCrc(m_kind, m_payload.data(), m_payload.size()));
    stream.Write(crc, sizeof crc);
}

template <class E>
bool TChunk::Refuse(const wchar_t* text) const
{
    if (m_owner.IsQuiet())
        return false;
    RaisePngError<E>(text);
}

void TChunk::RefuseIncompatible() const
{
    if (!m_owner.IsQuiet())
        RaisePngError<EPngError>(kPngTextIncompatibleChunk);
}

template bool TChunk::Refuse<EPngInvalidCRC>(const wchar_t*) const;
template bool TChunk::Refuse<EPngInvalidIHDR>(const wchar_t*) const;
template bool TChunk::Refuse<EPNGSizeExceeds>(const wchar_t*) const;
template bool TChunk::Refuse<EPNGUnknownCompression>(const wchar_t*) const;
template bool TChunk::Refuse<EPNGUnknownInterlace>(const wchar_t*) const;
template bool TChunk::Refuse<EPNGInvalidPalette>(const wchar_t*) const;

size_t ReadUpTo(TPngSource& stream, std::vector<uint8_t>& into, uint32_t size)
{
    constexpr size_t kStep = 1 << 20;
    into.clear();
    while (into.size() < size) {
        const size_t done = into.size();
        const size_t want = std::min<size_t>(kStep, size - done);
        into.resize(done + want);
        const size_t got = stream.Read(into.data() + done, want);
        into.resize(done + got);
        if (got < want)
            break;
    }
    return into.size();
}

bool ReadBigEndian32From(TPngSource& stream, uint32_t& value)
{
    uint8_t bytes[4];
    if (stream.Read(bytes, 4) != 4)
        return false;
    value = ReadBigEndian32(bytes);
    return true;
}

uint32_t ChunkCrc(const TChunkKind& kind, const uint8_t* data, size_t size)
{
    uint32_t crc = Crc32Update(0xFFFFFFFFu, kind.data(), 4);
    if (size > 0)
        crc = Crc32Update(crc, data, size);
    return ~crc;
}

TChunkKind MakeChunkKind(std::string_view letters)
{
    TChunkKind kind{};
    std::copy_n(letters.begin(), std::min<size_t>(4, letters.size()), kind.begin());
    return kind;
}

std::unique_ptr<TChunk> TChunkRegistry::CreateChunkForType(TPngContainer& owner, const TChunkKind& type) const
{
    const std::string_view letters(type.data(), 4);
    std::unique_ptr<TChunk> chunk;
    for (const auto& entry : m_classes) {
        if (entry.typeName == letters) {
            chunk = entry.create(owner);
            break;
        }
    }
    if (!chunk)
        chunk = std::make_unique<TChunk>(owner);
    chunk->SetKind(type);
    return chunk;
}
