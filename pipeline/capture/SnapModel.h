#pragma once
// What the region picker's mouse and keys do to the selection, apart from any window: the picker
// form feeds it events and paints what it says. Portable: no Windows types.
#include <array>

struct TSnapPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const TSnapPoint&) const = default;
};

// Left and Top inclusive, Right and Bottom exclusive, not necessarily normalised.
struct TSnapRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const TSnapRect&) const = default;
    bool Contains(TSnapPoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
};

TSnapRect NormalizedSnapRect(TSnapPoint a, TSnapPoint b);

enum class TSnapState { None = 0, Drawing = 1, Chosen = 2, Moving = 3 };
enum class TSnapCursor { Select, Move };
enum class TSnapButton { Left, Right, Middle };
enum class TSnapOutcome { Continue, Accept, Cancel };

class TSnapModel {
public:
    static constexpr int kHandleSize = 8;

    TSnapOutcome MouseDown(TSnapButton button, TSnapPoint point);
    TSnapCursor MouseMove(TSnapPoint point);
    void MouseUp(TSnapPoint point);
    TSnapOutcome DoubleClick() const { return TSnapOutcome::Accept; }
    TSnapOutcome Enter() const { return TSnapOutcome::Accept; }
    TSnapOutcome Escape() const { return TSnapOutcome::Cancel; }

    TSnapState State() const { return m_state; }
    TSnapPoint Start() const { return m_start; }
    TSnapPoint End() const { return m_end; }
    TSnapPoint Mouse() const { return m_mouse; }
    // The rectangle as it was when the mouse button went up, normalised.
    TSnapRect Result() const { return NormalizedSnapRect(m_chosenStart, m_chosenEnd); }
    // The corner handles of the current rectangle: top-left, top-right, bottom-left, bottom-right.
    std::array<TSnapRect, 4> Handles() const;

private:
    bool InsideChosen(TSnapPoint point) const;

    TSnapState m_state = TSnapState::None;
    TSnapPoint m_start;
    TSnapPoint m_end;
    TSnapPoint m_mouse;
    TSnapPoint m_moveFrom;
    TSnapPoint m_moveStart;
    TSnapPoint m_moveEnd;
    TSnapPoint m_chosenStart;
    TSnapPoint m_chosenEnd;
};
