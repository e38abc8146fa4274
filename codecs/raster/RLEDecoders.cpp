#include "codecs/raster/RLEDecoders.h"

#include <algorithm>
#include <cstring>

namespace {

// The two ends every decoder of the family respects.
class TRunCursor {
public:
    TRunCursor(const void* source, void* dest, std::int32_t packedSize, std::int32_t unpackedSize)
        : m_in(static_cast<const std::uint8_t*>(source)),
          m_inEnd(m_in + std::max(packedSize, 0)),
          m_out(static_cast<std::uint8_t*>(dest)),
          m_outStart(m_out),
          m_outEnd(m_out + std::max(unpackedSize, 0))
    {
    }
    std::size_t InputLeft() const { return std::size_t(m_inEnd - m_in); }
    std::size_t OutputLeft() const { return std::size_t(m_outEnd - m_out); }
    std::size_t Written() const { return std::size_t(m_out - m_outStart); }
    bool Done() const { return m_in == m_inEnd || m_out == m_outEnd; }
    std::uint8_t Take() { return *m_in++; }
    void Skip(std::size_t count) { m_in += std::min(count, InputLeft()); }
    // A run of count copies of one value of size bytes, cut at the end of the output.
    void Run(const std::uint8_t* value, std::size_t size, std::size_t count)
    {
        for (; count > 0 && OutputLeft() >= size; --count, m_out += size)
            std::memcpy(m_out, value, size);
    }
    void Fill(std::uint8_t value, std::size_t count)
    {
        count = std::min(count, OutputLeft());
        if (count == 0)
            return;  // with no output there may be no buffer either
        std::memset(m_out, value, count);
        m_out += count;
    }
    // Copies count bytes of literal data, cut at both ends; the input always moves by count (or to
    // its end), so a cut literal never turns its tail into count bytes.
    void Copy(std::size_t count)
    {
        const std::size_t available = std::min(count, InputLeft());
        const std::size_t copied = std::min(available, OutputLeft());
        if (copied > 0)
            std::memcpy(m_out, m_in, copied);
        m_out += copied;
        m_in += available;
    }
    const std::uint8_t* In() const { return m_in; }

private:
    const std::uint8_t* m_in;
    const std::uint8_t* m_inEnd;
    std::uint8_t* m_out;
    std::uint8_t* m_outStart;
    std::uint8_t* m_outEnd;
};

int TargaPixelBytes(std::int32_t depth)
{
    switch (depth) {
    case 8: return 1;
    case 15:
    case 16: return 2;
    case 24: return 3;
    case 32: return 4;
    default: return 0;
    }
}

// The pixel size is a constant here, so that a run's copies are plain moves: Targa files are mostly
// short packets, and a call per pixel would cost more than the decoding.
template <std::size_t Size>
const std::uint8_t* DecodeTargaPackets(const std::uint8_t* in, const std::uint8_t* inEnd, std::uint8_t*& out,
                                       std::uint8_t* outEnd)
{
    while (in < inEnd && out < outEnd) {
        const std::uint8_t n = *in++;
        std::size_t count = (n & 0x7Fu) + 1;
        if (n & 0x80) {
            if (std::size_t(inEnd - in) < Size)
                break;
            std::uint8_t pixel[Size];
            std::memcpy(pixel, in, Size);
            in += Size;
            count = std::min(count, std::size_t(outEnd - out) / Size);
            for (; count > 0; --count, out += Size)
                std::memcpy(out, pixel, Size);
        } else {
            const std::size_t available = std::min(count * Size, std::size_t(inEnd - in));
            const std::size_t copied = std::min(available, std::size_t(outEnd - out));
            std::memcpy(out, in, copied);
            out += copied;
            in += available;
        }
    }
    return in;
}

}  // namespace

void TTargaRLEDecoder::Decode(const void*& source, void*& dest, std::int32_t packedSize, std::int32_t unpackedSize)
{
    m_pixelsDecoded = 0;
    const int size = TargaPixelBytes(m_pixelDepth);
    if (size == 0 || unpackedSize <= 0)
        return;
    const auto* in = static_cast<const std::uint8_t*>(source);
    const std::uint8_t* inEnd = in + std::max(packedSize, 0);
    auto* out = static_cast<std::uint8_t*>(dest);
    std::uint8_t* outEnd = out + std::size_t(unpackedSize) * std::size_t(size);
    switch (size) {
    case 1: source = DecodeTargaPackets<1>(in, inEnd, out, outEnd); break;
    case 2: source = DecodeTargaPackets<2>(in, inEnd, out, outEnd); break;
    case 3: source = DecodeTargaPackets<3>(in, inEnd, out, outEnd); break;
    default: source = DecodeTargaPackets<4>(in, inEnd, out, outEnd); break;
    }
    m_pixelsDecoded = std::uint32_t((out - static_cast<std::uint8_t*>(dest)) / size);
}

void TTargaRLEDecoder::Encode(const void* source, void* dest, std::uint32_t count, std::uint32_t& bytesStored)
{
    bytesStored = 0;
    const std::size_t size = std::size_t(m_pixelDepth + 1) / 8;
    if (size == 0 || size > 4)
        return;
    const auto* in = static_cast<const std::uint8_t*>(source);
    auto* out = static_cast<std::uint8_t*>(dest);
    auto same = [&](std::size_t a, std::size_t b) { return std::memcmp(in + a * size, in + b * size, size) == 0; };
    std::size_t pixel = 0;
    while (pixel < count) {
        const std::size_t left = count - pixel;
        std::size_t raw = 0;
        while (raw < left && raw < 128 && !(raw + 1 < left && same(pixel + raw, pixel + raw + 1)))
            ++raw;
        std::size_t run = 1;
        while (run < left && run < 128 && same(pixel, pixel + run))
            ++run;
        if (raw > 0) {
            *out++ = static_cast<std::uint8_t>(raw - 1);
            std::memcpy(out, in + pixel * size, raw * size);
            out += raw * size;
            bytesStored += std::uint32_t(raw * size + 1);
            pixel += raw;
        } else {
            *out++ = static_cast<std::uint8_t>((run - 1) | 0x80);
            std::memcpy(out, in + pixel * size, size);
            out += size;
            bytesStored += std::uint32_t(size + 1);
            pixel += run;
        }
    }
}

void TPackbitsRLEDecoder::Decode(const void*& source, void*& dest, std::int32_t packedSize, std::int32_t unpackedSize)
{
    TRunCursor cursor(source, dest, packedSize, unpackedSize);
    while (!cursor.Done()) {
        const auto n = static_cast<std::int8_t>(cursor.Take());
        if (n >= 0) {
            cursor.Copy(std::size_t(n) + 1);
        } else if (n != -128) {
            if (cursor.InputLeft() == 0)
                break;
            cursor.Fill(cursor.Take(), std::size_t(1 - n));
        }
    }
}

void TPCXRLEDecoder::Decode(const void*& source, void*& dest, std::int32_t packedSize, std::int32_t unpackedSize)
{
    TRunCursor cursor(source, dest, packedSize, unpackedSize);
    while (!cursor.Done()) {
        const std::uint8_t n = cursor.Take();
        if (n >= 192) {
            if (cursor.InputLeft() == 0)
                break;
            cursor.Fill(cursor.Take(), n & 0x3F);
        } else {
            cursor.Fill(n, 1);
        }
    }
    m_bytesDecoded = cursor.Written();
}

void TSGIRLEDecoder::Decode(const void*& source, void*& dest, std::int32_t packedSize, std::int32_t unpackedSize)
{
    TRunCursor cursor(source, dest, packedSize, unpackedSize);
    const std::size_t size = m_sampleWidth == 16 ? 2 : 1;
    while (!cursor.Done()) {
        std::size_t count;
        bool literal;
        if (size == 2) {
            if (cursor.InputLeft() < 2)
                break;
            cursor.Take();  // the high byte of the big-endian count word
            const std::uint8_t low = cursor.Take();
            count = low & 0x7F;
            literal = low & 0x80;
        } else {
            const std::uint8_t n = cursor.Take();
            count = n & 0x7F;
            literal = n & 0x80;
        }
        if (count == 0)
            break;
        if (literal) {
            cursor.Copy(count * size);
        } else {
            if (cursor.InputLeft() < size)
                break;
            std::uint8_t value[2];
            std::memcpy(value, cursor.In(), size);
            cursor.Skip(size);
            cursor.Run(value, size, count);
        }
    }
}

void TCUTRLEDecoder::Decode(const void*& source, void*& dest, std::int32_t packedSize, std::int32_t unpackedSize)
{
    TRunCursor cursor(source, dest, packedSize, unpackedSize);
    cursor.Skip(2);
    // The terminator is looked for only within the input, also once the row is full.
    while (cursor.InputLeft() > 0) {
        const std::uint8_t n = cursor.Take();
        if (n == 0)
            break;
        if (n & 0x80) {
            if (cursor.InputLeft() == 0)
                break;
            cursor.Fill(cursor.Take(), n & 0x7F);
        } else {
            cursor.Copy(n & 0x7F);
        }
    }
    source = cursor.In();
}

void TPSPRLEDecoder::Decode(const void*& source, void*& dest, std::int32_t packedSize, std::int32_t unpackedSize)
{
    TRunCursor cursor(source, dest, packedSize, unpackedSize);
    while (!cursor.Done()) {
        const std::uint8_t n = cursor.Take();
        if (n >= 128) {
            if (cursor.InputLeft() == 0)
                break;
            cursor.Fill(cursor.Take(), n - 128u);
        } else {
            cursor.Copy(n);
        }
    }
}

void TRLADecoder::Decode(const void*& source, void*& dest, std::int32_t packedSize, std::int32_t unpackedSize)
{
    TRunCursor cursor(source, dest, packedSize, unpackedSize);
    while (!cursor.Done()) {
        const auto n = static_cast<std::int8_t>(cursor.Take());
        if (n < 0) {
            cursor.Copy(std::size_t(-n));
        } else {
            if (cursor.InputLeft() == 0)
                break;
            cursor.Fill(cursor.Take(), std::size_t(n) + 1);
        }
    }
}
