#pragma once
// The edit that the skinned edits derive from. It carries an EditMask for forms that name one;
// no form of the programs sets a mask, so the text is taken as typed.
#include "toolkit/controls/Edit.h"

class TCustomMaskEdit : public TCustomEdit {
public:
    explicit TCustomMaskEdit(TComponent* owner);

    const String& EditMask() const { return m_editMask; }
    void SetEditMask(const String& mask) { m_editMask = mask; }

private:
    String m_editMask;
};

class TMaskEdit : public TCustomMaskEdit {
public:
    explicit TMaskEdit(TComponent* owner);
};
