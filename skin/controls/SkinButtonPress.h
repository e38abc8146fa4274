#pragma once
// The press rules the push button and the speed button share, with the state they act on. A left
// press puts an up button down: a grouped one clicks at once, an ungrouped one in repeat mode starts
// repeating. The release clicks an ungrouped button only while the mouse is over it, and lets a
// grouped button up only when it was already down before the press, AllowAllUp is on and the mouse is
// over it. The repeat runs only while an ungrouped button is held with the mouse over it.
#include "skin/controls/SkinButtonShared.h"
#include "toolkit/controls/WinControl.h"

class TskButtonPressRules {
public:
    virtual ~TskButtonPressRules() = default;

    bool Down() const { return m_down; }
    // The button's own: store, morph, repaint and let its group fellows up.
    virtual void SetDown(bool value) = 0;
    // The click of mouse, keyboard and repeat.
    virtual void ButtonClick() = 0;
    // 0 = a plain push button; buttons of one parent with the same index form a group.
    int GroupIndex() const { return m_groupIndex; }
    bool AllowAllUp() const { return m_allowAllUp; }
    void SetAllowAllUp(bool value) { m_allowAllUp = value; }
    bool RepeatMode() const { return m_repeatMode; }
    void SetRepeatMode(bool value) { m_repeatMode = value; }
    int RepeatInterval() const { return m_repeatInterval; }
    void SetRepeatInterval(int value) { m_repeatInterval = value; }
    // The mouse is over the button (as the button last heard).
    bool MouseIn() const { return m_mouseIn; }
    // The running repeat timer, nullptr when none runs; tests tick it.
    TTimer* RepeatTimer() const { return m_repeater.Timer(); }

protected:
    void PressLeft();
    void ReleaseLeft();
    // The press lost the mouse capture: no release will come, so an ungrouped button comes up
    // without a click and its repeat stops.
    void LosePress();
    // The mouse came back over a held ungrouped button, or went away from it.
    void MouseCameBack();
    void MouseWentAway();
    // Every other button of type TButton on parent in this one's group that is down goes up.
    template <class TButton>
    void ReleaseGroupFellows(TWinControl* parent);

    bool m_down = false;
    int m_groupIndex = 0;
    bool m_allowAllUp = false;
    bool m_repeatMode = false;
    int m_repeatInterval = 100;
    bool m_mouseIn = false;
    // The button was already down when the left button went down on it (grouped buttons only).
    bool m_wasDown = false;
    TskClickRepeater m_repeater{[this] { ButtonClick(); }};
};

template <class TButton>
void TskButtonPressRules::ReleaseGroupFellows(TWinControl* parent)
{
    if (m_groupIndex == 0 || !m_down || m_allowAllUp || !parent)
        return;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        auto* other = dynamic_cast<TButton*>(parent->Controls(i));
        if (other && other != this && other->m_groupIndex == m_groupIndex && other->m_down)
            other->SetDown(false);
    }
}
