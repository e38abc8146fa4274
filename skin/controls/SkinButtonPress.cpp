#include "skin/controls/SkinButtonPress.h"

void TskButtonPressRules::PressLeft()
{
    if (!m_down) {
        m_mouseIn = true;
        SetDown(true);
        if (m_repeatMode && m_groupIndex == 0)
            m_repeater.Start(m_repeatInterval);
        else if (m_groupIndex != 0)
            ButtonClick();
        m_wasDown = false;
    } else if (m_groupIndex != 0) {
        m_wasDown = true;
    }
}

void TskButtonPressRules::ReleaseLeft()
{
    const bool wasDownNow = m_down;
    if (m_groupIndex == 0) {
        // A repeat never outlives the press, even when RepeatMode went off while it was held.
        m_repeater.Stop();
        if (m_mouseIn) {
            SetDown(false);
            if (wasDownNow)
                ButtonClick();
        } else {
            m_down = false;  // drawn up at the next paint
        }
    } else if (wasDownNow && m_allowAllUp && m_wasDown && m_mouseIn) {
        SetDown(false);
        ButtonClick();
    }
}

void TskButtonPressRules::LosePress()
{
    m_repeater.Stop();
    m_wasDown = false;
    if (m_groupIndex == 0 && m_down)
        SetDown(false);
}

void TskButtonPressRules::MouseCameBack()
{
    if (m_down && m_repeatMode && m_groupIndex == 0)
        m_repeater.Start(m_repeatInterval);
}

void TskButtonPressRules::MouseWentAway()
{
    if (m_down && m_repeatMode && m_groupIndex == 0)
        m_repeater.Stop();
}
