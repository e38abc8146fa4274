#include "skin/form/MaskShape.h"

#include <algorithm>

namespace {

// The growth the prepared rectangles are taken at, and the one each coordinate's movement is read
// against: one pixel past the mask's own size, where no stretched middle is empty.
constexpr int kBaseGrowth = 1;

// Runs of one row cut to the columns [left, right).
std::vector<TskMaskRun> RunsWithin(const std::vector<TskMaskRun>& row, int left, int right)
{
    std::vector<TskMaskRun> cut;
    for (const TskMaskRun& run : row) {
        const int l = std::max(run.Left, left), r = std::min(run.Right, right);
        if (l < r)
            cut.push_back({l, r});
    }
    return cut;
}

}  // namespace

TskMaskShape::TskMaskShape(const TBgrImage& mask, const TskImageFrame& source)
    : m_source(source), m_runs(CollectRowRuns(mask))
{
    Prepare();
}

TskImageFrame TskMaskShape::Grown(int dw, int dh) const
{
    const TskImageFrame& s = m_source;
    return {s.LT,
            {s.RT.X + dw, s.RT.Y},
            {s.LB.X, s.LB.Y + dh},
            {s.RB.X + dw, s.RB.Y + dh},
            {s.ClRect.Left, s.ClRect.Top, s.ClRect.Right + dw, s.ClRect.Bottom + dh}};
}

std::optional<std::pair<int, int>> TskMaskShape::Growth(const TskImageFrame& target, int newWidth) const
{
    const long long dw = static_cast<long long>(target.RT.X) - m_source.RT.X;
    const long long dh = static_cast<long long>(target.LB.Y) - m_source.LB.Y;
    if (dw < kBaseGrowth || dh < kBaseGrowth)
        return std::nullopt;
    // Images past the planner's limits plan nothing: such sizes keep the layout from the runs.
    if (static_cast<long long>(m_runs.Width) + dw > kMaxImageSide ||
        static_cast<long long>(m_runs.Height) + dh > kMaxImageSide)
        return std::nullopt;
    const auto growth = std::make_pair(static_cast<int>(dw), static_cast<int>(dh));
    const TskImageFrame grown = Grown(growth.first, growth.second);
    if (newWidth != m_runs.Width + growth.first || target.LT != grown.LT || target.RT != grown.RT ||
        target.LB != grown.LB || target.RB != grown.RB || target.ClRect != grown.ClRect)
        return std::nullopt;
    return growth;
}

std::optional<std::vector<TRect>> TskMaskShape::FromRuns(int dw, int dh) const
{
    return SkinRegionRectsFromRuns(m_source, Grown(dw, dh), m_runs, m_runs.Width + dw);
}

std::vector<TRect> TskMaskShape::Predicted(int dw, int dh) const
{
    const int x = dw - kBaseGrowth, y = dh - kBaseGrowth;
    std::vector<TRect> rects;
    rects.reserve(m_moving.size());
    for (const TMovingRect& m : m_moving)
        rects.push_back({m.At.Left + m.Moves.Left * x, m.At.Top + m.Moves.Top * y, m.At.Right + m.Moves.Right * x,
                         m.At.Bottom + m.Moves.Bottom * y});
    return rects;
}

// Along the top and bottom strips' middles every row is one colour, and the side strips' middle
// rows are all alike: then a wider or taller form repeats the same pixels, whether the middles are
// tiled or stretched.
bool TskMaskShape::StraightMiddles() const
{
    const TskImageFrame& s = m_source;
    const TRect& cl = s.ClRect;
    const int mw = m_runs.Width, mh = m_runs.Height;
    if (mw <= 0 || mh <= 0 || cl.Left < 0 || cl.Top < 0 || cl.Left > cl.Right || cl.Top > cl.Bottom || cl.Right > mw ||
        cl.Bottom > mh)
        return false;
    auto oneColourAcross = [&](int top, int bottom, int left, int right) {
        if (left < 0 || left > right || right > mw)
            return false;
        for (int y = top; y < bottom; ++y) {
            const auto cut = RunsWithin(m_runs.Rows[static_cast<std::size_t>(y)], left, right);
            if (!cut.empty() && !(cut.size() == 1 && cut[0].Left == left && cut[0].Right == right))
                return false;
        }
        return true;
    };
    auto rowsAlike = [&](int top, int bottom, int left, int right) {
        if (top < cl.Top || top > bottom || bottom > cl.Bottom)
            return false;
        for (int y = top + 1; y < bottom; ++y)
            if (RunsWithin(m_runs.Rows[static_cast<std::size_t>(y)], left, right) !=
                RunsWithin(m_runs.Rows[static_cast<std::size_t>(top)], left, right))
                return false;
        return true;
    };
    return oneColourAcross(0, cl.Top, s.LT.X, s.RT.X) && oneColourAcross(cl.Bottom, mh, s.LB.X, s.RB.X) &&
           rowsAlike(s.LT.Y, s.LB.Y, 0, cl.Left) && rowsAlike(s.RT.Y, s.RB.Y, cl.Right, mw);
}

void TskMaskShape::Prepare()
{
    if (!StraightMiddles())
        return;
    const auto base = FromRuns(kBaseGrowth, kBaseGrowth);
    const auto wider = FromRuns(kBaseGrowth + 1, kBaseGrowth);
    const auto taller = FromRuns(kBaseGrowth, kBaseGrowth + 1);
    if (!base || !wider || !taller || base->empty() || wider->size() != base->size() || taller->size() != base->size())
        return;
    std::vector<TMovingRect> moving;
    for (std::size_t i = 0; i < base->size(); ++i) {
        const TRect& b = (*base)[i];
        const TRect& w = (*wider)[i];
        const TRect& t = (*taller)[i];
        const TRect moves{w.Left - b.Left, t.Top - b.Top, w.Right - b.Right, t.Bottom - b.Bottom};
        auto step = [](int d) { return d == 0 || d == 1; };
        if (w.Top != b.Top || w.Bottom != b.Bottom || t.Left != b.Left || t.Right != b.Right || !step(moves.Left) ||
            !step(moves.Top) || !step(moves.Right) || !step(moves.Bottom))
            return;
        moving.push_back({b, moves});
    }
    m_moving = std::move(moving);
    // A check at sizes well apart from the ones the movements were read at.
    for (const auto& [dw, dh] : {std::pair{5, 3}, std::pair{37, 41}, std::pair{2 * m_runs.Width + 3, 2 * m_runs.Height + 1}}) {
        const auto laid = FromRuns(dw, dh);
        if (!laid || *laid != Predicted(dw, dh)) {
            m_moving.clear();
            return;
        }
    }
}

std::optional<std::vector<TRect>> TskMaskShape::RectsAt(const TskImageFrame& target, int newWidth) const
{
    if (Prepared())
        if (const auto growth = Growth(target, newWidth))
            return Predicted(growth->first, growth->second);
    return SkinRegionRectsFromRuns(m_source, target, m_runs, newWidth);
}
