// The up-down's buttons driven by mouse messages and window-timer ticks: steps at the release,
// limits, the repeat's phases, capture, and the Position, Min and Max setters.
#include "skin/edits/SkinUpDown.h"

#include "skin/files/SkinControlDescriptions.h"
#include "skin/form/SkinData.h"
#include "skin/pixels/SkinGeometry.h"
#include "skin/files/tests/SkinFileTesting.h"

#include "toolkit/forms/Application.h"
#include "toolkit/forms/Form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

struct TUpDownFixture {
    TUpDownFixture() : form(std::make_unique<TForm>(nullptr))
    {
        form->SetBounds(80, 80, 200, 120);
        upDown = new TskSkinUpDown(form.get());
        upDown->SetParent(form.get());
        upDown->SetBounds(10, 10, 25, 50);
        upDown->OnChange = [this](TObject*) { log.push_back("change:" + std::to_string(upDown->Position())); };
        upDown->OnUpButtonClick = [this](TObject*) { log.push_back("up"); };
        upDown->OnDownButtonClick = [this](TObject*) { log.push_back("down"); };
        form->Show();
        Application->ProcessMessages();
    }
    POINT Centre(int button) const
    {
        const RECT& r = upDown->ButtonRect(button);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    void Send(UINT msg, POINT p) { ::SendMessageW(upDown->Handle(), msg, msg == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(p.x, p.y)); }
    void Click(int button)
    {
        Send(WM_MOUSEMOVE, Centre(button));
        Send(WM_LBUTTONDOWN, Centre(button));
        Send(WM_LBUTTONUP, Centre(button));
    }
    void Tick() { ::SendMessageW(upDown->Handle(), WM_TIMER, TskSkinUpDown::kRepeatTimer, 0); }

    std::unique_ptr<TForm> form;
    TskSkinUpDown* upDown;
    std::vector<std::string> log;
};

TEST(SkinUpDown, UnskinnedHorizontalSplitsDownLeftAndUpRight)
{
    TUpDownFixture f;
    EXPECT_FALSE(f.upDown->Skinned());
    EXPECT_EQ(f.upDown->ButtonRect(TskSkinUpDown::kDownButton).right, 12);
    EXPECT_EQ(f.upDown->ButtonRect(TskSkinUpDown::kUpButton).left, 12);
    EXPECT_EQ(f.upDown->ButtonRect(TskSkinUpDown::kUpButton).right, 25);
    f.upDown->SetOrientation(udVertical);
    EXPECT_EQ(f.upDown->ButtonRect(TskSkinUpDown::kUpButton).bottom, 25);
}

TEST(SkinUpDown, AClickStepsAtTheReleaseAndStopsAtTheLimits)
{
    TUpDownFixture f;
    f.upDown->SetMax(2);
    f.Click(TskSkinUpDown::kUpButton);
    EXPECT_EQ(f.upDown->Position(), 1);
    f.Click(TskSkinUpDown::kUpButton);
    f.Click(TskSkinUpDown::kUpButton);
    EXPECT_EQ(f.upDown->Position(), 2);
    EXPECT_EQ(f.log, (std::vector<std::string>{"change:1", "up", "change:2", "up", "up"}))
        << "at Max the click fires, but no change";
    f.log.clear();
    f.Click(TskSkinUpDown::kDownButton);
    EXPECT_EQ(f.log, (std::vector<std::string>{"change:1", "down"}));
}

TEST(SkinUpDown, AStepPastTheEndsOfTheIntegersDoesNotWrapAround)
{
    constexpr int kLowest = std::numeric_limits<int>::min(), kHighest = std::numeric_limits<int>::max();
    const struct {
        int increment;
        int position;
        int button;
    } cases[] = {
        {1000, kHighest - 10, TskSkinUpDown::kUpButton},
        {1000, kLowest + 10, TskSkinUpDown::kDownButton},
        {kLowest, 0, TskSkinUpDown::kDownButton},
        {kHighest, 1, TskSkinUpDown::kUpButton},
    };
    for (const auto& c : cases) {
        TUpDownFixture f;
        f.upDown->SetMin(kLowest);
        f.upDown->SetMax(kHighest);
        f.upDown->SetIncrement(c.increment);
        f.upDown->SetPosition(c.position);
        f.Click(c.button);
        EXPECT_EQ(f.upDown->Position(), c.position) << c.increment << " from " << c.position;
    }
}

TEST(SkinUpDown, PositionSetterReportsOnlyChangesAndIgnoresValuesOutside)
{
    TUpDownFixture f;
    f.upDown->SetPosition(5);
    f.upDown->SetPosition(5);
    f.upDown->SetPosition(101);
    f.upDown->SetPosition(-1);
    EXPECT_EQ(f.upDown->Position(), 5);
    EXPECT_EQ(f.log, (std::vector<std::string>{"change:5"}));
    f.upDown->SetMin(10);
    EXPECT_EQ(f.upDown->Position(), 10) << "raised to Min without OnChange";
    f.upDown->SetMax(8);
    EXPECT_EQ(f.upDown->Position(), 8);
    EXPECT_EQ(f.log.size(), 1u);
}

TEST(SkinUpDown, HoldingRepeatsAfterTheFirstDelayAndPausesOutside)
{
    TUpDownFixture f;
    const POINT up = f.Centre(TskSkinUpDown::kUpButton);
    f.Send(WM_MOUSEMOVE, up);
    f.Send(WM_LBUTTONDOWN, up);
    EXPECT_TRUE(f.upDown->WaitMode());
    EXPECT_EQ(f.upDown->RepeatPeriod(), 500u);
    f.Tick();  // the first delay ends without a step
    EXPECT_EQ(f.upDown->Position(), 0);
    EXPECT_EQ(f.upDown->RepeatPeriod(), 100u);
    f.Tick();
    f.Tick();
    EXPECT_EQ(f.upDown->Position(), 2);
    f.Send(WM_MOUSEMOVE, f.Centre(TskSkinUpDown::kDownButton));
    EXPECT_EQ(f.upDown->RepeatPeriod(), 0u) << "outside the held button the repeat pauses";
    EXPECT_FALSE(f.upDown->ButtonHot(TskSkinUpDown::kDownButton)) << "no other button gets hot while one is held";
    f.Send(WM_MOUSEMOVE, up);
    EXPECT_EQ(f.upDown->RepeatPeriod(), 50u) << "re-entered: faster";
    f.Send(WM_MOUSEMOVE, f.Centre(TskSkinUpDown::kDownButton));
    f.Send(WM_LBUTTONUP, f.Centre(TskSkinUpDown::kDownButton));
    EXPECT_EQ(f.upDown->Position(), 3) << "released away from the button: still its step";
    EXPECT_EQ(f.log.back(), "up");
    EXPECT_EQ(f.upDown->RepeatPeriod(), 0u);
    EXPECT_FALSE(f.upDown->ButtonDown(TskSkinUpDown::kUpButton));
}

TEST(SkinUpDown, LosingTheMouseEndsTheRepeatWithoutAStep)
{
    TUpDownFixture f;
    const POINT up = f.Centre(TskSkinUpDown::kUpButton);
    f.Send(WM_MOUSEMOVE, up);
    f.Send(WM_LBUTTONDOWN, up);
    ASSERT_EQ(::GetCapture(), f.upDown->Handle());
    f.Tick();
    f.Tick();
    EXPECT_EQ(f.upDown->Position(), 1);
    ::SetCapture(f.form->Handle());  // Alt+Tab, or a box opened while the button is held
    ::ReleaseCapture();
    EXPECT_EQ(f.upDown->RepeatPeriod(), 0u);
    EXPECT_FALSE(f.upDown->ButtonDown(TskSkinUpDown::kUpButton));
    f.Send(WM_LBUTTONUP, up);
    EXPECT_EQ(f.upDown->Position(), 1) << "the press was given up: no step at a later release";
    EXPECT_TRUE(std::find(f.log.begin(), f.log.end(), "up") == f.log.end());
}

TEST(SkinUpDown, ZeroIncrementOnlyFiresTheClicks)
{
    TUpDownFixture f;
    f.upDown->SetIncrement(0);
    f.Send(WM_MOUSEMOVE, f.Centre(TskSkinUpDown::kUpButton));
    f.Send(WM_LBUTTONDOWN, f.Centre(TskSkinUpDown::kUpButton));
    EXPECT_EQ(f.upDown->RepeatPeriod(), 0u);
    f.Send(WM_LBUTTONUP, f.Centre(TskSkinUpDown::kUpButton));
    EXPECT_EQ(f.upDown->Position(), 0);
    EXPECT_EQ(f.log, (std::vector<std::string>{"up"}));
}

TEST(SkinUpDown, SkinnedItTakesThePicturesSizeUnlessToldOtherwise)
{
    TUpDownFixture f;
    TskSkinData skin(nullptr);
    skin.LoadFromCompressedFile(BuiltSkin(L"Default"));
    f.upDown->SetSkinData(&skin);
    ASSERT_TRUE(f.upDown->Skinned());
    const TRect s = dynamic_cast<TskDataSkinUpDownControl*>(f.upDown->SkinEntry())->skinrect;
    EXPECT_EQ(f.upDown->Width(), RectWidth(s));
    EXPECT_EQ(f.upDown->Height(), RectHeight(s));
    EXPECT_EQ(f.upDown->ButtonRect(TskSkinUpDown::kUpButton).left, 17) << "the entry's own button rectangles";
    f.upDown->SetUseSkinSize(false);
    f.upDown->SetBounds(10, 10, 60, 30);
    EXPECT_EQ(f.upDown->Width(), 60) << "any size";
    EXPECT_EQ(f.upDown->ButtonRect(TskSkinUpDown::kUpButton).left, 30);
    f.Click(TskSkinUpDown::kUpButton);
    EXPECT_EQ(f.upDown->Position(), 1);
    f.upDown->Repaint();  // the buttons drawn without a "resizebutton" entry
}

}  // namespace
