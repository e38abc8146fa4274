#pragma once
// Window shapes from skin masks. In a mask, pure black pixels belong to the window. A mask becomes
// the rectangles of its black runs, one per run and row, in row order: the rectangle list of a
// region, handed to the system in one piece (RGNDATA) instead of being combined pixel by pixel.
#include "skin/pixels/SkinGeometry.h"
#include "skin/pixels/SkinImagePlan.h"
#include "skin/pixels/SkinPixels.h"

#include <cstdint>
#include <optional>
#include <vector>

// Appends the black runs of mask, moved by (x, y).
void CollectMaskRuns(const TBgrImage& mask, int x, int y, std::vector<TRect>& runs);

// The bytes of the system's RGNDATA: a 32-byte header (size 32, type RDH_RECTANGLES, count,
// 0, bound) and 16 bytes per rectangle, little-endian.
constexpr std::size_t kRegionHeaderSize = 32;
std::vector<std::uint8_t> RegionDataBlock(const std::vector<TRect>& rects, const TRect& bound);

// The four strips of a shaped frame's mask at the form's current size, outside the solid mask area:
// Top at (0, 0), Bottom at (0, Area.Bottom), Left at (0, Area.Top), Right at (Area.Right, Area.Top).
struct TskMaskParts {
    TBgrBuffer Top, Bottom, Left, Right;
    TRect Area;
    bool Built = false;
};
// Builds the strips from the whole mask picture; none when the size is below the fixed corners.
// A strip too large for any window border is left empty (and then holds no pixel of the shape).
std::optional<TskMaskParts> BuildMaskParts(const TskImageFrame& source, const TskImageFrame& target, const TBgrImage& mask,
                                           int newWidth);
// The shape's rectangles: the solid area and the black runs of the four strips at their places.
std::vector<TRect> MaskPartsRegionRects(TskMaskParts& parts);

// The rectangles of a shaped window at a new size: the mask's four border strips at their places
// and the client rectangle. No value when the size is smaller than the fixed corners or no piece
// exists (the window then stays rectangular); an empty list is a window with nothing shown.
std::optional<std::vector<TRect>> SkinRegionRects(const TskImageFrame& source, const TskImageFrame& target,
                                                  const TBgrImage& mask, int newWidth, int newHeight);

// A mask's black runs, row by row (X from Left up to Right), read once per skin so that its shape
// at any size is laid out from the runs instead of from pixels.
struct TskMaskRun {
    int Left = 0, Right = 0;
    bool operator==(const TskMaskRun&) const = default;
};
struct TskMaskRuns {
    int Width = 0, Height = 0;
    std::vector<std::vector<TskMaskRun>> Rows;
    // For each row, the first row below it whose runs differ (Height when none does): a shape's
    // straight sides are long stretches of equal rows, laid out at once. Filled by CollectRowRuns;
    // when empty every row stands alone.
    std::vector<int> SameUntil;
};
TskMaskRuns CollectRowRuns(const TBgrImage& mask);

// The black pixels a plan's copies would draw from the mask onto a white image of the plan's size
// (ExecutePlan, later copies over earlier ones), as rectangles moved by (x, y): one per run, rows
// with the same runs joined into one taller rectangle.
void CollectPlanRuns(const TskImagePlan& plan, const TskMaskRuns& mask, int x, int y, std::vector<TRect>& rects);

// The same area as rects in the system's own banded form: rows of equal top and bottom, sorted top
// to bottom and left to right, no two touching in a row, equal neighbouring rows joined. The system
// takes a region in this form as it is instead of merging it rectangle by rectangle.
std::vector<TRect> BandedRects(const std::vector<TRect>& rects);

// The shape SkinRegionRects gives, from the mask's runs: the four strips and the client (solid)
// rectangle, banded. No value when the size is smaller than the fixed corners or no piece exists.
std::optional<std::vector<TRect>> SkinRegionRectsFromRuns(const TskImageFrame& source, const TskImageFrame& target,
                                                          const TskMaskRuns& mask, int newWidth);
