#include "codecs/png/ChunkPLTE.h"

#include "codecs/png/ChunkIHDR.h"
#include "codecs/png/PngContainer.h"
#include "codecs/png/PngErrors.h"

void TChunkPLTE::Assign(const TChunk& source)
{
    const auto* palette = CompatibleSource<TChunkPLTE>(source);
    if (!palette)
        return;
    EntryCount = palette->EntryCount;  // the colours travel with the header's copy
}

bool TChunkPLTE::LoadFromStream(TPngSource& stream, const TChunkKind& type, uint32_t size)
{
    if (!TChunk::LoadFromStream(stream, type, size))
        return false;
    if (size % 3 != 0 || size / 3 > 256)
        return Refuse<EPNGInvalidPalette>(kPngTextInvalidPalette);
    EntryCount = size / 3;
    const auto& gamma = OwnerImage().ReadGamma();
    auto& table = OwnerHeader().DibInfo.bmiColors;
    const uint8_t* p = Payload().data();
    for (uint32_t i = 0; i < EntryCount; ++i, p += 3)
        table[i] = TRgbQuad{gamma[p[2]], gamma[p[1]], gamma[p[0]], 0};
    OwnerImage().PaletteLoaded(*this);
    return true;
}

bool TChunkPLTE::SaveToStream(TPngSink& stream)
{
    const auto& gamma = OwnerImage().WriteGamma();
    const auto& table = OwnerHeader().DibInfo.bmiColors;
    const uint32_t count = std::min<uint32_t>(EntryCount, 256);
    ResizePayload(count * 3);
    uint8_t* p = Payload().data();
    for (uint32_t i = 0; i < count; ++i, p += 3) {
        p[0] = gamma[table[i].rgbRed];
        p[1] = gamma[table[i].rgbGreen];
        p[2] = gamma[table[i].rgbBlue];
    }
    WriteChunk(stream);
    return true;
}

uint32_t TChunkPLTE::GetEntry(uint32_t index) const
{
    if (index >= EntryCount || index > 255) {
        if (OwnerImage().IsQuiet())
            return 0;
        RaisePngError<EPngError>(kPngTextNoSuchPaletteEntry);
    }
    const TRgbQuad& q = OwnerHeader().DibInfo.bmiColors[index];
    return (uint32_t{q.rgbRed} << 16) | (uint32_t{q.rgbGreen} << 8) | q.rgbBlue;
}
