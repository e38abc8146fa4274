#pragma once
// What the popups that drop below a control share (the combo box's list, the track edit's bar): a
// top-level tool window that never takes activation, so the control below keeps the focus and the
// keys, and a fade-in of its opacity from 0 to a target in steps of target div 15, one whenever
// more than kFadeStepTime passed on the tick source, driven by a window timer of the popup.
#include "toolkit/controls/WinControl.h"

#include <cstdint>
#include <functional>

class TskPopupFade {
public:
    static constexpr std::uint32_t kFadeStepTime = 5;  // ms between two steps of the fade-in, exclusive
    static constexpr int kFadeSteps = 15;
    using TTickSource = std::function<std::uint32_t()>;

    virtual ~TskPopupFade() = default;

    bool Fading() const { return m_fading; }
    // One pass of the fade-in at the time `now`: a step when more than kFadeStepTime passed.
    void FadeTick(std::uint32_t now);
    // The clock of the fade-in (the system tick count unless a test gives another).
    void SetTickSource(TTickSource source) { m_tickSource = std::move(source); }
    // Whether the fade-in starts its window timer; a test drives FadeTick itself instead.
    void SetFadeTimerEnabled(bool value) { m_fadeTimerEnabled = value; }

protected:
    explicit TskPopupFade(UINT_PTR timerId);

    // The popup's window.
    virtual TWinControl& PopupWindow() = 0;
    // The window's styles: a popup tool window with `style`, which saves the bits below it and casts
    // a shadow where the system draws one.
    static void SetPopupParams(TCreateParams& params, DWORD style);
    // A click never activates the popup, and the fade's timer steps the fade; false for any other
    // message.
    bool AnswerPopupMessage(TMessage& message);
    // From 0 toward target; with firstStepNow the first step shows at once.
    void StartFadeFromZero(BYTE target, bool firstStepNow);
    void StopFade();

    int m_fadeAlpha = 0;

private:
    void Step();

    UINT_PTR m_timerId;
    bool m_fading = false;
    int m_fadeStep = 1;
    int m_fadeTarget = 0;
    std::uint32_t m_lastStep = 0;
    bool m_fadeTimerEnabled = true;
    TTickSource m_tickSource;
};
