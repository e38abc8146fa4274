// The skinned bevel: its colours from the skin entry (the system's without one, kept for an entry of
// another kind) and the groove of the divider mode.
#include "skin/controls/SkinBevel.h"
#include "skin/controls/SkinPanel.h"
#include "skin/controls/tests/SkinControlTesting.h"
#include "skin/form/SkinData.h"

#include <gtest/gtest.h>

using namespace skin_controls_test;

namespace {

class SkinBevel : public ::testing::Test {
protected:
    std::unique_ptr<TskSkinData> skin = LoadTestSkin();
    std::unique_ptr<TForm> form = MakeHostForm();
    TskSkinPanel* host = nullptr;

    void SetUp() override
    {
        host = new TskSkinPanel(form.get());
        host->SetParent(form.get());
        host->SetBounds(0, 0, 200, 100);
    }
    TskSkinBevel* Add(int width, int height)
    {
        auto* bevel = new TskSkinBevel(form.get());
        bevel->SetParent(host);
        bevel->SetBounds(20, 30, width, height);
        return bevel;
    }
    TColor At(TskSkinBevel* bevel, int x, int y)
    {
        auto picture = Snapshot(host);
        return PixelAt(*picture, bevel->Left() + x, bevel->Top() + y);
    }
};

TEST_F(SkinBevel, ColoursComeFromTheEntry)
{
    auto* bevel = Add(40, 20);
    struct {
        const char* what;
        bool skinned;
        const wchar_t* entry;
        TColor light, dark;
    } cases[] = {
        {"no skin: the system colours", false, L"bevel", clBtnHighlight, clBtnShadow},
        {"the entry's colours", true, L"bevel", 0x00FFFFFF, 0x00000000},
        {"an entry of another kind keeps the last colours", true, L"button", 0x00FFFFFF, 0x00000000},
        {"no entry of that name: the system colours", true, L"nosuchentry", clBtnHighlight, clBtnShadow},
    };
    for (const auto& c : cases) {
        bevel->SetSkinDataName(c.entry);
        bevel->SetSkinData(c.skinned ? skin.get() : nullptr);
        EXPECT_EQ(bevel->LightColor(), c.light) << c.what;
        EXPECT_EQ(bevel->DarkColor(), c.dark) << c.what;
    }
}

TEST_F(SkinBevel, DividerModeDrawsAGrooveAcrossTheMiddle)
{
    auto* bevel = Add(25, 43);
    bevel->SetSkinData(skin.get());  // light white, dark black
    bevel->SetDividerMode(true);
    // Lowered box: the groove (11, 2, 12, 41), left and top edges dark, right and bottom light.
    EXPECT_TRUE(SameColor(At(bevel, 11, 20), 0x000000)) << "left edge";
    EXPECT_TRUE(SameColor(At(bevel, 11, 2), 0x000000)) << "top-left corner";
    EXPECT_TRUE(SameColor(At(bevel, 12, 20), 0xFFFFFF)) << "right edge";
    EXPECT_TRUE(SameColor(At(bevel, 12, 41), 0xFFFFFF)) << "bottom-right corner";
    EXPECT_FALSE(SameColor(At(bevel, 0, 0), 0x000000)) << "the shape itself is not drawn";
    EXPECT_FALSE(SameColor(At(bevel, 11, 1), 0x000000)) << "the groove leaves two pixels free above";

    bevel->SetStyle(bsRaised);
    EXPECT_TRUE(SameColor(At(bevel, 11, 20), 0xFFFFFF)) << "raised: the left edge light";
    EXPECT_TRUE(SameColor(At(bevel, 12, 20), 0x000000)) << "raised: the right edge dark";

    bevel->SetShape(bsTopLine);  // a horizontal groove (2, 20, 23, 21)
    EXPECT_TRUE(SameColor(At(bevel, 10, 20), 0xFFFFFF)) << "horizontal groove, raised top";
    EXPECT_TRUE(SameColor(At(bevel, 10, 21), 0x000000)) << "horizontal groove, raised bottom";
}

TEST_F(SkinBevel, WithoutDividerModeTheShapeUsesTheSkinColours)
{
    auto* bevel = Add(30, 30);
    bevel->SetSkinData(skin.get());
    bevel->SetShape(bsLeftLine);
    EXPECT_TRUE(SameColor(At(bevel, 0, 10), 0x000000)) << "lowered left line: dark first";
    EXPECT_TRUE(SameColor(At(bevel, 1, 10), 0xFFFFFF)) << "then light";
}

}  // namespace
