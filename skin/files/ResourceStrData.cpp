#include "skin/files/ResourceStrData.h"

#include "skin/files/SkinResourceStrings.h"

TskResourceStrData::TskResourceStrData(TComponent* owner) : TComponent(owner)
{
    SetDefaults();
}

void TskResourceStrData::SetResStrings(TStrings* strings)
{
    m_resStrings.Assign(strings);
}

String TskResourceStrData::GetResStr(const String& name) const
{
    return FindResourceString(m_resStrings, name);
}

void TskResourceStrData::SetDefaults()
{
    AddDefaultResourceStrings(m_resStrings);
}
