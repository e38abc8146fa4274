#pragma once
// Window shapes from skin masks. In a mask, pure black pixels belong to the window. A mask becomes
// the rectangles of its black runs, one per run and row, in row order: the rectangle list of a
// region, handed to the system in one piece (RGNDATA) instead of being combined pixel by pixel.
#include "skin/engine/SkinGeometry.h"
#include "skin/engine/SkinImagePlan.h"
#include "skin/engine/SkinPixels.h"

#include <cstdint>
#include <optional>
#include <vector>

// Appends the black runs of mask, moved by (x, y).
void CollectMaskRuns(const TBgrImage& mask, int x, int y, std::vector<TRect>& runs);

// The bytes of the system's RGNDATA: a 32-byte header (size 32, type RDH_RECTANGLES, count,
// 0, bound) and 16 bytes per rectangle, little-endian.
constexpr std::size_t kRegionHeaderSize = 32;
std::vector<std::uint8_t> RegionDataBlock(const std::vector<TRect>& rects, const TRect& bound);

// The rectangles of a shaped window at a new size: the mask's four border strips at their places
// and the client rectangle. No value when the size is smaller than the fixed corners or no piece
// exists (the window then stays rectangular); an empty list is a window with nothing shown.
std::optional<std::vector<TRect>> SkinRegionRects(const TskImageFrame& source, const TskImageFrame& target,
                                                  const TBgrImage& mask, int newWidth, int newHeight);
