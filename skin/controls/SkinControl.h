#pragma once
// The windowed base of every skinned control: the link to a skin (SkinData and the entry name
// SkinDataName), the entry's index looked up again at every paint, painting through an off-screen
// bitmap of the control's size (blended over what lies under the control when AlphaBlend is on),
// the skin cursor, the hint extras, and WM_SKINBKGND_CHANGED, by which containers tell their
// children that the picture under them changed.
//
// Skin changes reach a control only through its form's walk: ResetSkinIndex before another skin
// loads, ApplySkin after it.
#include "skin/controls/SkinLink.h"
#include "skin/form/SkinControlWalk.h"
#include "toolkit/controls/CustomControl.h"

class TBitmap;

class TskSkinControl : public TCustomControl, public TskSkinLink, public TskSkinWalkedControl {
public:
    // The form's walk of a skin change reaches the control here.
    TskSkinData* WalkedSkinData() const override { return SkinData(); }
    void WalkResetSkin() override { ResetSkinIndex(); }
    void WalkApplySkin() override { ApplySkin(); }

public:
    explicit TskSkinControl(TComponent* owner);
    ~TskSkinControl() override;

    // Re-skins at once when the skin data holds a skin (not while designing).
    virtual void SetSkinData(TskSkinData* value);
    // Stores only: the next paint or ApplySkin uses the new name.
    virtual void SetSkinDataName(const String& value);
    virtual void SetAlphaBlend(bool value);
    virtual void SetAlphaBlendValue(BYTE value);
    void SetHintImageList(TCustomImageList* value) { LinkHintImageList(this, value); }

    // True only while the control handles its own WM_PAINT.
    bool InPaintMessage() const { return m_inPaintMessage; }
    bool InPaint() const { return m_inPaintMessage; }

    // Looks the entry up again by SkinDataName; descendants copy their values after the inherited call.
    virtual void LoadSkinEntry();
    // Draw the whole unskinned or skinned look into a bitmap of the control's size.
    virtual void DrawPlainImage(TBitmap* bitmap);
    virtual void DrawSkinImage(TBitmap* bitmap);
    virtual void ApplySkin();
    virtual void ResetSkinIndex();
    virtual void ParentBkgndChanged();
    // WM_SKINBKGND_CHANGED to every child, skinned or not.
    void NotifyChildrenBkgndChanged();

    void Dispatch(TMessage& message) override;

protected:
    void Paint() override;
    void Notification(TComponent* component, TOperation operation) override;
    bool Designing() const { return ComponentState().Contains(csDesigning); }
    // A control that takes the focus on a click gives it itself before a left press is handled; the
    // focusing flag is on meanwhile, so that the command the focus change causes can be dropped. False
    // when another control kept the focus: the press is dropped.
    bool FocusBeforePress(bool& focusing);
    // The window-procedure share of a control that takes the focus on a click when canFocus: the focus
    // before a left press, the command it causes dropped. True when the message goes no further.
    bool SwallowWhileFocusing(TMessage& message, bool canFocus, bool& focusing);
    // The dispatch share of such a control: after the inherited handling, the arrow keys wanted
    // (CM_WANTSPECIALKEY) and a repaint at WM_SETFOCUS / WM_KILLFOCUS. True when message was one of them.
    bool DispatchArrowKeyFocus(TMessage& message, bool canFocus);
    // WM_ERASEBKGND outside the control's own WM_PAINT: a child's DrawParentImage asks for the
    // control's picture this way.
    void PaintIntoEraseDC(TMessage& message);
    // The skin cursor when UseSkinCursor is on.
    void ApplySkinCursor();
    // The window region currently set (kept by the custom base); never deleted by the control.
    HRGN WindowRegion() const { return m_windowRegion; }
    void SetWindowRegion(HRGN region) { m_windowRegion = region; }

private:
    bool m_inPaintMessage = false;
    HRGN m_windowRegion = nullptr;
};
