// The skinned-control bases under a real skin and without one: entry look-up, sizing by resize kind,
// the picture at any size, regions from the mask, the plain look, blending over what lies under a
// control, background-change notices, centring in a tool bar, and the skin-change walk.
#include "skin/controls/GraphicSkinCustomControl.h"
#include "skin/controls/SkinCustomControl.h"
#include "skin/controls/tests/SkinControlTesting.h"
#include "skin/form/SkinData.h"
#include "testing/MessagePump.h"
#include "toolkit/objects/PropertyRegistry.h"

#include <gtest/gtest.h>

using namespace skin_controls_test;

namespace {

// A windowed skinned control as descendants make them, counting what the base calls.
class TTestSkinControl : public TskSkinCustomControl {
public:
    explicit TTestSkinControl(TComponent* owner) : TskSkinCustomControl(owner) { SetBounds(0, 0, 60, 40); }
    int paints = 0;
    int backgroundNotices = 0;
    void ParentBkgndChanged() override
    {
        ++backgroundNotices;
        TskSkinCustomControl::ParentBkgndChanged();
    }

protected:
    void Paint() override
    {
        ++paints;
        TskSkinCustomControl::Paint();
    }
};

class TTestGraphicControl : public TskGraphicSkinCustomControl {
public:
    explicit TTestGraphicControl(TComponent* owner) : TskGraphicSkinCustomControl(owner) { SetBounds(0, 0, 60, 40); }
};

// A container that paints one colour, the parent of blended children.
class TColourPanel : public TskSkinCustomControl {
public:
    TColourPanel(TComponent* owner, TColor colour) : TskSkinCustomControl(owner), m_colour(colour) {}
    void DrawPlainImage(TBitmap* bitmap) override
    {
        bitmap->Canvas()->Brush()->SetColor(m_colour);
        bitmap->Canvas()->FillRect({0, 0, Width(), Height()});
    }

private:
    TColor m_colour;
};

// A tool-bar stand-in: centres skinned children in a client rectangle of (0, 2, w, 28).
class TCentringBar : public TCustomControl, public IskCentringContainer {
public:
    using TCustomControl::TCustomControl;
    bool adjust = true;
    bool AdjustControls() const override { return adjust; }
    void AdjustClientRect(RECT& rect) override { rect = {0, 2, rect.right, 28}; }
};

class SkinControlBases : public ::testing::Test {
protected:
    std::unique_ptr<TskSkinData> skin = LoadTestSkin();
    std::unique_ptr<TForm> form = MakeHostForm();

    template <typename C>
    C* Place(const String& entry, int left, int top, int width, int height, TWinControl* parent = nullptr)
    {
        auto* control = new C(form.get());
        control->SetParent(parent ? parent : form.get());
        control->SetSkinDataName(entry);
        control->SetBounds(left, top, width, height);
        return control;
    }
};

TEST_F(SkinControlBases, TheEntryIsFoundByItsExactName)
{
    auto* control = Place<TTestSkinControl>(L"box9", 0, 0, 60, 40);
    EXPECT_EQ(control->SkinIndex(), -1) << "no skin data yet";
    control->SetSkinData(skin.get());
    EXPECT_EQ(control->SkinIndex(), skin->GetControlIndex(L"box9"));
    EXPECT_EQ(control->SkinEntryIndex(), control->SkinIndex());
    EXPECT_EQ(control->ResizeKind(), skrBoth);
    EXPECT_NE(control->Picture(), nullptr);
    EXPECT_NE(control->MaskPicture(), nullptr);

    control->SetSkinDataName(L"BOX9");
    control->LoadSkinEntry();
    EXPECT_EQ(control->SkinIndex(), -1) << "names compare with case";
}

TEST_F(SkinControlBases, SizesFollowTheResizeKind)
{
    const struct {
        const wchar_t* entry;
        int wantWidth, wantHeight;
    } cases[] = {
        {L"box9", 100, 70},      // free both ways
        {L"boxfixed", 30, 30},   // the skin's size
        {L"boxacross", 100, 30}, // the skin's height
        {L"boxdown", 30, 70},    // the skin's width
        {L"missing", 100, 70},   // unskinned: any size
        {L"bevel", 100, 70},     // another description class: fixed, but without a skin rectangle
    };
    for (const auto& c : cases) {
        auto* control = Place<TTestSkinControl>(c.entry, 0, 0, 60, 40);
        control->SetSkinData(skin.get());
        control->SetBounds(5, 5, 100, 70);
        EXPECT_EQ(control->Width(), c.wantWidth) << String(c.entry).size() << ' ' << c.wantWidth;
        EXPECT_EQ(control->Height(), c.wantHeight) << c.wantHeight;
    }
}

TEST_F(SkinControlBases, NinePartPictureAtAnySize)
{
    auto* control = Place<TTestSkinControl>(L"boxplain", 10, 10, 90, 50);
    control->SetSkinData(skin.get());
    auto picture = Snapshot(control);
    EXPECT_TRUE(SameColor(PixelAt(*picture, 1, 1), kCorner));
    EXPECT_TRUE(SameColor(PixelAt(*picture, 88, 48), kCorner));
    EXPECT_TRUE(SameColor(PixelAt(*picture, 45, 1), kEdge));
    EXPECT_TRUE(SameColor(PixelAt(*picture, 1, 25), kEdge));
    EXPECT_TRUE(SameColor(PixelAt(*picture, 45, 25), kClient));
    EXPECT_TRUE(SameColor(PixelAt(*picture, 85, 45), kClient));
}

TEST_F(SkinControlBases, DirectFramePaintGivesTheSamePictureAsTheOffScreenOne)
{
    auto* offScreen = Place<TTestSkinControl>(L"boxplain", 0, 0, 120, 80);
    auto* direct = Place<TTestSkinControl>(L"boxplain", 130, 0, 120, 80);
    direct->SetDrawFrameDirectly(true);
    offScreen->SetSkinData(skin.get());
    direct->SetSkinData(skin.get());
    auto a = Snapshot(offScreen);
    auto b = Snapshot(direct);
    for (const POINT p : {POINT{0, 0}, POINT{2, 40}, POINT{60, 2}, POINT{60, 40}, POINT{118, 78}, POINT{117, 40}})
        EXPECT_TRUE(SameColor(PixelAt(*a, p.x, p.y), PixelAt(*b, p.x, p.y))) << p.x << "," << p.y;

    direct->SetDrawClientArea(false);
    auto noClient = Snapshot(direct);
    EXPECT_TRUE(SameColor(PixelAt(*noClient, 60, 40), clFuchsia)) << "the client is left to child windows";
}

TEST_F(SkinControlBases, TheMaskCutsTheWindowRegionAndUnskinningRemovesIt)
{
    auto* control = Place<TTestSkinControl>(L"box9", 0, 0, 60, 40);
    control->SetSkinData(skin.get());
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(control->Handle(), region), ERROR) << "a skinned control with a mask has a region";
    EXPECT_FALSE(::PtInRegion(region, 0, 0));
    EXPECT_FALSE(::PtInRegion(region, 59, 39)) << "the region follows the new size";
    EXPECT_TRUE(::PtInRegion(region, 1, 0));
    EXPECT_TRUE(::PtInRegion(region, 30, 20));

    control->SetSkinDataName(L"missing");
    control->ApplySkin();
    EXPECT_EQ(::GetWindowRgn(control->Handle(), region), ERROR) << "unskinned: no region";
    ::DeleteObject(region);
}

TEST_F(SkinControlBases, UnskinnedTheDefaultsApplyAndThePlainLookIsDrawn)
{
    auto* control = Place<TTestSkinControl>(L"missing", 0, 0, 60, 40);
    control->SetDefaultWidth(0);
    EXPECT_EQ(control->Width(), 60) << "0 only stores";
    control->SetDefaultWidth(80);
    EXPECT_EQ(control->Width(), 80) << "unskinned: taken at once";
    control->SetDefaultHeight(22);
    EXPECT_EQ(control->Height(), 22);
    auto picture = Snapshot(control);
    EXPECT_TRUE(SameColor(PixelAt(*picture, 40, 10), ColorToRGB(clBtnFace)));

    control->SetDrawDefault(false);
    auto nothing = Snapshot(control);
    EXPECT_FALSE(SameColor(PixelAt(*nothing, 40, 10), ColorToRGB(clBtnFace))) << "without DrawDefault nothing is drawn";

    auto* skinned = Place<TTestSkinControl>(L"boxfixed", 0, 50, 60, 40);
    skinned->SetSkinData(skin.get());
    skinned->SetDefaultWidth(80);
    EXPECT_EQ(skinned->Width(), 30) << "skinned: the default only stores";
}

TEST_F(SkinControlBases, AlphaBlendMixesWithWhatLiesUnder)
{
    auto* panel = new TColourPanel(form.get(), 0x000000FF);
    panel->SetParent(form.get());
    panel->SetBounds(0, 0, 200, 100);
    auto* control = Place<TTestSkinControl>(L"missing", 20, 20, 60, 40, panel);
    control->SetAlphaBlend(true);
    const TColor face = ColorToRGB(clBtnFace);
    const struct {
        BYTE value;
        TColor want;
    } cases[] = {
        {255, face},
        {0, 0x000000FF},
    };
    for (const auto& c : cases) {
        control->SetAlphaBlendValue(c.value);
        auto picture = Snapshot(control);
        EXPECT_TRUE(SameColor(PixelAt(*picture, 30, 20), c.want)) << int(c.value);
    }
    control->SetAlphaBlendValue(128);
    auto half = Snapshot(control);
    const TColor mixed = PixelAt(*half, 30, 20);
    EXPECT_NEAR(mixed & 0xFF, ((face & 0xFF) * 128 + 255 * 127) / 255, 2);
}

TEST_F(SkinControlBases, ChildrenHearOfAChangedBackground)
{
    auto* parent = Place<TTestSkinControl>(L"box9", 0, 0, 200, 100);
    auto* windowed = Place<TTestSkinControl>(L"missing", 10, 10, 40, 30, parent);
    auto* graphic = new TTestGraphicControl(form.get());
    graphic->SetParent(parent);
    parent->SetSkinData(skin.get());
    windowed->HandleNeeded();
    const int before = windowed->backgroundNotices;
    parent->SetBounds(0, 0, 200, 100);
    EXPECT_EQ(windowed->backgroundNotices, before + 1) << "a stretched skin notifies even without a size change";

    parent->SetAlphaBlend(true);
    parent->ParentBkgndChanged();
    EXPECT_EQ(windowed->backgroundNotices, before + 2) << "a blended control passes the notice on";
    parent->SetAlphaBlend(false);
    windowed->SetAlphaBlend(false);
    EXPECT_EQ(graphic->Perform(WM_SKINBKGND_CHANGED), 0);
}

TEST_F(SkinControlBases, CentredInATooBarThatAdjustsItsControls)
{
    auto* bar = new TCentringBar(form.get());
    bar->SetParent(form.get());
    bar->SetBounds(0, 0, 200, 30);
    auto* windowed = Place<TTestSkinControl>(L"missing", 0, 0, 40, 20, bar);
    EXPECT_EQ(windowed->Top(), 2 + 13 - 10);
    auto* graphic = new TTestGraphicControl(form.get());
    graphic->SetParent(bar);
    graphic->SetBounds(50, 0, 40, 20);
    EXPECT_EQ(graphic->Top(), 5);

    bar->adjust = false;
    windowed->SetBounds(0, 1, 40, 20);
    EXPECT_EQ(windowed->Top(), 1) << "AdjustControls off keeps the requested top";
}

TEST_F(SkinControlBases, SkinChangeWalkAndLossOfTheSkinData)
{
    auto* control = Place<TTestSkinControl>(L"button", 0, 0, 75, 25);
    auto office = LoadBuiltSkin(L"Office2007");
    control->SetSkinData(office.get());
    ASSERT_NE(control->SkinIndex(), -1);
    control->ResetSkinIndex();
    EXPECT_EQ(control->SkinIndex(), -1);
    control->SetSkinData(skin.get());
    EXPECT_EQ(control->SkinIndex(), skin->GetControlIndex(L"button")) << "the new skin's entry";
    EXPECT_EQ(control->SkinRect(), (TRect{0, 0, 30, 20}));

    skin.reset();  // the container goes: its free notification clears the link
    EXPECT_EQ(control->SkinData(), nullptr);
    control->LoadSkinEntry();
    EXPECT_EQ(control->SkinIndex(), -1);
    EXPECT_EQ(control->Width(), 75) << "size stays until the next ApplySkin";
}

TEST_F(SkinControlBases, EmptyContainerCountsAsNone)
{
    TskSkinData empty(nullptr);
    auto* control = Place<TTestSkinControl>(L"box9", 0, 0, 60, 40);
    control->SetDefaultWidth(50);
    control->SetSkinData(&empty);
    EXPECT_EQ(control->SkinIndex(), -1);
    control->SetSkinData(nullptr);
}

TEST_F(SkinControlBases, NonWindowedTwinSizesAndPaintsLikeTheWindowedBase)
{
    auto* panel = new TColourPanel(form.get(), clWhite);
    panel->SetParent(form.get());
    panel->SetBounds(0, 0, 200, 100);
    auto* graphic = new TTestGraphicControl(form.get());
    graphic->SetParent(panel);
    graphic->SetSkinDataName(L"boxacross");
    graphic->SetSkinData(skin.get());
    graphic->SetBounds(10, 10, 100, 70);
    EXPECT_EQ(graphic->Width(), 100);
    EXPECT_EQ(graphic->Height(), 30) << "kind 2 keeps the skin's height";

    graphic->SetSkinDataName(L"boxplain");
    graphic->ApplySkin();
    graphic->SetBounds(10, 10, 80, 50);
    auto picture = Snapshot(panel);
    EXPECT_EQ(graphic->Width(), 80);
    EXPECT_TRUE(SameColor(PixelAt(*picture, 11, 11), kCorner)) << std::hex << PixelAt(*picture, 11, 11);
    EXPECT_TRUE(SameColor(PixelAt(*picture, 50, 35), kClient)) << std::hex << PixelAt(*picture, 50, 35);
}

TEST_F(SkinControlBases, PublishedPropertiesOfTheBases)
{
    auto* windowed = Place<TTestSkinControl>(L"box9", 0, 0, 60, 40);
    auto* graphic = new TTestGraphicControl(form.get());
    for (TObject* control : {static_cast<TObject*>(windowed), static_cast<TObject*>(graphic)})
        for (const wchar_t* name : {L"SkinData", L"SkinDataName", L"AreaName", L"DrawDefault", L"AlphaBlend",
                                    L"AlphaBlendValue", L"UseSkinCursor", L"HintTitle", L"HintImageIndex",
                                    L"HintImageList", L"OnMouseEnter", L"OnMouseLeave", L"Anchors", L"Visible",
                                    L"DefaultFont", L"UseSkinFont", L"DefaultWidth", L"DefaultHeight"})
            EXPECT_TRUE(IsPublishedProp(control, name)) << String(name).size();
    EXPECT_TRUE(IsPublishedProp(windowed, L"TabOrder"));
    SetStrProp(windowed, L"SkinDataName", L"boxfixed");
    EXPECT_EQ(windowed->SkinDataName(), L"boxfixed");
    EXPECT_EQ(GetOrdProp(windowed, L"AlphaBlendValue"), 200);
}

TEST_F(SkinControlBases, SkinCursorFromTheEntry)
{
    auto* control = Place<TTestSkinControl>(L"box9", 0, 0, 60, 40);
    control->SetUseSkinCursor(true);
    control->SetCursor(crHandPoint);
    control->SetSkinData(skin.get());
    EXPECT_EQ(control->Cursor(), crDefault) << "the entry has no cursor index";
}

}  // namespace
