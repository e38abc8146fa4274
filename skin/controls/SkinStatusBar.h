#pragma once
// A skinned panel docked at the bottom of a form ("statusbar" entry), with an optional size grip in
// its bottom-right corner. A skinned form links to it and gates the grip off while it is maximized.
#include "skin/controls/SkinPanel.h"
#include "skin/form/SkinFormStatusBar.h"

class TskSkinStatusBar : public TskSkinPanel, public TskFormStatusBar {
public:
    explicit TskSkinStatusBar(TComponent* owner);

    TComponent* StatusBarComponent() override { return this; }
    bool SizeGrip() const override { return m_sizeGrip; }
    void SetSizeGrip(bool value);
    bool SizeGripEnabled() const { return m_sizeGripEnabled; }
    // The skinned form's gate: off while the form is maximized.
    void SetSizeGripEnabled(bool value) override;
    // Both the wish and the gate.
    bool GripActive() const { return m_sizeGrip && m_sizeGripEnabled; }

    // Where the grip lies in control coordinates.
    TRect GetGripRect();

    void SetSkinData(TskSkinData* value) override;
    void LoadSkinEntry() override;
    void DrawPlainImage(TBitmap* bitmap) override;
    void DrawSkinImage(TBitmap* bitmap) override;
    void AdjustClientRect(RECT& rect) override;
    void Dispatch(TMessage& message) override;

private:
    struct TGripSkin {
        TRect gripperRect;
        bool gripperTransparent = false;
        int gripperTransparentColor = 0;
    };

    // Skinned with a gripper picture; otherwise the grip is drawn as lines.
    bool HasGripPicture() const;
    // Diagonal stroke pairs every 3 pixels from the bottom edge to the right edge.
    static void DrawGrip(const TRect& r, TCanvas* canvas, TColor dark, TColor light);
    void DrawGripPicture(TCanvas* canvas);
    void RepaintAndRealign();
    // A press on the grip: the form sizes itself from its bottom-right corner.
    void SizeFormFromGrip(TMessage& message);

    bool m_sizeGrip = false;
    bool m_sizeGripEnabled = true;
    TGripSkin m_grip;
};
