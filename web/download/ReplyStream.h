#pragma once
// The body of a reply collected in memory. It grows in blocks of its own, so appending never moves
// what has arrived: a reply of hundreds of megabytes costs the thread that collects it only the
// copying of each new piece, never a reallocation of everything before it. Seeking past the end
// is allowed; a write there fills the gap with zeros.
#include "rtl/Stream.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TReplyStream : public TStream {
public:
    static constexpr std::size_t kBlockSize = 1024 * 1024;
    // Called with each new block before any byte goes into it (the platform may bring its pages in
    // at once rather than one by one as they are written).
    using TBlockPreparer = std::function<void(void* block, std::size_t size)>;

    TReplyStream() = default;
    explicit TReplyStream(TBlockPreparer prepareBlock) : m_prepareBlock(std::move(prepareBlock)) {}

    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    void SetSize(std::int64_t size) override;
    std::int64_t Size() override { return m_size; }

private:
    // Makes sure the blocks that hold the first `size` bytes exist.
    void AddBlocks(std::int64_t size);
    // The size becomes `size` (larger than now): what lies between the old end and it reads as zeros.
    void Grow(std::int64_t size);
    unsigned char* At(std::int64_t offset) const;

    TBlockPreparer m_prepareBlock;
    std::vector<std::unique_ptr<unsigned char[]>> m_blocks;
    std::int64_t m_size = 0;
    std::int64_t m_position = 0;
};
