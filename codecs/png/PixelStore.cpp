#include "codecs/png/PixelStore.h"

#include <cstdlib>
#include <new>

THeapPixelMemory::THeapPixelMemory(size_t bytes)
    : m_bytes(static_cast<uint8_t*>(std::calloc(bytes > 0 ? bytes : 1, 1)))
{
    if (!m_bytes)
        throw std::bad_alloc();
}

void THeapPixelMemory::TFree::operator()(uint8_t* bytes) const
{
    std::free(bytes);
}

std::unique_ptr<TPixelMemory> MakeHeapPixelMemory(const TDibInfo&, size_t bytes)
{
    try {
        return std::make_unique<THeapPixelMemory>(bytes);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
