#include "pipeline/system_filters/AviFileWriter.h"

#include "pipeline/system_filters/RiffBytes.h"

#include <vfwmsgs.h>

#include <algorithm>
#include <numeric>
#include <utility>

using namespace riff;

namespace {

constexpr DWORD kAvifHasIndex = 0x10;
constexpr DWORD kAvifIsInterleaved = 0x100;
constexpr DWORD kAviifKeyFrame = 0x10;
constexpr DWORD kIndexEntrySize = 16;
constexpr REFERENCE_TIME kUnitsPerSecond = 10'000'000;
constexpr size_t kSegmentHeaderSize = 24;  // RIFF, its size, 'AVIX', LIST, its size, 'movi'
constexpr DWORD kDmlhSize = 248;

DWORD Clamp32(ULONGLONG value)
{
    return DWORD(std::min<ULONGLONG>(value, MAXDWORD));
}

}  // namespace

TAviFileWriter::TAviFileWriter(IStream* stream, std::vector<TAviStreamInfo> streams, ULONGLONG segmentLimit)
    : m_stream(stream), m_streams(std::move(streams)), m_counts(m_streams.size()), m_segmentLimit(segmentLimit)
{
    m_odmlIndexes.reserve(m_streams.size());
    for (size_t i = 0; i < m_streams.size(); ++i)
        m_odmlIndexes.emplace_back(i, ChunkId(i));
}

DWORD TAviFileWriter::ChunkId(size_t stream) const
{
    const TAviStreamInfo& info = m_streams[stream];
    const DWORD number = DWORD('0' + stream / 10) | DWORD('0' + stream % 10) << 8;
    if (!info.Video)
        return number | FourCC("\0\0wb");
    return number | (info.Compressed ? FourCC("\0\0dc") : FourCC("\0\0db"));
}

HRESULT TAviFileWriter::WriteAt(ULONGLONG position, const std::vector<uint8_t>& bytes)
{
    if (!m_stream)
        return E_POINTER;
    LARGE_INTEGER move;
    move.QuadPart = LONGLONG(position);
    HRESULT hr = m_stream->Seek(move, STREAM_SEEK_SET, nullptr);
    if (FAILED(hr))
        return hr;
    ULONG written = 0;
    hr = m_stream->Write(bytes.data(), ULONG(bytes.size()), &written);
    if (FAILED(hr))
        return hr;
    return written == bytes.size() ? S_OK : STG_E_MEDIUMFULL;
}

// The header, the data and its padding, written from where they are: a frame is not copied.
HRESULT TAviFileWriter::WriteChunkAt(ULONGLONG position, DWORD id, const uint8_t* data, ULONG size)
{
    std::vector<uint8_t> header;
    Put32(header, id);
    Put32(header, size);
    HRESULT hr = WriteAt(position, header);
    if (FAILED(hr))
        return hr;
    const uint8_t pad = 0;
    for (const auto& [bytes, count] : {std::pair{data, size}, std::pair{&pad, ULONG(size % 2)}}) {
        if (!count)
            continue;
        ULONG written = 0;
        if (FAILED(hr = m_stream->Write(bytes, count, &written)))
            return hr;
        if (written != count)
            return STG_E_MEDIUMFULL;
    }
    return S_OK;
}

HRESULT TAviFileWriter::Begin()
{
    std::vector<uint8_t> headers = Headers();
    const HRESULT hr = WriteAt(0, headers);
    if (FAILED(hr))
        return hr;
    m_moviStart = headers.size() - 4;
    m_end = headers.size();
    m_begun = true;
    return S_OK;
}

bool TAviFileWriter::FitsInSegment(size_t stream, ULONGLONG chunkSize) const
{
    ULONGLONG end = m_end + chunkSize;
    for (size_t i = 0; i < m_odmlIndexes.size(); ++i)
        end += m_odmlIndexes[i].StandardIndexSize(i == stream ? 1 : 0);
    if (m_segment == 0)
        end += 8 + (m_legacyIndex.size() + 1) * kIndexEntrySize;
    return end - m_riffStart <= m_segmentLimit;
}

HRESULT TAviFileWriter::CloseSegment()
{
    HRESULT hr = S_OK;
    for (TAviOdmlIndex& index : m_odmlIndexes) {
        if (!index.HasEntries())
            continue;
        const std::vector<uint8_t> chunk = index.CloseSegment(m_end);
        if (FAILED(hr = WriteAt(m_end, chunk)))
            return hr;
        m_end += chunk.size();
    }
    const DWORD moviSize = DWORD(m_end - m_moviStart);
    if (m_segment == 0) {
        std::vector<uint8_t> index;
        index.reserve(8 + m_legacyIndex.size() * kIndexEntrySize);
        const size_t sizeAt = OpenChunk(index, FourCC("idx1"));
        for (const TIndexEntry& entry : m_legacyIndex) {
            Put32(index, entry.ChunkId);
            Put32(index, entry.Flags);
            Put32(index, entry.Offset);
            Put32(index, entry.Size);
        }
        CloseChunk(index, sizeAt);
        if (FAILED(hr = WriteAt(m_end, index)))
            return hr;
        m_end += index.size();
        // The first RIFF's sizes go with its headers, which are written last.
        m_firstMoviSize = moviSize;
        m_firstRiffSize = DWORD(m_end - 8);
        return S_OK;
    }
    std::vector<uint8_t> size;
    Put32(size, DWORD(m_end - m_riffStart - 8));
    if (FAILED(hr = WriteAt(m_riffStart + 4, size)))
        return hr;
    size.clear();
    Put32(size, moviSize);
    return WriteAt(m_moviStart - 4, size);
}

HRESULT TAviFileWriter::OpenSegment()
{
    std::vector<uint8_t> header;
    Put32(header, FourCC("RIFF"));
    Put32(header, 0);  // sized when the segment is closed
    Put32(header, FourCC("AVIX"));
    Put32(header, FourCC("LIST"));
    Put32(header, 0);
    Put32(header, FourCC("movi"));
    const HRESULT hr = WriteAt(m_end, header);
    if (FAILED(hr))
        return hr;
    ++m_segment;
    m_riffStart = m_end;
    m_moviStart = m_end + kSegmentHeaderSize - 4;
    m_end += kSegmentHeaderSize;
    return S_OK;
}

HRESULT TAviFileWriter::WriteChunk(size_t stream, const uint8_t* data, ULONG size, bool keyFrame, REFERENCE_TIME time)
{
    if (m_finished || stream >= m_streams.size())
        return E_UNEXPECTED;
    if (!data && size)
        return E_POINTER;
    HRESULT hr = m_begun ? S_OK : Begin();
    if (FAILED(hr))
        return hr;
    const ULONGLONG chunkSize = 8 + ULONGLONG(size) + size % 2;
    if (!FitsInSegment(stream, chunkSize)) {
        // A chunk that an empty segment cannot hold, or no room in the super indexes for another segment.
        if (kSegmentHeaderSize + chunkSize + 32 + 8 > m_segmentLimit)
            return S_FALSE;
        for (const TAviOdmlIndex& index : m_odmlIndexes)
            if (!index.HasRoomForAnotherSegment())
                return S_FALSE;
        if (FAILED(hr = CloseSegment()) || FAILED(hr = OpenSegment()))
            return hr;
    }
    if (FAILED(hr = WriteChunkAt(m_end, ChunkId(stream), data, size)))
        return hr;
    const TAviStreamInfo& info = m_streams[stream];
    const bool key = !info.Video || !info.Compressed || keyFrame;
    TStreamCounts& counts = m_counts[stream];
    if (m_segment == 0) {
        m_legacyIndex.push_back({ChunkId(stream), key ? kAviifKeyFrame : 0, DWORD(m_end - m_moviStart), size});
        ++counts.ChunksInFirstSegment;
    }
    m_odmlIndexes[stream].Add(m_end + 8, size, key, info.Video ? 1 : size / std::max<DWORD>(info.BlockAlign, 1));
    if (counts.Chunks == 0)
        counts.Start = std::max<REFERENCE_TIME>(time, 0);
    ++counts.Chunks;
    counts.Bytes += size;
    counts.LargestChunk = std::max<DWORD>(counts.LargestChunk, size);
    m_end += chunkSize;
    return S_OK;
}

HRESULT TAviFileWriter::Finish()
{
    if (m_finished)
        return S_OK;
    HRESULT hr = m_begun ? S_OK : Begin();
    if (FAILED(hr) || FAILED(hr = CloseSegment()))
        return hr;
    std::vector<uint8_t> headers = Headers();
    Set32(headers, 4, m_firstRiffSize);
    Set32(headers, headers.size() - 8, m_firstMoviSize);  // the first movi list's size
    if (FAILED(hr = WriteAt(0, headers)))
        return hr;
    m_finished = true;
    return m_stream->Commit(STGC_DEFAULT);
}

DWORD TAviFileWriter::StartInUnits(size_t stream) const
{
    const TAviStreamInfo& info = m_streams[stream];
    const auto start = ULONGLONG(m_counts[stream].Start);
    if (info.Video)
        return Clamp32((start + ULONGLONG(info.FrameDuration) / 2) / ULONGLONG(info.FrameDuration));
    return Clamp32(start * info.BytesPerSecond / info.BlockAlign / kUnitsPerSecond);
}

std::vector<uint8_t> TAviFileWriter::Headers() const
{
    std::vector<uint8_t> out;
    Put32(out, FourCC("RIFF"));
    Put32(out, 0);
    Put32(out, FourCC("AVI "));
    const size_t headerList = OpenChunk(out, FourCC("LIST"));
    Put32(out, FourCC("hdrl"));

    const TAviStreamInfo* video = nullptr;
    DWORD frames = 0, totalFrames = 0, largest = 0, bytesPerSecond = 0;
    for (size_t i = 0; i < m_streams.size(); ++i) {
        largest = std::max(largest, m_counts[i].LargestChunk);
        if (m_streams[i].Video && !video) {
            video = &m_streams[i];
            frames = m_counts[i].ChunksInFirstSegment;  // what an AVI 1.0 reader sees
            totalFrames = m_counts[i].Chunks;
        }
        if (m_streams[i].Video) {
            const ULONGLONG perSecond =
                ULONGLONG(m_counts[i].LargestChunk) * kUnitsPerSecond / ULONGLONG(m_streams[i].FrameDuration);
            bytesPerSecond = Clamp32(ULONGLONG(bytesPerSecond) + perSecond);
        } else {
            bytesPerSecond = Clamp32(ULONGLONG(bytesPerSecond) + m_streams[i].BytesPerSecond);
        }
    }
    const size_t mainHeader = OpenChunk(out, FourCC("avih"));
    Put32(out, video ? DWORD(video->FrameDuration / 10) : 0);  // microseconds per frame
    Put32(out, bytesPerSecond);
    Put32(out, 0);  // padding granularity
    Put32(out, kAvifHasIndex | (m_streams.size() > 1 ? kAvifIsInterleaved : 0));
    Put32(out, frames);
    Put32(out, 0);  // initial frames
    Put32(out, DWORD(m_streams.size()));
    Put32(out, largest ? largest + 8 : 0);
    Put32(out, video ? DWORD(video->Width) : 0);
    Put32(out, video ? DWORD(video->Height) : 0);
    for (int i = 0; i < 4; ++i)
        Put32(out, 0);  // reserved
    CloseChunk(out, mainHeader);
    for (size_t i = 0; i < m_streams.size(); ++i)
        AppendStreamList(out, i);
    const size_t extended = OpenChunk(out, FourCC("LIST"));
    Put32(out, FourCC("odml"));
    const size_t extendedHeader = OpenChunk(out, FourCC("dmlh"));
    Put32(out, totalFrames);
    out.resize(out.size() + kDmlhSize - 4);  // reserved
    CloseChunk(out, extendedHeader);
    CloseChunk(out, extended);
    CloseChunk(out, headerList);

    OpenChunk(out, FourCC("LIST"));  // sized when the file is finished
    Put32(out, FourCC("movi"));
    return out;
}

void TAviFileWriter::AppendStreamList(std::vector<uint8_t>& out, size_t stream) const
{
    const TAviStreamInfo& info = m_streams[stream];
    const TStreamCounts& counts = m_counts[stream];
    const size_t list = OpenChunk(out, FourCC("LIST"));
    Put32(out, FourCC("strl"));
    const size_t header = OpenChunk(out, FourCC("strh"));
    Put32(out, info.Video ? FourCC("vids") : FourCC("auds"));
    Put32(out, info.Handler);
    Put32(out, 0);  // flags
    Put16(out, 0);  // priority
    Put16(out, 0);  // language
    Put32(out, 0);  // initial frames
    if (info.Video) {
        // Frames per second as rate / scale: 10,000,000 / the frame duration in 100 ns units, reduced.
        const REFERENCE_TIME divisor = std::gcd(info.FrameDuration, kUnitsPerSecond);
        Put32(out, DWORD(info.FrameDuration / divisor));
        Put32(out, DWORD(kUnitsPerSecond / divisor));
    } else {
        Put32(out, info.BlockAlign);
        Put32(out, info.BytesPerSecond);
    }
    Put32(out, StartInUnits(stream));
    Put32(out, info.Video ? counts.Chunks : Clamp32(counts.Bytes / info.BlockAlign));
    Put32(out, counts.LargestChunk);
    Put32(out, MAXDWORD);  // quality: the default
    Put32(out, info.Video ? 0 : info.BlockAlign);
    Put16(out, 0);  // the frame rectangle: the whole picture
    Put16(out, 0);
    Put16(out, uint32_t(info.Width));
    Put16(out, uint32_t(info.Height));
    CloseChunk(out, header);
    const size_t format = OpenChunk(out, FourCC("strf"));
    out.insert(out.end(), info.Format.begin(), info.Format.end());
    CloseChunk(out, format);
    const std::vector<uint8_t> superIndex = m_odmlIndexes[stream].SuperIndex();
    out.insert(out.end(), superIndex.begin(), superIndex.end());
    CloseChunk(out, list);
}
