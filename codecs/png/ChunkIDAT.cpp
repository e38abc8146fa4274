#include "codecs/png/ChunkIDAT.h"

#include "codecs/png/ChunkIHDR.h"
#include "codecs/png/ChunktRNS.h"
#include "codecs/png/IdatStream.h"
#include "codecs/png/PngContainer.h"
#include "codecs/png/RowCodec.h"
#include "codecs/png/RowFilter.h"

#include <algorithm>

void BuildGreyRamp(TChunkIHDR& header, const std::array<uint8_t, 256>& readGamma)
{
    if (header.ColorType != 0 && header.ColorType != 4)
        return;
    const uint32_t levels = 1u << header.StoreBitsPerPixel();
    for (uint32_t n = 0; n < levels; ++n) {
        const uint8_t level = readGamma[n * 255 / (levels - 1)];
        header.DibInfo.bmiColors[n] = TRgbQuad{level, level, level, 0};
    }
}

namespace {

// The inflated size of the image data: every row of every pass with its filter byte.
uint64_t RowDataBytes(const TChunkIHDR& header, uint8_t interlacing)
{
    if (interlacing == 0) {
        const uint32_t rowBytes = PackedRowBytes(header.Width, header.ColorType, header.BitDepth);
        return uint64_t{header.Height} * (uint64_t{rowBytes} + 1);
    }
    uint64_t total = 0;
    for (const TAdam7Pass& pass : kAdam7Passes) {
        const uint32_t rowBytes = PackedRowBytes(PassWidth(pass, header.Width), header.ColorType, header.BitDepth);
        if (rowBytes > 0 && header.Height > pass.RowStart)
            total += uint64_t{(header.Height - pass.RowStart + pass.RowStep - 1) / pass.RowStep} * (rowBytes + 1);
    }
    return total;
}

// One row at a time through two buffers: the row being read and the one above it.
class TRowReader {
public:
    TRowReader(TIdatInflater& inflater, uint32_t fullRowBytes, uint32_t pixelBytes)
        : m_inflater(inflater), m_pixelBytes(pixelBytes)
    {
        m_rows[0].assign(size_t{fullRowBytes} + 1, 0);
        m_rows[1].assign(size_t{fullRowBytes} + 1, 0);
    }
    void StartPass() { std::fill(m_rows[m_index ^ 1].begin(), m_rows[m_index ^ 1].end(), uint8_t{0}); }
    // The next row's data, or nullptr when the image data has ended.
    const uint8_t* Next(uint32_t rowBytes)
    {
        uint8_t* row = m_rows[m_index].data();
        const size_t got = m_inflater.ReadIdatStream(row, size_t{rowBytes} + 1);
        if (got == 0)
            return nullptr;
        std::fill(row + got, row + rowBytes + 1, uint8_t{0});  // a cut-off row ends in zeros
        UnfilterRow(row, m_rows[m_index ^ 1].data(), rowBytes, m_pixelBytes);
        m_index ^= 1;
        return row + 1;
    }

private:
    TIdatInflater& m_inflater;
    uint32_t m_pixelBytes;
    std::vector<uint8_t> m_rows[2];
    int m_index = 1;
};

}  // namespace

bool TChunkIDAT::LoadFromStream(TPngSource& stream, const TChunkKind&, uint32_t size)
{
    TPngContainer& owner = OwnerImage();
    TChunkIHDR& header = OwnerHeader();
    if (!header.HasPixels())
        return false;  // a header that failed its checks: the reading has already stopped
    if (header.UsesColorTable)
        BuildGreyRamp(header, owner.ReadGamma());
    owner.GreyRampBuilt(header);
    // A grey or RGB key is told on the samples as they come: the store keeps less than they say.
    const auto* trns = owner.ChunkItems().FindByClass<TChunktRNS>();
    const bool keyed = trns && (header.ColorType == 0 || header.ColorType == 2);
    const std::array<uint16_t, 3> key = keyed ? trns->KeySamples() : std::array<uint16_t, 3>{};
    if (keyed)
        header.AllocateKeyPlane();
    auto decode = [&](const uint8_t* row, uint32_t y, uint32_t columnStart, uint32_t columnStep, uint32_t pixels) {
        DecodeRow(header, owner.ReadGamma(), row, y, columnStart, columnStep, pixels);
        if (keyed)
            MarkKeyPixels(header, key, row, y, columnStart, columnStep, pixels);
    };
    const TRowGeometry geometry = RowGeometryOf(header.ColorType, header.BitDepth, header.Width);
    TIdatInflater inflater(stream, size, RowDataBytes(header, owner.Interlacing()));
    TRowReader reader(inflater, geometry.RowBytes, geometry.PixelBytes);
    if (owner.Interlacing() == 0) {
        for (uint32_t y = 0; y < header.Height; ++y) {
            const uint8_t* row = reader.Next(geometry.RowBytes);
            if (!row)
                break;
            decode(row, y, 0, 1, header.Width);
        }
    } else {
        for (const TAdam7Pass& pass : kAdam7Passes) {
            const uint32_t width = PassWidth(pass, header.Width);
            const uint32_t rowBytes = PackedRowBytes(width, header.ColorType, header.BitDepth);
            reader.StartPass();
            if (rowBytes == 0)
                continue;
            for (uint32_t y = pass.RowStart; y < header.Height; y += pass.RowStep) {
                const uint8_t* row = reader.Next(rowBytes);
                if (!row)
                    break;
                decode(row, y, pass.ColumnStart, pass.ColumnStep, width);
            }
        }
    }
    inflater.FinishLastChunk();
    return true;
}

bool TChunkIDAT::SaveToStream(TPngSink& stream)
{
    TPngContainer& owner = OwnerImage();
    const TChunkIHDR& header = OwnerHeader();
    // The store holds 2-bit samples as 4 bits; the header is written so too.
    const uint8_t bitDepth = header.BitDepth == 2 ? 4 : header.BitDepth;
    const TRowGeometry geometry = RowGeometryOf(header.ColorType, bitDepth, header.Width);
    TRowFilterChooser chooser(owner.RowFilters(), geometry.RowBytes, geometry.PixelBytes);
    TIdatDeflater deflater(stream, owner.DeflateLevel(), owner.IdatChunkLimit());
    auto writeRow = [&](uint32_t y, uint32_t columnStart, uint32_t columnStep, uint32_t pixels, uint32_t rowBytes) {
        std::fill_n(chooser.CurrentRow(), rowBytes, uint8_t{0});
        EncodeRow(header, owner.WriteGamma(), bitDepth, chooser.CurrentRow(), y, columnStart, columnStep, pixels);
        const TPngFilterType type = chooser.ChooseRowFilter();
        const uint8_t filterByte = type;
        deflater.WriteIdatStream(&filterByte, 1);
        deflater.WriteIdatStream(chooser.Candidate(type), rowBytes);
    };
    if (owner.Interlacing() == 0) {
        for (uint32_t y = 0; y < header.Height; ++y)
            writeRow(y, 0, 1, header.Width, geometry.RowBytes);
    } else {
        for (const TAdam7Pass& pass : kAdam7Passes) {
            const uint32_t width = PassWidth(pass, header.Width);
            const uint32_t rowBytes = PackedRowBytes(width, header.ColorType, bitDepth);
            if (rowBytes == 0)
                continue;
            chooser.ResetPrior(rowBytes);
            for (uint32_t y = pass.RowStart; y < header.Height; y += pass.RowStep)
                writeRow(y, pass.ColumnStart, pass.ColumnStep, width, rowBytes);
        }
    }
    deflater.FinishIdatStream();
    return true;
}
