#include "skin/files/ZlibStreams.h"

#include "rtl/MemoryStream.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

constexpr wchar_t kInvalidOperation[] = L"Invalid stream operation";

// zlib counts in unsigned int; larger requests go through in pieces.
uInt ZlibCount(std::int64_t count)
{
    return static_cast<uInt>(std::min<std::int64_t>(count, std::numeric_limits<uInt>::max()));
}

int ZlibLevel(TCompressionLevel level)
{
    switch (level) {
    case TCompressionLevel::None: return Z_NO_COMPRESSION;
    case TCompressionLevel::Fastest: return Z_BEST_SPEED;
    case TCompressionLevel::Default: return Z_DEFAULT_COMPRESSION;
    case TCompressionLevel::Max: break;
    }
    return Z_BEST_COMPRESSION;
}

}  // namespace

TCustomZlibStream::TCustomZlibStream(TStream& outer) : m_outer(outer), m_outerPosition(outer.Position())
{
}

void TCustomZlibStream::RestoreOuterPosition()
{
    if (m_outer.Position() != m_outerPosition)
        m_outer.SetPosition(m_outerPosition);
}

TCompressionStream::TCompressionStream(TCompressionLevel level, TStream& outer) : TCustomZlibStream(outer)
{
    if (deflateInit(&m_zstream, ZlibLevel(level)) != Z_OK)
        throw ECompressionError(L"error");
    m_zstream.next_out = m_buffer.data();
    m_zstream.avail_out = kBufferSize;
}

TCompressionStream::~TCompressionStream()
{
    try {
        Finish();
    } catch (...) {
        // A destructor cannot report it; writers that care call Finish themselves.
    }
    deflateEnd(&m_zstream);
}

void TCompressionStream::FlushBuffer()
{
    m_outer.WriteBuffer(m_buffer.data(), kBufferSize - m_zstream.avail_out);
    m_zstream.next_out = m_buffer.data();
    m_zstream.avail_out = kBufferSize;
    RememberOuterPosition();
}

std::int64_t TCompressionStream::Write(const void* buffer, std::int64_t count)
{
    if (m_finished || count < 0)
        throw ECompressionError(kInvalidOperation);
    RestoreOuterPosition();
    auto* next = static_cast<const Bytef*>(buffer);
    std::int64_t left = count;
    while (left > 0) {
        const uInt piece = ZlibCount(left);
        m_zstream.next_in = const_cast<Bytef*>(next);
        m_zstream.avail_in = piece;
        while (m_zstream.avail_in > 0) {
            if (deflate(&m_zstream, Z_NO_FLUSH) < 0)
                throw ECompressionError(L"error");
            if (m_zstream.avail_out == 0)
                FlushBuffer();
        }
        next += piece;
        left -= piece;
    }
    m_taken += count;
    return count;
}

void TCompressionStream::Finish()
{
    if (m_finished)
        return;
    m_finished = true;
    m_zstream.next_in = nullptr;
    m_zstream.avail_in = 0;
    RestoreOuterPosition();
    for (;;) {
        const int result = deflate(&m_zstream, Z_FINISH);
        if (result < 0 && result != Z_BUF_ERROR)
            throw ECompressionError(L"error");
        if (result == Z_STREAM_END || m_zstream.avail_out != 0)
            break;
        FlushBuffer();
    }
    if (m_zstream.avail_out < kBufferSize)
        FlushBuffer();
}

std::int64_t TCompressionStream::Read(void*, std::int64_t)
{
    throw ECompressionError(kInvalidOperation);
}

std::int64_t TCompressionStream::Seek(std::int64_t offset, TSeekOrigin origin)
{
    if (offset == 0 && origin == soCurrent)
        return m_taken;
    throw ECompressionError(kInvalidOperation);
}

void TCompressionStream::SetSize(std::int64_t)
{
    throw ECompressionError(kInvalidOperation);
}

TDecompressionStream::TDecompressionStream(TStream& outer) : TCustomZlibStream(outer)
{
    m_zstream.next_in = m_buffer.data();
    m_zstream.avail_in = 0;
    if (inflateInit(&m_zstream) != Z_OK)
        throw EDecompressionError(L"compression error");
}

TDecompressionStream::~TDecompressionStream()
{
    inflateEnd(&m_zstream);
}

std::int64_t TDecompressionStream::Read(void* buffer, std::int64_t count)
{
    if (count <= 0 || m_ended)
        return 0;
    RestoreOuterPosition();
    auto* next = static_cast<Bytef*>(buffer);
    std::int64_t left = count;
    while (left > 0 && !m_ended) {
        const uInt piece = ZlibCount(left);
        m_zstream.next_out = next;
        m_zstream.avail_out = piece;
        while (m_zstream.avail_out > 0) {
            if (m_zstream.avail_in == 0)
                TakeInput();
            const int result = inflate(&m_zstream, Z_NO_FLUSH);
            ReturnLentInput();
            if (result == Z_STREAM_END) {
                // Whatever follows the end is not ours: reading on would find input that inflate
                // never takes and loop for ever.
                m_ended = true;
                break;
            }
            // A stream that asks for a preset dictionary can go no further either.
            if (result < 0 || result == Z_NEED_DICT)
                throw EDecompressionError(L"compression error");
        }
        const std::int64_t produced = piece - m_zstream.avail_out;
        next += produced;
        left -= produced;
    }
    const std::int64_t delivered = count - left;
    m_delivered += delivered;
    return delivered;
}

void TDecompressionStream::TakeInput()
{
    // A stream in memory lends all its bytes at once: inflate then runs in one call per Read
    // instead of one per buffer, and copies its window once instead of each time.
    if (auto* memory = dynamic_cast<TMemoryStream*>(&m_outer)) {
        const std::int64_t left = memory->Size() - memory->Position();
        if (left > 0) {
            m_zstream.next_in = static_cast<Bytef*>(memory->Memory()) + memory->Position();
            m_zstream.avail_in = ZlibCount(left);
            m_lentInput = m_zstream.next_in;
            return;
        }
    } else if (const std::int64_t got = m_outer.Read(m_buffer.data(), kBufferSize); got > 0) {
        m_zstream.next_in = m_buffer.data();
        m_zstream.avail_in = static_cast<uInt>(got);
        RememberOuterPosition();
        return;
    }
    throw EDecompressionError(L"compression error: the compressed data ends before its stream does");
}

void TDecompressionStream::ReturnLentInput()
{
    // The outer stream moves past what inflate took and no further; the rest is lent again next
    // time, so that a caller may change the stream between reads.
    if (!m_lentInput)
        return;
    m_outer.Seek(m_zstream.next_in - m_lentInput, soCurrent);
    RememberOuterPosition();
    m_zstream.next_in = nullptr;
    m_zstream.avail_in = 0;
    m_lentInput = nullptr;
}

std::int64_t TDecompressionStream::Write(const void*, std::int64_t)
{
    throw EDecompressionError(kInvalidOperation);
}

void TDecompressionStream::SkipForward(std::int64_t count)
{
    std::array<Bytef, kBufferSize> discard;
    while (count > 0) {
        const std::int64_t got = Read(discard.data(), std::min<std::int64_t>(count, kBufferSize));
        if (got == 0)
            break;
        count -= got;
    }
}

std::int64_t TDecompressionStream::Seek(std::int64_t offset, TSeekOrigin origin)
{
    if (offset == 0 && origin == soBeginning) {
        if (inflateReset(&m_zstream) != Z_OK)
            throw EDecompressionError(L"compression error");
        m_zstream.next_in = m_buffer.data();
        m_zstream.avail_in = 0;
        m_outer.SetPosition(0);
        m_outerPosition = 0;
        m_delivered = 0;
        m_ended = false;
    } else if (offset >= 0 && origin == soCurrent) {
        SkipForward(offset);
    } else if (origin == soBeginning && offset > m_delivered) {
        SkipForward(offset - m_delivered);
    } else {
        throw EDecompressionError(kInvalidOperation);
    }
    return m_delivered;
}

void TDecompressionStream::SetSize(std::int64_t)
{
    throw EDecompressionError(kInvalidOperation);
}

void CompressStream(TStream& source, TStream& dest)
{
    TCompressionStream compressor(TCompressionLevel::Max, dest);
    compressor.CopyFrom(source, 0);
    compressor.Finish();
}

void DecompressStream(TMemoryStream& dest, TStream& source, std::int64_t limit)
{
    const std::int64_t compressedSize = source.Size();
    source.SetPosition(0);
    TDecompressionStream decompressor(source);
    // Room for a usual ratio at once: every reallocation of a growing block copies it into memory
    // that is new to the process, and first touches of new pages are what inflating big pictures
    // costs most (under Wine above all).
    dest.SetCapacity(dest.Size() + std::min(limit, std::max<std::int64_t>(compressedSize * 4, 64 * 1024)));
    // Larger pieces than the stream's own buffer: each read is one trip through inflate.
    std::vector<unsigned char> piece(64 * 1024);
    std::int64_t total = 0;
    for (std::int64_t got; (got = decompressor.Read(piece.data(), static_cast<std::int64_t>(piece.size()))) > 0;) {
        total += got;
        if (total > limit)
            throw EDecompressionError(L"compression error: the data inflates to more than " + std::to_wstring(limit) +
                                      L" bytes");
        dest.WriteBuffer(piece.data(), got);
    }
}
