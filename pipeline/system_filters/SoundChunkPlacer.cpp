#include "pipeline/system_filters/SoundChunkPlacer.h"

#include <algorithm>

namespace {

constexpr int64_t kUnitsPerSecond = 10'000'000;

}  // namespace

TSoundChunkPlacer::TSoundChunkPlacer(uint32_t bytesPerSecond, uint32_t blockAlign)
    : m_bytesPerSecond(std::max<uint32_t>(bytesPerSecond, 1)), m_blockAlign(std::max<uint32_t>(blockAlign, 1))
{
}

int64_t TSoundChunkPlacer::Duration(uint64_t bytes) const
{
    return int64_t(bytes * uint64_t(kUnitsPerSecond) / m_bytesPerSecond);
}

int64_t TSoundChunkPlacer::HoleBefore(int64_t lateness)
{
    if (m_latenessCount == m_lateness.size()) {
        std::copy(m_lateness.begin() + 1, m_lateness.end(), m_lateness.begin());
        --m_latenessCount;
    }
    m_lateness[m_latenessCount++] = lateness;
    if (m_latenessCount < m_lateness.size())
        return 0;
    const int64_t hole = *std::min_element(m_lateness.begin(), m_lateness.end());
    if (hole < kLeastHole)
        return 0;
    m_latenessCount = 0;  // what they said is measured against the sound before the hole
    return hole;
}

TSoundChunkPlacer::TPlace TSoundChunkPlacer::Place(size_t count, int64_t now, uint64_t recordedSince, bool lostSound)
{
    TPlace place;
    count -= count % m_blockAlign;
    if (count == 0)
        return place;
    // A device cannot have recorded less than the chunk it handed out since the chunk's first sample.
    recordedSince = std::max<uint64_t>(recordedSince, count);
    const int64_t estimate = now - Duration(recordedSince);
    if (m_nextStart < 0) {
        if (estimate + Duration(count) <= 0)
            return place;  // recorded before the start
        if (estimate < 0) {
            // Round the cut up to whole frames: the first sample kept is the first one recorded at 0 or later.
            const uint64_t early = (uint64_t(-estimate) * m_bytesPerSecond + kUnitsPerSecond - 1) / kUnitsPerSecond;
            place.SkipBytes = size_t((early + m_blockAlign - 1) / m_blockAlign * m_blockAlign);
            if (place.SkipBytes >= count)
                return TPlace{};
        }
        place.Start = std::max<int64_t>(0, estimate + Duration(place.SkipBytes));
    } else if (lostSound && estimate > m_nextStart) {
        place.Start = estimate;
        m_latenessCount = 0;
    } else {
        place.Start = m_nextStart + HoleBefore(estimate - m_nextStart);
    }
    place.Bytes = count - place.SkipBytes;
    place.Stop = place.Start + Duration(place.Bytes);
    m_nextStart = place.Stop;
    return place;
}
