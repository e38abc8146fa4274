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

int64_t TSoundChunkPlacer::HoleBefore(int64_t lateness, bool newestWhenRead)
{
    if (m_latenessCount == m_lateness.size()) {
        std::copy(m_lateness.begin() + 1, m_lateness.end(), m_lateness.begin());
        std::copy(m_newestWhenRead.begin() + 1, m_newestWhenRead.end(), m_newestWhenRead.begin());
        --m_latenessCount;
    }
    m_newestWhenRead[m_latenessCount] = newestWhenRead;
    m_lateness[m_latenessCount++] = lateness;
    if (m_latenessCount < m_lateness.size())
        return 0;
    const int64_t hole = *std::min_element(m_lateness.begin(), m_lateness.end());
    if (hole < kLeastHole)
        return 0;
    m_latenessCount = 0;  // what they said is measured against the sound before the hole
    return hole;
}

size_t TSoundChunkPlacer::HeldBackAfterHole() const
{
    size_t after = 0;
    for (size_t i = m_lateness.size() - 1; i-- > 0 && m_newestWhenRead[i];)
        ++after;
    return after;
}

size_t TSoundChunkPlacer::MostStretchBytes(size_t count, uint32_t blockAlign)
{
    blockAlign = std::max<uint32_t>(blockAlign, 1);
    return size_t(double(count / blockAlign) * kMostStretch) * blockAlign;
}

TSoundChunkPlacer::TPlace TSoundChunkPlacer::CutAt(TPlace place, int64_t end) const
{
    if (place.Stop <= end)
        return place;
    if (place.Start >= end)
        return TPlace{};
    const uint64_t kept = uint64_t(end - place.Start) * m_bytesPerSecond / kUnitsPerSecond / m_blockAlign * m_blockAlign;
    if (kept == 0)
        return TPlace{};
    // A stretched chunk keeps the share of its recorded bytes that its delivered ones keep.
    place.RecordedBytes = size_t(uint64_t(place.RecordedBytes) * kept / place.Bytes / m_blockAlign * m_blockAlign);
    place.Bytes = size_t(kept);
    place.Stop = place.Start + Duration(kept);
    return place;
}

size_t TSoundChunkPlacer::FollowDevice(int64_t estimate, int64_t start, size_t recorded)
{
    m_deviceLags.push_back(estimate - CountedEnd());
    if (m_deviceLags.size() > kDriftWitnesses)
        m_deviceLags.pop_front();
    if (m_deviceLags.size() < kDriftWitnessesLeast)
        return recorded;
    const int64_t deviceLag = *std::min_element(m_deviceLags.begin(), m_deviceLags.end());
    // Above 0 the sound delivered stands later than the device recorded it: shrink the chunk.
    const int64_t ahead = start - (CountedEnd() + deviceLag);
    const int64_t beyond = (ahead < 0 ? -ahead : ahead) - kDriftDeadBand;
    if (beyond <= 0)
        return recorded;
    const uint64_t beyondBytes = uint64_t(beyond) * m_bytesPerSecond / kUnitsPerSecond / m_blockAlign * m_blockAlign;
    const size_t step = size_t(std::min<uint64_t>(beyondBytes, MostStretchBytes(recorded, m_blockAlign)));
    return ahead > 0 ? recorded - step : recorded + step;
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
        m_anchor = place.Start;
        m_recordedBytes = 0;
        m_deviceLags.clear();
    } else if (lostSound && estimate > m_nextStart) {
        place.Start = estimate;
        m_latenessCount = 0;
        m_deviceLags.clear();  // they measured the device before the sound it dropped
    } else {
        const int64_t hole = HoleBefore(estimate - m_nextStart, recordedSince - count < count);
        if (hole) {
            m_deviceLags.clear();
            place.LaterChunks = HeldBackAfterHole();
            place.LaterBy = place.LaterChunks ? hole : 0;
        }
        place.Start = m_nextStart + hole;
    }
    place.RecordedBytes = count - place.SkipBytes;
    place.Bytes = FollowDevice(estimate + Duration(place.SkipBytes), place.Start, place.RecordedBytes);
    m_recordedBytes += place.RecordedBytes;
    place.Stop = place.Start + Duration(place.Bytes);
    m_nextStart = place.Stop;
    return place;
}
