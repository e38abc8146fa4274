#include "skin/files/SkinDataControl.h"

#include "skin/files/SkinControlDescriptions.h"

#include <algorithm>
#include <iterator>

void TskDataSkinControl::LoadFromIni(const TCustomIniFile& ini)
{
    ReadSkinKeys<TskDataSkinControl>(ini, IDName, *this, OwnKeys());
}

void TskDataSkinControl::SaveToIni(TCustomIniFile& ini) const
{
    ini.EraseSection(IDName);
    WriteSkinKeys<TskDataSkinControl>(ini, IDName, *this, OwnKeys());
}

const TSkinKeys<TskDataSkinControl>& TskDataSkinControl::OwnKeys()
{
    using C = TskDataSkinControl;
    static const TSkinKeys<C> keys{{L"pictureindex", &C::pictureindex, -1},
                                   {L"maskpictureindex", &C::maskpictureindex, -1},
                                   {L"cursorindex", &C::cursorindex, -1},
                                   {L"skinrect", &C::skinrect}};
    return keys;
}

const TSkinKeys<TskDataSkinCustomControl>& TskDataSkinCustomControl::OwnKeys()
{
    using C = TskDataSkinCustomControl;
    static const TSkinKeys<C> keys{
        {L"lefttoppoint", &C::lefttoppoint}, {L"righttoppoint", &C::righttoppoint},
        {L"leftbottompoint", &C::leftbottompoint}, {L"rightbottompoint", &C::rightbottompoint},
        {L"clientrect", &C::clientrect}, {L"leftstretch", &C::leftstretch}, {L"topstretch", &C::topstretch},
        {L"rightstretch", &C::rightstretch}, {L"bottomstretch", &C::bottomstretch},
        {L"stretcheffect", &C::stretcheffect}, {L"stretchtype", &C::stretchtype}};
    return keys;
}

const TSkinKeys<TskDataSkinFrameControl>& TskDataSkinFrameControl::OwnKeys()
{
    using C = TskDataSkinFrameControl;
    static const TSkinKeys<C> keys{{L"framescount", &C::framescount, 1}, {L"framesplacement", &C::framesplacement}};
    return keys;
}

void TskDataSkinFrameControl::AfterReading()
{
    framescount = std::max(framescount, 1);
}

void TskDataSkinUpDownControl::AfterReading()
{
    // An up-down element is always drawn from its plain rectangles.
    lefttoppoint = righttoppoint = leftbottompoint = rightbottompoint = TPoint{};
    clientrect = TRect{};
}

namespace {

template <class T>
std::unique_ptr<TskDataSkinControl> Make(const String& idName)
{
    return std::make_unique<T>(idName);
}

struct TControlWord {
    const wchar_t* Word;
    std::unique_ptr<TskDataSkinControl> (*Create)(const String& idName);
};

constexpr TControlWord kControlWords[] = {
    {L"slider", &Make<TskDataSkinSlider>},
    {L"bevel", &Make<TskDataSkinBevel>},
    {L"panel", &Make<TskDataSkinPanelControl>},
    {L"expanel", &Make<TskDataSkinExPanelControl>},
    {L"menubutton", &Make<TskDataSkinMenuButtonControl>},
    {L"button", &Make<TskDataSkinButtonControl>},
    {L"checkradio", &Make<TskDataSkinCheckRadioControl>},
    {L"gauge", &Make<TskDataSkinGaugeControl>},
    {L"splitter", &Make<TskDataSkinSplitterControl>},
    {L"trackbar", &Make<TskDataSkinTrackBarControl>},
    {L"label", &Make<TskDataSkinLabelControl>},
    {L"stdlabel", &Make<TskDataSkinStdLabelControl>},
    {L"bitlabel", &Make<TskDataSkinBitLabelControl>},
    {L"frameregulator", &Make<TskDataSkinFrameRegulator>},
    {L"framegauge", &Make<TskDataSkinFrameGauge>},
    {L"animate", &Make<TskDataSkinAnimateControl>},
    {L"updown", &Make<TskDataSkinUpDownControl>},
    {L"switch", &Make<TskDataSkinSwitchControl>},
    {L"grid", &Make<TskDataSkinGridControl>},
    {L"tab", &Make<TskDataSkinTabControl>},
    {L"mainmenubar", &Make<TskDataSkinMainMenuBar>},
    {L"controlbar", &Make<TskDataSkinControlBar>},
    {L"memo", &Make<TskDataSkinMemoControl>},
    {L"edit", &Make<TskDataSkinEditControl>},
    {L"checklistbox", &Make<TskDataSkinCheckListBox>},
    {L"listbox", &Make<TskDataSkinListBox>},
    {L"combobox", &Make<TskDataSkinComboBox>},
    {L"scrollbar", &Make<TskDataSkinScrollBarControl>},
    {L"spinedit", &Make<TskDataSkinSpinEditControl>},
    {L"scrollbox", &Make<TskDataSkinScrollBoxControl>},
    {L"treeview", &Make<TskDataSkinTreeView>},
    {L"listview", &Make<TskDataSkinListView>},
    {L"richedit", &Make<TskDataSkinRichEdit>},
};

}  // namespace

std::unique_ptr<TskDataSkinControl> CreateSkinControlDescription(const String& typeWord, const String& idName)
{
    const auto found = std::find_if(std::begin(kControlWords), std::end(kControlWords),
                                    [&](const TControlWord& entry) { return typeWord == entry.Word; });
    return found == std::end(kControlWords) ? nullptr : found->Create(idName);
}
