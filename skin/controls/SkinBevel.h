#pragma once
// A bevel whose two line colours come from a "bevel" skin entry, with a divider mode that draws a
// short groove across the middle in place of the shape: the separator of tool bars. Its parent
// paints it. Inside a tool bar it centres itself vertically.
#include "skin/form/SkinControlWalk.h"
#include "rtl/String.h"
#include "toolkit/controls/Bevel.h"

class TskSkinData;

class TskSkinBevel : public TBevel, public TskSkinWalkedControl {
public:
    // The form's walk of a skin change reaches the bevel here.
    TskSkinData* WalkedSkinData() const override { return m_skinData; }
    void WalkApplySkin() override { ApplySkin(); }

    explicit TskSkinBevel(TComponent* owner);
    ~TskSkinBevel() override;

    TskSkinData* SkinData() const { return m_skinData; }
    // Re-skins at once.
    void SetSkinData(TskSkinData* value);
    const String& SkinDataName() const { return m_skinDataName; }
    void SetSkinDataName(const String& value) { m_skinDataName = value; }
    bool DividerMode() const { return m_dividerMode; }
    void SetDividerMode(bool value);

    TColor LightColor() const { return m_lightColor; }
    TColor DarkColor() const { return m_darkColor; }
    int SkinIndex() const { return m_skinIndex; }

    // Takes the entry's colours: the system's without a skin or an entry of that name; an entry of
    // another kind leaves them as they are.
    void ApplySkin();
    void SetBounds(int left, int top, int width, int height) override;

protected:
    void Paint() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    void DrawGroove();

    TskSkinData* m_skinData = nullptr;
    String m_skinDataName = L"bevel";
    bool m_dividerMode = false;
    int m_skinIndex = -1;
    TColor m_lightColor = clBtnHighlight;
    TColor m_darkColor = clBtnShadow;
};
