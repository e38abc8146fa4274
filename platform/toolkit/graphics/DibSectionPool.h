#pragma once
// DIB sections that their owners let go of, kept for the next owner of the same shape instead of
// being deleted. Under Wine on a virtual machine a fresh section is fresh pages, a fault each, and
// deleting one flushes the other cores' TLBs: for the small pictures a skin is made of that costs
// far more than writing the pixels, and pictures come and go at the same few shapes (a skin loaded
// again, a dialog opened again, one picture decoded after another).
//
// Only sections of plain RGB pixels are kept: a section's size, depth, masks and colour table are
// fixed when it is made, and masks or a table would be the previous owner's. A section given back
// must be selected into no device context and known to no one else: whoever gives it hands it over
// whole. Header only: the toolkit and the PNG pictures each keep a pool of their own.
#include <windows.h>

#include <cstddef>
#include <cstdlib>
#include <mutex>
#include <vector>

// What a section's memory is fixed to when it is made.
struct TDibShape {
    LONG Width = 0;
    LONG Height = 0;  // negative: rows top-down
    WORD BitCount = 0;
    DWORD Compression = BI_RGB;

    std::size_t Bytes() const
    {
        const std::size_t rowBytes = (std::size_t{static_cast<DWORD>(Width)} * BitCount + 31) / 32 * 4;
        return rowBytes * static_cast<std::size_t>(std::llabs(Height));
    }
    bool operator==(const TDibShape&) const = default;
};

struct TPooledSection {
    HBITMAP Bitmap = nullptr;
    void* Bits = nullptr;
    TDibShape Shape;
};

class TDibSectionPool {
public:
    struct TLimits {
        std::size_t Sections;  // kept at most
        std::size_t Bytes;     // of pixels kept at most, in all
        std::size_t From;      // a section smaller than this is not kept
        std::size_t Below;     // nor one this large or larger
    };
    explicit TDibSectionPool(const TLimits& limits) : m_limits(limits) {}
    TDibSectionPool(const TDibSectionPool&) = delete;
    TDibSectionPool& operator=(const TDibSectionPool&) = delete;
    ~TDibSectionPool() { Empty(); }

    // Whether sections of the shape go through the pool.
    bool Keeps(const TDibShape& shape) const
    {
        const std::size_t bytes = shape.Bytes();
        return shape.BitCount > 8 && shape.Compression == BI_RGB && bytes >= m_limits.From && bytes < m_limits.Below &&
               bytes <= m_limits.Bytes;
    }

    // A kept section of the shape, GDI's drawing into it finished, its pixels as its last owner left
    // them; an empty one when there is none.
    TPooledSection Take(const TDibShape& shape)
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        for (std::size_t i = 0; i < m_sections.size(); ++i) {
            if (!(m_sections[i].Shape == shape))
                continue;
            const TPooledSection section = m_sections[i];
            m_sections[i] = m_sections.back();
            m_sections.pop_back();
            m_bytes -= shape.Bytes();
            // Drawing its last owner left batched must land before the new one writes the pixels.
            ::GdiFlush();
            return section;
        }
        return {};
    }

    // False when the shape is not kept or the pool is full: the caller deletes the section.
    bool Give(const TPooledSection& section)
    {
        if (!section.Bitmap || !section.Bits || !Keeps(section.Shape))
            return false;
        const std::size_t bytes = section.Shape.Bytes();
        const std::lock_guard<std::mutex> lock(m_lock);
        if (m_sections.size() >= m_limits.Sections || m_bytes + bytes > m_limits.Bytes)
            return false;
        m_sections.push_back(section);
        m_bytes += bytes;
        return true;
    }

    // Deletes every kept section (tests, benches, and a program that wants its memory back).
    void Empty()
    {
        std::vector<TPooledSection> sections;
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            sections.swap(m_sections);
            m_bytes = 0;
        }
        for (const TPooledSection& section : sections)
            ::DeleteObject(section.Bitmap);
    }

private:
    const TLimits m_limits;
    mutable std::mutex m_lock;
    std::vector<TPooledSection> m_sections;
    std::size_t m_bytes = 0;
};
