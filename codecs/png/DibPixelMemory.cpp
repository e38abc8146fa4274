#include "codecs/png/DibPixelMemory.h"

#include "codecs/png/ChunkIHDR.h"

#include <cstdint>
#include <cstring>

namespace {

TDibShape ShapeOf(const TDibHeader& header)
{
    return TDibShape{header.biWidth, header.biHeight, header.biBitCount, header.biCompression};
}

// Never destroyed: a picture that a static's destructor frees at the process's end still finds them.
TDibSectionPool& LargePool()
{
    static TDibSectionPool* const pool = new TDibSectionPool(
        {TDibPixelMemory::kPoolSections, TDibPixelMemory::kPoolBytes, TDibPixelMemory::kPooledFrom, SIZE_MAX});
    return *pool;
}

TDibSectionPool& SmallPool()
{
    static TDibSectionPool* const pool = new TDibSectionPool(
        {TDibPixelMemory::kSmallPoolSections, TDibPixelMemory::kSmallPoolBytes, 1, TDibPixelMemory::kPooledFrom});
    return *pool;
}

TDibSectionPool& PoolFor(const TDibShape& shape)
{
    return shape.Bytes() >= TDibPixelMemory::kPooledFrom ? LargePool() : SmallPool();
}

}  // namespace

std::unique_ptr<TDibPixelMemory> TDibPixelMemory::Create(const TDibInfo& info)
{
    std::unique_ptr<TDibPixelMemory> memory(new TDibPixelMemory());
    memory->m_dc.Reset(::CreateCompatibleDC(nullptr));
    if (!memory->m_dc.Get())
        return nullptr;
    memory->m_header = info.bmiHeader;
    const TDibShape shape = ShapeOf(info.bmiHeader);
    if (const TPooledSection section = PoolFor(shape).Take(shape); section.Bitmap) {
        memory->m_bitmap.Reset(section.Bitmap);
        memory->m_bits = static_cast<uint8_t*>(section.Bits);
        std::memset(memory->m_bits, 0, shape.Bytes());
    } else {
        void* bits = nullptr;
        memory->m_bitmap.Reset(
            ::CreateDIBSection(memory->m_dc.Get(), AsBitmapInfo(info), DIB_RGB_COLORS, &bits, nullptr, 0));
        if (!memory->m_bitmap.Get() || !bits)
            return nullptr;
        memory->m_bits = static_cast<uint8_t*>(bits);
    }
    memory->m_oldBitmap = ::SelectObject(memory->m_dc.Get(), memory->m_bitmap.Get());
    return memory;
}

void TDibPixelMemory::TakePalette(HPALETTE palette)
{
    if (palette == m_palette.Get())
        return;
    HPALETTE previous = ::SelectPalette(m_dc.Get(), palette, FALSE);
    if (!m_oldPalette)
        m_oldPalette = previous;
    ::RealizePalette(m_dc.Get());
    m_palette.Reset(palette);
}

TDibPixelMemory::~TDibPixelMemory()
{
    if (m_oldPalette)
        ::SelectPalette(m_dc.Get(), m_oldPalette, FALSE);
    // The section must leave the context before either goes.
    if (!m_oldBitmap)
        return;
    ::SelectObject(m_dc.Get(), m_oldBitmap);
    if (const TDibShape shape = ShapeOf(m_header); PoolFor(shape).Give({m_bitmap.Get(), m_bits, shape}))
        m_bitmap.Release();
}

void TDibPixelMemory::EmptyPool()
{
    LargePool().Empty();
    SmallPool().Empty();
}

TDibPixelMemory* DibMemoryOf(TChunkIHDR& header)
{
    return dynamic_cast<TDibPixelMemory*>(header.Memory());
}
