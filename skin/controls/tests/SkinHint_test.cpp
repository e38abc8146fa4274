// The skinned hint: the component's hold on the application (hint window class, show-hint hook, one
// active component), the window's size against measured text with and without a skin, its placement
// at the work area's edge, its layered look and fade-in read back at the API, the title and image of
// a hinted skinned control, the manual hint's pause and hide timers ticked by the tests, and 200 hint
// cycles that leave nothing behind.
#include "skin/controls/SkinHint.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/tests/SkinControlTesting.h"
#include "skin/form/SkinData.h"
#include "skin/files/SkinFileContents.h"
#include "skin/files/SkinWindowDescriptions.h"
#include "testing/MessagePump.h"
#include "testing/Windows.h"
#include "toolkit/objects/PropertyRegistry.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/ImageList.h"
#include "toolkit/objects/Owned.h"
#include "toolkit/forms/Screen.h"
#include "toolkit/objects/Timer.h"

#include <gtest/gtest.h>

using namespace skin_controls_test;

namespace {

SIZE TextSize(TFont* font, const String& text)
{
    TBitmap measure;
    measure.SetWidth(1);
    measure.SetHeight(1);
    measure.Canvas()->Font()->Assign(font);
    RECT r{0, 0, 0, 0};
    String copy = text;
    measure.Canvas()->TextRect(r, copy, TTextFormat{tfCalcRect});
    return {r.right, r.bottom};
}

class SkinHint : public ::testing::Test {
protected:
    std::unique_ptr<TForm> mainForm = MakeHostForm();
    TForm* savedMain = Application->MainForm();
    TskSkinHint* hint = nullptr;
    TskSkinHintWindow* window = nullptr;

    void SetUp() override
    {
        Application->SetMainForm(mainForm.get());
        hint = new TskSkinHint(mainForm.get());
        window = hint->HintWindow();
    }
    void TearDown() override
    {
        hint->HideHint();
        Application->SetMainForm(savedMain);
    }
    void Show(const String& text, int x = 100, int y = 100) { window->ActivateHint({x, y, x, y}, text); }
};

TEST(SkinHintAlone, TheLastComponentGivesTheApplicationBackWhatItHad)
{
    const THintWindowClass before = HintWindowClass;
    int calls = 0;
    const TShowHintEvent own = [&](String&, bool&, THintInfo&) { ++calls; };
    Application->OnShowHint = own;
    auto* hint = new TskSkinHint(nullptr);
    EXPECT_EQ(HintWindowClass, &MakeHintWindow<TskSkinHintWindow>);
    EXPECT_TRUE(Application->OnShowHint == TShowHintEvent(hint, &TskSkinHint::ApplicationShowHint));
    delete hint;
    EXPECT_EQ(HintWindowClass, before);
    EXPECT_TRUE(Application->OnShowHint == own);
    Application->OnShowHint = nullptr;
}

TEST_F(SkinHint, TheComponentTakesOverTheApplicationsHintsAndGivesThemBack)
{
    EXPECT_EQ(Application->HintShortPause(), 100);
    EXPECT_TRUE(Application->OnShowHint == TShowHintEvent(hint, &TskSkinHint::ApplicationShowHint));
    EXPECT_EQ(TskSkinHintWindow::FindActiveSkinHint(), hint);

    auto* second = new TskSkinHint(mainForm.get());
    EXPECT_TRUE(Application->OnShowHint == TShowHintEvent(second, &TskSkinHint::ApplicationShowHint));
    second->SetActive(true);
    EXPECT_FALSE(hint->Active()) << "one active component on the main form";
    EXPECT_EQ(TskSkinHintWindow::FindActiveSkinHint(), second);
    hint->SetActive(true);
    EXPECT_FALSE(second->Active());
    delete second;
    EXPECT_TRUE(Application->OnShowHint == TShowHintEvent(hint, &TskSkinHint::ApplicationShowHint))
        << "the living component takes the hook back";
    EXPECT_EQ(HintWindowClass, &MakeHintWindow<TskSkinHintWindow>);
}

TEST_F(SkinHint, APlainHintIsItsTextPlusAFrameAndTheSeparatorBreaksTheLine)
{
    Show(L"Record@the call");
    ASSERT_TRUE(window->Visible());
    EXPECT_EQ(window->Caption(), L"Record\n\rthe call");
    EXPECT_EQ(window->SkinInUse(), nullptr);
    const SIZE one = TextSize(hint->DefaultFont(), L"Record");
    const SIZE text = TextSize(hint->DefaultFont(), window->Caption());
    EXPECT_EQ(window->Width(), text.cx + 4);
    EXPECT_EQ(window->Height(), text.cy + 4);
    EXPECT_EQ(text.cy, 2 * one.cy) << "two lines";
    EXPECT_EQ(window->Left(), 100);
    EXPECT_EQ(window->Top(), 100);
    EXPECT_FALSE(::GetWindowLongPtrW(window->Handle(), GWL_STYLE) & WS_BORDER);
}

TEST_F(SkinHint, NoActiveComponentShowsNothing)
{
    hint->SetActive(false);
    Show(L"Nothing");
    EXPECT_FALSE(window->Visible());
    hint->SetActive(true);
    Application->SetMainForm(nullptr);
    Show(L"Nothing");
    EXPECT_FALSE(window->Visible());
}

TEST_F(SkinHint, ASkinnedHintFitsTheTextIntoTheHintPicture)
{
    auto skin = LoadBuiltSkin(L"Default");
    hint->SetSkinData(skin.get());
    Show(L"Start recording");
    ASSERT_EQ(window->SkinInUse(), skin.get());
    const TskDataSkinHintWindow& entry = *skin->Content().HintWindow;
    TBitmap* picture = skin->ActivePicture(entry.windowpictureindex);
    TFont skinFont;
    skinFont.SetName(entry.fontname);
    skinFont.SetHeight(entry.fontheight);
    skinFont.SetStyle(entry.fontstyle);
    const SIZE text = TextSize(&skinFont, L"Start recording");
    const int frameX = entry.clientrect.Left + picture->Width() - entry.clientrect.Right;
    const int frameY = entry.clientrect.Top + picture->Height() - entry.clientrect.Bottom;
    EXPECT_EQ(window->Width(), text.cx + frameX + 5);
    EXPECT_EQ(window->Height(), text.cy + frameY);
    EXPECT_EQ(window->Fit().ClientRect.Right - window->Fit().ClientRect.Left,
              window->Width() - frameX) << "the client rectangle grows with the window";

    hint->SetUseSkinFont(false);
    Show(L"Start recording");
    EXPECT_EQ(window->Width(), TextSize(hint->DefaultFont(), L"Start recording").cx + frameX + 5);

    skin->Content().HintWindow->windowpictureindex = -1;
    Show(L"Start recording");
    EXPECT_EQ(window->SkinInUse(), nullptr) << "no hint picture: the plain look";
}

TEST_F(SkinHint, TheSkinMaskShapesTheWindowAndThePictureFramesIt)
{
    auto skin = LoadTestSkin();
    TskDataSkinHintWindow& entry = *skin->Content().HintWindow;
    // The test skin's nine-part box (red corners, green edges, blue client) and its mask, which cuts
    // the outermost pixel of each corner.
    entry.windowpictureindex = 0;
    entry.maskpictureindex = 1;
    entry.lefttoppoint = {4, 4};
    entry.righttoppoint = {26, 4};
    entry.leftbottompoint = {4, 26};
    entry.rightbottompoint = {26, 26};
    entry.clientrect = {4, 4, 26, 26};
    entry.leftstretch = entry.topstretch = entry.rightstretch = entry.bottomstretch = true;
    hint->SetSkinData(skin.get());
    Show(L"A hint in a box");
    ASSERT_EQ(window->SkinInUse(), skin.get());
    ASSERT_NE(window->Region(), nullptr);
    TOwnedRegion shape(::CreateRectRgn(0, 0, 0, 0));
    ASSERT_NE(::GetWindowRgn(window->Handle(), shape.Get()), ERROR);
    const int w = window->Width(), h = window->Height();
    EXPECT_FALSE(::PtInRegion(shape.Get(), 0, 0));
    EXPECT_FALSE(::PtInRegion(shape.Get(), w - 1, h - 1));
    EXPECT_TRUE(::PtInRegion(shape.Get(), 1, 0));
    EXPECT_TRUE(::PtInRegion(shape.Get(), w / 2, h / 2));

    auto picture = Snapshot(window);
    EXPECT_TRUE(SameColor(PixelAt(*picture, 1, 1), kCorner));
    EXPECT_TRUE(SameColor(PixelAt(*picture, w - 2, h - 2), kCorner));
    EXPECT_TRUE(SameColor(PixelAt(*picture, w / 2, 1), kEdge));
    EXPECT_TRUE(SameColor(PixelAt(*picture, 1, h / 2), kEdge));

    entry.maskpictureindex = -1;
    Show(L"A hint in a box");
    EXPECT_EQ(window->Region(), nullptr);
    EXPECT_EQ(::GetWindowRgn(window->Handle(), shape.Get()), ERROR) << "the region is taken off";
}

TEST_F(SkinHint, AHintPastTheWorkAreasRightEdgeShowsLeftOfThePoint)
{
    Show(L"Edge");
    const int width = window->Width();
    const int x = Screen->Width() - 5;
    Show(L"Edge", x, 100);
    EXPECT_EQ(window->Left(), x - width - 2);
    const int y = Screen->Height() - 3;
    Show(L"Edge", 100, y);
    EXPECT_EQ(window->Top(), y - window->Height() - 2);
}

TEST_F(SkinHint, TranslucencyIsALayeredWindowThatFollowsTheSettings)
{
    auto alphaOf = [this] {
        BYTE alpha = 0;
        DWORD flags = 0;
        ::GetLayeredWindowAttributes(window->Handle(), nullptr, &alpha, &flags);
        return alpha;
    };
    auto layered = [this] { return (::GetWindowLongPtrW(window->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED) != 0; };

    hint->SetAlphaBlend(true);
    hint->SetAlphaBlendValue(180);
    Show(L"Translucent");
    EXPECT_TRUE(layered());
    EXPECT_EQ(alphaOf(), 180);

    hint->SetAlphaBlendValue(120);
    Show(L"Translucent");
    EXPECT_EQ(alphaOf(), 120);

    hint->SetAlphaBlendAnimation(true);
    hint->SetAlphaBlendValue(10);
    Show(L"Fading in");
    EXPECT_EQ(alphaOf(), 0) << "the fade runs on the timer: showing returns at once";
    ASSERT_NE(window->FadeTimer(), nullptr);
    std::vector<int> seen;
    for (int tick = 0; tick < 20 && window->FadeTimer(); ++tick) {
        window->FadeTimer()->Timer();
        seen.push_back(alphaOf());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10})) << "steps of 1 below 15, one a tick";
    EXPECT_EQ(window->FadeTimer(), nullptr) << "the timer goes with the last step";

    Show(L"Fading in");
    window->FadeTimer()->Timer();
    hint->HideHint();
    EXPECT_EQ(window->FadeTimer(), nullptr) << "a hidden hint fades no further";

    hint->SetAlphaBlend(false);
    Show(L"Opaque");
    EXPECT_FALSE(layered());
}

TEST_F(SkinHint, WithoutLayeredWindowsTheHintIsBlendedWithTheScreenBehindIt)
{
    hint->SetAlphaBlendSupport(false);
    hint->SetAlphaBlend(true);
    hint->SetAlphaBlendValue(0);  // only the screen
    mainForm->SetColor(clLime);
    mainForm->Repaint();
    testing_support::PumpPending();
    const int x = mainForm->Left() + 30, y = mainForm->Top() + 40;
    Show(L"See through", x, y);
    EXPECT_FALSE(::GetWindowLongPtrW(window->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED);
    auto picture = Snapshot(window);
    EXPECT_TRUE(SameColor(PixelAt(*picture, window->Width() / 2, window->Height() / 2), clLime, 8))
        << std::hex << PixelAt(*picture, window->Width() / 2, window->Height() / 2);
}

TEST_F(SkinHint, ASkinnedControlLendsItsTitleAndImage)
{
    TImageList images(nullptr);
    images.SetWidth(16);
    images.SetHeight(16);
    TBitmap square;
    square.SetWidth(16);
    square.SetHeight(16);
    square.Canvas()->Brush()->SetColor(clRed);
    square.Canvas()->FillRect({0, 0, 16, 16});
    images.Add(&square, nullptr);
    auto* button = new TskSkinButton(mainForm.get());
    button->SetHintTitle(L"Record");
    button->SetHintImageList(&images);
    button->SetHintImageIndex(0);
    THintInfo info;
    info.HintControl = button;
    String text = L"Starts a recording";
    bool canShow = true;
    int calls = 0;
    hint->OnShowHint = [&](String&, bool&, THintInfo&) { ++calls; };
    Application->OnShowHint(text, canShow, info);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(hint->ExtraTitle(), L"Record");
    EXPECT_EQ(hint->ExtraImageList(), &images);

    Show(text);
    EXPECT_TRUE(window->Extended());
    const SIZE body = TextSize(hint->DefaultFont(), text);
    const SIZE title = TextSize(hint->DefaultFont(), L"Record");
    EXPECT_EQ(window->Width(), std::max(body.cx, title.cx) + 16 + 10 + 4);
    EXPECT_EQ(window->Height(), std::max<int>(body.cy + title.cy + 10, 16 + title.cy + 5) + 4);
    auto picture = Snapshot(window);
    EXPECT_TRUE(SameColor(PixelAt(*picture, 2 + 8, title.cy + 5 + 8), clRed)) << "the image below the title";

    // A control that is no skinned control: a plain hint, whatever the hint before had.
    TForm plain(nullptr);
    info.HintControl = &plain;
    Application->OnShowHint(text, canShow, info);
    EXPECT_EQ(hint->ExtraTitle(), L"");
    EXPECT_EQ(hint->ExtraImageList(), nullptr);
    Show(text);
    EXPECT_FALSE(window->Extended());
}

TEST_F(SkinHint, TheManualHintWaitsShowsBelowTheCursorAndHides)
{
    hint->CursorPos = [] { return POINT{200, 150}; };
    hint->ShowHintAtCursor(L"Close");
    ASSERT_NE(hint->ManualHintTimer(), nullptr);
    EXPECT_EQ(hint->ManualHintTimer()->Interval(), static_cast<unsigned>(Application->HintPause()));
    EXPECT_TRUE(hint->ManualHintTimer()->Enabled());
    EXPECT_FALSE(window->Visible());

    hint->ShowHintTimer(nullptr);
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(window->Left(), 200);
    EXPECT_EQ(window->Top(), 150 + hint->GetCursorHeight());
    EXPECT_EQ(window->Caption(), L"Close");
    ASSERT_NE(hint->ManualHintTimer(), nullptr);
    EXPECT_EQ(hint->ManualHintTimer()->Interval(), static_cast<unsigned>(Application->HintHidePause()));

    hint->HideHintTimer(nullptr);
    EXPECT_FALSE(window->Visible());
    EXPECT_FALSE(::IsWindowVisible(window->Handle()));
    EXPECT_EQ(hint->ManualHintTimer(), nullptr);

    hint->ShowHintAtCursor(L"Again");
    hint->HideHint();  // nothing shown: only the timer goes
    EXPECT_EQ(hint->ManualHintTimer(), nullptr);
    hint->ShowHintTimer(nullptr);
    EXPECT_FALSE(window->Visible()) << "a dropped timer shows nothing";
}

TEST_F(SkinHint, TheManualHintShowsNothingWhenNoHintComponentServesIt)
{
    hint->CursorPos = [] { return POINT{200, 150}; };
    hint->SetActive(false);
    hint->ShowHintAtCursor(L"Close");
    hint->ShowHintTimer(nullptr);
    EXPECT_FALSE(window->Visible());
    EXPECT_FALSE(::IsWindowVisible(window->Handle()));
    EXPECT_EQ(hint->ManualHintTimer(), nullptr);
}

TEST_F(SkinHint, TheCursorHeightIsWithinTheCursor)
{
    const int height = hint->GetCursorHeight();
    EXPECT_GT(height, 0);
    EXPECT_LE(height, ::GetSystemMetrics(SM_CYCURSOR));
}

TEST_F(SkinHint, TwoHundredHintCyclesLeaveNoGdiObjectOrWindow)
{
    auto skin = LoadBuiltSkin(L"Ember");
    hint->SetAlphaBlend(true);
    hint->SetAlphaBlendAnimation(true);
    hint->CursorPos = [] { return POINT{300, 200}; };
    auto cycle = [&](int i) {
        hint->SetSkinData(i % 2 ? skin.get() : nullptr);
        hint->ShowHintAtCursor(L"Hint@" + std::to_wstring(i));
        hint->ShowHintTimer(nullptr);
        auto picture = Snapshot(window);
        hint->HideHintTimer(nullptr);
    };
    cycle(0);
    cycle(1);
    testing_support::PumpPending();
    const DWORD gdi = testing_support::LiveGdiObjects();
    const int windows = ThreadWindowCount();
    for (int i = 0; i < 200; ++i)
        cycle(i);
    testing_support::PumpPending();
    EXPECT_EQ(testing_support::LiveGdiObjects(), gdi);
    EXPECT_EQ(ThreadWindowCount(), windows);
}

}  // namespace

namespace {

TEST(SkinHintProperties, TheFormBinderLinksTheSkin)
{
    TskSkinHint hint(nullptr);
    for (const wchar_t* name : {L"LineSeparator", L"DefaultFont", L"UseSkinFont", L"AlphaBlendSupport", L"AlphaBlend",
                                L"AlphaBlendValue", L"AlphaBlendAnimation", L"SkinData", L"Active", L"OnShowHint"})
        EXPECT_TRUE(IsPublishedProp(&hint, name)) << String(name).size();
    EXPECT_EQ(hint.LineSeparator(), L"@");
    EXPECT_EQ(hint.AlphaBlendValue(), 200);
    EXPECT_TRUE(hint.Active());
}

}  // namespace
