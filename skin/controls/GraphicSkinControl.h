#pragma once
// The non-windowed twin of TskSkinControl, for skinned controls that their parent paints (speed
// buttons): the skin link and index, off-screen painting with optional blending over what lies under
// the control, the skin cursor and the hint extras. It has no region, no WM_PAINT of its own and no
// children to tell of a changed background.
#include "rtl/String.h"
#include "skin/controls/SkinControlSupport.h"
#include "toolkit/GraphicControl.h"

class TBitmap;
class TCustomImageList;
class TskDataSkinControl;
class TskSkinData;

class TskGraphicSkinControl : public TGraphicControl {
public:
    explicit TskGraphicSkinControl(TComponent* owner);
    ~TskGraphicSkinControl() override;

    TskSkinData* SkinData() const { return m_skinData; }
    virtual void SetSkinData(TskSkinData* value);
    const String& SkinDataName() const { return m_skinDataName; }
    // Stored directly: the next paint or ApplySkin uses the new name.
    void SetSkinDataName(const String& value) { m_skinDataName = value; }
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

    int SkinIndex() const { return m_skinIndex; }
    int SkinEntryIndex() const { return m_skinIndex; }
    bool Skinned() const { return m_skinIndex != -1; }
    TskDataSkinControl* SkinEntry() const;
    int CursorIndex() const { return m_cursorIndex; }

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
    void SetSkinIndex(int index) { m_skinIndex = index; }
    void SetCursorIndex(int index) { m_cursorIndex = index; }
    void ApplySkinCursor();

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
    int m_cursorIndex = -1;
    int m_skinIndex = -1;
};
