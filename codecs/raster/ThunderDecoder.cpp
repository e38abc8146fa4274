#include "codecs/raster/ThunderDecoder.h"

#include <algorithm>

namespace {

constexpr int kDelta2[4] = {0, 1, 0, -1};          // 2 is no delta
constexpr int kDelta3[8] = {0, 1, 2, 3, 0, -3, -2, -1};  // 4 is no delta

// One row of 4-bit pixels; writes past its end are dropped.
class TNibbleRow {
public:
    TNibbleRow(std::uint8_t* row, std::size_t bytes) : m_row(row), m_capacity(2 * bytes) {}
    bool Full() const { return m_count >= m_capacity; }
    void Put(unsigned pixel)
    {
        if (Full())
            return;
        std::uint8_t& byte = m_row[m_count / 2];
        if (m_count % 2 == 0)
            byte = static_cast<std::uint8_t>(pixel << 4);
        else
            byte = static_cast<std::uint8_t>(byte | pixel);
        ++m_count;
    }

private:
    std::uint8_t* m_row;
    std::size_t m_capacity;
    std::size_t m_count = 0;
};

}  // namespace

void TThunderDecoder::Decode(const void*& source, void*& dest, std::int32_t packedSize, std::int32_t unpackedSize)
{
    if (m_rowBytes <= 0)
        return;
    const auto* in = static_cast<const std::uint8_t*>(source);
    const std::uint8_t* inEnd = in + std::max(packedSize, 0);
    auto* row = static_cast<std::uint8_t*>(dest);
    for (std::int32_t left = unpackedSize; left > 0; left -= m_rowBytes, row += m_rowBytes) {
        TNibbleRow pixels(row, std::size_t(std::min(left, m_rowBytes)));
        unsigned last = 0;
        while (in < inEnd && !pixels.Full()) {
            const std::uint8_t code = *in++;
            switch (code >> 6) {
            case 0:
                for (unsigned n = code & 0x3F; n > 0 && !pixels.Full(); --n)
                    pixels.Put(last);
                break;
            case 1:
                for (int shift : {4, 2, 0}) {
                    const unsigned d = (code >> shift) & 3;
                    if (d != 2) {
                        last = (last + kDelta2[d]) & 15;
                        pixels.Put(last);
                    }
                }
                break;
            case 2:
                for (int shift : {3, 0}) {
                    const unsigned d = (code >> shift) & 7;
                    if (d != 4) {
                        last = (last + kDelta3[d]) & 15;
                        pixels.Put(last);
                    }
                }
                break;
            default:
                last = code & 15;
                pixels.Put(last);
                break;
            }
        }
    }
}
