#include "codecs/png/PngStream.h"

#include <algorithm>
#include <cstring>

size_t TPngMemorySource::Read(void* buffer, size_t count)
{
    if (m_position >= m_size)
        return 0;
    const size_t n = std::min<uint64_t>(count, m_size - m_position);
    if (n > 0)
        std::memcpy(buffer, m_data + m_position, n);
    m_position += n;
    return n;
}

size_t TPngMemorySource::Lend(const uint8_t*& bytes, size_t count)
{
    if (m_position >= m_size)
        return 0;
    const size_t n = std::min<uint64_t>(count, m_size - m_position);
    bytes = m_data + m_position;
    m_position += n;
    return n;
}

void TPngMemorySource::Skip(uint64_t count)
{
    m_position += count;
}

void TPngMemorySink::Write(const void* bytes, size_t count)
{
    const auto* p = static_cast<const uint8_t*>(bytes);
    m_bytes.insert(m_bytes.end(), p, p + count);
}
