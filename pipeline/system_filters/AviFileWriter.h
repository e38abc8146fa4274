#pragma once
// Lays out a plain AVI 1.0 file through a stream: RIFF 'AVI ' with the headers (hdrl), the chunks in the
// order they are written (movi) and the index (idx1). The headers are written first with what is known
// then and again, counted, when the file is finished; the file stops at a size limit rather than grow
// past what AVI 1.0 readers take.
#include "pipeline/system_filters/AviStreamInfo.h"

#include <objidl.h>
#include <wrl/client.h>

#include <cstdint>
#include <vector>

inline constexpr ULONGLONG kAviSizeLimit = 1ULL << 30;

class TAviFileWriter {
public:
    TAviFileWriter(IStream* stream, std::vector<TAviStreamInfo> streams, ULONGLONG sizeLimit = kAviSizeLimit);

    // S_FALSE when the chunk would take the file past its size limit: nothing is written. The time of a
    // stream's first chunk is where the stream starts in the file (a sound input that starts late).
    HRESULT WriteChunk(size_t stream, const uint8_t* data, ULONG size, bool keyFrame, REFERENCE_TIME time);
    // The index and the counted headers. Nothing is written after it.
    HRESULT Finish();
    bool Finished() const { return m_finished; }

private:
    struct TIndexEntry {
        DWORD ChunkId;
        DWORD Flags;
        DWORD Offset;  // from the 'movi' list type
        DWORD Size;
    };
    struct TStreamCounts {
        DWORD Chunks = 0;
        ULONGLONG Bytes = 0;
        DWORD LargestChunk = 0;
        REFERENCE_TIME Start = 0;
    };

    HRESULT Begin();
    std::vector<uint8_t> Headers() const;
    void AppendStreamList(std::vector<uint8_t>& out, size_t stream) const;
    DWORD ChunkId(size_t stream) const;
    // The stream's start in its own units: frames, or sound blocks.
    DWORD StartInUnits(size_t stream) const;
    HRESULT WriteAt(ULONGLONG position, const std::vector<uint8_t>& bytes);

    Microsoft::WRL::ComPtr<IStream> m_stream;
    std::vector<TAviStreamInfo> m_streams;
    std::vector<TStreamCounts> m_counts;
    std::vector<TIndexEntry> m_index;
    ULONGLONG m_sizeLimit;
    ULONGLONG m_moviStart = 0;  // where the 'movi' list type is
    ULONGLONG m_end = 0;  // where the next chunk goes
    bool m_begun = false;
    bool m_finished = false;
};
