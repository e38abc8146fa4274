// The process-wide repairs (the wheel over a browser, the focus after an activation) and the
// engine's feature switches.
#include "web/browser/tests/BrowserTestSupport.h"

#include "toolkit/forms/Application.h"
#include "web/download/WebAcc.h"
#include "web/download/WebCoreTools.h"
#include "web/browser/BrowserUnit.h"
#include "web/browser/WebControlComponent.h"

#include <gtest/gtest.h>

#include <urlmon.h>

#include <memory>

using namespace browser_test;

TEST(WebMouseHook, IsOnePerProcessAndCounted)
{
    TWebMouseHook* first = TWebMouseHook::Acquire();
    first->Install();
    TWebMouseHook* second = TWebMouseHook::Acquire();
    EXPECT_EQ(first, second);
    second->Release();
    EXPECT_EQ(TWebMouseHook::Instance(), first);
    EXPECT_TRUE(first->Installed());
    first->Release();
}

TEST(WebMouseHook, TheWheelMovesTheFocusIntoTheBrowserUnderThePointer)
{
    TBrowserForm form(nullptr, bkStandIn);
    form.Show();
    ASSERT_TRUE(PumpUntil([&] { return form.Active(); }));
    form.Edit()->SetFocus();
    ASSERT_EQ(::GetFocus(), form.Edit()->Handle());
    const HWND page = form.StandIn()->FindChildWindow(L"Internet Explorer_Server");
    ASSERT_NE(page, nullptr);
    // The unit's hook is on from the first browser's start.
    ASSERT_NE(TWebMouseHook::Instance(), nullptr);
    ASSERT_TRUE(TWebMouseHook::Instance()->Installed());

    MoveMouseTo(CentreOf(page));
    TurnWheel(-WHEEL_DELTA);
    EXPECT_TRUE(PumpUntil([&] { return ::GetFocus() == page; }));
    // The first step only moved the focus: the page did not scroll with it.
    EXPECT_EQ(form.StandIn()->Ask(L"wheel"), L"0");
}

TEST(WebMouseHook, WithActiveFormOnlyAnInactiveFormsBrowserIsLeftAlone)
{
    TBrowserForm form(nullptr, bkStandIn);
    form.Show();
    ASSERT_TRUE(PumpUntil([&] { return form.Active(); }));
    const HWND page = form.StandIn()->FindChildWindow(L"Internet Explorer_Server");
    TWebMouseHook* hook = TWebMouseHook::Instance();
    ASSERT_NE(hook, nullptr);
    hook->SetActiveFormOnly(true);
    TForm other(nullptr);
    other.SetBounds(600, 40, 200, 100);
    other.Show();
    ::SetActiveWindow(other.Handle());
    PumpUntil([&] { return other.Active(); });
    const HWND focus = ::GetFocus();
    EXPECT_FALSE(hook->WheelAt(CentreOf(page), 0));
    EXPECT_EQ(::GetFocus(), focus);
    hook->SetActiveFormOnly(false);
}

TEST(WebFocusControl, TheFocusComesBackToTheBrowserAfterAnActivation)
{
    TBrowserForm form(nullptr, bkStandIn);
    form.Show();
    ASSERT_TRUE(PumpUntil([&] { return form.Active(); }));
    form.StandIn()->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return ::IsChild(form.StandIn()->Handle(), ::GetFocus()) != FALSE; }));
    ASSERT_EQ(form.ActiveControl(), form.StandIn());
    ASSERT_NE(TWebControl::ProcessFocusControl(), nullptr);
    ASSERT_TRUE(TWebControl::ProcessFocusControl()->HookWindow()->Hooked());

    // The focus is lost to the form's own window while the browser stays its active control.
    ::SetFocus(form.Handle());
    ASSERT_FALSE(::IsChild(form.StandIn()->Handle(), ::GetFocus()));
    form.SetActiveControl(form.StandIn());
    ::SendMessageW(Application->Handle(), CM_ACTIVATE, 0, 0);
    EXPECT_TRUE(PumpUntil([&] { return ::IsChild(form.StandIn()->Handle(), ::GetFocus()) != FALSE; }));
}

TEST(WebControl, FeatureSwitchesTouchOnlyTheFeaturesThatChange)
{
    TBrowserUnit::Instance();
    std::vector<HRESULT> before;
    for (int i = 0; i < kInternetFeatureCount; ++i)
        before.push_back(IsInternetFeatureEnabled(i, GET_FEATURE_FROM_PROCESS));
    ASSERT_NE(before[DisableNavigationSounds], S_OK) << "the sound feature is on before the test";

    TWebControl& control = *TBrowserUnit::Instance().WebControl();
    control.SetInternetFeatures({DisableNavigationSounds});
    for (int i = 0; i < kInternetFeatureCount; ++i) {
        if (i == DisableNavigationSounds)
            EXPECT_EQ(IsInternetFeatureEnabled(i, GET_FEATURE_FROM_PROCESS), S_OK);
        else
            EXPECT_EQ(IsInternetFeatureEnabled(i, GET_FEATURE_FROM_PROCESS), before[i]) << "feature " << i;
    }
    control.SetInternetFeatures({});
    EXPECT_EQ(IsInternetFeatureEnabled(DisableNavigationSounds, GET_FEATURE_FROM_PROCESS), before[DisableNavigationSounds]);
}
