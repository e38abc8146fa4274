#include "skin/colour/ColourGridGeometry.h"

#include <algorithm>

const std::array<TColor, kBasicColorCount> BasicColors = {
    0x000000, 0x000040, 0x000080, 0x404080, 0x0000FF, 0x8080FF, 0x008080, 0x004080, 0x0080FF, 0x4080FF, 0x00FFFF, 0x80FFFF,
    0x408080, 0x004000, 0x008000, 0x00FF00, 0x00FF80, 0x80FF80, 0x808080, 0x404000, 0x408000, 0x808000, 0x40FF00, 0x80FF00,
    0x808040, 0x800000, 0xFF0000, 0x804000, 0xFFFF00, 0xFFFF80, 0xC0C0C0, 0x400000, 0xA00000, 0xFF8080, 0xC08000, 0xFF8000,
    0x400040, 0x4F4280, 0x800080, 0x400080, 0xC08080, 0xC080FF, 0xFFFFFF, 0x800040, 0xFF0080, 0x8000FF, 0xFF00FF, 0xFF80FF,
};

std::optional<int> BasicColorCell(TColor color)
{
    const auto found = std::find(BasicColors.begin(), BasicColors.end(), color);
    if (found == BasicColors.end())
        return std::nullopt;
    return static_cast<int>(found - BasicColors.begin()) + 1;
}

int TColorGridLayout::CellWidth() const
{
    return (client.Right - client.Left - 2 * colCount) / colCount;
}

int TColorGridLayout::CellHeight() const
{
    return (client.Bottom - client.Top - 2 * rowCount) / rowCount;
}

TRect TColorGridLayout::CellRect(int cell) const
{
    const int w = CellWidth(), h = CellHeight();
    const int blockWidth = (w + 2) * colCount, blockHeight = (h + 2) * rowCount;
    const int left = client.Left + (client.Right - client.Left) / 2 - blockWidth / 2;
    const int top = client.Top + (client.Bottom - client.Top) / 2 - blockHeight / 2;
    const int index = cell - 1;
    const int x = left + 1 + (index % colCount) * (w + 2);
    const int y = top + 1 + (index / colCount) * (h + 2);
    return {x, y, x + w, y + h};
}

TRect TColorGridLayout::FillRect(int cell, bool selected) const
{
    const TRect r = CellRect(cell);
    const int inset = selected ? 4 : 3;
    return {r.Left + inset, r.Top + inset, r.Right - inset, r.Bottom - inset};
}

TRect TColorGridLayout::FrameRect(int cell) const
{
    const TRect r = CellRect(cell);
    return {r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1};
}

std::optional<int> TColorGridLayout::HitTest(TPoint point) const
{
    for (int cell = 1; cell <= CellCount(); ++cell) {
        const TRect r = CellRect(cell);
        if (point.X >= r.Left && point.X < r.Right && point.Y >= r.Top && point.Y < r.Bottom)
            return cell;
    }
    return std::nullopt;
}

void TCustomColorSlots::Add(TColor color)
{
    if (m_lastFilled == kCount)
        m_lastFilled = 0;
    ++m_lastFilled;
    m_colors[m_lastFilled - 1] = color;
}
