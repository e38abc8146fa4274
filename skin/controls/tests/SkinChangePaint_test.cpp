// A skin change paints a form once, in the new skin, not once for each control that takes the skin:
// every graphic control's own repaint would paint its parent anew, over all the change had invalidated.
#include "skin/form/tests/SkinFormTesting.h"

#include "skin/controls/SkinSpeedButton.h"
#include "toolkit/forms/Application.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(SkinChangePaint, AFormOfManyControlsIsPaintedOnceInTheNewSkin)
{
    TSkinnedTestForm f{L"Default"};
    for (int i = 0; i < 12; ++i) {
        auto* button = new TskSkinSpeedButton(&f.form);
        button->SetParent(&f.form);
        button->SetSkinData(&f.data);
        button->SetBounds(10 + (i % 4) * 90, 10 + (i / 4) * 40, 80, 30);
    }
    f.form.Show();
    Application->ProcessMessages();
    f.form.seen.clear();

    f.Load(L"Ember");
    EXPECT_EQ(1, std::count(f.form.seen.begin(), f.form.seen.end(), UINT(WM_PAINT)));
    f.form.seen.clear();
    Application->ProcessMessages();
    EXPECT_EQ(0, std::count(f.form.seen.begin(), f.form.seen.end(), UINT(WM_PAINT))) << "nothing left to paint";
}

}  // namespace
