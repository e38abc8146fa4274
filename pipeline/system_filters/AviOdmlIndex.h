#pragma once
// The OpenDML (AVI 2.0) index of one stream, which lets a file grow past the 1 GB that AVI 1.0 readers
// take, in RIFF segments of its own: a standard index (ix##) at the end of each segment's movi list,
// pointing at the stream's chunks there by 64-bit base and 32-bit offsets, and the super index (indx) in
// the stream's header list, pointing at the standard indexes. The super index has room for a fixed
// number of segments, reserved when the headers are first written.
#include <windows.h>

#include <cstdint>
#include <vector>

class TAviOdmlIndex {
public:
    static constexpr size_t kSegments = 256;  // 256 GB in segments of 1 GB

    // `stream`: the stream's number (ix00, ix01, ...); `chunkId`: its chunks' id ('00db', '01wb', ...).
    TAviOdmlIndex(size_t stream, DWORD chunkId);

    // A chunk of the segment being written: its data at `dataOffset` in the file. `duration` in the
    // stream's units (1 frame, or the sound's blocks).
    void Add(ULONGLONG dataOffset, DWORD size, bool keyFrame, DWORD duration);
    // The bytes the standard index of the segment so far would take, with `more` chunks added.
    size_t StandardIndexSize(size_t more = 0) const;
    bool HasEntries() const { return !m_entries.empty(); }
    // Room in the super index for the segment being written and one more.
    bool HasRoomForAnotherSegment() const { return m_segments.size() + 2 <= kSegments; }
    // The standard index of the segment just ended, to be written at `at`; the super index points at it.
    std::vector<uint8_t> CloseSegment(ULONGLONG at);
    // The indx chunk, always of the same size.
    std::vector<uint8_t> SuperIndex() const;

private:
    struct TEntry {
        ULONGLONG DataOffset;
        DWORD SizeAndFlag;  // the top bit marks a chunk that is no key frame
    };
    struct TSegment {
        ULONGLONG Offset;  // of the ix## chunk
        DWORD Size;        // the whole chunk, header included
        DWORD Duration;
    };

    DWORD m_indexId;
    DWORD m_chunkId;
    std::vector<TEntry> m_entries;
    DWORD m_duration = 0;  // of the segment so far
    std::vector<TSegment> m_segments;
};
