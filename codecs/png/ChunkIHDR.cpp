#include "codecs/png/ChunkIHDR.h"

#include "codecs/png/ChunktRNS.h"
#include "codecs/png/PngBytes.h"
#include "codecs/png/PngContainer.h"
#include "codecs/png/PngErrors.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kMaxSide = 65535;

int StoreBitsFor(uint8_t colorType, uint8_t bitDepth)
{
    if (colorType == 2 || colorType == 6)
        return 24;
    switch (bitDepth) {
    case 1: return 1;
    case 2:  // 2-bit samples are held as 4 bits
    case 4: return 4;
    default: return 8;
    }
}

}  // namespace

TChunkIHDR::TChunkIHDR(TPngContainer& owner) : TChunkOf(owner) {}

TChunkIHDR::~TChunkIHDR()
{
    ReleaseDib();
}

bool TChunkIHDR::IsSupportedFormat(uint8_t colorType, uint8_t bitDepth)
{
    switch (colorType) {
    case 0:
    case 3: return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8 || bitDepth == 16;
    case 2:
    case 4:
    case 6: return bitDepth == 8 || bitDepth == 16;
    default: return false;
    }
}

void TChunkIHDR::Assign(const TChunk& source)
{
    const auto* header = CompatibleSource<TChunkIHDR>(source);
    if (!header)
        return;
    Width = header->Width;
    Height = header->Height;
    BitDepth = header->BitDepth;
    ColorType = header->ColorType;
    CompressionMethod = header->CompressionMethod;
    FilterMethod = header->FilterMethod;
    InterlaceMethod = header->InterlaceMethod;
    if (!header->HasPixels()) {
        // A header that failed its checks has no store to copy.
        ReleaseDib();
        return;
    }
    AllocateDib();
    std::memcpy(DibBits(), header->m_memory->Bits(), size_t{DibRowBytes} * Height);
    if (!AlphaPlane.empty() && !header->AlphaPlane.empty())
        AlphaPlane = header->AlphaPlane;
    KeyPlane = header->KeyPlane;
    std::copy(std::begin(header->DibInfo.bmiColors), std::end(header->DibInfo.bmiColors), DibInfo.bmiColors);
}

bool TChunkIHDR::LoadFromStream(TPngSource& stream, const TChunkKind& type, uint32_t size)
{
    if (!TChunk::LoadFromStream(stream, type, size))
        return false;
    if (PayloadSize() < 13)
        return Refuse<EPngInvalidIHDR>(kPngTextInvalidIHDR);
    const uint8_t* p = Payload().data();
    Width = ReadBigEndian32(p);
    Height = ReadBigEndian32(p + 4);
    BitDepth = p[8];
    ColorType = p[9];
    CompressionMethod = p[10];
    FilterMethod = p[11];
    InterlaceMethod = p[12];
    if (Width > kMaxSide || Height > kMaxSide)
        return Refuse<EPNGSizeExceeds>(kPngTextSizeExceeds);
    if (CompressionMethod != 0)
        return Refuse<EPNGUnknownCompression>(kPngTextUnknownCompression);
    if (InterlaceMethod > 1)
        return Refuse<EPNGUnknownInterlace>(kPngTextUnknownInterlace);
    // Formats without a store would leave the row routines reading past their rows; an empty
    // picture has no store to make (GDI refuses a section without pixels).
    if (!IsSupportedFormat(ColorType, BitDepth) || Width == 0 || Height == 0)
        return Refuse<EPngInvalidIHDR>(kPngTextInvalidIHDR);
    OwnerImage().SetInterlacing(InterlaceMethod);
    AllocateDib();
    return true;
}

bool TChunkIHDR::SaveToStream(TPngSink& stream)
{
    if (BitDepth == 2) {
        BitDepth = 4;  // the store holds 4 bits per pixel and the rows are written so
        // A grey key moves with its level: 2-bit grey v is held (and written) as 5 v.
        auto* trns = OwnerImage().ChunkItems().FindByClass<TChunktRNS>();
        if (trns && ColorType == 0)
            trns->SetGreyKeySample(static_cast<uint16_t>((trns->KeySamples()[0] & 3) * 5));
    }
    ResizePayload(13);
    uint8_t* p = Payload().data();
    WriteBigEndian32(p, Width);
    WriteBigEndian32(p + 4, Height);
    p[8] = BitDepth;
    p[9] = ColorType;
    p[10] = CompressionMethod;
    p[11] = FilterMethod;
    p[12] = OwnerImage().Interlacing();
    WriteChunk(stream);
    return true;
}

void TChunkIHDR::AllocateDib()
{
    ReleaseDib();
    DibInfo = TDibInfo{};
    if (!IsSupportedFormat(ColorType, BitDepth))
        RaisePngError<EPngInvalidIHDR>(kPngTextInvalidIHDR);
    const int bits = StoreBitsFor(ColorType, BitDepth);
    UsesColorTable = bits <= 8;
    auto& h = DibInfo.bmiHeader;
    h.biSize = sizeof(TDibHeader);
    h.biWidth = static_cast<int32_t>(Width);
    h.biHeight = static_cast<int32_t>(Height);
    h.biPlanes = 1;
    h.biBitCount = static_cast<uint16_t>(bits);
    h.biCompression = 0;
    DibRowBytes = static_cast<uint32_t>((uint64_t{static_cast<uint32_t>(bits)} * Width + 31) / 32 * 4);
    const uint64_t pixelBytes = uint64_t{DibRowBytes} * Height;
    const uint64_t alphaBytes = HasAlpha() ? uint64_t{Width} * Height : 0;
    if (pixelBytes + alphaBytes > kMaxPixelStoreBytes)
        RaisePngError<EPNGOutMemory>(kPngTextOutMemory);
    try {
        AlphaPlane.assign(alphaBytes, 0);
    } catch (const std::bad_alloc&) {
        RaisePngError<EPNGOutMemory>(kPngTextOutMemory);
    }
    m_memory = OwnerImage().CreatePixelMemory(DibInfo, pixelBytes);
    if (!m_memory) {
        AlphaPlane.clear();
        RaisePngError<EPNGOutMemory>(kPngTextOutMemory);
    }
    OwnerImage().PixelStoreChanged(*this);
}

void TChunkIHDR::AllocateKeyPlane()
{
    const uint64_t planeBytes = uint64_t{Width} * Height;
    if (uint64_t{DibRowBytes} * Height + AlphaPlane.size() + planeBytes > kMaxPixelStoreBytes)
        RaisePngError<EPNGOutMemory>(kPngTextOutMemory);
    try {
        KeyPlane.assign(planeBytes, 0);
    } catch (const std::bad_alloc&) {
        RaisePngError<EPNGOutMemory>(kPngTextOutMemory);
    }
}

void TChunkIHDR::ReleaseDib()
{
    m_memory.reset();
    AlphaPlane.clear();
    AlphaPlane.shrink_to_fit();
    KeyPlane.clear();
    KeyPlane.shrink_to_fit();
}

void TChunkIHDR::ReplacePixelStore(const TDibInfo& info, uint32_t rowBytes, std::unique_ptr<TPixelMemory> memory,
                                   std::vector<uint8_t> alphaPlane, std::vector<uint8_t> keyPlane)
{
    DibInfo = info;
    Width = static_cast<uint32_t>(info.bmiHeader.biWidth);
    Height = static_cast<uint32_t>(info.bmiHeader.biHeight);
    DibRowBytes = rowBytes;
    m_memory = std::move(memory);
    AlphaPlane = std::move(alphaPlane);
    KeyPlane = std::move(keyPlane);
    OwnerImage().PixelStoreReplaced(*this);
}

uint8_t* TChunkIHDR::RowBits(uint32_t y)
{
    if (!m_memory || y >= Height)
        return nullptr;
    return m_memory->Bits() + size_t{DibRowBytes} * (Height - 1 - y);
}

uint8_t* TChunkIHDR::AlphaRow(uint32_t y)
{
    if (AlphaPlane.empty() || y >= Height)
        return nullptr;
    return AlphaPlane.data() + size_t{Width} * y;
}

uint8_t* TChunkIHDR::KeyRow(uint32_t y)
{
    if (KeyPlane.empty() || y >= Height)
        return nullptr;
    return KeyPlane.data() + size_t{Width} * y;
}
