#include "pipeline/system_filters/AviOdmlIndex.h"

#include "pipeline/system_filters/RiffBytes.h"

using namespace riff;

namespace {

constexpr uint8_t kIndexOfIndexes = 0x00;
constexpr uint8_t kIndexOfChunks = 0x01;
constexpr DWORD kNotKeyFrame = 0x80000000;
constexpr size_t kIndexHeaderSize = 32;  // id, size and the fields before the entries, of both kinds
constexpr size_t kStandardEntrySize = 8;
constexpr size_t kSuperEntrySize = 16;

}  // namespace

TAviOdmlIndex::TAviOdmlIndex(size_t stream, DWORD chunkId)
    : m_indexId(FourCC("ix\0\0") | DWORD('0' + stream / 10 % 10) << 16 | DWORD('0' + stream % 10) << 24),
      m_chunkId(chunkId)
{
}

void TAviOdmlIndex::Add(ULONGLONG dataOffset, DWORD size, bool keyFrame, DWORD duration)
{
    m_entries.push_back({dataOffset, (size & ~kNotKeyFrame) | (keyFrame ? 0 : kNotKeyFrame)});
    m_duration += duration;
}

size_t TAviOdmlIndex::StandardIndexSize(size_t more) const
{
    const size_t entries = m_entries.size() + more;
    return entries ? kIndexHeaderSize + entries * kStandardEntrySize : 0;
}

std::vector<uint8_t> TAviOdmlIndex::CloseSegment(ULONGLONG at)
{
    std::vector<uint8_t> out;
    if (m_entries.empty())
        return out;
    out.reserve(StandardIndexSize());
    // Offsets count from the first chunk's data: a segment is far smaller than the 4 GB they reach.
    const ULONGLONG base = m_entries.front().DataOffset;
    const size_t sizeAt = OpenChunk(out, m_indexId);
    Put16(out, 2);  // longs per entry
    out.push_back(0);  // sub-type
    out.push_back(kIndexOfChunks);
    Put32(out, DWORD(m_entries.size()));
    Put32(out, m_chunkId);
    Put64(out, base);
    Put32(out, 0);  // reserved
    for (const TEntry& entry : m_entries) {
        Put32(out, DWORD(entry.DataOffset - base));
        Put32(out, entry.SizeAndFlag);
    }
    CloseChunk(out, sizeAt);
    m_segments.push_back({at, DWORD(out.size()), m_duration});
    m_entries.clear();
    m_duration = 0;
    return out;
}

std::vector<uint8_t> TAviOdmlIndex::SuperIndex() const
{
    std::vector<uint8_t> out;
    out.reserve(kIndexHeaderSize + kSegments * kSuperEntrySize);
    const size_t sizeAt = OpenChunk(out, FourCC("indx"));
    Put16(out, 4);  // longs per entry
    out.push_back(0);  // sub-type
    out.push_back(kIndexOfIndexes);
    Put32(out, DWORD(m_segments.size()));
    Put32(out, m_chunkId);
    for (int i = 0; i < 3; ++i)
        Put32(out, 0);  // reserved
    for (size_t i = 0; i < kSegments; ++i) {
        const TSegment segment = i < m_segments.size() ? m_segments[i] : TSegment{0, 0, 0};
        Put64(out, segment.Offset);
        Put32(out, segment.Size);
        Put32(out, segment.Duration);
    }
    CloseChunk(out, sizeAt);
    return out;
}
