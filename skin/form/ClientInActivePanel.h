#pragma once
// The cover a skinned form lays over its client area while it is inactive (ClientInActiveEffect):
// a still picture of the client, blurred or dimmed, that also keeps the mouse from the controls
// under it. The skinned form makes a new cover at each deactivation and frees it on activation.
#include "toolkit/controls/CustomControl.h"

#include <memory>

class TskBitmap;

enum TskClientInActiveEffect { skieSemiTransparent, skieBlur };

class TskClientInActivePanel : public TCustomControl {
public:
    explicit TskClientInActivePanel(TComponent* owner);
    ~TskClientInActivePanel() override;

    // Pictures the control's client as it draws itself and shows the processed picture over it.
    // An invisible or empty client gets no cover, and neither does one whose picture cannot be made
    // (out of DIB memory): the form then simply shows its client while inactive.
    void ShowCover(TWinControl* control, TskClientInActiveEffect effect);
    void HideCover();
    TskBitmap* Cover() const { return m_cover.get(); }

protected:
    void Paint() override;

private:
    std::unique_ptr<TskBitmap> m_cover;
};
