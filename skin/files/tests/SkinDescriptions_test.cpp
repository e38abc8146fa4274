// Every type word of SKINCONTROLS (33) and SKINOBJECTS (16) in one skin: each entry becomes an object
// of its word's class and reads every key of its class chain, which its writer gives back in the same
// form. The keys are listed here as the skin format defines them, apart from the implementation's
// tables, and one test walks them all.
#include "rtl/MemIniFile.h"
#include "rtl/StringList.h"
#include "rtl/StringRoutines.h"
#include "skin/files/SkinControlDescriptions.h"
#include "skin/files/SkinEntryLists.h"
#include "skin/files/SkinObjectDescriptions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

struct TWordClass {
    const wchar_t* Word;
    const char* Class;
    const char* Parent;
    const wchar_t* Keys;  // "name kind [default]; ...", "@group" for a shared group
};

// Kinds: i integer, b bool, r rect, p point, s string, fs font style, al alignment, st stretch type,
// mk morph kind, fp frames placement, rk regulator kind, gk gauge kind, cmd command word, lines line list.
const TWordClass kBases[] = {
    {L"", "TskDataSkinControl", "", L"pictureindex i -1; maskpictureindex i -1; cursorindex i -1; skinrect r"},
    {L"", "TskDataSkinCustomControl", "TskDataSkinControl",
     L"lefttoppoint p; righttoppoint p; leftbottompoint p; rightbottompoint p; clientrect r; leftstretch b; "
     L"topstretch b; rightstretch b; bottomstretch b; stretcheffect b; stretchtype st"},
    {L"", "TskDataSkinFrameControl", "TskDataSkinControl", L"framescount i 1; framesplacement fp"},
    {L"", "TskDataSkinObject", "",
     L"hint s; rollup b; activepictureindex i -1; activemaskpictureindex i -1; skinrectinapicture b; "
     L"cursorindex i -1; skinrect r; activeskinrect r; inactiveskinrect r; morphing b; morphkind mk; "
     L"glowlayerpictureindex i -1; glowlayermaskpictureindex i -1; glowlayeroffsetx i; glowlayeroffsety i; "
     L"glowlayeralphablendvalue i 255"},
};

const std::map<std::wstring, std::wstring> kGroups = {
    {L"font", L"fontname s Arial; fontheight i 14; fontstyle fs; fontcolor i"},
    {L"captionfont", L"captionfontname s Arial; captionfontheight i 14; captionfontstyle fs; captionfontcolor i"},
    {L"fixedfont", L"fixedfontname s Arial; fixedfontheight i 14; fixedfontstyle fs; fixedfontcolor i"},
    {L"anim", L"animateskinrect r; framecount i; animateinterval i 25"},
    {L"glow", L"glowlayerpictureindex i -1; glowlayermaskpictureindex i -1; glowlayeroffsetleft i; "
              L"glowlayeroffsettop i; glowlayeroffsetright i; glowlayeroffsetbottom i; glowlayershowoffsetx i; "
              L"glowlayershowoffsety i; glowlayeralphablendvalue i 255"},
    {L"buttonrects", L"upbuttonrect r; activeupbuttonrect r; downupbuttonrect r; downbuttonrect r; "
                     L"activedownbuttonrect r; downdownbuttonrect r"},
};

const TWordClass kControlWords[] = {
    {L"slider", "TskDataSkinSlider", "TskDataSkinControl",
     L"bgcolor i; hrulerrect r; hthumbrect r; vrulerrect r; vthumbrect r; edgesize i; pointscolor i"},
    {L"bevel", "TskDataSkinBevel", "TskDataSkinControl",
     L"lightcolor i; darkcolor i"},
    {L"panel", "TskDataSkinPanelControl", "TskDataSkinCustomControl",
     L"bgpictureindex i -1; captionrect r; alignment al; @font; checkimagerect r; uncheckimagerect r; "
     L"markframerect r; framerect r; frametextrect r; frameleftoffset i; framerightoffset i; "
     L"gripperrect r; grippertransparent b; grippertransparentcolor i"},
    {L"expanel", "TskDataSkinExPanelControl", "TskDataSkinCustomControl",
     L"rollhskinrect r; rollvskinrect r; rollleftoffset i; rollrightoffset i; rolltopoffset i; "
     L"rollbottomoffset i; rollvcaptionrect r; rollhcaptionrect r; closebuttonrect r; "
     L"closebuttonactiverect r; closebuttondownrect r; hrollbuttonrect r; hrollbuttonactiverect r; "
     L"hrollbuttondownrect r; hrestorebuttonrect r; hrestorebuttonactiverect r; hrestorebuttondownrect "
     L"r; vrollbuttonrect r; vrollbuttonactiverect r; vrollbuttondownrect r; vrestorebuttonrect r; "
     L"vrestorebuttonactiverect r; vrestorebuttondownrect r; captionrect r; @font; buttonstransparent "
     L"b; buttonstransparentcolor i"},
    {L"menubutton", "TskDataSkinMenuButtonControl", "TskDataSkinButtonControl",
     L"trackbuttonrect r"},
    {L"button", "TskDataSkinButtonControl", "TskDataSkinCustomControl",
     L"@font; activefontcolor i; disabledfontcolor i; downfontcolor i; morphing b; morphkind mk; "
     L"activeskinrect r; downskinrect r; focusedskinrect r; disabledskinrect r; @anim; showfocus b; "
     L"menumarkerflatrect r; menumarkerrect r; menumarkeractiverect r; menumarkerdownrect r; "
     L"menumarkertransparentcolor i; @glow"},
    {L"checkradio", "TskDataSkinCheckRadioControl", "TskDataSkinCustomControl",
     L"@font; activefontcolor i; unenabledfontcolor i; framefontcolor i; morphing b; morphkind mk; "
     L"activeskinrect r; checkimagearea r; textarea r; checkimagerect r; uncheckimagerect r; "
     L"activecheckimagerect r; activeuncheckimagerect r; unenabledcheckimagerect r; "
     L"unenableduncheckimagerect r; grayedcheckimagerect r; activegrayedcheckimagerect r"},
    {L"gauge", "TskDataSkinGaugeControl", "TskDataSkinCustomControl",
     L"progressarea r; progressrect r; beginoffset i; endoffset i; vertical b; @font; "
     L"progresstransparent b; progresstransparentcolor i; progressstretch b; animationskinrect r; "
     L"animationcountframes i; animationtimerinterval i; progressanimationskinrect r; "
     L"progressanimationcountframes i; progressanimationtimerinterval i; animationbeginoffset i; "
     L"animationendoffset i"},
    {L"splitter", "TskDataSkinSplitterControl", "TskDataSkinCustomControl",
     L"gripperrect r; grippertransparent b; grippertransparentcolor i"},
    {L"trackbar", "TskDataSkinTrackBarControl", "TskDataSkinCustomControl",
     L"activeskinrect r; trackarea r; buttonrect r; activebuttonrect r; vertical b; buttontransparent "
     L"b; buttontransparentcolor i"},
    {L"label", "TskDataSkinLabelControl", "TskDataSkinCustomControl",
     L"@font"},
    {L"stdlabel", "TskDataSkinStdLabelControl", "TskDataSkinControl",
     L"@font; activefontcolor i 16711680"},
    {L"bitlabel", "TskDataSkinBitLabelControl", "TskDataSkinCustomControl",
     L"skintextrect r; symbolwidth i; symbolheight i; symbols lines"},
    {L"frameregulator", "TskDataSkinFrameRegulator", "TskDataSkinFrameControl",
     L"kind rk"},
    {L"framegauge", "TskDataSkinFrameGauge", "TskDataSkinFrameControl",
     L""},
    {L"animate", "TskDataSkinAnimateControl", "TskDataSkinFrameControl",
     L""},
    {L"updown", "TskDataSkinUpDownControl", "TskDataSkinCustomControl",
     L"@buttonrects"},
    {L"switch", "TskDataSkinSwitchControl", "TskDataSkinFrameControl",
     L""},
    {L"grid", "TskDataSkinGridControl", "TskDataSkinControl",
     L"fixedcellrect r; selectcellrect r; focuscellrect r; fixedcellleftoffset i; fixedcellrightoffset "
     L"i; fixedcelltextrect r; cellleftoffset i; cellrightoffset i; celltextrect r; linescolor i; "
     L"bgcolor i; bgpictureindex i -1; @font; selectfontcolor i; focusfontcolor i; @fixedfont; "
     L"cellstretcheffect b; fixedcellstretcheffect b; showfocus b"},
    {L"tab", "TskDataSkinTabControl", "TskDataSkinControl",
     L"tabrect r; activetabrect r; focustabrect r; mouseintabrect r; clientrect r; bgpictureindex i -1; "
     L"lefttoppoint p; righttoppoint p; leftbottompoint p; rightbottompoint p; tableftoffset i; "
     L"tabrightoffset i; tabsbgrect r; tabstretcheffect b; leftstretch b; topstretch b; rightstretch b; "
     L"bottomstretch b; stretcheffect b; stretchtype st; @font; activefontcolor i; focusfontcolor i; "
     L"mouseinfontcolor i; updown s; showfocus b; focusoffsetx i; focusoffsety i; closebuttonrect r; "
     L"closebuttonactiverect r; closebuttondownrect r; buttontransparent b; buttontransparentcolor i"},
    {L"mainmenubar", "TskDataSkinMainMenuBar", "TskDataSkinControl",
     L"itemsrect r; menubaritem s; closebutton s; minbutton s; maxbutton s; sysmenubutton s; "
     L"trackmarkcolor i; trackmarkactivecolor i; stretcheffect b; itemtransparent b"},
    {L"controlbar", "TskDataSkinControlBar", "TskDataSkinCustomControl",
     L"itemrect r; bgpictureindex i -1; hgriprect r; vgriprect r; gripoffset1 i; gripoffset2 i; "
     L"itemstretcheffect b; itemoffset1 i 3; itemoffset2 i 3; itemtransparent b; itemtransparentcolor "
     L"i; griptransparent b; griptransparentcolor i"},
    {L"memo", "TskDataSkinMemoControl", "TskDataSkinEditControl",
     L"bgcolor i; activebgcolor i"},
    {L"edit", "TskDataSkinEditControl", "TskDataSkinCustomControl",
     L"activeskinrect r; @font; disabledfontcolor i; activefontcolor i; buttonrect r; activebuttonrect "
     L"r; downbuttonrect r; unenabledbuttonrect r"},
    {L"checklistbox", "TskDataSkinCheckListBox", "TskDataSkinListBox",
     L"checkimagerect r; itemcheckrect r; uncheckimagerect r"},
    {L"listbox", "TskDataSkinListBox", "TskDataSkinCustomControl",
     L"itemrect r; activeitemrect r; focusitemrect r; itemleftoffset i; itemrightoffset i; itemtextrect "
     L"r; @font; activefontcolor i; focusfontcolor i; captionrect r; @captionfont; @buttonrects; "
     L"checkbuttonrect r; activecheckbuttonrect r; downcheckbuttonrect r; vscrollbarname s vscrollbar; "
     L"hscrollbarname s hscrollbar; bothhscrollbarname s bothhscrollbar; showfocus b; "
     L"disabledbuttonsrect r; buttonsarea r"},
    {L"combobox", "TskDataSkinComboBox", "TskDataSkinCustomControl",
     L"activeskinrect r; itemrect r; activeitemrect r; focusitemrect r; itemleftoffset i; "
     L"itemrightoffset i; itemtextrect r; @font; focusfontcolor i; activefontcolor i; listboxname s; "
     L"buttonrect r; activebuttonrect r; downbuttonrect r; unenabledbuttonrect r; itemstretcheffect b; "
     L"focusitemstretcheffect b; showfocus b"},
    {L"scrollbar", "TskDataSkinScrollBarControl", "TskDataSkinCustomControl",
     L"trackarea r; @buttonrects; thumbrect r; activethumbrect r; downthumbrect r; thumboffset1 i; "
     L"thumboffset2 i; thumbtransparent b; thumbtransparentcolor i; thumbstretcheffect b; thumbminsize "
     L"i; thumbminpagesize i; glyphrect r; activeglyphrect r; downglyphrect r; glyphtransparent b; "
     L"glyphtransparentcolor i"},
    {L"spinedit", "TskDataSkinSpinEditControl", "TskDataSkinCustomControl",
     L"activeskinrect r; @font; activefontcolor i; disabledfontcolor i; @buttonrects"},
    {L"scrollbox", "TskDataSkinScrollBoxControl", "TskDataSkinCustomControl",
     L"bgpictureindex i -1"},
    {L"treeview", "TskDataSkinTreeView", "TskDataSkinControl",
     L"@font; bgcolor i"},
    {L"listview", "TskDataSkinListView", "TskDataSkinControl",
     L"@font; bgcolor i"},
    {L"richedit", "TskDataSkinRichEdit", "TskDataSkinControl",
     L"@font; bgcolor i"},
};

const TWordClass kObjectWords[] = {
    {L"menuitem", "TskDataSkinMenuItem", "TskDataSkinObject",
     L"itemleftoffset i; itemrightoffset i; dividerrect r; dividerleftoffset i; dividerrightoffset i; "
     L"textrect r; imagerect r; @font; activefontcolor i; unenabledfontcolor i; stretcheffect b; "
     L"inactivestretcheffect b; dividerstretcheffect b; @anim; inactiveanimation b; useimagecolor b; "
     L"imagecolor i; activeimagecolor i; inactivetransparent b; checkimagerect r; activecheckimagerect "
     L"r; radioimagerect r; activeradioimagerect r; arrowimagerect r; activearrowimagerect r"},
    {L"mainmenubaritem", "TskDataSkinMainMenuBarItem", "TskDataSkinMainMenuItem",
     L""},
    {L"mainmenuitem", "TskDataSkinMainMenuItem", "TskDataSkinObject",
     L"itemleftoffset i; itemrightoffset i; downrect r; textrect r; @font; activefontcolor i; "
     L"downfontcolor i; unenabledfontColor i; stretcheffect b; @anim; inactiveanimation b"},
    {L"stdbutton", "TskDataSkinStdButton", "TskDataSkinButton",
     L"command cmd; restorerect r; restoreactiverect r; restoredownrect r; restoreinactiverect r; "
     L"restorehint s"},
    {L"mainmenubarbutton", "TskDataSkinMainMenuBarButton", "TskDataSkinStdButton",
     L""},
    {L"button", "TskDataSkinButton", "TskDataSkinObject",
     L"downrect r; disableskinrsect r; groupindex i -1"},
    {L"caption", "TskDataSkinCaption", "TskDataSkinObject",
     L"defaultcaption b; textrect r; @font; activefontcolor i; alignment al; shadow b; shadowcolor i; "
     L"light b; lightcolor i; activelightcolor i; activeshadowcolor i; framerect r; activeframerect r; "
     L"frametextrect r; frameleftoffset i; framerightoffset i; stretcheffect b; @anim; "
     L"inactiveanimation b; fullframe b; vistagloweffect b; vistaglowinactiveeffect b; gloweffect b; "
     L"glowinactiveeffect b; glowsize i 3; glowcolor i; glowactivecolor i; glowoffset i; "
     L"reflectioneffect b; reflactioncolor i; reflactionactivecolor i; reflectionoffset i"},
    {L"trackbar", "TskDataSkinTrackBar", "TskDataSkinObject",
     L"buttonrect r; activebuttonrect r; beginpoint p; endpoint p; minvalue i; maxvalue i; "
     L"mousedownchangevalue b; buttontransparent b; buttontransparentcolor i"},
    {L"gauge", "TskDataSkinGauge", "TskDataSkinObject",
     L"minvalue i; maxvalue i; kind gk"},
    {L"framegauge", "TskDataSkinFrameGaugeObject", "TskDataSkinObject",
     L"minvalue i; maxvalue i; countframes i; framesplacement fp"},
    {L"frameregulator", "TskDataSkinFrameRegulatorObject", "TskDataSkinObject",
     L"minvalue i; maxvalue i; countframes i; framesplacement fp; kind rk"},
    {L"label", "TskDataSkinLabel", "TskDataSkinObject",
     L"fontName s Arial; fontheight i 14; fontstyle fs; fontcolor i; activefontcolor i; alignment al; "
     L"textvalue s"},
    {L"bitlabel", "TskDataSkinBitLabel", "TskDataSkinObject",
     L"textvalue s; symbolwidth i; symbolheight i; symbols lines; transparent b; transparentcolor i "
     L"16711935"},
    {L"switch", "TskDataSkinSwitch", "TskDataSkinObject",
     L""},
    {L"animate", "TskDataSkinAnimate", "TskDataSkinObject",
     L"countframes i 1; cycle b; buttonstyle b; timerinterval i 50; command cmd; downskinrect r; "
     L"restorerect r; restoreactiverect r; restoredownrect r; restoreinactiverect r; restorehint s"},
    {L"userobject", "TskDataUserObject", "TskDataSkinObject",
     L"*"},
};

struct TKey {
    std::wstring Name;  // in small letters: key names compare without regard to case
    std::wstring Kind;
    std::wstring Default;
};

std::vector<std::wstring> Split(const std::wstring& text, wchar_t separator)
{
    std::vector<std::wstring> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::wstring::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

void AppendKeys(const std::wstring& list, std::vector<TKey>& keys)
{
    for (const std::wstring& raw : Split(list, L';')) {
        const std::wstring item = Trim(raw);
        if (item.empty())
            continue;
        if (item[0] == L'@') {
            AppendKeys(kGroups.at(item.substr(1)), keys);
            continue;
        }
        const std::size_t space = item.find(L' ');
        const std::size_t kindEnd = item.find(L' ', space + 1);
        TKey key{LowerCase(item.substr(0, space)), item.substr(space + 1, kindEnd - space - 1),
                 kindEnd == std::wstring::npos ? L"" : item.substr(kindEnd + 1)};
        keys.push_back(key);
    }
}

const TWordClass* FindClass(const std::string& name)
{
    for (const TWordClass& c : kBases)
        if (name == c.Class)
            return &c;
    for (const TWordClass& c : kControlWords)
        if (name == c.Class)
            return &c;
    for (const TWordClass& c : kObjectWords)
        if (name == c.Class)
            return &c;
    return nullptr;
}

// The keys of a class chain in reading order: the parent's first. "*" reads only its own three keys.
std::vector<TKey> ChainKeys(const TWordClass& entry)
{
    std::vector<TKey> keys;
    if (std::wstring(entry.Keys) == L"*") {
        AppendKeys(L"rollup b; skinrect r; cursorindex i -1", keys);
        return keys;
    }
    if (const TWordClass* parent = FindClass(entry.Parent))
        keys = ChainKeys(*parent);
    AppendKeys(entry.Keys, keys);
    return keys;
}

// A value that differs from every default, in the form the writer gives back.
std::wstring ValueFor(const TKey& key, int n)
{
    const std::wstring s = std::to_wstring(n);
    if (key.Kind == L"i")
        return std::to_wstring(1000 + n);
    if (key.Kind == L"b")
        return L"1";
    if (key.Kind == L"r")
        return s + L"," + std::to_wstring(n + 1) + L"," + std::to_wstring(n + 2) + L"," + std::to_wstring(n + 3);
    if (key.Kind == L"p")
        return s + L"," + std::to_wstring(n + 1);
    if (key.Kind == L"s")
        return L"text " + s;
    if (key.Kind == L"fs")
        return L"fsitalic,fsstrikeout";
    const std::map<std::wstring, std::wstring> words = {{L"al", L"taleftjustify"}, {L"st", L"stvert"},
                                                        {L"mk", L"mkpush"},        {L"fp", L"fpvertical"},
                                                        {L"rk", L"rkhorizontal"},  {L"gk", L"gkvertical"},
                                                        {L"cmd", L"cmclose"}};
    return words.at(key.Kind);
}

std::wstring DefaultFor(const TKey& key)
{
    const std::map<std::wstring, std::wstring> forms = {
        {L"i", L"0"},         {L"b", L"0"},           {L"r", L"0,0,0,0"},   {L"p", L"0,0"},
        {L"s", L""},          {L"fs", L""},           {L"al", L"tacenter"}, {L"st", L"stfull"},
        {L"mk", L"mkdefault"}, {L"fp", L"fphorizontal"}, {L"rk", L"rkround"}, {L"gk", L"gkhorizontal"},
        {L"cmd", L"cmdefault"}};
    return key.Default.empty() ? forms.at(key.Kind) : key.Default;
}

using TSection = std::map<std::wstring, std::wstring>;

// Key (small letters) to value of a section as an INI holds it.
TSection SectionOf(const TMemIniFile& ini, const String& name)
{
    TStringList lines;
    ini.ReadSectionValues(name, lines);
    TSection section;
    for (int i = 0; i < lines.Count(); ++i)
        section[LowerCase(lines.Names(i))] = lines.ValueFromIndex(i);
    return section;
}

// The section that the keys of a class chain give: line lists as their count and lines.
TSection Expected(const std::vector<TKey>& keys, const std::vector<std::wstring>& values)
{
    TSection section;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        if (keys[k].Kind == L"lines") {
            section[keys[k].Name + L"linecount"] = values[k].empty() ? L"0" : L"2";
            if (!values[k].empty()) {
                section[keys[k].Name + L"line0"] = L"first " + values[k];
                section[keys[k].Name + L"line1"] = L"second " + values[k];
            }
        } else {
            section[keys[k].Name] = values[k];
        }
    }
    return section;
}

// What a class's own reading rules make of the values written (those a skin cannot express as read).
void ApplyRules(const std::wstring& word, bool isObject, TSection& section)
{
    if (!isObject && word == L"updown") {
        for (const wchar_t* point : {L"lefttoppoint", L"righttoppoint", L"leftbottompoint", L"rightbottompoint"})
            section[point] = L"0,0";
        section[L"clientrect"] = L"0,0,0,0";
    }
    if (isObject && word == L"animate")
        section[L"morphing"] = L"0";
}

template <class TDescription>
void CheckWords(const TWordClass* words, std::size_t count, bool isObject,
                std::vector<std::unique_ptr<TDescription>> (*read)(const TCustomIniFile&))
{
    const String listSection = isObject ? L"SKINOBJECTS" : L"SKINCONTROLS";
    for (bool withValues : {true, false}) {
        SCOPED_TRACE(withValues ? "every key given" : "every key absent");
        TMemIniFile ini{String()};
        ini.WriteInteger(listSection, L"count", static_cast<int>(count));
        std::vector<TSection> expected;
        int n = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const String idName = L"entry" + std::to_wstring(i);
            ini.WriteString(listSection, std::to_wstring(i), idName + L":" + words[i].Word);
            const std::vector<TKey> keys = ChainKeys(words[i]);
            std::vector<std::wstring> values;
            for (const TKey& key : keys) {
                ++n;
                if (!withValues) {
                    values.push_back(key.Kind == L"lines" ? L"" : DefaultFor(key));
                    continue;
                }
                if (key.Kind == L"lines") {
                    values.push_back(std::to_wstring(n));
                    ini.WriteString(idName, key.Name + L"linecount", L"2");
                    ini.WriteString(idName, key.Name + L"line0", L"first " + std::to_wstring(n));
                    ini.WriteString(idName, key.Name + L"line1", L"second " + std::to_wstring(n));
                    continue;
                }
                values.push_back(ValueFor(key, n));
                // The keys are written in capitals: key names compare without regard to case.
                ini.WriteString(idName, UpperCase(key.Name), values.back());
            }
            expected.push_back(Expected(keys, values));
            ApplyRules(words[i].Word, isObject, expected.back());
        }
        const auto descriptions = read(ini);
        ASSERT_EQ(descriptions.size(), count);
        for (std::size_t i = 0; i < count; ++i) {
            SCOPED_TRACE(std::string(words[i].Class));
            const auto& description = *descriptions[i];
            EXPECT_EQ(description.ClassName(), String(words[i].Class, words[i].Class + std::strlen(words[i].Class)));
            TMemIniFile written{String()};
            description.SaveToIni(written);
            EXPECT_EQ(SectionOf(written, description.IDName), expected[i]);
        }
    }
}

TEST(SkinDescriptions, EveryTypeWordReadsEveryKeyOfItsClassChain)
{
    static_assert(std::size(kControlWords) == 33 && std::size(kObjectWords) == 16);
    CheckWords<TskDataSkinControl>(kControlWords, std::size(kControlWords), false, &ReadSkinControls);
    CheckWords<TskDataSkinObject>(kObjectWords, std::size(kObjectWords), true, &ReadSkinObjects);
}

TEST(SkinDescriptions, ClassesDescendAsTheFormatSays)
{
    for (const TWordClass& word : kControlWords) {
        auto description = CreateSkinControlDescription(word.Word, L"x");
        ASSERT_TRUE(description);
        const std::string parent = word.Parent;
        if (parent == "TskDataSkinCustomControl") {
            EXPECT_TRUE(dynamic_cast<TskDataSkinCustomControl*>(description.get())) << word.Class;
        }
        if (parent == "TskDataSkinFrameControl") {
            EXPECT_TRUE(dynamic_cast<TskDataSkinFrameControl*>(description.get())) << word.Class;
        }
    }
    EXPECT_TRUE(dynamic_cast<TskDataSkinButtonControl*>(CreateSkinControlDescription(L"menubutton", L"x").get()));
    EXPECT_TRUE(dynamic_cast<TskDataSkinEditControl*>(CreateSkinControlDescription(L"memo", L"x").get()));
    EXPECT_TRUE(dynamic_cast<TskDataSkinListBox*>(CreateSkinControlDescription(L"checklistbox", L"x").get()));
    EXPECT_TRUE(dynamic_cast<TskDataSkinMainMenuItem*>(CreateSkinObjectDescription(L"mainmenubaritem", L"x").get()));
    EXPECT_TRUE(dynamic_cast<TskDataSkinStdButton*>(CreateSkinObjectDescription(L"mainmenubarbutton", L"x").get()));
    EXPECT_TRUE(dynamic_cast<TskDataSkinButton*>(CreateSkinObjectDescription(L"stdbutton", L"x").get()));
    // Words compare in exact case.
    EXPECT_FALSE(CreateSkinControlDescription(L"Button", L"x"));
    EXPECT_FALSE(CreateSkinObjectDescription(L"", L"x"));
}

}  // namespace
