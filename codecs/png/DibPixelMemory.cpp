#include "codecs/png/DibPixelMemory.h"

#include "codecs/png/ChunkIHDR.h"

#include <cstring>

std::unique_ptr<TDibPixelMemory> TDibPixelMemory::Create(const TDibInfo& info)
{
    std::unique_ptr<TDibPixelMemory> memory(new TDibPixelMemory());
    memory->m_dc.Reset(::CreateCompatibleDC(nullptr));
    if (!memory->m_dc.Get())
        return nullptr;
    void* bits = nullptr;
    memory->m_bitmap.Reset(::CreateDIBSection(memory->m_dc.Get(), AsBitmapInfo(info), DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!memory->m_bitmap.Get() || !bits)
        return nullptr;
    memory->m_bits = static_cast<uint8_t*>(bits);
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
    if (m_oldBitmap)
        ::SelectObject(m_dc.Get(), m_oldBitmap);
}

TDibPixelMemory* DibMemoryOf(TChunkIHDR& header)
{
    return dynamic_cast<TDibPixelMemory*>(header.Memory());
}
