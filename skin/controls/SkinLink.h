#pragma once
// A skinned control's link to its skin, the same for the windowed and the non-windowed bases: the
// skin data and entry name, the entry's index found again at every paint, the cursor index, the
// painting switches and the hint extras. The classes add the setters that act on the control.
#include "rtl/String.h"
#include "skin/controls/SkinControlSupport.h"

class TComponent;
class TCustomImageList;
class TskDataSkinControl;
class TskSkinData;

class TskSkinLink {
public:
    TskSkinData* SkinData() const { return m_skinData; }
    const String& SkinDataName() const { return m_skinDataName; }
    const String& AreaName() const { return m_areaName; }
    void SetAreaName(const String& value) { m_areaName = value; }
    bool DrawDefault() const { return m_drawDefault; }
    void SetDrawDefault(bool value) { m_drawDefault = value; }
    bool AlphaBlend() const { return m_alphaBlend; }
    BYTE AlphaBlendValue() const { return m_alphaBlendValue; }
    bool UseSkinCursor() const { return m_useSkinCursor; }
    void SetUseSkinCursor(bool value) { m_useSkinCursor = value; }
    const String& HintTitle() const { return m_hintTitle; }
    void SetHintTitle(const String& value) { m_hintTitle = value; }
    int HintImageIndex() const { return m_hintImageIndex; }
    void SetHintImageIndex(int value) { m_hintImageIndex = value; }
    TCustomImageList* HintImageList() const { return m_hintImageList; }

    // The entry's index in the skin's control list; -1 = unskinned.
    int SkinIndex() const { return m_skinIndex; }
    int SkinEntryIndex() const { return m_skinIndex; }
    bool Skinned() const { return m_skinIndex != -1; }
    // The entry itself, nullptr while unskinned.
    TskDataSkinControl* SkinEntry() const { return SkinEntryAt(m_skinData, m_skinIndex); }
    int CursorIndex() const { return m_cursorIndex; }

protected:
    TskSkinLink() = default;
    ~TskSkinLink() = default;
    void LookUpSkinIndex() { m_skinIndex = SkinEntryIndexOf(m_skinData, m_skinDataName); }
    void SetSkinIndex(int index) { m_skinIndex = index; }
    void SetCursorIndex(int index) { m_cursorIndex = index; }
    // The cursor ApplySkin gives the control: the entry's, or crDefault without one.
    TCursor SkinCursor() const { return SkinCursorFor(m_skinIndex == -1 ? -1 : m_cursorIndex); }
    // Points the links at value (following its free notification) or lets go of them.
    void LinkSkinData(TComponent* holder, TskSkinData* value);
    // LinkSkinData, then true when the holder should apply the new skin: value holds one and the
    // holder is not being designed.
    bool LinkSkinDataToApply(TComponent* holder, TskSkinData* value);
    void LinkHintImageList(TComponent* holder, TCustomImageList* value);
    // A component that goes is no longer linked.
    void Forget(TComponent* component);

    String m_skinDataName;
    bool m_alphaBlend = false;
    BYTE m_alphaBlendValue = 200;

private:
    String m_areaName;
    TskSkinData* m_skinData = nullptr;
    bool m_drawDefault = true;
    bool m_useSkinCursor = false;
    String m_hintTitle;
    int m_hintImageIndex = 0;
    TCustomImageList* m_hintImageList = nullptr;
    int m_cursorIndex = -1;
    int m_skinIndex = -1;
};
