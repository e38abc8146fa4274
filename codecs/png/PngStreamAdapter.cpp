#include "codecs/png/PngStreamAdapter.h"

#include <algorithm>

size_t TPngStreamSource::Read(void* buffer, size_t count)
{
    if (static_cast<int64_t>(m_position) != m_stream.Position())
        return 0;  // skipped beyond the end
    const int64_t got = m_stream.Read(buffer, static_cast<int64_t>(count));
    const size_t n = got > 0 ? static_cast<size_t>(got) : 0;
    m_position += n;
    return n;
}

void TPngStreamSource::Skip(uint64_t count)
{
    const int64_t size = m_stream.Size();
    const uint64_t target = m_position + count;
    m_position = target;
    // Stays where the stream can be; Read notices the difference and delivers nothing.
    m_stream.Seek(static_cast<int64_t>(std::min<uint64_t>(target, static_cast<uint64_t>(size))), soBeginning);
}

void TPngStreamSink::Write(const void* bytes, size_t count)
{
    m_stream.WriteBuffer(bytes, static_cast<int64_t>(count));
}
