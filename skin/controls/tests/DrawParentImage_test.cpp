// Painting what lies under a control, the ground of every transparent look: blended controls with
// AlphaBlendValue 0 show exactly what their parents and non-windowed siblings put under them, through
// nested containers, over skinned backgrounds and under overlapping siblings.
#include "skin/controls/GraphicSkinCustomControl.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinCustomControl.h"
#include "skin/controls/tests/SkinControlTesting.h"
#include "skin/pixels/DrawRoutines.h"
#include "skin/form/SkinData.h"
#include "toolkit/graphics/Canvas.h"

#include <gtest/gtest.h>

using namespace skin_controls_test;

namespace {

constexpr TColor kRed = 0x000000FF;
constexpr TColor kWhite = 0x00FFFFFF;

class TPanel : public TskSkinCustomControl {
public:
    TPanel(TComponent* owner, TColor colour = kWhite) : TskSkinCustomControl(owner), m_colour(colour)
    {
        SetControlStyle(ControlStyle() | csAcceptsControls);
    }
    void DrawPlainImage(TBitmap* bitmap) override
    {
        bitmap->Canvas()->Brush()->SetColor(m_colour);
        bitmap->Canvas()->FillRect({0, 0, Width(), Height()});
    }

private:
    TColor m_colour;
};

class TGraphic : public TskGraphicSkinCustomControl {
public:
    using TskGraphicSkinCustomControl::TskGraphicSkinCustomControl;
};

class DrawParentImage : public ::testing::Test {
protected:
    std::unique_ptr<TskSkinData> skin = LoadTestSkin();
    std::unique_ptr<TForm> form = MakeHostForm(400, 300);

    template <typename C, typename... A>
    C* Add(TWinControl* parent, int left, int top, int width, int height, A... args)
    {
        auto* control = new C(form.get(), args...);
        control->SetParent(parent);
        control->SetBounds(left, top, width, height);
        return control;
    }
    // A see-through control: it shows only what lies under it.
    TPanel* Glass(TWinControl* parent, int left, int top, int width, int height)
    {
        auto* glass = Add<TPanel>(parent, left, top, width, height, clBlack);
        glass->SetAlphaBlend(true);
        glass->SetAlphaBlendValue(0);
        return glass;
    }
    void Skin(TskSkinCustomControl* control, const String& entry)
    {
        control->SetSkinDataName(entry);
        control->SetSkinData(skin.get());
    }
};

TEST_F(DrawParentImage, AParentWithASkinnedBackground)
{
    auto* parent = Add<TPanel>(form.get(), 10, 10, 200, 100);
    Skin(parent, L"boxplain");
    auto* glass = Glass(parent, 0, 0, 60, 40);
    auto picture = Snapshot(glass);
    EXPECT_TRUE(SameColor(PixelAt(*picture, 1, 1), kCorner)) << "the parent's corner";
    EXPECT_TRUE(SameColor(PixelAt(*picture, 30, 1), kEdge)) << "its top edge";
    EXPECT_TRUE(SameColor(PixelAt(*picture, 1, 20), kEdge)) << "its left edge";
    EXPECT_TRUE(SameColor(PixelAt(*picture, 30, 20), kClient)) << "its client";

    glass->SetLeft(200 - 60);
    glass->SetTop(100 - 40);
    picture = Snapshot(glass);
    EXPECT_TRUE(SameColor(PixelAt(*picture, 58, 38), kCorner)) << "moved: the parent's bottom-right corner";
}

TEST_F(DrawParentImage, NestedContainers)
{
    auto* outer = Add<TPanel>(form.get(), 0, 0, 300, 200, kRed);
    auto* middle = Glass(outer, 20, 20, 200, 150);
    auto* inner = Glass(middle, 10, 10, 80, 60);
    auto picture = Snapshot(inner);
    for (const POINT p : {POINT{0, 0}, POINT{40, 30}, POINT{79, 59}})
        EXPECT_TRUE(SameColor(PixelAt(*picture, p.x, p.y), kRed)) << "through two see-through levels";

    auto* skinned = Add<TPanel>(outer, 100, 100, 150, 90);
    Skin(skinned, L"boxplain");
    auto* deep = Glass(skinned, 2, 2, 40, 30);
    picture = Snapshot(deep);
    EXPECT_TRUE(SameColor(PixelAt(*picture, 0, 0), kCorner)) << "a skinned container in between";
    EXPECT_TRUE(SameColor(PixelAt(*picture, 20, 20), kClient));

    middle->SetAlphaBlendValue(128);
    middle->SetColor(clBlack);
    picture = Snapshot(inner);
    const TColor half = PixelAt(*picture, 40, 30);
    EXPECT_NEAR(half & 0xFF, 127, 3) << "half of the red under a half-transparent black container";
}

TEST_F(DrawParentImage, NonWindowedSiblingsUnderAWindowedControl)
{
    auto* parent = Add<TPanel>(form.get(), 0, 0, 300, 200);
    auto* sibling = new TGraphic(form.get());
    sibling->SetParent(parent);
    sibling->SetSkinDataName(L"boxplain");
    sibling->SetSkinData(skin.get());
    sibling->SetBounds(10, 10, 60, 40);
    auto* glass = Glass(parent, 40, 30, 60, 40);
    auto picture = Snapshot(glass);
    EXPECT_TRUE(SameColor(PixelAt(*picture, 28, 18), kCorner)) << "the sibling's bottom-right corner";
    EXPECT_TRUE(SameColor(PixelAt(*picture, 5, 5), kClient)) << "its client";
    EXPECT_TRUE(SameColor(PixelAt(*picture, 45, 30), kWhite)) << "beyond it the parent";

    sibling->SetVisible(false);
    picture = Snapshot(glass);
    EXPECT_TRUE(SameColor(PixelAt(*picture, 5, 5), kWhite)) << "a hidden sibling is not drawn";
}

TEST_F(DrawParentImage, NonWindowedSiblingsBeforeANonWindowedControlOnly)
{
    auto* parent = Add<TPanel>(form.get(), 0, 0, 300, 200);
    auto* below = new TGraphic(form.get());
    below->SetParent(parent);
    below->SetSkinDataName(L"boxplain");
    below->SetSkinData(skin.get());
    below->SetBounds(10, 10, 60, 40);
    auto* glass = new TGraphic(form.get());
    glass->SetParent(parent);
    glass->SetBounds(40, 30, 60, 40);
    glass->SetAlphaBlend(true);
    glass->SetAlphaBlendValue(0);
    auto* above = new TGraphic(form.get());
    above->SetParent(parent);
    above->SetBounds(60, 50, 60, 40);  // unskinned: clBtnFace, drawn after the glass
    TBitmap picture;
    picture.SetPixelFormat(pf24bit);
    picture.SetSize(60, 40);
    ::DrawParentImage(glass, picture.Canvas());
    EXPECT_TRUE(SameColor(PixelAt(picture, 5, 5), kClient)) << "the sibling before it";
    EXPECT_TRUE(SameColor(PixelAt(picture, 50, 35), kWhite)) << "not the sibling after it";
}

TEST_F(DrawParentImage, OffsetMovesWhatIsDrawn)
{
    auto* parent = Add<TPanel>(form.get(), 0, 0, 300, 200);
    Skin(parent, L"boxplain");
    auto* glass = Glass(parent, 0, 0, 60, 40);
    TBitmap picture;
    picture.SetPixelFormat(pf24bit);
    picture.SetSize(80, 60);
    ::DrawParentImageOffset(glass, {10, 10, 0, 0}, picture.Canvas());
    EXPECT_TRUE(SameColor(PixelAt(picture, 0, 0), kClient)) << "(10, 10) of the parent at the origin";
}

TEST_F(DrawParentImage, AButtonGivesItsPictureToAChild)
{
    auto* button = Add<TskSkinButton>(form.get(), 10, 10, 120, 60);
    button->SetControlStyle(button->ControlStyle() | csAcceptsControls);
    button->SetSkinData(skin.get());
    auto* glass = Glass(button, 20, 20, 30, 20);
    auto picture = Snapshot(glass);
    EXPECT_TRUE(SameColor(PixelAt(*picture, 10, 10), kButtonFaces[0])) << "the button paints itself on erase";
}

}  // namespace
