// The client-painted skinned form on a real window: its roll-up to the skin's roll-up picture with
// the controls hidden and shown again, and the controls placed into the skin's named areas.
#include "skin/form/tests/SkinFormTesting.h"

#include "skin/form/ActiveSkinObject.h"
#include "skin/form/SkinAreas.h"
#include "skin/pixels/SkinGeometry.h"
#include "skin/files/SkinControlDescriptions.h"
#include "testing/MessagePump.h"
#include "testing/Windows.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/controls/Panel.h"
#include "toolkit/objects/PropertyRegistry.h"

#include <gtest/gtest.h>

#include <utility>

// A panel that publishes the skin area it names, as the skinned control bases do. It stands outside
// the unnamed namespace: the property registry tells classes apart by their type names.
class TSkinFormAreaPanel : public TPanel {
public:
    TSkinFormAreaPanel(TWinControl* parent, const String& area, const TRect& bounds) : TPanel(parent), m_area(area)
    {
        PublishProperties<TSkinFormAreaPanel, TPanel>(
            [](TPublisher<TSkinFormAreaPanel>& p) { p.Property(L"AreaName", L"string", &TSkinFormAreaPanel::AreaName, &TSkinFormAreaPanel::SetAreaName); });
        SetParent(parent);
        SetBounds(bounds.Left, bounds.Top, bounds.Right - bounds.Left, bounds.Bottom - bounds.Top);
    }
    const String& AreaName() const { return m_area; }
    void SetAreaName(const String& value) { m_area = value; }

private:
    String m_area;
};

namespace {

constexpr COLORREF kRollUpColour = RGB(0, 200, 40);

// A borderless client-painted form in the Ember skin, given a plain roll-up picture 30 pixels high
// and two skin areas: "title" in the picture's top-right corner (it follows the right edge of a
// stretched form) and "left" in its top-left one (it stays).
struct TClientPaintedForm : TSkinnedTestForm {
    TClientPaintedForm() : TSkinnedTestForm(L"")
    {
        form.SetBorderStyle(bsNone);
        skinForm->SetSupportNCArea(false);
        Load(L"Ember");
        TBitmap* rollUp = data.RollUpPicture();
        rollUp->SetPixelFormat(pf24bit);
        rollUp->SetSize(180, 30);
        rollUp->Canvas()->Brush()->SetColor(static_cast<TColor>(kRollUpColour));
        rollUp->Canvas()->FillRect({0, 0, 180, 30});
        data.AreaList().push_back(std::make_unique<TskDataSkinArea>(L"title", TRect{210, 2, 300, 28}));
        data.AreaList().push_back(std::make_unique<TskDataSkinArea>(L"left", TRect{2, 2, 30, 28}));
        title = new TSkinFormAreaPanel(&form, L"title", {0, 0, 10, 10});
        left = new TSkinFormAreaPanel(&form, L"left", {0, 0, 10, 10});
        stray = new TSkinFormAreaPanel(&form, L"nowhere", {5, 60, 65, 90});
        plain = new TPanel(&form);
        plain->SetParent(&form);
        plain->SetBounds(5, 100, 50, 20);
        skinForm->ApplySkin();
        form.Show();
        testing_support::PumpPending();
    }
    int PictureWidth() const { return data.Picture()->Width(); }

    TSkinFormAreaPanel *title, *left, *stray;
    TPanel* plain;
};

bool Same(const TControl& control, int left, int top, int right, int bottom)
{
    return control.Left() == left && control.Top() == top && control.Left() + control.Width() == right &&
           control.Top() + control.Height() == bottom;
}

TEST(SkinFormClientSkin, AreaControlsLieInTheirAreasAfterEverySizeAndSkin)
{
    TClientPaintedForm f;
    ASSERT_TRUE(f.skinForm->IsStretchedSkin());
    EXPECT_EQ(f.skinForm->GetSkinAreaRect(L"title"), (TRect{210, 2, 300, 28}));
    EXPECT_EQ(f.skinForm->GetSkinAreaRect(L"nowhere"), (TRect{}));
    int dx = f.form.Width() - f.PictureWidth();
    EXPECT_TRUE(Same(*f.title, 210 + dx, 2, 300 + dx, 28)) << f.title->Left() << " " << dx;
    EXPECT_TRUE(Same(*f.left, 2, 2, 30, 28));
    EXPECT_TRUE(Same(*f.stray, 5, 60, 65, 90)) << "a missing area leaves the control where it was";

    f.form.SetWidth(f.form.Width() + 50);
    dx = f.form.Width() - f.PictureWidth();
    EXPECT_TRUE(Same(*f.title, 210 + dx, 2, 300 + dx, 28)) << "re-arranged after the size change";
    EXPECT_TRUE(Same(*f.left, 2, 2, 30, 28));
    EXPECT_TRUE(Same(*f.stray, 5, 60, 65, 90));

    // A skin that does not stretch: the form takes the picture's size, the areas stand unscaled.
    TskFormInfo& info = f.data.Content().FormInfo;
    info.righttoppoint = info.rightbottompoint = info.leftbottompoint = info.lefttoppoint;
    f.skinForm->ApplySkin();
    ASSERT_FALSE(f.skinForm->IsStretchedSkin());
    EXPECT_EQ(f.form.ClientWidth(), f.PictureWidth());
    EXPECT_EQ(f.form.ClientHeight(), f.data.Picture()->Height());
    EXPECT_FALSE(f.skinForm->Sizeable());
    EXPECT_TRUE(Same(*f.title, 210, 2, 300, 28));
}

TEST(SkinFormClientSkin, RollsUpToItsPictureAndBackWithItsControls)
{
    TClientPaintedForm f;
    f.plain->SetVisible(false);  // hidden before: stays hidden after the roll-down
    const int width = f.form.Width(), height = f.form.Height();
    int changes = 0;
    f.skinForm->OnChangeRollUpState = [&](TObject*) { ++changes; };

    f.skinForm->SetRollUpState(true);
    ASSERT_TRUE(f.skinForm->RolledUp());
    EXPECT_EQ(f.form.Height(), 30);
    EXPECT_EQ(f.form.Width(), width) << "a stretched skin keeps the width";
    for (TControl* control : {static_cast<TControl*>(f.title), static_cast<TControl*>(f.left),
                              static_cast<TControl*>(f.stray), static_cast<TControl*>(f.plain)})
        EXPECT_FALSE(control->Visible());
    TMemoryDC dc(width, 30);
    f.skinForm->PaintClientSkin(dc.dc());
    EXPECT_EQ(dc.Pixel(5, 5), kRollUpColour) << "painted from the roll-up picture";
    EXPECT_EQ(dc.Pixel(170, 25), kRollUpColour);

    f.skinForm->SetRollUpState(false);
    EXPECT_FALSE(f.skinForm->RolledUp());
    EXPECT_EQ(f.form.Height(), height);
    EXPECT_TRUE(f.title->Visible());
    EXPECT_TRUE(f.left->Visible());
    EXPECT_TRUE(f.stray->Visible());
    EXPECT_FALSE(f.plain->Visible());
    const int dx = f.form.Width() - f.PictureWidth();
    EXPECT_TRUE(Same(*f.title, 210 + dx, 2, 300 + dx, 28));
    EXPECT_EQ(changes, 2);
}

TEST(SkinFormClientSkin, WithoutARollUpPictureItDoesNotRollUp)
{
    TClientPaintedForm f;
    const int height = f.form.Height();
    f.data.RollUpPicture()->SetSize(0, 0);
    f.skinForm->SetRollUpState(true);
    EXPECT_FALSE(f.skinForm->RolledUp());
    EXPECT_EQ(f.form.Height(), height);
    EXPECT_TRUE(f.title->Visible());
}

TEST(SkinFormClientSkin, ASkinWithoutRollUpPictureRollsTheFormDown)
{
    TClientPaintedForm f;
    const int height = f.form.Height();
    f.skinForm->SetRollUpState(true);
    ASSERT_TRUE(f.skinForm->RolledUp());
    f.data.RollUpPicture()->SetSize(0, 0);
    f.skinForm->ApplySkin();
    EXPECT_FALSE(f.skinForm->RolledUp());
    EXPECT_EQ(f.form.Height(), height);
    EXPECT_TRUE(f.title->Visible());
}

// Rolling up first takes the mouse from the hovered object. A handler of that leave that changes the
// skin (to one without a roll-up picture) decides how the form ends: not rolled up, and whole.
TEST(SkinFormClientSkin, ASkinChangedAsTheRollUpLeavesTheHoveredObjectDecidesTheEnd)
{
    TClientPaintedForm f;
    const int height = f.form.Height();
    bool entered = false;
    f.skinForm->OnMouseEnterEvent = [&](const String&) { entered = true; };
    for (int i = 0; i < f.skinForm->ObjectCount() && !entered; ++i) {
        const TRect r = f.skinForm->Object(i)->ObjectRect;
        f.skinForm->TestActiveObject((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2, true);
    }
    ASSERT_TRUE(entered);
    bool changed = false;
    f.skinForm->OnMouseLeaveEvent = [&](const String&) {
        if (!std::exchange(changed, true))
            f.Load(L"Ember");
    };
    f.skinForm->SetRollUpState(true);
    ASSERT_TRUE(changed);
    EXPECT_FALSE(f.skinForm->RolledUp());
    EXPECT_EQ(f.form.Height(), height);
    EXPECT_TRUE(f.title->Visible());
    EXPECT_TRUE(f.stray->Visible());
}

TEST(SkinFormClientSkin, AControlFreedWhileRolledUpIsForgotten)
{
    TClientPaintedForm f;
    f.skinForm->SetRollUpState(true);
    delete f.stray;
    f.skinForm->SetRollUpState(false);
    EXPECT_TRUE(f.title->Visible());
    delete f.title;
    f.form.SetWidth(f.form.Width() + 10);  // arranges the areas left
    EXPECT_TRUE(Same(*f.left, 2, 2, 30, 28));
}

TEST(SkinFormClientSkin, FiftyRollUpsLeaveNoObjectOrWindow)
{
    TClientPaintedForm f;
    f.skinForm->SetRollUpState(true);
    f.skinForm->SetRollUpState(false);
    testing_support::PumpPending();
    const DWORD gdi = testing_support::LiveGdiObjects();
    const int windows = testing_support::WindowsOfThisThread();
    for (int i = 0; i < 50; ++i) {
        f.skinForm->SetRollUpState(true);
        f.skinForm->SetRollUpState(false);
        testing_support::PumpPending();
    }
    EXPECT_EQ(testing_support::LiveGdiObjects(), gdi);
    EXPECT_EQ(testing_support::WindowsOfThisThread(), windows);
}

// A borderless client-painted form in the Default skin whose frame names its "statusbar" panel as
// the holder of the size grip picture, and a size grip area in the picture's bottom-right corner.
struct TGripForm : TSkinnedTestForm {
    TGripForm() : TSkinnedTestForm(L"")
    {
        form.SetBorderStyle(bsNone);
        skinForm->SetSupportNCArea(false);
        Load(L"Default");
        TskFormInfo& info = data.Content().FormInfo;
        const int w = data.Picture()->Width(), h = data.Picture()->Height();
        info.sizegriparea = {w - 16, h - 16, w - 4, h - 4};
        info.statusbarname = L"statusbar";
        skinForm->ApplySkin();
        form.Show();
        testing_support::PumpPending();
    }
    // The grip picture's pixel at (x, y) of its rectangle, and whether it is drawn (not the transparent colour).
    COLORREF GripPixel(int x, int y, bool& drawn)
    {
        auto* panel = dynamic_cast<TskDataSkinPanelControl*>(
            data.Content().ControlList[data.GetControlIndex(L"statusbar")].get());
        TBitmap* picture = data.ActivePicture(panel->pictureindex);
        const COLORREF c = ::GetPixel(picture->Canvas()->Handle(), panel->gripperrect.Left + x, panel->gripperrect.Top + y);
        drawn = c != static_cast<COLORREF>(panel->grippertransparentcolor);
        return c;
    }
};

TEST(SkinFormClientSkin, TheSizeGripIsDrawnWhileTheFormIsNormal)
{
    TGripForm f;
    const TRect grip = f.skinForm->Layout().SizeGripRect;
    ASSERT_FALSE(IsNullRect(grip));
    int drawnPixels = 0, matching = 0;
    TMemoryDC dc(f.form.ClientWidth(), f.form.ClientHeight(), RGB(1, 2, 3));
    f.skinForm->PaintClientSkin(dc.dc());
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            bool drawn = false;
            const COLORREF wanted = f.GripPixel(x, y, drawn);
            if (!drawn)
                continue;
            ++drawnPixels;
            matching += dc.Pixel(grip.Left + x, grip.Top + y) == wanted;
        }
    ASSERT_GT(drawnPixels, 10);
    EXPECT_EQ(matching, drawnPixels) << "the grip's own pixels at the grip area's top-left";

    // A frame that names no panel draws no grip, and nothing breaks.
    f.data.Content().FormInfo.statusbarname = L"nosuchpanel";
    TMemoryDC plain(f.form.ClientWidth(), f.form.ClientHeight(), RGB(1, 2, 3));
    f.skinForm->PaintClientSkin(plain.dc());
    int stillMatching = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            bool drawn = false;
            const COLORREF wanted = f.GripPixel(x, y, drawn);
            stillMatching += drawn && plain.Pixel(grip.Left + x, grip.Top + y) == wanted;
        }
    EXPECT_LT(stillMatching, drawnPixels);
}

TEST(SkinFormClientSkin, WithSkinCursorsTheFormTakesTheSkinsCursor)
{
    TGripForm f;
    f.data.Content().FormInfo.cursorindex = 2;
    const POINT inside = f.form.ClientToScreen({f.form.ClientWidth() / 2, f.form.ClientHeight() / 2});
    f.skinForm->CursorPos = [inside] { return inside; };
    f.skinForm->MouseTimerTick();
    EXPECT_EQ(f.form.Cursor(), crDefault) << "UseSkinCursors is off";
    f.skinForm->SetUseSkinCursors(true);
    f.skinForm->MouseTimerTick();
    EXPECT_EQ(f.form.Cursor(), TskSkinData::CursorBase + 2);
    f.data.Content().FormInfo.cursorindex = -1;
    f.skinForm->MouseTimerTick();
    EXPECT_EQ(f.form.Cursor(), crDefault);
}

}  // namespace
