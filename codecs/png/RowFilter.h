#pragma once
// The five row filters of the format: undoing them on reading, choosing and applying one on writing.
#include <cstddef>
#include <cstdint>
#include <vector>

enum TPngFilterType : uint8_t { ftNone = 0, ftSub = 1, ftUp = 2, ftAverage = 3, ftPaeth = 4 };

// A set of filter types: bit n stands for type n.
using TPngFilterSet = uint8_t;
constexpr TPngFilterSet FilterBit(TPngFilterType type)
{
    return static_cast<TPngFilterSet>(1u << type);
}

uint8_t PaethPredictor(uint8_t left, uint8_t above, uint8_t upperLeft);

// row and prior hold the filter byte and then rowBytes bytes. Filter types above 4 leave the row as read.
void UnfilterRow(uint8_t* row, const uint8_t* prior, size_t rowBytes, size_t pixelBytes);

// The writing side's row buffers: the candidates of the allowed filters and the previous row.
class TRowFilterChooser {
public:
    TRowFilterChooser(TPngFilterSet filters, size_t rowBytes, size_t pixelBytes);

    // The raw row to be filled before ChooseRowFilter.
    uint8_t* CurrentRow() { return m_rows[5].data(); }
    // Starts a new run of rows (an interlace pass) with a zero previous row.
    void ResetPrior(size_t rowBytes);
    // Filters the current row and returns the type to write; Candidate(type) then holds the bytes.
    TPngFilterType ChooseRowFilter();
    const uint8_t* Candidate(TPngFilterType type) const { return m_rows[type].data(); }

private:
    TPngFilterSet m_filters;
    size_t m_rowBytes;
    size_t m_pixelBytes;
    // 0 the previous row (then the row itself unfiltered), 1 to 4 the filtered candidates, 5 the raw row.
    std::vector<uint8_t> m_rows[6];
};
