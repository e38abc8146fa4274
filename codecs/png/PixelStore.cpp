#include "codecs/png/PixelStore.h"

#include <new>

std::unique_ptr<TPixelMemory> MakeHeapPixelMemory(const TDibInfo&, size_t bytes)
{
    try {
        return std::make_unique<THeapPixelMemory>(bytes);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
