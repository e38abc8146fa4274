#include "codecs/png/DibPixelMemory.h"

#include "codecs/png/ChunkIHDR.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

size_t SectionBytes(const TDibHeader& header)
{
    const size_t rowBytes = (size_t{static_cast<uint32_t>(header.biWidth)} * header.biBitCount + 31) / 32 * 4;
    return rowBytes * static_cast<size_t>(std::abs(int64_t{header.biHeight}));
}

bool Poolable(const TDibHeader& header)
{
    return header.biBitCount > 8 && header.biCompression == BI_RGB && SectionBytes(header) >= TDibPixelMemory::kPooledFrom;
}

bool SameSection(const TDibHeader& a, const TDibHeader& b)
{
    return a.biWidth == b.biWidth && a.biHeight == b.biHeight && a.biBitCount == b.biBitCount;
}

struct TPooledSection {
    HBITMAP bitmap = nullptr;
    uint8_t* bits = nullptr;
    TDibHeader header{};
};

// The sections that memories let go of, free for the next memory of their shape.
class TSectionPool {
public:
    TPooledSection Take(const TDibHeader& header)
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        for (size_t i = 0; i < m_count; ++i) {
            if (!SameSection(m_sections[i].header, header))
                continue;
            const TPooledSection section = m_sections[i];
            m_sections[i] = m_sections[--m_count];
            m_bytes -= SectionBytes(section.header);
            return section;
        }
        return {};
    }

    // False when the pool is full: the caller deletes the section.
    bool Give(const TPooledSection& section)
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        const size_t bytes = SectionBytes(section.header);
        if (m_count == TDibPixelMemory::kPoolSections || m_bytes + bytes > TDibPixelMemory::kPoolBytes)
            return false;
        m_sections[m_count++] = section;
        m_bytes += bytes;
        return true;
    }

    void Empty()
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        for (size_t i = 0; i < m_count; ++i)
            ::DeleteObject(m_sections[i].bitmap);
        m_count = 0;
        m_bytes = 0;
    }

private:
    std::mutex m_lock;
    TPooledSection m_sections[TDibPixelMemory::kPoolSections];
    size_t m_count = 0;
    size_t m_bytes = 0;
};

TSectionPool& Pool()
{
    // Never destroyed: a picture that a static's destructor frees at the process's end still finds it.
    static TSectionPool* const pool = new TSectionPool;
    return *pool;
}

}  // namespace

std::unique_ptr<TDibPixelMemory> TDibPixelMemory::Create(const TDibInfo& info)
{
    std::unique_ptr<TDibPixelMemory> memory(new TDibPixelMemory());
    memory->m_dc.Reset(::CreateCompatibleDC(nullptr));
    if (!memory->m_dc.Get())
        return nullptr;
    memory->m_header = info.bmiHeader;
    if (const TPooledSection section = Poolable(info.bmiHeader) ? Pool().Take(info.bmiHeader) : TPooledSection{};
        section.bitmap) {
        memory->m_bitmap.Reset(section.bitmap);
        memory->m_bits = section.bits;
        // Whatever GDI drew into it last must land before it is cleared.
        ::GdiFlush();
        std::memset(memory->m_bits, 0, SectionBytes(info.bmiHeader));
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
    if (Poolable(m_header) && Pool().Give({m_bitmap.Get(), m_bits, m_header}))
        m_bitmap.Release();
}

void TDibPixelMemory::EmptyPool()
{
    Pool().Empty();
}

TDibPixelMemory* DibMemoryOf(TChunkIHDR& header)
{
    return dynamic_cast<TDibPixelMemory*>(header.Memory());
}
