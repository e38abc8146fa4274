#pragma once
// The non-windowed twin of TskSkinControl, for skinned controls that their parent paints (speed
// buttons): the skin link and index, off-screen painting with optional blending over what lies under
// the control, the skin cursor and the hint extras. It has no region, no WM_PAINT of its own and no
// children to tell of a changed background.
#include "skin/controls/SkinLink.h"
#include "skin/form/SkinControlWalk.h"
#include "toolkit/controls/GraphicControl.h"

class TBitmap;

class TskGraphicSkinControl : public TGraphicControl, public TskSkinLink, public TskSkinWalkedControl {
public:
    // The form's walk of a skin change reaches the control here.
    TskSkinData* WalkedSkinData() const override { return SkinData(); }
    void WalkResetSkin() override { ResetSkinIndex(); }
    void WalkApplySkin() override { ApplySkin(); }

public:
    explicit TskGraphicSkinControl(TComponent* owner);
    ~TskGraphicSkinControl() override;

    virtual void SetSkinData(TskSkinData* value);
    // Stored directly: the next paint or ApplySkin uses the new name.
    void SetSkinDataName(const String& value) { m_skinDataName = value; }
    virtual void SetAlphaBlend(bool value);
    virtual void SetAlphaBlendValue(BYTE value);
    void SetHintImageList(TCustomImageList* value) { LinkHintImageList(this, value); }

    virtual void LoadSkinEntry();
    virtual void DrawPlainImage(TBitmap* bitmap);
    virtual void DrawSkinImage(TBitmap* bitmap);
    virtual void ApplySkin();
    virtual void ResetSkinIndex();

    void Dispatch(TMessage& message) override;

protected:
    void Paint() override;
    void Notification(TComponent* component, TOperation operation) override;
    bool Designing() const { return ComponentState().Contains(csDesigning); }
    void ApplySkinCursor();
};
