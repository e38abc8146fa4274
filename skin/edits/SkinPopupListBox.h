#pragma once
// The window in which a skinned combo box shows its items: a skinned list box made a top-level
// popup that never takes activation, so the combo box keeps the focus and the keys while it is
// open. It shows at a screen point, optionally translucent, and fades in on a window timer.
#include "skin/edits/SkinListBox.h"

#include <cstdint>
#include <functional>

class TskPopupListBox : public TskSkinListBox {
public:
    static constexpr UINT_PTR kFadeTimer = 2;
    static constexpr std::uint32_t kFadeStepTime = 5;  // ms between two steps of the fade-in, exclusive
    static constexpr int kFadeSteps = 15;

    using TTickSource = std::function<std::uint32_t()>;

    explicit TskPopupListBox(TComponent* owner);
    ~TskPopupListBox() override;

    // Shows the list with its top-left corner at the screen point; the size was set before.
    void ShowAt(POINT screenPoint);
    void Hide();

    bool Layered() const { return m_layered; }
    BYTE CurrentAlpha() const { return m_currentAlpha; }
    // The opacity the fade-in has reached; -1 while no fade runs.
    int FadeAlpha() const { return m_fading ? m_fadeAlpha : -1; }
    bool Fading() const { return m_fading; }
    // One pass of the fade-in at the time `now`: a step when more than kFadeStepTime passed.
    void FadeTick(std::uint32_t now);
    // The clock of the fade-in (the system tick count unless a test gives another).
    void SetTickSource(TTickSource source) { m_tickSource = std::move(source); }
    // Whether the fade-in starts its window timer; a test drives FadeTick itself instead.
    void SetFadeTimerEnabled(bool value) { m_fadeTimerEnabled = value; }

    void Dispatch(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;

private:
    struct TBlend {
        bool Enabled = false;
        bool Animate = false;
        BYTE Value = 200;
    };
    // The owner combo box's drop-down blend settings; none for another owner.
    bool OwnerBlend(TBlend& blend) const;
    void ApplyLayeredStyle(const TBlend& blend);
    void StopFade();

    bool m_layered = false;
    BYTE m_currentAlpha = 0;
    bool m_fading = false;
    int m_fadeAlpha = 0;
    int m_fadeStep = 1;
    int m_fadeTarget = 0;
    std::uint32_t m_lastStep = 0;
    bool m_fadeTimerEnabled = true;
    TTickSource m_tickSource;
};
