#include "codecs/png/RowFilter.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

uint8_t PaethPredictor(uint8_t left, uint8_t above, uint8_t upperLeft)
{
    // The distances of left + above - upperLeft to each neighbour, written so that the choice
    // compiles to conditional moves: on photographs a branch here is a coin toss.
    const int pa = std::abs(int{above} - upperLeft);
    const int pb = std::abs(int{left} - upperLeft);
    const int pc = std::abs(int{left} + above - 2 * upperLeft);
    const uint8_t aboveOrUpperLeft = pb <= pc ? above : upperLeft;
    return pa <= pb && pa <= pc ? left : aboveOrUpperLeft;
}

namespace {

void AddAbove(uint8_t* data, const uint8_t* above, size_t rowBytes)
{
    size_t i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= rowBytes; i += 16) {
        const __m128i sum = _mm_add_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i)),
                                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(above + i)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(data + i), sum);
    }
#endif
    for (; i < rowBytes; ++i)
        data[i] = static_cast<uint8_t>(data[i] + above[i]);
}

#if defined(__SSE2__)
// Whole pixels of 3 or 4 bytes at a time, in the low bytes of a register: each pixel depends on the
// one on its left, so the bytes of one pixel are what can go together; the left pixel stays in the
// register. Three bytes are put together there from single bytes: through memory, a 4-byte read of
// a value just written by 2- and 1-byte stores would wait for them to land, at every pixel.
template <size_t kPixelBytes>
__m128i LoadPixel(const uint8_t* at)
{
    uint32_t bytes = 0;
    if constexpr (kPixelBytes == 4)
        std::memcpy(&bytes, at, 4);
    else
        bytes = at[0] | (at[1] << 8) | (uint32_t{at[2]} << 16);
    return _mm_cvtsi32_si128(static_cast<int>(bytes));
}

template <size_t kPixelBytes>
void StorePixel(uint8_t* at, __m128i pixel)
{
    const auto bytes = static_cast<uint32_t>(_mm_cvtsi128_si32(pixel));
    if constexpr (kPixelBytes == 4) {
        std::memcpy(at, &bytes, 4);
    } else {
        at[0] = static_cast<uint8_t>(bytes);
        at[1] = static_cast<uint8_t>(bytes >> 8);
        at[2] = static_cast<uint8_t>(bytes >> 16);
    }
}

template <size_t kPixelBytes>
void AddLeftPixels(uint8_t* data, size_t rowBytes)
{
    __m128i left = _mm_setzero_si128();
    for (size_t i = 0; i + kPixelBytes <= rowBytes; i += kPixelBytes) {
        left = _mm_add_epi8(LoadPixel<kPixelBytes>(data + i), left);
        StorePixel<kPixelBytes>(data + i, left);
    }
}
#endif

}  // namespace

void UnfilterRow(uint8_t* row, const uint8_t* prior, size_t rowBytes, size_t pixelBytes)
{
    uint8_t* data = row + 1;
    const uint8_t* above = prior + 1;
#if defined(__SSE2__)
    const bool wholePixels = (pixelBytes == 3 || pixelBytes == 4) && rowBytes % pixelBytes == 0;
#endif
    switch (row[0]) {
    case ftSub:
#if defined(__SSE2__)
        if (wholePixels) {
            pixelBytes == 3 ? AddLeftPixels<3>(data, rowBytes) : AddLeftPixels<4>(data, rowBytes);
            break;
        }
#endif
        for (size_t i = pixelBytes; i < rowBytes; ++i)
            data[i] = static_cast<uint8_t>(data[i] + data[i - pixelBytes]);
        break;
    case ftUp:
        AddAbove(data, above, rowBytes);
        break;
    // The first pixel has nothing on its left: its predictors reduce to the byte above.
    case ftAverage:
        for (size_t i = 0; i < std::min(pixelBytes, rowBytes); ++i)
            data[i] = static_cast<uint8_t>(data[i] + above[i] / 2);
        for (size_t i = pixelBytes; i < rowBytes; ++i)
            data[i] = static_cast<uint8_t>(data[i] + (data[i - pixelBytes] + above[i]) / 2);
        break;
    // By whole pixels it is slower: the predictor's steps follow one another from pixel to pixel,
    // while byte by byte the channels' steps overlap.
    case ftPaeth:
        for (size_t i = 0; i < std::min(pixelBytes, rowBytes); ++i)
            data[i] = static_cast<uint8_t>(data[i] + above[i]);
        for (size_t i = pixelBytes; i < rowBytes; ++i) {
            const uint8_t predicted = PaethPredictor(data[i - pixelBytes], above[i], above[i - pixelBytes]);
            data[i] = static_cast<uint8_t>(data[i] + predicted);
        }
        break;
    default:
        break;
    }
}

TRowFilterChooser::TRowFilterChooser(TPngFilterSet filters, size_t rowBytes, size_t pixelBytes)
    : m_filters(filters), m_rowBytes(rowBytes), m_pixelBytes(pixelBytes)
{
    m_rows[0].assign(rowBytes, 0);
    m_rows[5].assign(rowBytes, 0);
    for (int type = ftSub; type <= ftPaeth; ++type) {
        if (filters & (1u << type))
            m_rows[type].assign(rowBytes, 0);
    }
}

void TRowFilterChooser::ResetPrior(size_t rowBytes)
{
    m_rowBytes = rowBytes;
    std::fill(m_rows[0].begin(), m_rows[0].end(), uint8_t{0});
}

TPngFilterType TRowFilterChooser::ChooseRowFilter()
{
    const uint8_t* data = m_rows[5].data();
    const uint8_t* prior = m_rows[0].data();
    const size_t n = m_rowBytes;
    const size_t bpp = m_pixelBytes;
    auto left = [&](size_t i) -> uint8_t { return i >= bpp ? data[i - bpp] : 0; };
    auto upperLeft = [&](size_t i) -> uint8_t { return i >= bpp ? prior[i - bpp] : 0; };
    if (m_filters & FilterBit(ftSub))
        for (size_t i = 0; i < n; ++i)
            m_rows[ftSub][i] = static_cast<uint8_t>(data[i] - left(i));
    if (m_filters & FilterBit(ftUp))
        for (size_t i = 0; i < n; ++i)
            m_rows[ftUp][i] = static_cast<uint8_t>(data[i] - prior[i]);
    if (m_filters & FilterBit(ftAverage))
        for (size_t i = 0; i < n; ++i)
            m_rows[ftAverage][i] = static_cast<uint8_t>(data[i] - (left(i) + prior[i]) / 2);
    if (m_filters & FilterBit(ftPaeth))
        for (size_t i = 0; i < n; ++i)
            m_rows[ftPaeth][i] = static_cast<uint8_t>(data[i] - PaethPredictor(left(i), prior[i], upperLeft(i)));
    std::copy_n(data, n, m_rows[0].begin());  // the None candidate, and the next row's prior

    if (m_filters == 0 || m_filters == FilterBit(ftNone))
        return ftNone;
    // The score favours rows with runs: deflate finds repeats at distance 1 and 2 cheaply.
    size_t best = 0;
    TPngFilterType result = ftNone;
    for (int type = ftNone; type <= ftPaeth; ++type) {
        if (!(m_filters & (1u << type)))
            continue;
        if (m_filters == (1u << type))
            return static_cast<TPngFilterType>(type);
        const uint8_t* candidate = m_rows[type].data();
        size_t score = 0;
        for (size_t k = 2; k < n; ++k)
            if (candidate[k] == candidate[k - 1] || candidate[k] == candidate[k - 2])
                ++score;
        if (score > best) {
            best = score;
            result = static_cast<TPngFilterType>(type);
        }
    }
    return result;
}
