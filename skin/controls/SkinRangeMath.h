#pragma once
// The value arithmetic of the skinned gauge, track bar and scroll bar: where a value puts the fill
// or the thumb, which value a thumb offset stands for, and how the range setters clamp. Pure
// functions, tested without a window. Ratios are computed in floating point; Round rounds halves to
// even, as the processor's default rounding does.
#include "rtl/Types.h"

// (value - min) / (max - min) kept in 0..1; 0 for an empty range and for one inverted by a minimum
// raised above the maximum.
double RangeFraction(int value, int min, int max);
// value pulled into min..max: above max gives max, else below min gives min.
int ClampToRange(int value, int min, int max);

// A value kept between a minimum and a maximum, as the gauge and the track bar hold it. Moving the
// minimum above the value or the maximum below it pulls the value along.
struct TskValueRange {
    int Min = 0;
    int Max = 100;
    int Value = 50;

    void SetMin(int value);
    void SetMax(int value);
    // value clamped into Min..Max; answers whether Value changed.
    bool SetValue(int value);
};

// The gauge: the part of area that value fills (from the left, or from the bottom when vertical).
TRect GaugeProgressRect(const TRect& area, int value, int min, int max, bool vertical);
// The percentage the gauge writes, truncated; 0 for an empty range.
int GaugePercent(int value, int min, int max);

// A thumb placed along a track: its rectangle, the lowest and highest coordinate its centre can take
// and the centre's distance from TrackStart.
struct TskThumbPlacement {
    TRect Thumb;
    int TrackStart = 0;
    int TrackEnd = 0;
    int ThumbOffset = 0;
};

// The track bar's thumb of thumbWidth x thumbHeight in area; MinValue at the left or at the bottom.
TskThumbPlacement TrackBarThumb(const TRect& area, int thumbWidth, int thumbHeight, int value, int min, int max,
                                bool vertical);
// The value a wanted ThumbOffset stands for; min when the track has no length.
int TrackBarValueFromOffset(int offset, int trackStart, int trackEnd, int min, int max);

// The scroll bar's range and the clamping its setters apply. Position never leaves Min..upper bound,
// and when a page larger than the range pushes the upper bound below Min it stays at Min.
struct TskScrollRange {
    int Min = 0;
    int Max = 100;
    int Position = 0;
    int PageSize = 0;

    // Max with PageSize 0, else Max - PageSize + 1.
    int UpperBound() const { return PageSize == 0 ? Max : Max - PageSize + 1; }
    int Clamp(int value) const;
    // The setters' rules; each answers whether Position changed.
    bool SetMin(int value);
    bool SetMax(int value);
    // Stored only when the page still fits the range from Position on.
    void SetPageSize(int value);
    void SetRange(int min, int max, int position, int pageSize);
};

// The scroll bar's thumb along a track from trackStart to trackEnd (the along coordinates of the
// track area): nominalLength is the fixed thumb length (the length a proportional thumb never goes
// below). Answers the thumb's start and end along the bar in Thumb.Left/Right, whatever the orientation.
TskThumbPlacement ScrollBarThumb(int trackStart, int trackEnd, int nominalLength, const TskScrollRange& range,
                                 bool horizontal);
// The position a wanted ThumbOffset stands for; thumbLength is the present thumb's length (used with a
// page size only).
int ScrollBarPositionFromOffset(int offset, int trackStart, int trackEnd, int thumbLength, const TskScrollRange& range);
