#include "codecs/raster/LZWDecoders.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::uint32_t kTableSize = 4096;
constexpr std::uint32_t kNoCode = kTableSize;

enum class TLZWVariant { TIFF, GIF };

// The string table and output of one call. The table stops growing when it is full: codes then keep
// their width until a Clear code, as every encoder expects.
class TLZWTable {
public:
    TLZWTable(std::uint32_t clearCode, std::uint8_t* dest, std::int32_t unpackedSize)
        : m_clear(clearCode), m_out(dest), m_outLeft(std::max(unpackedSize, 0))
    {
        for (std::uint32_t k = 0; k < kTableSize; ++k) {
            m_prefix[k] = kNoCode;
            m_suffix[k] = static_cast<std::uint8_t>(k);
            m_length[k] = 1;
        }
    }

    bool OutputFull() const { return m_outLeft == 0; }

    // A code other than Clear and the end code, at most the free code. Returns true when an entry was
    // made (the caller widens the code by its variant's rule).
    bool Take(std::uint32_t code, std::uint32_t freeCode)
    {
        if (m_previous == kNoCode) {
            Emit(m_suffix[code]);
            m_first = m_suffix[code];
            m_previous = code;
            return false;
        }
        // A code not yet in the table stands for the previous string and that string's first byte.
        const std::uint32_t pending = code == freeCode ? 1 : 0;
        const std::uint32_t known = pending ? m_previous : code;
        if (!WriteString(known, pending))
            WriteThroughStack(code, freeCode);
        bool entered = false;
        if (freeCode < kTableSize) {
            m_prefix[freeCode] = m_previous;
            m_suffix[freeCode] = m_first;
            m_length[freeCode] = static_cast<std::uint16_t>(std::min<std::uint32_t>(m_length[m_previous] + 1, kTableSize));
            entered = true;
        }
        m_previous = code;
        return entered;
    }

    void Clear() { m_previous = kNoCode; }

private:
    // Writes the string of a code straight into the output, last byte first, when it fits whole and
    // the table holds it consistently (hostile data can chain entries of earlier tables); pending adds
    // the string's first byte once more.
    bool WriteString(std::uint32_t code, std::uint32_t pending)
    {
        const std::uint32_t length = m_length[code];
        if (length + pending > std::uint32_t(m_outLeft))
            return false;
        std::uint8_t* p = m_out + length;
        std::uint32_t c = code;
        for (std::uint32_t n = length; n > 1 && c > m_clear && c < kTableSize; --n) {
            *--p = m_suffix[c];
            c = m_prefix[c];
        }
        if (p != m_out + 1 || c >= m_clear)
            return false;
        *--p = m_suffix[c];
        m_first = m_out[0];
        if (pending)
            m_out[length] = m_first;
        m_out += length + pending;
        m_outLeft -= std::int32_t(length + pending);
        return true;
    }

    // The string built backwards on a stack, then emitted as far as the output goes.
    void WriteThroughStack(std::uint32_t code, std::uint32_t freeCode)
    {
        std::size_t depth = 0;
        if (code == freeCode) {
            m_stack[depth++] = m_first;
            code = m_previous;
        }
        while (code > m_clear && code < kTableSize && depth < kTableSize - 1) {
            m_stack[depth++] = m_suffix[code];
            code = m_prefix[code];
        }
        m_first = m_suffix[code & (kTableSize - 1)];
        m_stack[depth++] = m_first;
        while (depth > 0)
            Emit(m_stack[--depth]);
    }

    void Emit(std::uint8_t value)
    {
        if (m_outLeft > 0) {
            *m_out++ = value;
            --m_outLeft;
        }
    }

    std::uint32_t m_clear;
    std::uint8_t* m_out;
    std::int32_t m_outLeft;
    std::uint32_t m_previous = kNoCode;
    std::uint8_t m_first = 0;
    std::array<std::uint32_t, kTableSize> m_prefix;
    std::array<std::uint8_t, kTableSize> m_suffix;
    std::array<std::uint16_t, kTableSize> m_length;  // bytes of each code's string
    std::array<std::uint8_t, kTableSize> m_stack;
};

}  // namespace

void TTIFFLZWDecoder::Decode(const void*& source, void*& dest, std::int32_t packedSize, std::int32_t unpackedSize)
{
    constexpr std::uint32_t clearCode = 256;
    constexpr std::uint32_t endCode = 257;
    constexpr std::uint32_t firstFree = 258;
    const auto* in = static_cast<const std::uint8_t*>(source);
    TLZWTable table(clearCode, static_cast<std::uint8_t*>(dest), unpackedSize);
    std::uint32_t freeCode = firstFree;
    unsigned width = 9;
    std::uint32_t mask = 511;
    std::uint32_t accumulator = 0;
    unsigned held = 0;
    for (std::int32_t i = 0; i < packedSize && !table.OutputFull(); ++i) {
        accumulator |= std::uint32_t(in[i]) << (24 - held);
        held += 8;
        while (held >= width) {
            const std::uint32_t code = accumulator >> (32 - width);
            accumulator <<= width;
            held -= width;
            if (code == endCode)
                return;
            if (code == clearCode) {
                freeCode = firstFree;
                width = 9;
                mask = 511;
                table.Clear();
                continue;
            }
            if (code > freeCode)
                break;
            if (table.Take(code, freeCode)) {
                ++freeCode;
                if (freeCode == mask && width < 12) {
                    ++width;
                    mask = (mask << 1) | 1;
                }
            }
        }
    }
}

void TGIFLZWDecoder::Decode(const void*& source, void*& dest, std::int32_t packedSize, std::int32_t unpackedSize)
{
    // Sizes above 11 would leave no room for codes in the 12-bit table.
    const unsigned minCodeSize = std::clamp<unsigned>(m_minCodeSize, 1, 11);
    const std::uint32_t clearCode = 1u << minCodeSize;
    const std::uint32_t endCode = clearCode + 1;
    const std::uint32_t firstFree = clearCode + 2;
    const unsigned firstWidth = minCodeSize + 1;
    const auto* in = static_cast<const std::uint8_t*>(source);
    TLZWTable table(clearCode, static_cast<std::uint8_t*>(dest), unpackedSize);
    std::uint32_t freeCode = firstFree;
    unsigned width = firstWidth;
    std::uint32_t mask = (1u << width) - 1;
    std::uint32_t accumulator = 0;
    unsigned held = 0;
    for (std::int32_t i = 0; i < packedSize && !table.OutputFull(); ++i) {
        accumulator |= std::uint32_t(in[i]) << held;
        held += 8;
        while (held >= width) {
            const std::uint32_t code = accumulator & mask;
            accumulator >>= width;
            held -= width;
            if (code == endCode)
                break;
            if (code == clearCode) {
                freeCode = firstFree;
                width = firstWidth;
                mask = (1u << width) - 1;
                table.Clear();
                continue;
            }
            if (code > freeCode)
                break;
            if (table.Take(code, freeCode)) {
                if (freeCode == mask && width < 12) {
                    ++width;
                    mask = (mask << 1) | 1;
                }
                ++freeCode;
            }
        }
    }
}
