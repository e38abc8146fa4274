#include "skin/controls/SkinLink.h"

#include "skin/form/SkinData.h"
#include "toolkit/objects/ComponentReference.h"
#include "toolkit/graphics/ImageList.h"

void TskSkinLink::LinkSkinData(TComponent* holder, TskSkinData* value) { SetComponentReference(holder, m_skinData, value); }

bool TskSkinLink::LinkSkinDataToApply(TComponent* holder, TskSkinData* value)
{
    LinkSkinData(holder, value);
    return value && !value->Empty() && !holder->ComponentState().Contains(csDesigning);
}

void TskSkinLink::LinkHintImageList(TComponent* holder, TCustomImageList* value)
{
    SetComponentReference(holder, m_hintImageList, value);
}

void TskSkinLink::Forget(TComponent* component)
{
    // Nothing repaints here: the next paint finds no entry.
    if (component == m_skinData)
        m_skinData = nullptr;
    if (component == m_hintImageList)
        m_hintImageList = nullptr;
}
