// Making, skinning, re-skinning, painting in their busy looks (a held thumb, a glowing hovered link, a
// grip picture) and freeing the track bar, status bar and link controls leaves no GDI object and no
// window behind.
#include "skin/controls/SkinLinkLabel.h"
#include "skin/controls/SkinStatusBar.h"
#include "skin/controls/SkinTrackBar.h"
#include "skin/controls/tests/SkinControlTesting.h"
#include "skin/form/SkinData.h"
#include "testing/MessagePump.h"
#include "testing/Windows.h"

#include <gtest/gtest.h>

using namespace skin_controls_test;

namespace {

void OneRound(TForm& form, TskSkinData& first, TskSkinData& second)
{
    auto bar = std::make_unique<TskSkinTrackBar>(nullptr);
    auto status = std::make_unique<TskSkinStatusBar>(nullptr);
    auto link = std::make_unique<TskSkinLinkLabel>(nullptr);
    bar->SetParent(&form);
    bar->SetBounds(10, 10, 150, 22);
    status->SetParent(&form);
    status->SetSizeGrip(true);
    link->SetParent(&form);
    link->SetCaption(L"Link");
    link->SetGlowEffect(true);
    for (TskSkinData* skin : {&first, &second}) {
        bar->ResetSkinIndex();
        status->ResetSkinIndex();
        bar->SetSkinData(skin);
        status->SetSkinData(skin);
        link->SetSkinData(skin);
        Snapshot(&form);
        bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(bar->ThumbRect().Left + 1, 11));
        link->Perform(CM_MOUSEENTER);
        Snapshot(&form);
        bar->Perform(WM_LBUTTONUP, 0, At(bar->ThumbRect().Left + 1, 11));
        link->Perform(CM_MOUSELEAVE);
    }
}

TEST(TrackStatusLinkLeaks, TwoHundredRoundsLeaveNoGdiObjectsOrWindowsBehind)
{
    auto first = LoadBuiltSkin(L"Office2007");
    auto second = LoadBuiltSkin(L"Ember");
    auto form = MakeHostForm();
    OneRound(*form, *first, *second);  // the first round may make lasting objects (stock fonts, caches)
    testing_support::PumpPending();
    const DWORD gdiBefore = testing_support::LiveGdiObjects();
    const int windowsBefore = ThreadWindowCount();
    for (int i = 0; i < 200; ++i)
        OneRound(*form, *first, *second);
    testing_support::PumpPending();
    EXPECT_LE(testing_support::LiveGdiObjects(), gdiBefore + 5) << "a leak grows with every round";
    EXPECT_EQ(ThreadWindowCount(), windowsBefore);
}

}  // namespace
