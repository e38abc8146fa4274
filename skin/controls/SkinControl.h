#pragma once
// The windowed base of every skinned control: the link to a skin (SkinData and the entry name
// SkinDataName), the entry's index looked up again at every paint, painting through an off-screen
// bitmap of the control's size (blended over what lies under the control when AlphaBlend is on),
// the skin cursor, the hint extras, and WM_SKINBKGND_CHANGED, by which containers tell their
// children that the picture under them changed.
//
// Skin changes reach a control only through its form's walk: ResetSkinIndex before another skin
// loads, ApplySkin after it.
#include "rtl/String.h"
#include "skin/controls/SkinControlSupport.h"
#include "toolkit/CustomControl.h"

class TBitmap;
class TCustomImageList;
class TskDataSkinControl;
class TskSkinData;

class TskSkinControl : public TCustomControl {
public:
    explicit TskSkinControl(TComponent* owner);
    ~TskSkinControl() override;

    TskSkinData* SkinData() const { return m_skinData; }
    // Re-skins at once when the skin data holds a skin (not while designing).
    virtual void SetSkinData(TskSkinData* value);
    const String& SkinDataName() const { return m_skinDataName; }
    // Stores only: the next paint or ApplySkin uses the new name.
    virtual void SetSkinDataName(const String& value);
    const String& AreaName() const { return m_areaName; }
    void SetAreaName(const String& value) { m_areaName = value; }
    bool DrawDefault() const { return m_drawDefault; }
    void SetDrawDefault(bool value) { m_drawDefault = value; }
    bool AlphaBlend() const { return m_alphaBlend; }
    virtual void SetAlphaBlend(bool value);
    BYTE AlphaBlendValue() const { return m_alphaBlendValue; }
    virtual void SetAlphaBlendValue(BYTE value);
    bool UseSkinCursor() const { return m_useSkinCursor; }
    void SetUseSkinCursor(bool value) { m_useSkinCursor = value; }
    const String& HintTitle() const { return m_hintTitle; }
    void SetHintTitle(const String& value) { m_hintTitle = value; }
    int HintImageIndex() const { return m_hintImageIndex; }
    void SetHintImageIndex(int value) { m_hintImageIndex = value; }
    TCustomImageList* HintImageList() const { return m_hintImageList; }
    void SetHintImageList(TCustomImageList* value);

    // The entry's index in the skin's control list; -1 = unskinned.
    int SkinIndex() const { return m_skinIndex; }
    int SkinEntryIndex() const { return m_skinIndex; }
    bool Skinned() const { return m_skinIndex != -1; }
    // The entry itself, nullptr while unskinned.
    TskDataSkinControl* SkinEntry() const;
    // True only while the control handles its own WM_PAINT.
    bool InPaintMessage() const { return m_inPaintMessage; }
    bool InPaint() const { return m_inPaintMessage; }
    int CursorIndex() const { return m_cursorIndex; }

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
    void SetSkinIndex(int index) { m_skinIndex = index; }
    void SetCursorIndex(int index) { m_cursorIndex = index; }
    // The skin cursor when UseSkinCursor is on.
    void ApplySkinCursor();
    // The window region currently set (kept by the custom base); never deleted by the control.
    HRGN WindowRegion() const { return m_windowRegion; }
    void SetWindowRegion(HRGN region) { m_windowRegion = region; }

private:
    String m_skinDataName;
    String m_areaName;
    TskSkinData* m_skinData = nullptr;
    bool m_drawDefault = true;
    bool m_alphaBlend = false;
    BYTE m_alphaBlendValue = 200;
    bool m_useSkinCursor = false;
    String m_hintTitle;
    int m_hintImageIndex = 0;
    TCustomImageList* m_hintImageList = nullptr;

    bool m_inPaintMessage = false;
    HRGN m_windowRegion = nullptr;
    int m_cursorIndex = -1;
    int m_skinIndex = -1;
};
