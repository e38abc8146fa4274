#include "skin/pixels/MaskRegion.h"

#include <algorithm>
#include <climits>

namespace {

// A strip larger than any window border could be (4 M pixels) is left out rather than allocated.
constexpr long long kMaxStripPixels = 1LL << 22;

void PutInt(std::uint8_t* at, std::uint32_t v)
{
    at[0] = static_cast<std::uint8_t>(v);
    at[1] = static_cast<std::uint8_t>(v >> 8);
    at[2] = static_cast<std::uint8_t>(v >> 16);
    at[3] = static_cast<std::uint8_t>(v >> 24);
}

void PutRect(std::uint8_t* at, const TRect& r)
{
    PutInt(at, static_cast<std::uint32_t>(r.Left));
    PutInt(at + 4, static_cast<std::uint32_t>(r.Top));
    PutInt(at + 8, static_cast<std::uint32_t>(r.Right));
    PutInt(at + 12, static_cast<std::uint32_t>(r.Bottom));
}

bool IsBlack(const std::uint8_t* p) { return (p[0] | p[1] | p[2]) == 0; }

// Calls found(row, start, end) for each run of black pixels, row by row, left to right.
template <typename F>
void ForEachBlackRun(const TBgrImage& mask, F found)
{
    if (mask.Empty())
        return;
    for (int row = 0; row < mask.Height; ++row) {
        const std::uint8_t* p = mask.Row(row);
        for (int column = 0; column < mask.Width;) {
            if (!IsBlack(p + 3 * column)) {
                ++column;
                continue;
            }
            const int start = column;
            while (column < mask.Width && IsBlack(p + 3 * column))
                ++column;
            found(row, start, column);
        }
    }
}

// A coordinate moved by an offset that a hostile skin may make huge: saturated, never overflowing.
int Moved(long long value, int offset)
{
    const long long moved = value + offset;
    return static_cast<int>(std::clamp<long long>(moved, INT_MIN, INT_MAX));
}

}  // namespace

void CollectMaskRuns(const TBgrImage& mask, int x, int y, std::vector<TRect>& runs)
{
    ForEachBlackRun(mask, [&](int row, int start, int end) {
        runs.push_back({Moved(start, x), Moved(row, y), Moved(end, x), Moved(row + 1LL, y)});
    });
}

std::vector<std::uint8_t> RegionDataBlock(const std::vector<TRect>& rects, const TRect& bound)
{
    std::vector<std::uint8_t> block(kRegionHeaderSize + 16 * rects.size(), 0);
    PutInt(block.data(), static_cast<std::uint32_t>(kRegionHeaderSize));
    PutInt(block.data() + 4, 1);  // RDH_RECTANGLES
    PutInt(block.data() + 8, static_cast<std::uint32_t>(rects.size()));
    PutRect(block.data() + 16, bound);
    for (std::size_t i = 0; i < rects.size(); ++i)
        PutRect(block.data() + kRegionHeaderSize + 16 * i, rects[i]);
    return block;
}

std::optional<TskMaskParts> BuildMaskParts(const TskImageFrame& source, const TskImageFrame& target, const TBgrImage& mask,
                                           int newWidth)
{
    if (target.LT.X > target.RT.X || target.LT.Y > target.LB.Y)
        return std::nullopt;
    const TskBorderPlans plans =
        PlanSkinMaskBorders(source, target, {mask.Empty() ? 0 : mask.Width, mask.Empty() ? 0 : mask.Height}, newWidth);
    TskMaskParts parts;
    parts.Area = target.ClRect;
    bool anyPiece = !IsNullRect(parts.Area);
    auto strip = [&](const std::optional<TskImagePlan>& plan, TBgrBuffer& into) {
        if (!plan || plan->Width <= 0 || plan->Height <= 0)
            return;
        anyPiece = true;
        if (static_cast<long long>(plan->Width) * plan->Height > kMaxStripPixels)
            return;
        // Pixels that no copy reaches stay white: outside the window.
        into = TBgrBuffer(plan->Width, plan->Height, 0xFF);
        ExecutePlan(*plan, mask, into.View());
    };
    strip(plans.Top, parts.Top);
    strip(plans.Bottom, parts.Bottom);
    strip(plans.Left, parts.Left);
    strip(plans.Right, parts.Right);
    if (!anyPiece)
        return std::nullopt;
    parts.Built = true;
    return parts;
}

std::vector<TRect> MaskPartsRegionRects(TskMaskParts& parts)
{
    std::vector<TRect> rects;
    const TRect& a = parts.Area;
    CollectMaskRuns(parts.Top.View(), 0, 0, rects);
    CollectMaskRuns(parts.Bottom.View(), 0, a.Bottom, rects);
    CollectMaskRuns(parts.Left.View(), 0, a.Top, rects);
    CollectMaskRuns(parts.Right.View(), a.Right, a.Top, rects);
    if (!IsNullRect(a))
        rects.push_back(a);
    return rects;
}

std::optional<std::vector<TRect>> SkinRegionRects(const TskImageFrame& source, const TskImageFrame& target,
                                                  const TBgrImage& mask, int newWidth, int newHeight)
{
    (void)newHeight;  // the strips take their heights from the client rectangles
    std::optional<TskMaskParts> parts = BuildMaskParts(source, target, mask, newWidth);
    if (!parts)
        return std::nullopt;
    return MaskPartsRegionRects(*parts);
}

TskMaskRuns CollectRowRuns(const TBgrImage& mask)
{
    TskMaskRuns runs;
    if (mask.Empty())
        return runs;
    runs.Width = mask.Width;
    runs.Height = mask.Height;
    runs.Rows.resize(static_cast<std::size_t>(mask.Height));
    ForEachBlackRun(mask, [&](int row, int start, int end) { runs.Rows[static_cast<std::size_t>(row)].push_back({start, end}); });
    runs.SameUntil.resize(runs.Rows.size());
    int until = mask.Height;
    for (int row = mask.Height - 1; row >= 0; --row) {
        const auto index = static_cast<std::size_t>(row);
        if (row + 1 < mask.Height && runs.Rows[index] != runs.Rows[index + 1])
            until = row + 1;
        runs.SameUntil[index] = until;
    }
    return runs;
}

namespace {

// The first target column whose source column (nearest neighbour, as ExecutePlan picks it) is at
// least sourceColumn.
long long FirstColumnFrom(long long sourceColumn, long long targetStart, long long sourceStart, long long sourceSize,
                          long long targetSize)
{
    const long long k = sourceColumn - sourceStart;
    if (k <= 0)
        return targetStart;
    return targetStart + (k * targetSize + sourceSize - 1) / sourceSize;
}

// The runs of a mask row's tile (source columns tileLeft .. tileRight) laid again and again from
// targetLeft, inside area; touching runs joined. A tile wholly black or white costs one step.
void RepeatedRuns(const std::vector<TskMaskRun>& row, int tileLeft, int tileRight, int targetLeft, const TRect& area,
                  std::vector<TskMaskRun>& out)
{
    std::vector<TskMaskRun> tile;
    for (const TskMaskRun& run : row) {
        const int from = std::max(run.Left, tileLeft), to = std::min(run.Right, tileRight);
        if (from < to)
            tile.push_back({from - tileLeft, to - tileLeft});
    }
    const long long period = tileRight - tileLeft;
    if (tile.empty() || period <= 0)
        return;
    if (tile.size() == 1 && tile[0].Left == 0 && tile[0].Right == period) {
        out.push_back({area.Left, area.Right});
        return;
    }
    const long long offset = area.Left - static_cast<long long>(targetLeft);
    for (long long x = area.Left - ((offset % period) + period) % period; x < area.Right; x += period)
        for (const TskMaskRun& run : tile) {
            const int from = static_cast<int>(std::max<long long>(x + run.Left, area.Left));
            const int to = static_cast<int>(std::min<long long>(x + run.Right, area.Right));
            if (from >= to)
                continue;
            if (!out.empty() && out.back().Right == from)
                out.back().Right = to;
            else
                out.push_back({from, to});
        }
}

// Replaces [left, right) of a row's sorted runs by the runs given (which lie inside it).
void Overwrite(std::vector<TskMaskRun>& row, int left, int right, const std::vector<TskMaskRun>& painted)
{
    // The usual case: copies come left to right without overlapping.
    if (row.empty() || row.back().Right <= left) {
        for (const TskMaskRun& run : painted) {
            if (!row.empty() && row.back().Right == run.Left)
                row.back().Right = run.Right;
            else
                row.push_back(run);
        }
        return;
    }
    std::vector<TskMaskRun> kept;
    kept.reserve(row.size() + painted.size() + 1);
    for (const TskMaskRun& run : row) {
        if (run.Right <= left || run.Left >= right) {
            kept.push_back(run);
            continue;
        }
        if (run.Left < left)
            kept.push_back({run.Left, left});
        if (run.Right > right)
            kept.push_back({right, run.Right});
    }
    kept.insert(kept.end(), painted.begin(), painted.end());
    std::sort(kept.begin(), kept.end(), [](const TskMaskRun& a, const TskMaskRun& b) { return a.Left < b.Left; });
    row.clear();
    for (const TskMaskRun& run : kept) {
        if (!row.empty() && row.back().Right == run.Left)
            row.back().Right = run.Right;  // touching runs are one run, as in the pixels
        else
            row.push_back(run);
    }
}

}  // namespace

namespace {

// Rows of a plan's image that hold the same runs, top to bottom and covering the image.
struct TRunBand {
    int Top, Bottom;
    std::vector<TskMaskRun> Runs;
};

// The index of the band that starts at y, splitting the band that holds it; bands.size() at the end.
std::size_t SplitBandsAt(std::vector<TRunBand>& bands, int y)
{
    auto band = std::lower_bound(bands.begin(), bands.end(), y, [](const TRunBand& b, int at) { return b.Bottom <= at; });
    if (band == bands.end())
        return bands.size();
    if (band->Top == y)
        return static_cast<std::size_t>(band - bands.begin());
    TRunBand lower{y, band->Bottom, band->Runs};
    band->Bottom = y;
    const auto index = static_cast<std::size_t>(band - bands.begin()) + 1;
    bands.insert(bands.begin() + static_cast<std::ptrdiff_t>(index), std::move(lower));
    return index;
}

}  // namespace

void CollectPlanRuns(const TskImagePlan& plan, const TskMaskRuns& mask, int x, int y, std::vector<TRect>& rects)
{
    if (mask.Rows.empty() || plan.Width <= 0 || plan.Height <= 0)
        return;
    // Whole bands of rows at a time: a stretched copy repeats each mask row over many image rows.
    std::vector<TRunBand> bands{{0, plan.Height, {}}};
    std::vector<TskMaskRun> painted, following;
    for (const TskImageCopy& c : plan.Copies) {
        const TRect& s = c.Source;
        if (s.Left < 0 || s.Top < 0 || s.Right > mask.Width || s.Bottom > mask.Height || s.Right <= s.Left ||
            s.Bottom <= s.Top || c.Target.Right <= c.Target.Left || c.Target.Bottom <= c.Target.Top)
            continue;
        const TRect area = IntersectRects(IntersectRects(c.Target, c.Clip), {0, 0, plan.Width, plan.Height});
        if (IsNullRect(area))
            continue;
        const long long sw = RectWidth(s), sh = RectHeight(s), tw = RectWidth(c.Target), th = RectHeight(c.Target);
        auto sourceRow = [&](int ty) {
            const long long offset = ty - static_cast<long long>(c.Target.Top);
            return c.RepeatY ? s.Top + (offset % sh + sh) % sh : s.Top + offset * sh / th;
        };
        // The image rows after the ones at and below ty that take mask rows sy .. last.
        auto rowsEnd = [&](int ty, long long sy, long long last) {
            const long long end = c.RepeatY ? ty + (last - sy + 1) : FirstColumnFrom(last + 1, c.Target.Top, s.Top, sh, th);
            return static_cast<int>(std::min<long long>(end, area.Bottom));
        };
        auto paint = [&](long long sy, std::vector<TskMaskRun>& out) {
            out.clear();
            if (c.RepeatX) {
                RepeatedRuns(mask.Rows[static_cast<std::size_t>(sy)], s.Left, s.Right, c.Target.Left, area, out);
                return;
            }
            for (const TskMaskRun& run : mask.Rows[static_cast<std::size_t>(sy)]) {
                const long long from = std::max<long long>(FirstColumnFrom(run.Left, c.Target.Left, s.Left, sw, tw), area.Left);
                const long long to = std::min<long long>(FirstColumnFrom(run.Right, c.Target.Left, s.Left, sw, tw), area.Right);
                if (from < to)
                    out.push_back({static_cast<int>(from), static_cast<int>(to)});
            }
        };
        // The image rows after the ones whose mask rows, down from sy inside the copy's source, hold
        // the same runs as sy.
        auto alikeEnd = [&](int ty) {
            const long long sy = sourceRow(ty);
            long long last = sy;
            if (static_cast<std::size_t>(sy) < mask.SameUntil.size())
                last = std::min<long long>(mask.SameUntil[static_cast<std::size_t>(sy)], s.Bottom) - 1;
            return rowsEnd(ty, sy, std::max(last, sy));
        };
        int ty = area.Top;
        paint(sourceRow(ty), painted);
        while (ty < area.Bottom) {
            // Mask rows that paint the same runs (a shape's straight sides) are one band of image rows.
            int next = alikeEnd(ty);
            while (next < area.Bottom) {
                paint(sourceRow(next), following);
                if (following != painted)
                    break;
                next = alikeEnd(next);
            }
            const std::size_t first = SplitBandsAt(bands, ty), last = SplitBandsAt(bands, next);
            for (std::size_t i = first; i < last; ++i)
                Overwrite(bands[i].Runs, area.Left, area.Right, painted);
            ty = next;
            painted.swap(following);
        }
    }
    for (std::size_t i = 0; i < bands.size();) {
        std::size_t j = i + 1;
        while (j < bands.size() && bands[j].Runs == bands[i].Runs)
            ++j;
        for (const TskMaskRun& run : bands[i].Runs)
            rects.push_back({Moved(run.Left, x), Moved(bands[i].Top, y), Moved(run.Right, x), Moved(bands[j - 1].Bottom, y)});
        i = j;
    }
}

std::vector<TRect> BandedRects(const std::vector<TRect>& rects)
{
    std::vector<int> edges;
    edges.reserve(2 * rects.size());
    for (const TRect& r : rects)
        if (r.Left < r.Right && r.Top < r.Bottom) {
            edges.push_back(r.Top);
            edges.push_back(r.Bottom);
        }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    std::vector<TRect> banded;
    std::vector<TskMaskRun> row, previous;
    std::size_t previousFirst = 0;  // where the previous row's rectangles start in banded
    int previousBottom = 0;
    for (std::size_t e = 0; e + 1 < edges.size(); ++e) {
        const int top = edges[e], bottom = edges[e + 1];
        row.clear();
        for (const TRect& r : rects)
            if (r.Left < r.Right && r.Top <= top && r.Bottom >= bottom)
                row.push_back({r.Left, r.Right});
        std::sort(row.begin(), row.end(), [](const TskMaskRun& a, const TskMaskRun& b) { return a.Left < b.Left; });
        std::size_t kept = 0;
        for (const TskMaskRun& run : row) {
            if (kept > 0 && run.Left <= row[kept - 1].Right)
                row[kept - 1].Right = std::max(row[kept - 1].Right, run.Right);
            else
                row[kept++] = run;
        }
        row.resize(kept);
        if (row.empty())
            continue;
        if (row == previous && previousBottom == top) {
            for (std::size_t i = previousFirst; i < banded.size(); ++i)
                banded[i].Bottom = bottom;
        } else {
            previousFirst = banded.size();
            for (const TskMaskRun& run : row)
                banded.push_back({run.Left, top, run.Right, bottom});
            previous.swap(row);
        }
        previousBottom = bottom;
    }
    return banded;
}

std::optional<std::vector<TRect>> SkinRegionRectsFromRuns(const TskImageFrame& source, const TskImageFrame& target,
                                                          const TskMaskRuns& mask, int newWidth)
{
    if (target.LT.X > target.RT.X || target.LT.Y > target.LB.Y)
        return std::nullopt;
    const TskBorderPlans plans = PlanSkinMaskBorders(source, target, {mask.Width, mask.Height}, newWidth);
    const TRect& client = target.ClRect;
    std::vector<TRect> rects;
    bool anyPiece = false;
    auto strip = [&](const std::optional<TskImagePlan>& plan, int x, int y) {
        if (!plan || plan->Width <= 0 || plan->Height <= 0)
            return;
        anyPiece = true;
        CollectPlanRuns(*plan, mask, x, y, rects);
    };
    strip(plans.Top, 0, 0);
    strip(plans.Bottom, 0, client.Bottom);
    strip(plans.Left, 0, client.Top);
    strip(plans.Right, client.Right, client.Top);
    if (!IsNullRect(client)) {
        anyPiece = true;
        rects.push_back(client);
    }
    if (!anyPiece)
        return std::nullopt;
    return BandedRects(rects);
}
