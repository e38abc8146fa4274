#include "skin/form/SkinColors.h"

#include "rtl/CustomIniFile.h"

#include <array>

namespace {

struct TColorKey {
    const wchar_t* Key;
    int TskSkinColors::*Member;
    int SystemIndex;
};

constexpr std::array<TColorKey, 10> kColorKeys{{
    {L"cbtnface", &TskSkinColors::cbtnface, 15},
    {L"cbtntext", &TskSkinColors::cbtntext, 18},
    {L"cwindow", &TskSkinColors::cwindow, 5},
    {L"cwindowtext", &TskSkinColors::cwindowtext, 8},
    {L"chighlight", &TskSkinColors::chighlight, 13},
    {L"chighlighttext", &TskSkinColors::chighlighttext, 14},
    {L"cbtnhighlight", &TskSkinColors::cbtnhighlight, 20},
    {L"cbtnshadow", &TskSkinColors::cbtnshadow, 16},
    {L"c3dlight", &TskSkinColors::c3dlight, 22},
    {L"c3ddkshadow", &TskSkinColors::c3ddkshadow, 21},
}};

}  // namespace

void TskSkinColors::SetDefaults()
{
    for (const TColorKey& c : kColorKeys)
        this->*c.Member = SystemColor(c.SystemIndex);
}

void TskSkinColors::LoadFromIni(const TCustomIniFile& ini)
{
    for (const TColorKey& c : kColorKeys)
        this->*c.Member = ini.ReadInteger(L"SKINCOLORS", c.Key, 0);
}
