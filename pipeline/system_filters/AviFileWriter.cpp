#include "pipeline/system_filters/AviFileWriter.h"

#include <vfwmsgs.h>

#include <algorithm>
#include <numeric>

namespace {

constexpr DWORD kAvifHasIndex = 0x10;
constexpr DWORD kAvifIsInterleaved = 0x100;
constexpr DWORD kAviifKeyFrame = 0x10;
constexpr DWORD kIndexEntrySize = 16;
constexpr REFERENCE_TIME kUnitsPerSecond = 10'000'000;

constexpr DWORD FourCC(const char (&code)[5])
{
    return DWORD(uint8_t(code[0])) | DWORD(uint8_t(code[1])) << 8 | DWORD(uint8_t(code[2])) << 16
        | DWORD(uint8_t(code[3])) << 24;
}

void Put16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value)
{
    Put16(out, value & 0xffff);
    Put16(out, value >> 16);
}

// Opens a list or chunk; its size is filled in by CloseChunk.
size_t OpenChunk(std::vector<uint8_t>& out, DWORD id)
{
    Put32(out, id);
    const size_t sizeAt = out.size();
    Put32(out, 0);
    return sizeAt;
}

void CloseChunk(std::vector<uint8_t>& out, size_t sizeAt)
{
    const uint32_t size = uint32_t(out.size() - sizeAt - 4);
    for (int i = 0; i < 4; ++i)
        out[sizeAt + size_t(i)] = uint8_t(size >> (8 * i));
    if (size % 2)
        out.push_back(0);  // chunks start at even offsets
}

DWORD Clamp32(ULONGLONG value)
{
    return DWORD(std::min<ULONGLONG>(value, MAXDWORD));
}

}  // namespace

TAviFileWriter::TAviFileWriter(IStream* stream, std::vector<TAviStreamInfo> streams, ULONGLONG sizeLimit)
    : m_stream(stream), m_streams(std::move(streams)), m_counts(m_streams.size()), m_sizeLimit(sizeLimit)
{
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

HRESULT TAviFileWriter::WriteChunk(size_t stream, const uint8_t* data, ULONG size, bool keyFrame, REFERENCE_TIME time)
{
    if (m_finished || stream >= m_streams.size())
        return E_UNEXPECTED;
    if (!data && size)
        return E_POINTER;
    if (!m_begun) {
        const HRESULT hr = Begin();
        if (FAILED(hr))
            return hr;
    }
    const ULONGLONG chunkSize = 8 + ULONGLONG(size) + size % 2;
    const ULONGLONG indexSize = 8 + (m_index.size() + 1) * kIndexEntrySize;
    if (m_end + chunkSize + indexSize > m_sizeLimit)
        return S_FALSE;
    std::vector<uint8_t> chunk;
    chunk.reserve(size_t(chunkSize));
    const size_t sizeAt = OpenChunk(chunk, ChunkId(stream));
    chunk.insert(chunk.end(), data, data + size);
    CloseChunk(chunk, sizeAt);
    const HRESULT hr = WriteAt(m_end, chunk);
    if (FAILED(hr))
        return hr;
    const TAviStreamInfo& info = m_streams[stream];
    const bool key = !info.Video || !info.Compressed || keyFrame;
    m_index.push_back({ChunkId(stream), key ? kAviifKeyFrame : 0, DWORD(m_end - m_moviStart), size});
    TStreamCounts& counts = m_counts[stream];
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
    if (FAILED(hr))
        return hr;
    std::vector<uint8_t> index;
    index.reserve(8 + m_index.size() * kIndexEntrySize);
    const size_t sizeAt = OpenChunk(index, FourCC("idx1"));
    for (const TIndexEntry& entry : m_index) {
        Put32(index, entry.ChunkId);
        Put32(index, entry.Flags);
        Put32(index, entry.Offset);
        Put32(index, entry.Size);
    }
    CloseChunk(index, sizeAt);
    if (FAILED(hr = WriteAt(m_end, index)))
        return hr;
    const ULONGLONG moviEnd = m_end;
    m_end += index.size();
    std::vector<uint8_t> headers = Headers();
    // The sizes of the RIFF and of the 'movi' list, now that both ends are known.
    auto setSize = [&](size_t at, ULONGLONG size) {
        for (int i = 0; i < 4; ++i)
            headers[at + size_t(i)] = uint8_t(size >> (8 * i));
    };
    setSize(4, m_end - 8);
    setSize(m_moviStart - 4, moviEnd - m_moviStart);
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
    DWORD frames = 0, largest = 0, bytesPerSecond = 0;
    for (size_t i = 0; i < m_streams.size(); ++i) {
        largest = std::max(largest, m_counts[i].LargestChunk);
        if (m_streams[i].Video && !video) {
            video = &m_streams[i];
            frames = m_counts[i].Chunks;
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
    CloseChunk(out, list);
}
