// The progress gauge: value clamping, the fill measured in pixels, the text over it and the owner's
// paint hook.
#include "skin/controls/SkinGauge.h"
#include "skin/controls/tests/SkinControlTesting.h"
#include "skin/files/SkinControlDescriptions.h"
#include "skin/controls/SkinControlSupport.h"
#include "skin/pixels/SkinGeometry.h"
#include "skin/form/SkinData.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/objects/PropertyRegistry.h"

#include <gtest/gtest.h>

using namespace skin_controls_test;

namespace {

constexpr TColor kFill = static_cast<TColor>(0x00D2BDB6);

class SkinGauge : public ::testing::Test {
protected:
    std::unique_ptr<TForm> form = MakeHostForm(300, 200);

    TskSkinGauge* Add(int width = 102, int height = 20)
    {
        auto* gauge = new TskSkinGauge(form.get());
        gauge->SetParent(form.get());
        gauge->SetBounds(10, 10, width, height);
        return gauge;
    }
    // Filled pixels along the middle row (or column when vertical).
    static int Filled(TskSkinGauge* gauge)
    {
        auto picture = Snapshot(gauge);
        int count = 0;
        if (gauge->Vertical()) {
            for (int y = 0; y < gauge->Height(); ++y)
                count += SameColor(PixelAt(*picture, 3, y), kFill);
        } else {
            for (int x = 0; x < gauge->Width(); ++x)
                count += SameColor(PixelAt(*picture, x, 3), kFill);
        }
        return count;
    }
};

TEST_F(SkinGauge, FillFollowsTheValue)
{
    auto* gauge = Add();  // inner area 100 wide
    struct {
        int min, max, value, filled;
    } cases[] = {{0, 100, 50, 50}, {0, 99, 33, 33}, {0, 100, 0, 0}, {0, 100, 100, 100}, {5, 5, 5, 0}};
    for (const auto& c : cases) {
        gauge->SetMinValue(-1000);
        gauge->SetMaxValue(1000);
        gauge->SetValue(c.value);
        gauge->SetMinValue(c.min);
        gauge->SetMaxValue(c.max);
        EXPECT_EQ(Filled(gauge), c.filled) << c.value << " of " << c.min << ".." << c.max;
    }
    gauge->SetVertical(true);
    gauge->SetBounds(10, 10, 20, 102);
    gauge->SetMinValue(0);
    gauge->SetMaxValue(100);
    gauge->SetValue(25);
    EXPECT_EQ(Filled(gauge), 25);
    auto picture = Snapshot(gauge);
    EXPECT_TRUE(SameColor(PixelAt(*picture, 3, 100), kFill)) << "fills from the bottom";
}

TEST_F(SkinGauge, ValueIsClampedAndMinMaxPullItIn)
{
    auto* gauge = Add();
    gauge->SetValue(250);
    EXPECT_EQ(gauge->Value(), 100);
    gauge->SetValue(-3);
    EXPECT_EQ(gauge->Value(), 0);
    gauge->SetValue(40);
    gauge->SetMinValue(60);
    EXPECT_EQ(gauge->Value(), 60);
    gauge->SetMaxValue(50);
    EXPECT_EQ(gauge->Value(), 50);
    EXPECT_EQ(Filled(gauge), 0) << "a minimum above the maximum shows an empty gauge";
}

TEST_F(SkinGauge, TextIsCaptionThenPercent)
{
    auto* gauge = Add(202, 24);
    gauge->SetValue(40);
    gauge->SetShowProgressText(true);
    gauge->SetProgressText(L"Uploading ");
    gauge->SetShowPercent(true);
    EXPECT_EQ(gauge->GaugeText(), String(L"Uploading 40%"));
    auto picture = Snapshot(gauge);
    int ink = 0;
    for (int y = 2; y < 22; ++y)
        for (int x = 2; x < 200; ++x)
            ink += SameColor(PixelAt(*picture, x, y), clBlack, 60);
    EXPECT_GT(ink, 20);
    EXPECT_TRUE(MatchesGolden(*picture, L"gauge_plain_text.png"));
}

TEST_F(SkinGauge, PaintHookDrawsInsteadOfFillAndText)
{
    auto* gauge = Add();
    gauge->SetShowPercent(true);
    TRect area{}, progress{};
    gauge->OnGaugePaint = [&](TCanvas* canvas, TRect a, TRect p) {
        area = a;
        progress = p;
        canvas->Brush()->SetColor(clRed);
        canvas->FillRect({p.Left, p.Top, p.Right, p.Bottom});
    };
    auto picture = Snapshot(gauge);
    EXPECT_EQ(area.Left, 1);
    EXPECT_EQ(area.Right, 101);
    EXPECT_EQ(progress.Right, 51);
    EXPECT_EQ(Filled(gauge), 0);
    EXPECT_TRUE(SameColor(PixelAt(*picture, 20, 10), clRed));
}

TEST_F(SkinGauge, SkinnedFillGrowsWithTheValue)
{
    for (const wchar_t* name : {L"Office2007", L"Default", L"Ember"}) {
        auto skin = LoadBuiltSkin(name);
        auto* gauge = Add(200, 20);
        gauge->SetSkinData(skin.get());
        ASSERT_TRUE(gauge->Skinned());
        EXPECT_EQ(gauge->FittedProgressArea().Right, 200 - 2) << "the area grows with the width";
        gauge->SetValue(0);
        auto empty = PrintWindowPicture(gauge);
        gauge->SetValue(50);
        auto half = PrintWindowPicture(gauge);
        const int y = gauge->Height() / 2;
        EXPECT_FALSE(SameColor(PixelAt(*empty, 50, y), PixelAt(*half, 50, y), 8)) << "filled left of the middle";
        EXPECT_TRUE(SameColor(PixelAt(*empty, 150, y), PixelAt(*half, 150, y), 8)) << "empty right of it";
        gauge->SetShowPercent(true);
        auto withText = PrintWindowPicture(gauge);
        EXPECT_TRUE(MatchesGolden(*withText, String(L"gauge_") + name + L".png"));
        delete gauge;
    }
}

TEST_F(SkinGauge, AFillWithoutAMiddleStillShowsTheText)
{
    auto skin = LoadBuiltSkin(L"Default");
    auto* entry = dynamic_cast<TskDataSkinGaugeControl*>(SkinEntryAt(skin.get(), skin->GetControlIndex(L"gauge")));
    ASSERT_NE(entry, nullptr);
    const int width = RectWidth(entry->progressrect);
    entry->beginoffset = width / 2;  // the two ends meet: nothing is left to tile the fill with
    entry->endoffset = width - width / 2;
    auto* gauge = Add(200, 20);
    gauge->SetSkinData(skin.get());
    gauge->SetValue(50);
    auto withoutText = PrintWindowPicture(gauge);
    gauge->SetShowPercent(true);
    auto withText = PrintWindowPicture(gauge);
    int changed = 0;
    for (int y = 0; y < gauge->Height(); ++y)
        for (int x = 0; x < gauge->Width(); ++x)
            changed += !SameColor(PixelAt(*withoutText, x, y), PixelAt(*withText, x, y), 8);
    EXPECT_GT(changed, 20) << "\"50%\" is drawn";
}

TEST_F(SkinGauge, PublishesItsProperties)
{
    auto* gauge = Add();
    for (const wchar_t* name : {L"MinValue", L"MaxValue", L"Value", L"Vertical", L"UseSkinSize", L"ShowProgressText",
                                L"ProgressText", L"ShowPercent", L"TextAlphaBlend", L"TextAlphaBlendValue",
                                L"ProgressAnimationPause", L"OnGaugePaint", L"Align", L"SkinDataName"})
        EXPECT_TRUE(IsPublishedProp(gauge, name)) << String(name).size();
    gauge->SetProgressAnimationPause(-5);
    EXPECT_EQ(gauge->ProgressAnimationPause(), 1000);
}

}  // namespace
