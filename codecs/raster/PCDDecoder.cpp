#include "codecs/raster/PCDDecoder.h"

#include "rtl/Exceptions.h"
#include "rtl/Stream.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

struct TPcdCode {
    std::uint32_t code;
    std::uint32_t mask;
    unsigned length;
    std::int8_t delta;
};
using TPcdTable = std::vector<TPcdCode>;

// A 32-bit window on the bit stream: codes and markers are matched at its top end, header values
// taken from its low end right after a shift.
class TPcdBits {
public:
    explicit TPcdBits(TStream& stream) : m_stream(stream) {}
    std::uint32_t Window() const { return m_window; }
    void Shift(unsigned n)
    {
        m_window = n >= 32 ? 0 : m_window << n;
        m_valid = n >= m_valid ? 0 : m_valid - n;
        while (m_valid < 25) {
            m_window |= std::uint32_t(NextByte()) << (24 - m_valid);
            m_valid += 8;
        }
    }

private:
    std::uint8_t NextByte()
    {
        if (m_position == m_filled) {
            m_filled = std::size_t(m_stream.Read(m_sector.data(), std::int64_t(m_sector.size())));
            m_position = 0;
            if (m_filled == 0)
                throw EReadError(L"Stream read error");
        }
        return m_sector[m_position++];
    }

    TStream& m_stream;
    std::array<std::uint8_t, 2048> m_sector{};
    std::size_t m_position = 0;
    std::size_t m_filled = 0;
    std::uint32_t m_window = 0;
    unsigned m_valid = 32;
};

// Returns false when a code length is out of range, which ends decoding.
bool ReadTable(TPcdBits& bits, TPcdTable& table)
{
    bits.Shift(8);
    const unsigned count = (bits.Window() & 0xFF) + 1;
    for (unsigned i = 0; i < count; ++i) {
        bits.Shift(8);
        const unsigned length = (bits.Window() & 0xFF) + 1;
        if (length > 16)
            return false;
        bits.Shift(16);
        const std::uint32_t code = (bits.Window() & 0xFFFF) << 16;
        bits.Shift(8);
        const auto delta = static_cast<std::int8_t>(bits.Window() & 0xFF);
        const std::uint32_t mask = ~std::uint32_t{0} << (32 - length);
        table.push_back(TPcdCode{code, mask, length, delta});
    }
    return true;
}

void Synchronise(TPcdBits& bits)
{
    while ((bits.Window() & 0x00FFF000) != 0x00FFF000)
        bits.Shift(8);
    while ((bits.Window() & 0xFFFFFF00) != 0xFFFFFE00)
        bits.Shift(1);
}

bool AtRowHeader(const TPcdBits& bits)
{
    return (bits.Window() & 0xFFFFFF00) == 0xFFFFFE00;
}

}  // namespace

void TPCDDecoder::Decode(const void*& source, void*& /*dest*/, std::int32_t packedSize, std::int32_t unpackedSize)
{
    if (packedSize <= 0 || unpackedSize <= 0)
        return;
    const std::size_t width = std::size_t(packedSize);
    const std::uint32_t height = std::uint32_t(unpackedSize);
    std::uint8_t* const* planes = static_cast<std::uint8_t* const*>(source);

    TPcdBits bits(m_stream);
    std::array<TPcdTable, 3> tables;
    const int tableCount = width <= 1536 ? 1 : 3;
    for (int i = 0; i < tableCount; ++i)
        if (!ReadTable(bits, tables[i]))
            return;

    bits.Shift(16);
    bits.Shift(16);
    Synchronise(bits);

    std::uint8_t* position = nullptr;
    std::uint8_t* rowEnd = nullptr;
    const TPcdTable* table = nullptr;
    for (;;) {
        if (AtRowHeader(bits)) {
            bits.Shift(16);
            const std::uint32_t row = (bits.Window() >> 9) & 0x1FFF;
            if (row >= height)
                return;
            bits.Shift(8);
            const unsigned plane = bits.Window() >> 30;
            bits.Shift(16);
            if (plane == 1)
                Abort();
            const unsigned index = plane == 0 ? 0 : plane - 1;
            const std::size_t planeRow = plane == 0 ? row : row / 2;
            position = planes[index] + planeRow * width;
            rowEnd = position + width;
            table = &tables[index];
            continue;
        }
        const TPcdCode* match = nullptr;
        if (table)
            for (const TPcdCode& entry : *table)
                if ((bits.Window() & entry.mask) == entry.code) {
                    match = &entry;
                    break;
                }
        if (!match) {
            Synchronise(bits);
            continue;
        }
        if (position && position < rowEnd) {
            *position = static_cast<std::uint8_t>(std::clamp(*position + match->delta, 0, 255));
            ++position;
        }
        bits.Shift(match->length);
    }
}
