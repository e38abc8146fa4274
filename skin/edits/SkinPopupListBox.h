#pragma once
// The window in which a skinned combo box shows its items: a skinned list box made a top-level
// popup that never takes activation, so the combo box keeps the focus and the keys while it is
// open. It shows at a screen point, optionally translucent, and fades in on a window timer.
#include "skin/controls/PopupFade.h"
#include "skin/edits/SkinListBox.h"

class TskPopupListBox : public TskSkinListBox, public TskPopupFade {
public:
    static constexpr UINT_PTR kFadeTimer = 2;

    explicit TskPopupListBox(TComponent* owner);
    ~TskPopupListBox() override;

    // Shows the list with its top-left corner at the screen point; the size was set before.
    void ShowAt(POINT screenPoint);
    void Hide();

    bool Layered() const { return m_layered; }
    BYTE CurrentAlpha() const { return m_currentAlpha; }
    // The opacity the fade-in has reached; -1 while no fade runs.
    int FadeAlpha() const { return Fading() ? m_fadeAlpha : -1; }

    void Dispatch(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    TWinControl& PopupWindow() override { return *this; }

private:
    struct TBlend {
        bool Enabled = false;
        bool Animate = false;
        BYTE Value = 200;
    };
    // The owner combo box's drop-down blend settings; none for another owner.
    bool OwnerBlend(TBlend& blend) const;
    void ApplyLayeredStyle(const TBlend& blend);

    bool m_layered = false;
    BYTE m_currentAlpha = 0;
};
