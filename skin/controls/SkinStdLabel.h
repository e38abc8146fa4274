#pragma once
// The skinned single-caption label: the class library's label whose font and colour come from the
// skin entry "stdlabel", with an optional ellipsis for a caption that does not fit.
#include "skin/controls/SkinLabelText.h"
#include "skin/form/SkinControlWalk.h"
#include "toolkit/controls/Label.h"

class TFont;
class TskSkinData;

enum TskEllipsType { sketNone, sketEndEllips, sketPathEllips };

class TskSkinStdLabel : public TCustomLabel, public TskLabelSkinLink, public TskSkinWalkedControl {
public:
    // The form's walk of a skin change reaches the control here.
    TskSkinData* WalkedSkinData() const override { return SkinData(); }
    void WalkApplySkin() override { ApplySkin(); }

public:
    explicit TskSkinStdLabel(TComponent* owner);
    ~TskSkinStdLabel() override;

    TskEllipsType EllipsType() const { return m_ellipsType; }
    void SetEllipsType(TskEllipsType value);
    // Re-measures and repaints, also while designing and with a skin data that holds no skin.
    void SetSkinData(TskSkinData* value);

    void ApplySkin();

protected:
    void DoDrawText(RECT& rect, UINT flags) override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TskEllipsType m_ellipsType = sketNone;
};
