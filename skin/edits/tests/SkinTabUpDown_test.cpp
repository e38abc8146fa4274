// The skinned up-down as the page control's tab scroller: a real page control with more tabs than
// fit shows it instead of the system's arrows, its clicks and held repeats scroll the tabs, and it
// goes away, leaving nothing behind, once every tab fits.
#include "skin/edits/SkinTabUpDown.h"

#include "skin/controls/SkinPageControl.h"
#include "skin/controls/SkinTabSheet.h"
#include "skin/controls/tests/SkinControlTesting.h"
#include "skin/form/SkinData.h"
#include "skin/edits/SkinUpDown.h"
#include "testing/Windows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace skin_controls_test;

constexpr int kNarrow = 200;
constexpr int kWide = 1200;

class SkinTabUpDown : public ::testing::Test {
protected:
    std::unique_ptr<TskSkinData> skin = LoadBuiltSkin(L"Default");  // outlives the form's controls
    std::unique_ptr<TForm> form = MakeHostForm(400, 240);

    // Ten tabs on a control too narrow for them.
    TskSkinPageControl* AddNarrowPageControl()
    {
        auto* control = new TskSkinPageControl(form.get());
        control->SetParent(form.get());
        control->SetBounds(10, 10, kNarrow, 150);
        for (int i = 0; i < 10; ++i) {
            auto* page = new TskSkinTabSheet(form.get());
            page->SetCaption(L"Page " + std::to_wstring(i + 1));
            page->SetPageControl(control);
        }
        control->SetActivePageIndex(0);
        control->SetSkinData(skin.get());
        control->ApplySkin();
        control->SetBounds(10, 10, kNarrow + 1, 150);  // a resize runs the scroller update
        return control;
    }
    static TskSkinUpDown* UpDownOf(TskSkinPageControl* control)
    {
        return control->Scroller() ? dynamic_cast<TskSkinUpDown*>(control->Scroller()->Control()) : nullptr;
    }
    static void Send(TskSkinUpDown* upDown, UINT msg, int button)
    {
        const RECT& r = upDown->ButtonRect(button);
        const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        ::SendMessageW(upDown->Handle(), msg, msg == WM_LBUTTONUP ? 0 : MK_LBUTTON, at);
    }
    static void Click(TskSkinUpDown* upDown, int button)
    {
        Send(upDown, WM_MOUSEMOVE, button);
        Send(upDown, WM_LBUTTONDOWN, button);
        Send(upDown, WM_LBUTTONUP, button);
    }
    static void Tick(TskSkinUpDown* upDown)
    {
        ::SendMessageW(upDown->Handle(), WM_TIMER, TskSkinUpDown::kRepeatTimer, 0);
    }
};

TEST_F(SkinTabUpDown, LinkingTheUpDownInstallsTheScroller)
{
    EXPECT_TRUE(static_cast<bool>(TabScrollerMaker())) << "installed at start-up, before any call";
}

TEST_F(SkinTabUpDown, ReplacesTheSystemArrowsAndScrollsTheTabs)
{
    InstallSkinTabScroller();
    auto* control = AddNarrowPageControl();
    TskSkinUpDown* upDown = UpDownOf(control);
    ASSERT_NE(upDown, nullptr) << "tabs are cut: the skinned up-down scrolls them";
    EXPECT_EQ(::FindWindowExW(control->Handle(), nullptr, L"msctls_updown32", nullptr), nullptr);
    EXPECT_EQ(upDown->Owner(), control);
    EXPECT_EQ(upDown->Parent(), control);
    EXPECT_TRUE(::IsWindowVisible(upDown->Handle()));
    EXPECT_EQ(upDown->Orientation(), udHorizontal);
    EXPECT_EQ(upDown->SkinDataName(), L"hupdown") << "the entry the tab entry's updown key names";
    EXPECT_TRUE(upDown->Skinned());
    EXPECT_EQ(upDown->Left() + upDown->Width(), control->Width()) << "at the right edge";
    EXPECT_EQ(upDown->Top(), 0) << "on the strip of top tabs";
    const int cut = control->GetCutTabCount();
    ASSERT_GT(cut, 2);
    EXPECT_EQ(upDown->Min(), 0);
    EXPECT_EQ(upDown->Max(), cut);
    EXPECT_EQ(upDown->Position(), 0);

    Click(upDown, TskSkinUpDown::kUpButton);
    EXPECT_EQ(upDown->Position(), 1);
    EXPECT_EQ(control->GetScrolledTabCount(), 1) << "a click on the up arrow scrolls one tab";

    Send(upDown, WM_MOUSEMOVE, TskSkinUpDown::kUpButton);
    Send(upDown, WM_LBUTTONDOWN, TskSkinUpDown::kUpButton);
    Tick(upDown);  // the first delay ends without a step
    Tick(upDown);
    Send(upDown, WM_LBUTTONUP, TskSkinUpDown::kUpButton);
    EXPECT_EQ(upDown->Position(), 3) << "one repeat and the release's step";
    EXPECT_EQ(control->GetScrolledTabCount(), 3) << "held, the arrow keeps scrolling";

    Click(upDown, TskSkinUpDown::kDownButton);
    EXPECT_EQ(control->GetScrolledTabCount(), 2);

    control->Scroller()->SetPosition(0);
    EXPECT_EQ(upDown->Position(), 0);
    EXPECT_EQ(control->GetScrolledTabCount(), 2) << "the page control's own sync scrolls nothing";

    const HWND upDownWindow = upDown->Handle();
    control->SetBounds(10, 10, kWide, 150);
    EXPECT_EQ(control->Scroller(), nullptr) << "every tab fits: no scroller";
    EXPECT_FALSE(::IsWindow(upDownWindow));
    EXPECT_EQ(::FindWindowExW(control->Handle(), nullptr, L"msctls_updown32", nullptr), nullptr);
    for (int i = 0; i < control->ComponentCount(); ++i)
        EXPECT_EQ(dynamic_cast<TskSkinUpDown*>(control->Components(i)), nullptr) << "the up-down is freed";

    control->SetTabPosition(tpBottom);
    control->SetBounds(10, 10, kNarrow, 150);
    ASSERT_NE(UpDownOf(control), nullptr);
    EXPECT_EQ(UpDownOf(control)->Top() + UpDownOf(control)->Height(), control->Height())
        << "bottom right for bottom tabs";
}

TEST_F(SkinTabUpDown, NoGdiObjectOrWindowLeftBehind)
{
    InstallSkinTabScroller();
    auto cycle = [&] {
        auto* control = AddNarrowPageControl();
        ASSERT_NE(UpDownOf(control), nullptr);
        Click(UpDownOf(control), TskSkinUpDown::kUpButton);
        Snapshot(control);
        control->SetBounds(10, 10, kWide, 150);
        control->SetBounds(10, 10, kNarrow, 150);
        ASSERT_NE(UpDownOf(control), nullptr);
        delete control;  // frees its components, the up-down among them, before its scroller
    };
    cycle();
    const DWORD gdi = testing_support::LiveGdiObjects();
    const int windows = ThreadWindowCount();
    for (int i = 0; i < 50; ++i)
        cycle();
    EXPECT_LE(testing_support::LiveGdiObjects(), gdi + 2);
    EXPECT_EQ(ThreadWindowCount(), windows);
}

}  // namespace
