#pragma once
// The skinned single-caption label: the class library's label whose font and colour come from the
// skin entry "stdlabel", with an optional ellipsis for a caption that does not fit.
#include "skin/controls/SkinLabelText.h"
#include "toolkit/Label.h"

#include <memory>

class TFont;
class TskSkinData;

enum TskEllipsType { sketNone, sketEndEllips, sketPathEllips };

class TskSkinStdLabel : public TCustomLabel {
public:
    explicit TskSkinStdLabel(TComponent* owner);
    ~TskSkinStdLabel() override;

    TskEllipsType EllipsType() const { return m_ellipsType; }
    void SetEllipsType(TskEllipsType value);
    bool UseSkinFont() const { return m_useSkinFont; }
    void SetUseSkinFont(bool value) { m_useSkinFont = value; }
    bool UseSkinColor() const { return m_useSkinColor; }
    void SetUseSkinColor(bool value) { m_useSkinColor = value; }
    TFont* DefaultFont() const { return m_defaultFont.get(); }
    // Copies the font; nothing else.
    void SetDefaultFont(TFont* value);
    TskSkinData* SkinData() const { return m_skinData; }
    // Re-measures and repaints, also while designing and with a skin data that holds no skin.
    void SetSkinData(TskSkinData* value);
    const String& SkinDataName() const { return m_skinDataName; }
    void SetSkinDataName(const String& value) { m_skinDataName = value; }
    int SkinIndex() const { return m_skin.SkinIndex; }

    void LoadSkinEntry();
    void ApplySkin();

protected:
    void DoDrawText(RECT& rect, UINT flags) override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TskEllipsType m_ellipsType = sketNone;
    bool m_useSkinFont = true;
    bool m_useSkinColor = true;
    std::unique_ptr<TFont> m_defaultFont;
    TskSkinData* m_skinData = nullptr;
    String m_skinDataName = L"stdlabel";
    TskLabelSkin m_skin;
};
