#include "codecs/png/PngContainer.h"

#include "codecs/png/ChunkIHDR.h"
#include "codecs/png/PngBytes.h"
#include "codecs/png/PngErrors.h"

#include <cstring>

namespace {

bool IsType(const TChunkKind& type, const char* letters)
{
    return std::memcmp(type.data(), letters, 4) == 0;
}

}  // namespace

TPngContainer::TPngContainer(const TChunkRegistry& registry, bool quiet) : m_registry(registry), m_quiet(quiet)
{
    ResetGamma();
}

TPngContainer::~TPngContainer()
{
    // The chunks reach back to their owner while they go.
    m_chunks.Clear();
}

void TPngContainer::ResetGamma()
{
    for (int i = 0; i < 256; ++i)
        m_readGamma[i] = m_writeGamma[i] = static_cast<uint8_t>(i);
}

void TPngContainer::FreeChunks()
{
    ResetGamma();
    m_chunks.Clear();
}

TChunkIHDR* TPngContainer::Header() const
{
    return dynamic_cast<TChunkIHDR*>(m_chunks.Item(0));
}

TChunkIHDR& TPngContainer::HeaderChunk() const
{
    TChunkIHDR* header = Header();
    if (!header)
        RaisePngError<EPNGHeaderNotPresent>(kPngTextHeaderNotPresent);
    return *header;
}

std::unique_ptr<TPixelMemory> TPngContainer::CreatePixelMemory(const TDibInfo& info, size_t bytes)
{
    return MakeHeapPixelMemory(info, bytes);
}

void TPngContainer::CopyFrom(const TPngContainer& source)
{
    m_interlacing = source.m_interlacing;
    SetIdatChunkLimit(source.m_idatChunkLimit);
    m_deflateLevel = source.m_deflateLevel;
    m_rowFilters = source.m_rowFilters;
    FreeChunks();
    // The store holds colours through the source's gamma: the copy writes them back through it.
    m_readGamma = source.m_readGamma;
    m_writeGamma = source.m_writeGamma;
    for (int i = 0; i < source.m_chunks.Count(); ++i) {
        const TChunk* from = source.m_chunks.Item(i);
        TChunk* chunk = m_chunks.Add(from->CreateLike(*this));
        chunk->Assign(*from);
    }
}

void TPngContainer::LoadFromStream(TPngSource& stream)
{
    if (!m_quiet) {
        ReadChunks(stream);
        return;
    }
    try {
        ReadChunks(stream);
    } catch (const Exception&) {
        // The skin library's pictures keep what was read before the fault and draw that.
    }
}

void TPngContainer::ReadChunks(TPngSource& stream)
{
    FreeChunks();
    uint8_t signature[8];
    if (stream.Read(signature, 8) != 8 || std::memcmp(signature, kPngSignature.data(), 8) != 0)
        RaisePngError<EPNGInvalidFileHeader>(kPngTextInvalidFileHeader);

    bool imageDataSeen = false;
    for (bool first = true;; first = false) {
        uint8_t head[8];
        if (stream.Read(head, sizeof head) != sizeof head)
            RaisePngError<EPngUnexpectedEnd>(kPngTextUnexpectedEnd);
        const uint32_t length = ReadBigEndian32(head);
        TChunkKind type;
        std::memcpy(type.data(), head + 4, 4);
        if (first && !IsType(type, "IHDR"))
            RaisePngError<EPNGIHDRNotFirst>(kPngTextIHDRNotFirst);
        // The first IDAT reads the whole run of image data; a later one is not needed. cHRM is
        // not kept.
        if (IsType(type, "cHRM") || (IsType(type, "IDAT") && imageDataSeen)) {
            stream.Skip(uint64_t{length} + 4);
            continue;
        }
        if (IsType(type, "IDAT"))
            imageDataSeen = true;
        TChunk* chunk = m_chunks.Add(m_registry.CreateChunkForType(*this, type));
        if (!m_quiet && chunk->TypeName().empty() && !(type[0] & 0x20))
            RaisePngError<EPNGUnknownCriticalChunk>(kPngTextUnknownCriticalChunk);
        if (!chunk->LoadFromStream(stream, type, length))
            return;
        if (IsType(type, "IEND"))
            break;
    }
    if (!imageDataSeen && !m_quiet)
        RaisePngError<EPNGNoImageData>(kPngTextNoImageData);
}

void TPngContainer::SaveToStream(TPngSink& stream)
{
    stream.Write(kPngSignature.data(), kPngSignature.size());
    for (int i = 0; i < m_chunks.Count(); ++i)
        m_chunks.Item(i)->SaveToStream(stream);
}
