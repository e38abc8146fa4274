// What the skin container reads from a skin's INI: the form frame and its normalisation, the
// colours, the named areas, the listed elements and their look-up by name, and the order in which
// the forms hear a skin message. Also reads the INI of every skin we ship.
#include "skin/files/tests/SkinFileTesting.h"

#include "rtl/Exceptions.h"
#include "rtl/MemIniFile.h"
#include "rtl/StringList.h"
#include "skin/form/SkinBroadcastOrder.h"
#include "skin/form/SkinIniContent.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

TskSkinIniContent Read(const String& text)
{
    TskSkinIniContent content;
    content.Read(IniOf(text));
    return content;
}

const String kFrame = L"[FORMINFO]\n"
                      L"lefttoppoint=2,30\nrighttoppoint=300,30\nleftbottompoint=2,160\nrightbottompoint=300,160\n"
                      L"clientrect=5,30,315,165\n";

TEST(SkinFormInfo, CornerPointsArePulledIntoTheClientRectangle)
{
    const TskFormInfo f = Read(kFrame).FormInfo;
    EXPECT_EQ(f.lefttoppoint, (TPoint{5, 30}));
    EXPECT_EQ(f.leftbottompoint, (TPoint{5, 160}));
    EXPECT_EQ(f.righttoppoint, (TPoint{300, 30}));
    EXPECT_EQ(f.rightbottompoint, (TPoint{300, 160}));
}

TEST(SkinFormInfo, PointsStayWhenTheBottomRightCornerSharesAnAxisWithTheTopLeft)
{
    const TskFormInfo f = Read(L"[FORMINFO]\nlefttoppoint=2,30\nrightbottompoint=2,160\nrighttoppoint=400,1\n"
                               L"clientrect=5,30,315,165\n")
                              .FormInfo;
    EXPECT_EQ(f.lefttoppoint, (TPoint{2, 30}));
    EXPECT_EQ(f.righttoppoint, (TPoint{400, 1}));
}

TEST(SkinFormInfo, AMaskedFrameTakesItsShapeOverTheClientAndItsHitTestCornersFromTheFrame)
{
    const String masked = L"[PICTURES]\nmask=m.bmp\n";
    const struct {
        const wchar_t* keys;
        bool mask;
        TRect maskArea;
        TPoint hitTestLeftTop;
    } cases[] = {
        // the corner as read: hit-test corners are taken before the corners are pulled into the client
        {L"hittestlefttoppoint=5,0\n", true, {5, 30, 315, 165}, {2, 30}},
        {L"hittestlefttoppoint=5,0\n", false, {0, 0, 0, 0}, {5, 0}},
        {L"hittestlefttoppoint=7,9\nmaskrectarea=10,0,320,100\n", true, {5, 0, 320, 165}, {7, 9}},
        {L"maskrectarea=10,10,10,100\n", true, {5, 30, 315, 165}, {2, 30}},  // an empty area is the client
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        const TskFormInfo f = Read((c.mask ? masked : String()) + kFrame + c.keys).FormInfo;
        EXPECT_EQ(f.maskrectarea, c.maskArea);
        EXPECT_EQ(f.hittestlefttoppoint, c.hitTestLeftTop);
    }
}

TEST(SkinFormInfo, MissingKeysReadTheirDefaultsAndAnEmptyFieldEndsTheLoad)
{
    const TskFormInfo f = Read(L"[FORMINFO]\n").FormInfo;
    EXPECT_EQ(f.cursorindex, -1);
    EXPECT_EQ(f.bgpictureindex, -1);
    EXPECT_EQ(f.mdibgpictureindex, -1);
    EXPECT_EQ(f.clientrect, TRect{});
    EXPECT_EQ(f.inactiveeffect, ieBrightness);
    EXPECT_FALSE(f.topstretch);

    EXPECT_THROW(Read(L"[FORMINFO]\ncaptionrect=\n"), EConvertError);
    EXPECT_THROW(Read(L"[FORMINFO]\nlefttoppoint=3,\n"), EConvertError);
}

TEST(SkinColors, AMissingKeyIsBlackNotTheSystemColour)
{
    TskSkinIniContent content;
    EXPECT_EQ(content.SkinColors.cbtnface, TskSkinColors::SystemColor(15));  // cleared: the system colours
    EXPECT_EQ(content.SkinColors.c3ddkshadow, TskSkinColors::SystemColor(21));

    content.Read(IniOf(L"[SKINCOLORS]\ncwindow=16777215\nchighlight=$FF8000\n"));
    EXPECT_EQ(content.SkinColors.cwindow, 16777215);
    EXPECT_EQ(content.SkinColors.chighlight, 0xFF8000);
    EXPECT_EQ(content.SkinColors.cbtnface, 0);
    EXPECT_EQ(content.SkinColors.c3ddkshadow, 0);

    content.Read(IniOf(L"[VERSION]\nskinname=x\n"));
    EXPECT_EQ(content.SkinColors.cwindow, 0);
}

TEST(SkinColors, DefaultsAreTheTenSystemColoursInOrder)
{
    TskSkinColors colors;
    colors.SetDefaults();
    const int expected[] = {15, 18, 5, 8, 13, 14, 20, 16, 22, 21};
    const int actual[] = {colors.cbtnface,   colors.cbtntext,       colors.cwindow,       colors.cwindowtext,
                          colors.chighlight, colors.chighlighttext, colors.cbtnhighlight, colors.cbtnshadow,
                          colors.c3dlight,   colors.c3ddkshadow};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(actual[i], static_cast<int>(0xFF000000u | static_cast<unsigned>(expected[i]))) << i;
}

const String kLists = L"[SKINAREAS]\ncount=3\n0=title:1,2,3,4\n1=norect\n2=title:5,6,7,8\n"
                      L"[SKINOBJECTS]\ncount=2\n0=close:stdbutton\n1=Close:stdbutton\n"
                      L"[SKINCONTROLS]\ncount=5\n0=first:Button\n1=nocolon\n2=button:button\n3=button:edit\n"
                      L"4=check:checkradio\n";

TEST(SkinLookups, ExactCaseFirstEntryWinsAndUnknownWordsAreSkipped)
{
    const TskSkinIniContent content = Read(kLists);
    ASSERT_EQ(content.ControlList.size(), 3u);  // "Button" and the entry without a colon add nothing
    EXPECT_EQ(content.GetControlIndex(L"button"), 0);
    EXPECT_EQ(content.ControlList[0]->ClassName(), L"TskDataSkinButtonControl");
    EXPECT_EQ(content.GetControlIndex(L"check"), 2);
    EXPECT_EQ(content.GetControlIndex(L"first"), -1);
    EXPECT_EQ(content.GetControlIndex(L"Button"), -1);

    EXPECT_EQ(content.GetObjectIndex(L"close"), 0);
    EXPECT_EQ(content.GetObjectIndex(L"Close"), 1);
    EXPECT_EQ(content.GetObjectIndex(L"CLOSE"), -1);

    ASSERT_EQ(content.AreaList.size(), 3u);
    EXPECT_EQ(content.GetAreaIndex(L"title"), 0);
    EXPECT_EQ(content.AreaList[0]->AreaRect, (TRect{1, 2, 3, 4}));
    EXPECT_EQ(content.AreaList[1]->IDName, L"");  // no colon: a nameless, empty area
    EXPECT_EQ(content.AreaList[1]->AreaRect, TRect{});
}

TEST(SkinLookups, ASkinWithoutListsHasNoEntriesAndNoWindowLooks)
{
    TskSkinIniContent content = Read(kLists + L"[LAYERFRAME]\npictureindex=2\n[POPUPWINDOW]\nwindowpictureindex=1\n");
    EXPECT_TRUE(content.HasLayerFrame());
    content.Read(IniOf(L"[SKINOBJECTS]\ncount=0\n"));
    EXPECT_TRUE(content.ObjectList.empty());
    EXPECT_TRUE(content.ControlList.empty());
    EXPECT_FALSE(content.HasLayerFrame());
    EXPECT_EQ(content.PopupWindow->windowpictureindex, -1);
}

TEST(SkinLookups, AdoptKeepsTheFixedWindowDescriptions)
{
    TskSkinIniContent content;
    const TskDataSkinLayerFrame* layerFrame = content.LayerFrame.get();
    content.Adopt(Read(kLists + L"[LAYERFRAME]\npictureindex=2\n"));
    EXPECT_EQ(content.LayerFrame.get(), layerFrame);
    EXPECT_EQ(layerFrame->pictureindex, 2);
    EXPECT_EQ(content.ControlList.size(), 3u);
    content.ClearLists();
    EXPECT_EQ(layerFrame->pictureindex, -1);
    EXPECT_TRUE(content.AreaList.empty());
}

TEST(SkinBroadcastOrder, OwnerFirstOrReversedAndNeverTheBorderPieces)
{
    const std::vector<TskBroadcastForm> forms = {
        {1, L"TfrmMain"}, {2, L"TskFormLayerWindow"}, {3, L"TfrmEngine"}, {4, L"TfrmHidden"}};
    const struct {
        const char* name;
        TskBroadcastSettings settings;
        std::vector<std::uintptr_t> order;
    } cases[] = {
        {"borders off, owner form", {3, false, true}, {3, 1, 4}},
        {"borders off, owner no form", {0, false, false}, {1, 3, 4}},
        {"borders on, no layer frame", {3, true, false}, {1, 3, 4}},
        {"borders on, layer frame: reversed, owner among them", {3, true, true}, {4, 3, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SkinBroadcastOrder(forms, c.settings), c.order);
    }
}

// The skins we ship: every listed element is one the engine knows, so none is silently skipped.
TEST(ShippedSkins, EveryListedElementIsRead)
{
    const char* root = std::getenv("CV_SOURCE_DIR");
    ASSERT_NE(root, nullptr);
    for (const char* name : {"Office2007", "Default", "Ember"}) {
        SCOPED_TRACE(name);
        const auto path = std::filesystem::path(root) / "skins" / "src" / name / "skin.ini";
        TMemIniFile ini(path.wstring());
        TskSkinIniContent content;
        content.Read(ini);
        EXPECT_EQ(content.Version.skinname, std::filesystem::path(name).wstring());
        EXPECT_EQ(static_cast<int>(content.ObjectList.size()), ini.ReadInteger(L"SKINOBJECTS", L"count", -1));
        EXPECT_EQ(static_cast<int>(content.ControlList.size()), ini.ReadInteger(L"SKINCONTROLS", L"count", -1));
        EXPECT_EQ(static_cast<int>(content.ActivePictureNames.size()),
                  ini.ReadInteger(L"PICTURES", L"activepicturescount", -1));
        EXPECT_GT(content.FormInfo.clientrect.Right, content.FormInfo.clientrect.Left);
        for (const char* element : {"close", "maximize", "minimize", "sysmenu", "caption"})
            EXPECT_GE(content.GetObjectIndex(std::filesystem::path(element).wstring()), 0) << element;
        for (const char* element : {"button", "checkbox", "edit", "panel", "stdlabel"})
            EXPECT_GE(content.GetControlIndex(std::filesystem::path(element).wstring()), 0) << element;
        EXPECT_GE(content.PopupWindow->windowpictureindex, 0);
        EXPECT_GE(content.HintWindow->windowpictureindex, 0);
        EXPECT_EQ(!content.PictureNames.mask.empty(), std::string(name) == "Ember");
    }
}

}  // namespace
