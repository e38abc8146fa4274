#pragma once
// Deflate data through zlib. The PNG reader feeds one IDAT chunk after the other into one stream;
// the TIFF reader resets the stream for every strip (resetPerBlock).
#include "codecs/raster/Decoder.h"

#include <zlib.h>

class TLZ77Decoder : public TDecoder {
public:
    TLZ77Decoder(int inflateFlush, bool resetPerBlock);
    ~TLZ77Decoder() override;
    TLZ77Decoder(const TLZ77Decoder&) = delete;
    TLZ77Decoder& operator=(const TLZ77Decoder&) = delete;

    void DecodeInit() override;
    // Moves source and dest on. After the end of the stream further calls do nothing; corrupt data
    // raises EGraphicCompression, so nobody goes on with what the buffer held.
    void Decode(const void*& source, void*& dest, std::int32_t packedSize, std::int32_t unpackedSize) override;
    void DecodeEnd() override;

    std::uint32_t AvailableInput() const { return m_stream.avail_in; }
    std::uint32_t AvailableOutput() const { return m_stream.avail_out; }
    // Z_STREAM_END once the stream has ended.
    int ZResult() const { return m_zResult; }

private:
    z_stream m_stream{};
    int m_inflateFlush;
    bool m_resetPerBlock;
    bool m_initialised = false;
    int m_zResult = Z_OK;
};
