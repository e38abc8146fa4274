#include "skin/files/SkinDataObject.h"

#include "skin/files/SkinObjectDescriptions.h"

#include <algorithm>
#include <iterator>

namespace {

bool IsEmptyRect(const TRect& rect)
{
    return rect.Right - rect.Left <= 0 || rect.Bottom - rect.Top <= 0;
}

// The hint of a caption button in its other state, when the skin gives none: a maximize, minimize
// or roll-up button restores.
void DefaultRestoreHint(const String& hint, TStdCommand command, String& restorehint)
{
    if (!restorehint.empty())
        return;
    if ((hint == L"Maximize" && command == cmMaximize) || (hint == L"Minimize" && command == cmMinimize) ||
        ((hint == L"RollUp" || hint == L"Roll Up") && command == cmRollUp))
        restorehint = L"Restore";
}

}  // namespace

void TskDataSkinObject::LoadFromIni(const TCustomIniFile& ini)
{
    ReadSkinKeys<TskDataSkinObject>(ini, IDName, *this, OwnKeys());
}

void TskDataSkinObject::SaveToIni(TCustomIniFile& ini) const
{
    ini.EraseSection(IDName);
    WriteSkinKeys<TskDataSkinObject>(ini, IDName, *this, OwnKeys());
}

const TSkinKeys<TskDataSkinObject>& TskDataSkinObject::OwnKeys()
{
    using C = TskDataSkinObject;
    static const TSkinKeys<C> keys{
        {L"hint", &C::hint}, {L"rollup", &C::rollup}, {L"activepictureindex", &C::activepictureindex, -1},
        {L"activemaskpictureindex", &C::activemaskpictureindex, -1}, {L"skinrectinapicture", &C::skinrectinapicture},
        {L"cursorindex", &C::cursorindex, -1}, {L"skinrect", &C::skinrect}, {L"activeskinrect", &C::activeskinrect},
        {L"inactiveskinrect", &C::inactiveskinrect}, {L"morphing", &C::morphing}, {L"morphkind", &C::morphkind},
        {L"glowlayerpictureindex", &C::glowlayerpictureindex, -1},
        {L"glowlayermaskpictureindex", &C::glowlayermaskpictureindex, -1},
        {L"glowlayeroffsetx", &C::glowlayeroffsetx}, {L"glowlayeroffsety", &C::glowlayeroffsety},
        {L"glowlayeralphablendvalue", &C::glowlayeralphablendvalue, 255}};
    return keys;
}

void TskDataSkinMenuItem::AfterReading()
{
    if (IsEmptyRect(activecheckimagerect))
        activecheckimagerect = checkimagerect;
    if (IsEmptyRect(activeradioimagerect))
        activeradioimagerect = radioimagerect;
    if (IsEmptyRect(activearrowimagerect))
        activearrowimagerect = arrowimagerect;
}

void TskDataSkinStdButton::AfterReading()
{
    DefaultRestoreHint(hint, command, restorehint);
}

void TskDataSkinAnimate::AfterReading()
{
    morphing = false;  // animated objects step through frames instead
    DefaultRestoreHint(hint, command, restorehint);
}

const TSkinKeys<TskDataSkinObject>& TskDataUserObject::UserKeys()
{
    using C = TskDataSkinObject;
    static const TSkinKeys<C> keys{
        {L"rollup", &C::rollup}, {L"skinrect", &C::skinrect}, {L"cursorindex", &C::cursorindex, -1}};
    return keys;
}

void TskDataUserObject::LoadFromIni(const TCustomIniFile& ini)
{
    ReadSkinKeys<TskDataSkinObject>(ini, IDName, *this, UserKeys());
}

void TskDataUserObject::SaveToIni(TCustomIniFile& ini) const
{
    ini.EraseSection(IDName);
    WriteSkinKeys<TskDataSkinObject>(ini, IDName, *this, UserKeys());
}

namespace {

template <class T>
std::unique_ptr<TskDataSkinObject> Make(const String& idName)
{
    return std::make_unique<T>(idName);
}

struct TObjectWord {
    const wchar_t* Word;
    std::unique_ptr<TskDataSkinObject> (*Create)(const String& idName);
};

constexpr TObjectWord kObjectWords[] = {
    {L"menuitem", &Make<TskDataSkinMenuItem>},
    {L"mainmenubaritem", &Make<TskDataSkinMainMenuBarItem>},
    {L"mainmenuitem", &Make<TskDataSkinMainMenuItem>},
    {L"stdbutton", &Make<TskDataSkinStdButton>},
    {L"mainmenubarbutton", &Make<TskDataSkinMainMenuBarButton>},
    {L"button", &Make<TskDataSkinButton>},
    {L"caption", &Make<TskDataSkinCaption>},
    {L"trackbar", &Make<TskDataSkinTrackBar>},
    {L"gauge", &Make<TskDataSkinGauge>},
    {L"framegauge", &Make<TskDataSkinFrameGaugeObject>},
    {L"frameregulator", &Make<TskDataSkinFrameRegulatorObject>},
    {L"label", &Make<TskDataSkinLabel>},
    {L"bitlabel", &Make<TskDataSkinBitLabel>},
    {L"switch", &Make<TskDataSkinSwitch>},
    {L"animate", &Make<TskDataSkinAnimate>},
    {L"userobject", &Make<TskDataUserObject>},
};

}  // namespace

std::unique_ptr<TskDataSkinObject> CreateSkinObjectDescription(const String& typeWord, const String& idName)
{
    const auto found = std::find_if(std::begin(kObjectWords), std::end(kObjectWords),
                                    [&](const TObjectWord& entry) { return typeWord == entry.Word; });
    return found == std::end(kObjectWords) ? nullptr : found->Create(idName);
}
