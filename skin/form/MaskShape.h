#pragma once
// A skin mask's window shape at any form size, prepared once per skin.
//
// Most masks have straight edges between their shaped corners: along each stretched middle the
// mask is one colour. Growing such a form only moves the far edges of its rectangles, so the shape
// is kept as rectangles whose coordinates each move with the width, with the height or not at all,
// and a new size costs a few additions instead of a layout from the mask's runs. Other masks, and
// sizes below the mask's own, are laid out from the runs every time.
#include "skin/pixels/MaskRegion.h"

#include <optional>
#include <vector>

class TskMaskShape {
public:
    TskMaskShape(const TBgrImage& mask, const TskImageFrame& source);

    // The shape's rectangles when the mask is laid out into target, newWidth wide (as
    // SkinRegionRectsFromRuns gives them: the same pixels, banded).
    std::optional<std::vector<TRect>> RectsAt(const TskImageFrame& target, int newWidth) const;

    // Whether growing sizes are served from the prepared rectangles.
    bool Prepared() const { return !m_moving.empty(); }

private:
    // A rectangle at the smallest prepared growth, and for each coordinate 1 when it moves with the
    // growth (X with the width, Y with the height), 0 when it stays.
    struct TMovingRect {
        TRect At;
        TRect Moves;
    };

    std::optional<std::pair<int, int>> Growth(const TskImageFrame& target, int newWidth) const;
    TskImageFrame Grown(int dw, int dh) const;
    std::optional<std::vector<TRect>> FromRuns(int dw, int dh) const;
    std::vector<TRect> Predicted(int dw, int dh) const;
    bool StraightMiddles() const;
    void Prepare();

    TskImageFrame m_source;
    TskMaskRuns m_runs;
    std::vector<TMovingRect> m_moving;
};
