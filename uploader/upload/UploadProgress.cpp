#include "uploader/upload/UploadProgress.h"

#include <algorithm>

void TUploadProgress::SetStage(int start, int end)
{
    m_start = start;
    m_end = std::max(start, end);
    m_value = start;
}

void TUploadProgress::Transferred(std::uint64_t done, std::uint64_t total)
{
    if (total == 0)
        return;
    done = std::min(done, total);
    // done * span fits 64 bits for any file below 2^56 bytes; a larger one is scaled down first.
    const std::int64_t span = m_end - m_start;
    while (total >= (std::uint64_t{1} << 56)) {
        total >>= 8;
        done >>= 8;
    }
    MoveTo(m_start + static_cast<std::int64_t>(done * static_cast<std::uint64_t>(span) / std::max<std::uint64_t>(total, 1)));
}

void TUploadProgress::Tick()
{
    ++m_ticks;
    MoveTo(m_start + static_cast<std::int64_t>(m_end - m_start) * m_ticks / kCreepTicks);
}

void TUploadProgress::MoveTo(std::int64_t value)
{
    value = std::min<std::int64_t>(value, m_end);
    if (value > m_value)
        m_value = static_cast<int>(value);
}
