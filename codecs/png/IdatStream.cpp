#include "codecs/png/IdatStream.h"

#include "codecs/png/Chunk.h"
#include "codecs/png/PngBytes.h"
#include "codecs/png/PngErrors.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr size_t kInputBlock = 65535;
constexpr size_t kOutputBlock = 32768;
// Rows at least this long are inflated in place; shorter ones come out of the output block.
constexpr size_t kDirectBytes = 4096;
const TChunkKind kIdat = MakeChunkKind("IDAT");

[[noreturn]] void RaiseZlibError(int code)
{
    RaisePngError<EPNGZLIBError>(String(kPngTextZLIBError) + ZlibCodeText(code));
}

}  // namespace

TIdatInflater::TIdatInflater(TPngSource& stream, uint32_t firstChunkSize, uint64_t rowDataBytes)
    : m_stream(stream), m_notInflated(rowDataBytes)
{
    m_crc = Crc32Update(0xFFFFFFFFu, kIdat.data(), 4);
    m_dataEnd = stream.Position() + firstChunkSize;
    const int code = inflateInit(&m_zlib);
    if (code != Z_OK)
        RaiseZlibError(code);
}

TIdatInflater::~TIdatInflater()
{
    inflateEnd(&m_zlib);
}

void TIdatInflater::CheckChunkCrc()
{
    uint32_t stored = 0;
    if (!ReadBigEndian32From(m_stream, stored) || stored != ~m_crc)
        RaisePngError<EPngInvalidCRC>(kPngTextInvalidCRC);
}

size_t TIdatInflater::ReadIdatStream(uint8_t* buffer, size_t count)
{
    size_t delivered = 0;
    while (delivered < count) {
        const size_t wanted = count - delivered;
        if (m_outputStart == m_outputEnd && wanted >= kDirectBytes && !m_deferredError) {
            const size_t asked = std::min<uint64_t>(wanted, m_notInflated);
            const size_t got = InflateInto(buffer + delivered, asked);
            m_notInflated -= got;
            delivered += got;
            if (got < wanted)
                break;
            continue;
        }
        if (m_outputStart == m_outputEnd) {
            if (!m_deferredError)
                FillOutputBlock();
            if (m_outputStart == m_outputEnd) {
                if (m_deferredError)
                    std::rethrow_exception(std::exchange(m_deferredError, nullptr));
                break;
            }
        }
        const size_t taken = std::min(wanted, m_outputEnd - m_outputStart);
        std::memcpy(buffer + delivered, m_output.get() + m_outputStart, taken);
        m_outputStart += taken;
        delivered += taken;
    }
    return delivered;
}

void TIdatInflater::FillOutputBlock()
{
    if (!m_output) {
        // Fresh memory is dear (under Wine every new page faults): a small picture takes no more
        // than its rows. At least one byte, so that inflate always has room to move.
        m_outputSize = static_cast<size_t>(std::clamp<uint64_t>(m_notInflated, 1, kOutputBlock));
        m_output = std::make_unique_for_overwrite<uint8_t[]>(m_outputSize);
    }
    m_outputStart = 0;
    try {
        m_outputEnd = InflateInto(m_output.get(), std::min<uint64_t>(m_outputSize, m_notInflated));
    } catch (const Exception&) {
        // The rows before the fault are delivered first, as if they had been inflated one by one;
        // the error comes when a row needs what could not be had.
        m_deferredError = std::current_exception();
        m_outputEnd = static_cast<size_t>(m_zlib.next_out - m_output.get());
    }
    m_notInflated -= m_outputEnd;
}

size_t TIdatInflater::InflateInto(uint8_t* buffer, size_t count)
{
    m_zlib.next_out = buffer;
    m_zlib.avail_out = static_cast<uInt>(count);
    while (m_zlib.avail_out > 0 && !m_zlibDone) {
        if (m_zlib.avail_in == 0 && m_stream.Position() >= m_dataEnd) {
            CheckChunkCrc();
            uint8_t head[8];
            if (m_stream.Read(head, sizeof head) != sizeof head || std::memcmp(head + 4, kIdat.data(), 4) != 0)
                RaisePngError<EPNGMissingMultipleIDAT>(kPngTextMissingMultipleIDAT);
            m_crc = Crc32Update(0xFFFFFFFFu, kIdat.data(), 4);
            m_dataEnd = m_stream.Position() + ReadBigEndian32(head);
        }
        if (m_zlib.avail_in == 0) {
            const size_t want = std::min<uint64_t>(kInputBlock, m_dataEnd - m_stream.Position());
            const size_t got = want > 0 ? TakeInput(want) : 0;
            if (want > 0 && got == 0)
                break;
            if (got == 0)
                continue;  // an empty IDAT chunk: on to the next one
        }
        const int code = inflate(&m_zlib, Z_NO_FLUSH);
        if (code == Z_STREAM_END)
            m_zlibDone = true;  // rows beyond the data's end stay zero
        else if (code != Z_OK)
            RaiseDataError(code);
    }
    return count - m_zlib.avail_out;
}

size_t TIdatInflater::TakeInput(size_t count)
{
    const uint8_t* bytes = nullptr;
    size_t got = m_stream.Lend(bytes, count);
    if (got == 0) {
        if (!m_input)
            m_input = std::make_unique_for_overwrite<uint8_t[]>(kInputBlock);
        got = m_stream.Read(m_input.get(), count);
        bytes = m_input.get();
    }
    m_crc = Crc32Update(m_crc, bytes, got);
    m_zlib.next_in = const_cast<Bytef*>(bytes);
    m_zlib.avail_in = static_cast<uInt>(got);
    return got;
}

void TIdatInflater::RaiseDataError(int code)
{
    m_zlibDone = true;
    // Damaged data usually breaks the deflate stream before its chunk's end: the CRC names the fault.
    FinishLastChunk();
    // Z_NEED_DICT too: no dictionary can be had, and inflate would never progress.
    RaiseZlibError(code);
}

void TIdatInflater::FinishLastChunk()
{
    // A fault found after the last row was inflated is still a fault of the data.
    if (m_deferredError)
        std::rethrow_exception(std::exchange(m_deferredError, nullptr));
    if (m_lastChunkFinished)
        return;
    m_lastChunkFinished = true;
    // Data that the rows did not need (the zlib trailer, padding) still counts for the CRC, and the
    // trailer's checksum is checked when the chunk holds it.
    int zlibFault = Z_OK;
    for (;;) {
        if (m_zlib.avail_in > 0 && !m_zlibDone) {
            uint8_t scratch[1024];
            m_zlib.next_out = scratch;
            m_zlib.avail_out = sizeof scratch;
            const int code = inflate(&m_zlib, Z_NO_FLUSH);
            if (code != Z_OK) {
                m_zlibDone = true;
                zlibFault = code == Z_STREAM_END ? Z_OK : code;
            }
            continue;
        }
        if (m_stream.Position() >= m_dataEnd)
            break;
        const size_t want = std::min<uint64_t>(kInputBlock, m_dataEnd - m_stream.Position());
        if (TakeInput(want) == 0)
            break;
    }
    m_zlib.avail_in = 0;
    CheckChunkCrc();
    if (zlibFault != Z_OK)
        RaiseZlibError(zlibFault);
}

TIdatDeflater::TIdatDeflater(TPngSink& stream, int level, uint32_t chunkLimit)
    : m_stream(stream), m_output(chunkLimit)
{
    const int code = deflateInit(&m_zlib, level);
    if (code != Z_OK)
        RaiseZlibError(code);
    m_zlib.next_out = m_output.data();
    m_zlib.avail_out = static_cast<uInt>(m_output.size());
}

TIdatDeflater::~TIdatDeflater()
{
    deflateEnd(&m_zlib);
}

void TIdatDeflater::WriteIdatStream(const uint8_t* bytes, size_t count)
{
    m_zlib.next_in = const_cast<Bytef*>(bytes);
    m_zlib.avail_in = static_cast<uInt>(count);
    while (m_zlib.avail_in > 0) {
        const int code = deflate(&m_zlib, Z_NO_FLUSH);
        if (code < 0)
            RaiseZlibError(code);
        if (m_zlib.avail_out == 0) {
            WriteIdatChunk(m_output.data(), m_output.size());
            m_zlib.next_out = m_output.data();
            m_zlib.avail_out = static_cast<uInt>(m_output.size());
        }
    }
}

void TIdatDeflater::FinishIdatStream()
{
    for (;;) {
        const int code = deflate(&m_zlib, Z_FINISH);
        if (code < 0 && code != Z_BUF_ERROR)
            RaiseZlibError(code);
        if (code == Z_STREAM_END)
            break;
        // Only a full buffer makes deflate stop short of the end, so every chunk but the last is full.
        WriteIdatChunk(m_output.data(), m_output.size() - m_zlib.avail_out);
        m_zlib.next_out = m_output.data();
        m_zlib.avail_out = static_cast<uInt>(m_output.size());
    }
    const size_t filled = m_output.size() - m_zlib.avail_out;
    if (filled > 0)
        WriteIdatChunk(m_output.data(), filled);
}

void TIdatDeflater::WriteIdatChunk(const uint8_t* bytes, size_t count)
{
    uint8_t head[8];
    WriteBigEndian32(head, static_cast<uint32_t>(count));
    std::memcpy(head + 4, kIdat.data(), 4);
    m_stream.Write(head, sizeof head);
    m_stream.Write(bytes, count);
    uint8_t crc[4];
    WriteBigEndian32(crc, ChunkCrc(kIdat, bytes, count));
    m_stream.Write(crc, sizeof crc);
}
