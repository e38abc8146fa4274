#include "skin/controls/SkinRangeMath.h"

#include <cmath>

namespace {

int Round(double v) { return static_cast<int>(std::nearbyint(v)); }

double Clamp01(double k) { return k < 0 ? 0 : (k > 1 ? 1 : k); }

// offset / (trackEnd - trackStart) in 0..1; 0 when the track has no length.
double OffsetFraction(int offset, int trackStart, int trackEnd)
{
    const int length = trackEnd - trackStart;
    return length > 0 ? Clamp01(static_cast<double>(offset) / length) : 0.0;
}

}  // namespace

double RangeFraction(int value, int min, int max)
{
    if (max <= min)
        return 0.0;  // empty, or inverted by a minimum raised above the maximum
    return Clamp01((static_cast<double>(value) - min) / (static_cast<double>(max) - min));
}

int ClampToRange(int value, int min, int max)
{
    if (value > max)
        return max;
    if (value < min)
        return min;
    return value;
}

void TskValueRange::SetMin(int value)
{
    Min = value;
    if (Value < value)
        Value = value;
}

void TskValueRange::SetMax(int value)
{
    Max = value;
    if (Value > value)
        Value = value;
}

bool TskValueRange::SetValue(int value)
{
    value = ClampToRange(value, Min, Max);
    if (value == Value)
        return false;
    Value = value;
    return true;
}

TRect GaugeProgressRect(const TRect& area, int value, int min, int max, bool vertical)
{
    const double k = RangeFraction(value, min, max);
    TRect r = area;
    if (vertical)
        r.Top = area.Bottom - static_cast<int>(k * (area.Bottom - area.Top));
    else
        r.Right = area.Left + static_cast<int>(k * (area.Right - area.Left));
    return r;
}

int GaugePercent(int value, int min, int max) { return static_cast<int>(RangeFraction(value, min, max) * 100); }

TskThumbPlacement TrackBarThumb(const TRect& area, int thumbWidth, int thumbHeight, int value, int min, int max,
                                bool vertical)
{
    const double k = RangeFraction(value, min, max);
    const int bw = thumbWidth > 0 ? thumbWidth : 0;
    const int bh = thumbHeight > 0 ? thumbHeight : 0;
    TskThumbPlacement p;
    if (vertical) {
        p.TrackStart = area.Top + bh / 2;
        p.TrackEnd = area.Bottom - bh / 2;
        p.ThumbOffset = Round((p.TrackEnd - p.TrackStart) * k);
        p.Thumb.Top = p.TrackEnd - p.ThumbOffset - bh / 2;
        p.Thumb.Bottom = p.Thumb.Top + bh;
        p.Thumb.Left = area.Left + (area.Right - area.Left) / 2 - bw / 2;
        p.Thumb.Right = p.Thumb.Left + bw;
    } else {
        p.TrackStart = area.Left + bw / 2;
        p.TrackEnd = area.Right - bw / 2;
        p.ThumbOffset = Round((p.TrackEnd - p.TrackStart) * k);
        p.Thumb.Left = p.TrackStart + p.ThumbOffset - bw / 2;
        p.Thumb.Right = p.Thumb.Left + bw;
        p.Thumb.Top = area.Top + (area.Bottom - area.Top) / 2 - bh / 2;
        p.Thumb.Bottom = p.Thumb.Top + bh;
    }
    return p;
}

int TrackBarValueFromOffset(int offset, int trackStart, int trackEnd, int min, int max)
{
    return Round((static_cast<double>(max) - min) * OffsetFraction(offset, trackStart, trackEnd)) + min;
}

int TskScrollRange::Clamp(int value) const
{
    const int upper = UpperBound();
    if (value < Min || upper < Min)
        return Min;
    return value > upper ? upper : value;
}

bool TskScrollRange::SetMin(int value)
{
    const int old = Position;
    Min = value;
    Position = Clamp(Position);
    return Position != old;
}

bool TskScrollRange::SetMax(int value)
{
    const int old = Position;
    Max = value;
    Position = Clamp(Position);
    return Position != old;
}

void TskScrollRange::SetPageSize(int value)
{
    if (value >= 0 && static_cast<long long>(value) + Position <= static_cast<long long>(Max) - Min + 1)
        PageSize = value;
}

void TskScrollRange::SetRange(int min, int max, int position, int pageSize)
{
    Min = min;
    Max = max;
    PageSize = pageSize < 0 ? 0 : pageSize;
    Position = Clamp(position);
}

TskThumbPlacement ScrollBarThumb(int trackStart, int trackEnd, int nominalLength, const TskScrollRange& range,
                                 bool horizontal)
{
    const int trackLength = trackEnd - trackStart;
    int length = nominalLength;
    double k = RangeFraction(range.Position, range.Min, range.Max);
    if (range.PageSize != 0) {
        const long long n = static_cast<long long>(range.Max) - range.Min + 1;
        length = n > 0 ? Round(static_cast<double>(trackLength) * range.PageSize / n) : 0;
        if (length < nominalLength)
            length = nominalLength;
        const int upper = range.UpperBound();
        if (upper > range.Min)
            k = Clamp01((static_cast<double>(range.Position) - range.Min) / (static_cast<double>(upper) - range.Min));
        else
            k = horizontal ? 1.0 : 0.0;
    }
    TskThumbPlacement p;
    p.TrackStart = trackStart + length / 2;
    p.TrackEnd = trackEnd - length / 2;
    p.ThumbOffset = Round((p.TrackEnd - p.TrackStart) * k);
    const int centre = p.TrackStart + p.ThumbOffset;
    p.Thumb.Left = centre - length / 2;
    p.Thumb.Right = centre + length / 2;
    return p;
}

int ScrollBarPositionFromOffset(int offset, int trackStart, int trackEnd, int thumbLength, const TskScrollRange& range)
{
    if (range.PageSize == 0)
        return Round((static_cast<double>(range.Max) - range.Min) * OffsetFraction(offset, trackStart, trackEnd)) +
               range.Min;
    const int start = trackStart + thumbLength / 2;
    const int end = trackEnd - thumbLength / 2;
    const double k = OffsetFraction(offset, start, end);
    return Round((static_cast<double>(range.Max) - range.Min - range.PageSize + 1) * k) + range.Min;
}
