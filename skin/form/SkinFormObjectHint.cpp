#include "skin/form/SkinFormObjectHint.h"

#include "skin/form/ActiveSkinObject.h"
#include "skin/form/SkinForm.h"

// The hovered object's hint goes through the linked hint component, and only while ShowObjectHint
// is on: without a component nothing is shown and nothing is reported.

void TskSkinForm::SetSkinHint(TskFormObjectHint* value)
{
    Relink(m_skinHint, value, &TskFormObjectHint::ObjectHintComponent);
}

void TskSkinForm::HideObjectHint()
{
    if (m_showObjectHint && m_skinHint)
        m_skinHint->HideHint();
}

void TskSkinForm::HideHintOf(TskActiveSkinObject* object)
{
    if (!object->Hint.empty())
        HideObjectHint();
}

// An inactive form shows no hint: the window under it is not the one the user works in.
void TskSkinForm::ShowHintOf(TskActiveSkinObject* object)
{
    if (IsFormActive() && m_showObjectHint && m_skinHint && !object->Hint.empty())
        m_skinHint->ShowHintAtCursor(object->Hint);
}
