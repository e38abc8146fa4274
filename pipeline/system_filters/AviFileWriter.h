#pragma once
// Lays out an AVI file through a stream, with the OpenDML (AVI 2.0) extension so that it grows past the
// 1 GB that AVI 1.0 readers take: the first RIFF 'AVI ' holds the headers (hdrl, with each stream's
// super index and the 'odml' list's total frames), the first chunks in the order they are written
// (movi) and the legacy index of those (idx1); past the segment limit the chunks go on in RIFF 'AVIX'
// segments, each ending its movi list with a standard index per stream. The headers are written first
// with what is known then and again, counted, when the file is finished; the file ends whole when the
// super indexes have no room for another segment.
#include "pipeline/system_filters/AviOdmlIndex.h"
#include "pipeline/system_filters/AviStreamInfo.h"

#include <objidl.h>
#include <wrl/client.h>

#include <cstdint>
#include <vector>

inline constexpr ULONGLONG kAviSegmentLimit = 1ULL << 30;

class TAviFileWriter {
public:
    // `segmentLimit`: the largest RIFF segment, the first one (which AVI 1.0 readers see) included.
    TAviFileWriter(IStream* stream, std::vector<TAviStreamInfo> streams, ULONGLONG segmentLimit = kAviSegmentLimit);

    // S_FALSE when the chunk cannot be stored (larger than a segment, or no room for another segment):
    // nothing is written. The time of a stream's first chunk is where the stream starts in the file (a
    // sound input that starts late).
    HRESULT WriteChunk(size_t stream, const uint8_t* data, ULONG size, bool keyFrame, REFERENCE_TIME time);
    // The indexes and the counted headers. Nothing is written after it.
    HRESULT Finish();
    bool Finished() const { return m_finished; }

private:
    struct TIndexEntry {
        DWORD ChunkId;
        DWORD Flags;
        DWORD Offset;  // from the first 'movi' list type
        DWORD Size;
    };
    struct TStreamCounts {
        DWORD Chunks = 0;
        DWORD ChunksInFirstSegment = 0;
        ULONGLONG Bytes = 0;
        DWORD LargestChunk = 0;
        REFERENCE_TIME Start = 0;
    };

    HRESULT Begin();
    // Whether a chunk of `chunkSize` bytes for `stream` fits in the segment being written, with the indexes
    // that close the segment.
    bool FitsInSegment(size_t stream, ULONGLONG chunkSize) const;
    // Writes the standard indexes (and in the first segment the legacy index) and the segment's sizes.
    HRESULT CloseSegment();
    HRESULT OpenSegment();
    std::vector<uint8_t> Headers() const;
    void AppendStreamList(std::vector<uint8_t>& out, size_t stream) const;
    DWORD ChunkId(size_t stream) const;
    // The stream's start in its own units: frames, or sound blocks.
    DWORD StartInUnits(size_t stream) const;
    HRESULT WriteAt(ULONGLONG position, const std::vector<uint8_t>& bytes);
    HRESULT WriteChunkAt(ULONGLONG position, DWORD id, const uint8_t* data, ULONG size);

    Microsoft::WRL::ComPtr<IStream> m_stream;
    std::vector<TAviStreamInfo> m_streams;
    std::vector<TStreamCounts> m_counts;
    std::vector<TAviOdmlIndex> m_odmlIndexes;
    std::vector<TIndexEntry> m_legacyIndex;  // the first segment's chunks
    ULONGLONG m_segmentLimit;
    size_t m_segment = 0;  // 0: the first RIFF, 'AVI '
    ULONGLONG m_riffStart = 0;  // where the segment's RIFF begins
    ULONGLONG m_moviStart = 0;  // where the segment's 'movi' list type is
    DWORD m_firstRiffSize = 0, m_firstMoviSize = 0;  // once the first segment is closed
    ULONGLONG m_end = 0;  // where the next chunk goes
    bool m_begun = false;
    bool m_finished = false;
};
