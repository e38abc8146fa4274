#include "web/download/ReplyStream.h"

#include "rtl/Exceptions.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace {

constexpr std::int64_t kBlock = static_cast<std::int64_t>(TReplyStream::kBlockSize);

}  // namespace

unsigned char* TReplyStream::At(std::int64_t offset) const
{
    return m_blocks[static_cast<std::size_t>(offset / kBlock)].get() + offset % kBlock;
}

std::int64_t TReplyStream::Read(void* buffer, std::int64_t count)
{
    const std::int64_t available = m_size - m_position;
    if (count <= 0 || available <= 0)
        return 0;
    const std::int64_t total = std::min(count, available);
    auto* out = static_cast<unsigned char*>(buffer);
    for (std::int64_t done = 0; done < total;) {
        const std::int64_t piece = std::min(total - done, kBlock - m_position % kBlock);
        std::memcpy(out + done, At(m_position), static_cast<std::size_t>(piece));
        done += piece;
        m_position += piece;
    }
    return total;
}

std::int64_t TReplyStream::Write(const void* buffer, std::int64_t count)
{
    if (count <= 0)
        return 0;
    if (count > std::numeric_limits<std::int64_t>::max() - m_position)
        throw EOutOfMemory(L"Out of memory while expanding memory stream");
    if (m_position > m_size)
        Grow(m_position);  // the gap reads as zeros
    AddBlocks(m_position + count);
    const auto* in = static_cast<const unsigned char*>(buffer);
    for (std::int64_t done = 0; done < count;) {
        const std::int64_t piece = std::min(count - done, kBlock - m_position % kBlock);
        std::memcpy(At(m_position), in + done, static_cast<std::size_t>(piece));
        done += piece;
        m_position += piece;
    }
    m_size = std::max(m_size, m_position);
    return count;
}

std::int64_t TReplyStream::Seek(std::int64_t offset, TSeekOrigin origin)
{
    const std::int64_t base = origin == soBeginning ? 0 : origin == soCurrent ? m_position : m_size;
    if ((offset < 0 && base + offset < 0) || (offset > 0 && base > std::numeric_limits<std::int64_t>::max() - offset))
        throw EStreamError(L"Invalid stream position");
    m_position = base + offset;
    return m_position;
}

void TReplyStream::SetSize(std::int64_t size)
{
    if (size < 0)
        throw EStreamError(L"Invalid stream size");
    if (size > m_size) {
        Grow(size);
    } else {
        m_size = size;
        m_blocks.resize(static_cast<std::size_t>((size + kBlock - 1) / kBlock));
    }
    m_position = std::min(m_position, size);
}

void TReplyStream::AddBlocks(std::int64_t size)
{
    try {
        const auto needed = static_cast<std::size_t>((size + kBlock - 1) / kBlock);
        while (m_blocks.size() < needed) {
            m_blocks.push_back(std::make_unique_for_overwrite<unsigned char[]>(TReplyStream::kBlockSize));
            if (m_prepareBlock)
                m_prepareBlock(m_blocks.back().get(), kBlockSize);
        }
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory(L"Out of memory while expanding memory stream");
    }
}

void TReplyStream::Grow(std::int64_t size)
{
    AddBlocks(size);
    // What lies between the old end and the new one reads as zeros (a gap left by a seek, or
    // bytes of a block that a smaller size gave up).
    for (std::int64_t at = m_size; at < size;) {
        const std::int64_t piece = std::min(size - at, kBlock - at % kBlock);
        std::memset(At(at), 0, static_cast<std::size_t>(piece));
        at += piece;
    }
    m_size = size;
}
