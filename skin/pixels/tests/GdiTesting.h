#pragma once
// Helpers of the skin engine's Windows tests: plain bitmaps to draw on and read back, and the
// rectangles of a region as the system reports them.
#include "skin/pixels/SkinPixels.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

// A 24-bit bitmap filled with one colour.
inline std::unique_ptr<TBitmap> Filled24(int width, int height, TColor color)
{
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(pf24bit);
    bitmap->SetSize(width, height);
    bitmap->Canvas()->Brush()->SetColor(color);
    bitmap->Canvas()->FillRect({0, 0, width, height});
    return bitmap;
}

// The pixels of a 24-bit bitmap as a view (rows through ScanLine; the DIB's rows are contiguous).
inline TBgrImage View24(TBitmap& bitmap)
{
    auto* top = static_cast<std::uint8_t*>(bitmap.ScanLine(0));
    const std::ptrdiff_t stride = bitmap.Height() > 1 ? static_cast<std::uint8_t*>(bitmap.ScanLine(1)) - top : BgrStride(bitmap.Width());
    return {top, bitmap.Width(), bitmap.Height(), stride};
}

inline std::vector<RECT> RegionRects(HRGN region)
{
    const DWORD size = ::GetRegionData(region, 0, nullptr);
    std::vector<std::uint8_t> block(size);
    auto* data = reinterpret_cast<RGNDATA*>(block.data());
    ::GetRegionData(region, size, data);
    const auto* rects = reinterpret_cast<const RECT*>(data->Buffer);
    return std::vector<RECT>(rects, rects + data->rdh.nCount);
}

// Which pixels of a width x height area the region covers, from its rectangles, as rows of text.
inline std::vector<std::string> RegionCoverage(HRGN region, int width, int height)
{
    std::vector<std::string> rows(height, std::string(width, '.'));
    for (const RECT& r : RegionRects(region))
        for (int y = std::max<int>(0, r.top); y < std::min<int>(height, r.bottom); ++y)
            for (int x = std::max<int>(0, r.left); x < std::min<int>(width, r.right); ++x)
                rows[y][x] = 'X';
    return rows;
}

// A 24-bit mask from rows of text: 'X' black, anything else white.
inline std::unique_ptr<TBitmap> MaskBitmap(const std::vector<std::string>& rows)
{
    auto mask = Filled24(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), clWhite);
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x)
            if (rows[y][x] == 'X')
                mask->Canvas()->SetPixels(static_cast<int>(x), static_cast<int>(y), clBlack);
    return mask;
}
