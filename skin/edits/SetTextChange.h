#pragma once
// A text set by WM_SETTEXT raises the control's change exactly once. A single-line edit window
// reports such a set with EN_CHANGE, a multi-line one (as our edits' windows are) reports nothing;
// the control runs every WM_SETTEXT through Run and tells the gate of each change it hears, and the
// gate raises the change itself only when the window kept quiet.
class TskSetTextChange {
public:
    // From the control's change handling: a change heard while a set runs is the set's own.
    void Heard()
    {
        if (m_setting)
            m_heard = true;
    }

    // set performs the WM_SETTEXT and answers whether it took; raise runs the control's change.
    // A set started from inside the change handler is a set of its own.
    template <class Set, class Raise>
    void Run(Set set, Raise raise)
    {
        const bool outerSetting = m_setting, outerHeard = m_heard;
        m_setting = true;
        m_heard = false;
        const bool took = set();
        const bool heard = m_heard;
        m_setting = false;
        if (took && !heard)
            raise();
        m_setting = outerSetting;
        m_heard = outerHeard;
    }

    // The WM_SETTEXT message through the control's inherited handling: it took the text when its
    // Result is not 0.
    template <class Message, class Inherited, class Raise>
    void SetText(Message& message, Inherited inherited, Raise raise)
    {
        Run(
            [&] {
                inherited();
                return message.Result != 0;
            },
            raise);
    }

private:
    bool m_setting = false;
    bool m_heard = false;
};
