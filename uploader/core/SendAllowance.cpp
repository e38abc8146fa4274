#include "uploader/core/SendAllowance.h"

#include <algorithm>

bool TSendAllowance::Full(std::uint64_t handed, std::uint64_t milliseconds)
{
    if (!m_measuring || handed < m_startHanded || milliseconds < m_startMilliseconds) {
        m_measuring = true;
        m_startHanded = handed;
        m_startMilliseconds = milliseconds;
        return false;
    }
    const std::uint64_t elapsed = milliseconds - m_startMilliseconds;
    if (elapsed < kMeasureMilliseconds)
        return false;
    // Full at both ends of the stretch, with the same allowance: what went in is what left.
    const std::uint64_t left = handed - m_startHanded;
    const std::uint64_t wanted = std::clamp(left * kHoldMilliseconds / elapsed, kLeast, kMost);
    m_startHanded = handed;
    m_startMilliseconds = milliseconds;
    // Small changes are not worth a new stretch; after a change the buffer first fills to its new
    // size, so the next stretch starts at the next full buffer.
    if (wanted * 4 > m_bytes * 5 || wanted * 2 < m_bytes) {
        m_bytes = wanted;
        m_measuring = false;
        return true;
    }
    return false;
}
