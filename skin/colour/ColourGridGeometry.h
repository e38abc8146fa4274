#pragma once
// Where the cells of the colour grids lie, which cell a point hits, the basic colours and the
// rotation in which user colours fill the custom grid.
#include "rtl/Types.h"
#include "toolkit/graphics/Color.h"

#include <array>
#include <optional>

constexpr int kBasicColorCount = 48;
extern const std::array<TColor, kBasicColorCount> BasicColors;

// The 1-based cell of a basic colour; none for a colour not among them.
std::optional<int> BasicColorCell(TColor color);
inline bool IsBasicColor(TColor color) { return BasicColorCell(color).has_value(); }

struct TColorGridLayout {
    TRect client;  // the panel's client rectangle
    int colCount = 1, rowCount = 1;

    int CellWidth() const;
    int CellHeight() const;
    // The cell's rectangle (x, y, x + w, y + h), cells numbered from 1 row by row.
    TRect CellRect(int cell) const;
    // The colour fill inside a cell, smaller around the selection frame.
    TRect FillRect(int cell, bool selected) const;
    // The selection frame around a cell.
    TRect FrameRect(int cell) const;
    // The first cell holding the point; none outside every cell or when cells have no size.
    std::optional<int> HitTest(TPoint point) const;
    int CellCount() const { return colCount * rowCount; }
};

// The twelve user colours, filled in order from slot 1 and then over the oldest.
class TCustomColorSlots {
public:
    static constexpr int kCount = 12;
    TCustomColorSlots() { m_colors.fill(clWhite); }

    void Add(TColor color);
    TColor At(int slot) const { return m_colors.at(slot - 1); }  // slot 1..12
    int LastFilled() const { return m_lastFilled; }
    const std::array<TColor, kCount>& Colors() const { return m_colors; }
    // Takes colours and rotation kept from an earlier run; a rotation outside 0..12 starts afresh.
    void Restore(const std::array<TColor, kCount>& colors, int lastFilled)
    {
        m_colors = colors;
        m_lastFilled = lastFilled >= 0 && lastFilled <= kCount ? lastFilled : 0;
    }

private:
    std::array<TColor, kCount> m_colors{};
    int m_lastFilled = 0;
};
