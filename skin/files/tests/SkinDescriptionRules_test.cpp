// The reading rules of the descriptions beyond taking a key or its default, and how the entry lists
// treat unknown words, missing colons and duplicate names.
#include "skin/files/tests/SkinFileTesting.h"

#include "rtl/Exceptions.h"
#include "rtl/MemIniFile.h"
#include "rtl/StringList.h"
#include "skin/files/SkinControlDescriptions.h"
#include "skin/files/SkinEntryLists.h"
#include "skin/files/SkinObjectDescriptions.h"
#include "skin/files/SkinWindowDescriptions.h"

#include <gtest/gtest.h>

namespace {

template <class T>
std::unique_ptr<T> ObjectFrom(const wchar_t* word, const String& section)
{
    auto description = CreateSkinObjectDescription(word, L"item");
    description->LoadFromIni(IniOf(L"[item]\n" + section));
    return std::unique_ptr<T>(dynamic_cast<T*>(description.release()));
}

template <class T>
std::unique_ptr<T> ControlFrom(const wchar_t* word, const String& section)
{
    auto description = CreateSkinControlDescription(word, L"item");
    description->LoadFromIni(IniOf(L"[item]\n" + section));
    return std::unique_ptr<T>(dynamic_cast<T*>(description.release()));
}

TEST(SkinDescriptionRules, ACaptionButtonThatMaximizesRestoresByDefault)
{
    const struct {
        const wchar_t* section;
        const wchar_t* restoreHint;
    } cases[] = {
        {L"hint=Maximize\ncommand=cmmaximize\n", L"Restore"},
        {L"hint=maximize\ncommand=cmmaximize\n", L""},  // the hint compares exactly
        {L"hint=Minimize\ncommand=cmminimize\n", L"Restore"},
        {L"hint=Roll Up\ncommand=cmrollup\n", L"Restore"},
        {L"hint=RollUp\ncommand=cmrollup\n", L"Restore"},
        {L"hint=Maximize\ncommand=cmminimize\n", L""},
        {L"hint=Maximize\ncommand=cmmaximize\nrestorehint=Back\n", L"Back"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ObjectFrom<TskDataSkinStdButton>(L"stdbutton", c.section)->restorehint, c.restoreHint);
        EXPECT_EQ(ObjectFrom<TskDataSkinAnimate>(L"animate", c.section)->restorehint, c.restoreHint);
        EXPECT_EQ(ObjectFrom<TskDataSkinMainMenuBarButton>(L"mainmenubarbutton", c.section)->restorehint, c.restoreHint);
    }
    EXPECT_EQ(ObjectFrom<TskDataSkinStdButton>(L"stdbutton", L"command=cmminimizetotray\n")->command, cmMinimizeToTray);
    EXPECT_EQ(ObjectFrom<TskDataSkinStdButton>(L"stdbutton", L"command=cmhelp\n")->command, cmMinimizeToTray);
    EXPECT_EQ(ObjectFrom<TskDataSkinStdButton>(L"stdbutton", L"")->command, cmDefault);
}

TEST(SkinDescriptionRules, ObjectRules)
{
    EXPECT_FALSE(ObjectFrom<TskDataSkinAnimate>(L"animate", L"morphing=1\n")->morphing);
    EXPECT_TRUE(ObjectFrom<TskDataSkinButton>(L"button", L"morphing=1\n")->morphing);

    const auto menu = ObjectFrom<TskDataSkinMenuItem>(
        L"menuitem", L"checkimagerect=1,2,3,4\nradioimagerect=5,6,7,8\nactiveradioimagerect=0,0,0,9\n"
                     L"arrowimagerect=1,1,2,2\nactivearrowimagerect=3,3,4,4\n");
    EXPECT_EQ(menu->activecheckimagerect, (TRect{1, 2, 3, 4}));
    EXPECT_EQ(menu->activeradioimagerect, (TRect{5, 6, 7, 8}));  // zero width counts as not given
    EXPECT_EQ(menu->activearrowimagerect, (TRect{3, 3, 4, 4}));

    const auto user = ObjectFrom<TskDataUserObject>(
        L"userobject", L"hint=Ignored\nactivepictureindex=3\nrollup=1\nskinrect=1,2,3,4\ncursorindex=2\nmorphing=1\n");
    EXPECT_EQ(user->hint, L"");
    EXPECT_EQ(user->activepictureindex, -1);
    EXPECT_FALSE(user->morphing);
    EXPECT_TRUE(user->rollup);
    EXPECT_EQ(user->skinrect, (TRect{1, 2, 3, 4}));
    EXPECT_EQ(user->cursorindex, 2);

    EXPECT_EQ(ObjectFrom<TskDataSkinGauge>(L"gauge", L"kind=gkvertical\n")->kind, gkVertical);
    EXPECT_EQ(ObjectFrom<TskDataSkinFrameGaugeObject>(L"framegauge", L"countframes=0\n")->countframes, 0);
    EXPECT_EQ(ObjectFrom<TskDataSkinBitLabel>(L"bitlabel", L"")->transparentcolor, 16711935);
    EXPECT_EQ(ObjectFrom<TskDataSkinLabel>(L"label", L"FONTNAME=Tahoma\n")->fontname, L"Tahoma");
    EXPECT_EQ(ObjectFrom<TskDataSkinCaption>(L"caption", L"reflactioncolor=255\n")->reflactioncolor, 255);
    EXPECT_EQ(ObjectFrom<TskDataSkinCaption>(L"caption", L"")->glowsize, 3);
    EXPECT_EQ(ObjectFrom<TskDataSkinButton>(L"button", L"disableskinrsect=1,2,3,4\n")->disableskinrsect,
              (TRect{1, 2, 3, 4}));
}

TEST(SkinDescriptionRules, ControlRules)
{
    EXPECT_EQ(ControlFrom<TskDataSkinFrameGauge>(L"framegauge", L"framescount=0\n")->framescount, 1);
    EXPECT_EQ(ControlFrom<TskDataSkinFrameGauge>(L"framegauge", L"framescount=-4\n")->framescount, 1);
    EXPECT_EQ(ControlFrom<TskDataSkinSwitchControl>(L"switch", L"framesplacement=down\n")->framesplacement, fpVertical);
    EXPECT_EQ(ControlFrom<TskDataSkinFrameRegulator>(L"frameregulator", L"kind=rkvertical\n")->kind, rkVertical);
    EXPECT_EQ(ControlFrom<TskDataSkinFrameRegulator>(L"frameregulator", L"kind=dial\n")->kind, rkVertical);
    EXPECT_EQ(ControlFrom<TskDataSkinPanelControl>(L"panel", L"stretchtype=STVERT\n")->stretchtype, stHorz);
    EXPECT_FALSE(ControlFrom<TskDataSkinPanelControl>(L"panel", L"leftstretch=2\n")->leftstretch);

    const auto updown = ControlFrom<TskDataSkinUpDownControl>(
        L"updown", L"clientrect=1,2,3,4\nlefttoppoint=5,5\nrightbottompoint=6,6\nupbuttonrect=1,1,2,2\n");
    EXPECT_EQ(updown->clientrect, TRect{});
    EXPECT_EQ(updown->lefttoppoint, TPoint{});
    EXPECT_EQ(updown->rightbottompoint, TPoint{});
    EXPECT_EQ(updown->upbuttonrect, (TRect{1, 1, 2, 2}));

    const auto listbox = ControlFrom<TskDataSkinListBox>(L"listbox", L"");
    EXPECT_EQ(listbox->vscrollbarname, L"vscrollbar");
    EXPECT_EQ(listbox->bothhscrollbarname, L"bothhscrollbar");
    EXPECT_EQ(listbox->captionfontname, L"Arial");
    EXPECT_EQ(ControlFrom<TskDataSkinStdLabelControl>(L"stdlabel", L"")->activefontcolor, 16711680);
    EXPECT_EQ(ControlFrom<TskDataSkinControlBar>(L"controlbar", L"")->itemoffset2, 3);

    const auto button = ControlFrom<TskDataSkinButtonControl>(
        L"button", L"skinrect=-5,10,20,30\nfontstyle=x fsbold,fsunderline y\n");
    EXPECT_EQ(button->skinrect, (TRect{5, 10, 20, 30}));
    EXPECT_EQ(button->fontstyle, (TFontStyles{fsBold, fsUnderline}));
    EXPECT_EQ(button->animateinterval, 25);
    EXPECT_EQ(button->glowlayeralphablendvalue, 255);
    EXPECT_EQ(button->pictureindex, -1);

    const auto bits = ControlFrom<TskDataSkinBitLabelControl>(
        L"bitlabel", L"symbolslinecount=2\nsymbolsline0=ABC\nsymbolsline1=DEF\n");
    EXPECT_EQ(bits->symbols.Text(), L"ABC\r\nDEF\r\n");
    bits->LoadFromIni(IniOf(L"[item]\nsymbolslinecount=1\nsymbolsline0=GHI\n"));
    EXPECT_EQ(bits->symbols.Count(), 3);  // line lists are appended
    EXPECT_THROW(ControlFrom<TskDataSkinButtonControl>(L"button", L"skinrect=\n"), EConvertError);
}

TEST(SkinDescriptionRules, EntryListsSkipUnknownWordsAndKeepFileOrder)
{
    const TMemIniFile ini = IniOf(L"[SKINCONTROLS]\ncount=5\n0=first:Button\n1=nocolon\n2=twin:bevel\n3=twin:panel\n"
                                  L"4=grid:grid:extra\n[twin]\nlightcolor=7\n");
    const auto controls = ReadSkinControls(ini);
    ASSERT_EQ(controls.size(), 2u);
    EXPECT_EQ(controls[0]->IDName, L"twin");
    EXPECT_TRUE(dynamic_cast<TskDataSkinBevel*>(controls[0].get()));
    EXPECT_EQ(dynamic_cast<TskDataSkinBevel&>(*controls[0]).lightcolor, 7);
    EXPECT_TRUE(dynamic_cast<TskDataSkinPanelControl*>(controls[1].get()));
    EXPECT_EQ(SplitTypedEntry(L"grid:grid:extra"), (std::pair<String, String>{L"grid", L"grid:extra"}));
    EXPECT_EQ(SplitTypedEntry(L"nocolon"), (std::pair<String, String>{}));
    EXPECT_TRUE(ReadSkinObjects(IniOf(L"[SKINOBJECTS]\n")).empty());
}

TEST(SkinDescriptionRules, FixedSectionsReadTheirKeysOrDefaults)
{
    const TMemIniFile ini = IniOf(L"[LAYERFRAME]\npictureindex=2\nborderrect=1,2,3,4\n"
                                  L"[hintwindow]\nwindowpictureindex=4\nfontheight=9\nstretchtype=stvert\n"
                                  L"[POPUPWINDOW]\nitemsrect=1,1,5,5\nscrollmarkercolor=255\n");
    TskDataSkinLayerFrame frame;
    frame.LoadFromIni(ini);
    EXPECT_EQ(frame.pictureindex, 2);
    EXPECT_EQ(frame.borderrect, (TRect{1, 2, 3, 4}));
    EXPECT_EQ(frame.inactivealphablendvalue, 255);
    TskDataSkinHintWindow hint;
    hint.LoadFromIni(ini);
    EXPECT_EQ(hint.windowpictureindex, 4);
    EXPECT_EQ(hint.fontheight, 9);
    EXPECT_EQ(hint.fontname, L"Arial");
    EXPECT_EQ(hint.stretchtype, stVert);
    TskDataSkinPopupWindow popup;
    popup.LoadFromIni(ini);
    EXPECT_EQ(popup.itemsrect, (TRect{1, 1, 5, 5}));
    EXPECT_EQ(popup.scrollmarkercolor, 255);
    EXPECT_EQ(popup.windowpictureindex, -1);
    // No LAYERFRAME section: the skin has no layer frame.
    TskDataSkinLayerFrame none;
    none.pictureindex = 7;
    none.LoadFromIni(IniOf(L"[VERSION]\n"));
    EXPECT_EQ(none.pictureindex, -1);
}

}  // namespace
