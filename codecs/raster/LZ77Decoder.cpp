#include "codecs/raster/LZ77Decoder.h"

#include "codecs/raster/RasterErrors.h"

#include <algorithm>

namespace {

const wchar_t* const kTextLZ77Error = L"LZ77 decompression error.";

}  // namespace

TLZ77Decoder::TLZ77Decoder(int inflateFlush, bool resetPerBlock)
    : m_inflateFlush(inflateFlush), m_resetPerBlock(resetPerBlock)
{
}

TLZ77Decoder::~TLZ77Decoder()
{
    if (m_initialised)
        inflateEnd(&m_stream);
}

void TLZ77Decoder::DecodeInit()
{
    if (m_initialised)
        return;
    m_stream = z_stream{};
    if (inflateInit(&m_stream) < 0)
        RaiseCompressionError(kTextLZ77Error);
    m_initialised = true;
    m_zResult = Z_OK;
}

void TLZ77Decoder::Decode(const void*& source, void*& dest, std::int32_t packedSize, std::int32_t unpackedSize)
{
    if (!m_initialised)
        RaiseCompressionError(kTextLZ77Error);
    m_stream.next_in = static_cast<Bytef*>(const_cast<void*>(source));
    m_stream.avail_in = static_cast<uInt>(std::max(packedSize, 0));
    if (m_resetPerBlock)
        m_zResult = inflateReset(&m_stream);
    if (m_zResult != Z_OK)
        return;
    m_stream.next_out = static_cast<Bytef*>(dest);
    m_stream.avail_out = static_cast<uInt>(std::max(unpackedSize, 0));
    m_zResult = inflate(&m_stream, m_inflateFlush);
    source = m_stream.next_in;
    dest = m_stream.next_out;
    // A buffer error only says that no progress was possible with what was given; more input goes on.
    if (m_zResult == Z_BUF_ERROR)
        m_zResult = Z_OK;
    if (m_zResult != Z_OK && m_zResult != Z_STREAM_END)
        RaiseCompressionError(kTextLZ77Error);
}

void TLZ77Decoder::DecodeEnd()
{
    if (!m_initialised)
        return;
    m_initialised = false;
    if (inflateEnd(&m_stream) < 0)
        RaiseCompressionError(kTextLZ77Error);
}
