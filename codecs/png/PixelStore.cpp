#include "codecs/png/PixelStore.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <utility>

namespace {

struct TPooledBlock {
    uint8_t* bytes = nullptr;
    size_t capacity = 0;
};

// The blocks that stores let go of, free for the next ones. A block serves a store of at least half
// its size, so that a small picture does not hold on to a screen's worth.
class TPixelPool {
public:
    TPooledBlock Take(size_t bytes)
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        size_t best = m_count;
        for (size_t i = 0; i < m_count; ++i)
            if (m_blocks[i].capacity >= bytes && m_blocks[i].capacity / 2 <= bytes &&
                (best == m_count || m_blocks[i].capacity < m_blocks[best].capacity))
                best = i;
        if (best == m_count)
            return {};
        const TPooledBlock block = m_blocks[best];
        m_blocks[best] = m_blocks[--m_count];
        m_bytes -= block.capacity;
        return block;
    }

    // False when the pool is full: the caller frees the block.
    bool Give(TPooledBlock block)
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        if (m_count == THeapPixelMemory::kPoolBlocks || m_bytes + block.capacity > THeapPixelMemory::kPoolBytes)
            return false;
        m_blocks[m_count++] = block;
        m_bytes += block.capacity;
        return true;
    }

    void Empty()
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        for (size_t i = 0; i < m_count; ++i)
            std::free(m_blocks[i].bytes);
        m_count = 0;
        m_bytes = 0;
    }

private:
    std::mutex m_lock;
    TPooledBlock m_blocks[THeapPixelMemory::kPoolBlocks];
    size_t m_count = 0;
    size_t m_bytes = 0;
};

TPixelPool& Pool()
{
    // Never destroyed: a picture that a static's destructor frees at the process's end still finds it.
    static TPixelPool* const pool = new TPixelPool;
    return *pool;
}

}  // namespace

THeapPixelMemory::THeapPixelMemory(size_t bytes)
{
    if (bytes >= kPooledFrom) {
        if (const TPooledBlock block = Pool().Take(bytes); block.bytes) {
            std::memset(block.bytes, 0, bytes);
            m_bytes = block.bytes;
            m_capacity = block.capacity;
            return;
        }
    }
    m_bytes = static_cast<uint8_t*>(std::calloc(bytes > 0 ? bytes : 1, 1));
    if (!m_bytes)
        throw std::bad_alloc();
    m_capacity = bytes;
}

THeapPixelMemory::~THeapPixelMemory()
{
    if (m_capacity < kPooledFrom || !Pool().Give({m_bytes, m_capacity}))
        std::free(m_bytes);
}

void THeapPixelMemory::EmptyPool()
{
    Pool().Empty();
}

std::unique_ptr<TPixelMemory> MakeHeapPixelMemory(const TDibInfo&, size_t bytes)
{
    try {
        return std::make_unique<THeapPixelMemory>(bytes);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
