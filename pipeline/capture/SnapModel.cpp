#include "pipeline/capture/SnapModel.h"

#include <algorithm>

TSnapRect NormalizedSnapRect(TSnapPoint a, TSnapPoint b)
{
    return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

bool TSnapModel::InsideChosen(TSnapPoint point) const
{
    return Result().Contains(point);
}

TSnapOutcome TSnapModel::MouseDown(TSnapButton button, TSnapPoint point)
{
    if (button == TSnapButton::Right)
        return TSnapOutcome::Cancel;
    if (m_state == TSnapState::None) {
        m_start = point;
        m_state = TSnapState::Drawing;
    } else if (m_state == TSnapState::Chosen && InsideChosen(point)) {
        // A chosen rectangle can only be moved, never redrawn.
        m_state = TSnapState::Moving;
        m_moveFrom = point;
        m_moveStart = m_start;
        m_moveEnd = m_end;
    }
    return TSnapOutcome::Continue;
}

TSnapCursor TSnapModel::MouseMove(TSnapPoint point)
{
    m_mouse = point;
    if (m_state == TSnapState::Moving) {
        const int dx = point.X - m_moveFrom.X;
        const int dy = point.Y - m_moveFrom.Y;
        m_start = {m_moveStart.X + dx, m_moveStart.Y + dy};
        m_end = {m_moveEnd.X + dx, m_moveEnd.Y + dy};
        return TSnapCursor::Move;
    }
    if (m_state != TSnapState::Chosen)
        return TSnapCursor::Select;
    // The handles only change the cursor: they do not resize.
    for (const TSnapRect& handle : Handles())
        if (handle.Contains(point))
            return TSnapCursor::Select;
    return InsideChosen(point) ? TSnapCursor::Move : TSnapCursor::Select;
}

void TSnapModel::MouseUp(TSnapPoint point)
{
    if (m_state == TSnapState::Drawing)
        m_end = point;
    if (m_state == TSnapState::Drawing || m_state == TSnapState::Moving) {
        m_chosenStart = m_start;
        m_chosenEnd = m_end;
        m_state = TSnapState::Chosen;
    }
}

std::array<TSnapRect, 4> TSnapModel::Handles() const
{
    const auto handleAt = [](int x, int y) {
        return TSnapRect{x - kHandleSize / 2, y - kHandleSize / 2, x + kHandleSize / 2, y + kHandleSize / 2};
    };
    return {handleAt(m_start.X, m_start.Y), handleAt(m_end.X, m_start.Y), handleAt(m_start.X, m_end.Y),
            handleAt(m_end.X, m_end.Y)};
}
