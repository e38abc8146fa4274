// The host against Wine's own WebBrowser control, where Wine answers: creation, activation in
// place, the control's properties and a navigation to "about:blank".
#include "web/browser/tests/BrowserTestSupport.h"

#include "testing/Windows.h"
#include "web/download/WebCoreTools.h"

#include <gtest/gtest.h>

#include <iostream>

using namespace browser_test;

TEST(WineWebBrowser, ActivatesInPlaceAndAnswersItsProperties)
{
    TBrowserForm form(nullptr, bkPlatform);
    form.Show();
    TEmbeddedBrowser* browser = form.Browser();
    ASSERT_NE(browser->ObjectWindow(), nullptr);
    EXPECT_EQ(WindowClassName(browser->ObjectWindow()), L"Shell Embedding");
    EXPECT_EQ(::GetParent(browser->ObjectWindow()), browser->Handle());
    EXPECT_TRUE(browser->Silent());
    browser->SetSilent(false);
    EXPECT_FALSE(browser->Silent());
    browser->SetSilent(true);
    EXPECT_TRUE(browser->Silent());
    form.SetBounds(40, 40, 600, 400);
    PumpPending();
    RECT rect{};
    ::GetWindowRect(browser->ObjectWindow(), &rect);
    EXPECT_EQ(rect.right - rect.left, browser->ClientWidth());
}

TEST(WineWebBrowser, NavigatesToAboutBlankWithItsEvents)
{
    TBrowserForm form(nullptr, bkPlatform);
    form.Show();
    TEmbeddedBrowser* browser = form.Browser();
    std::vector<String> events;
    browser->OnBeforeNavigate2 = [&](TObject*, IDispatch*, const VARIANT&, const VARIANT&, const VARIANT&,
                                     const VARIANT&, const VARIANT&, bool&) { events.push_back(L"BeforeNavigate2"); };
    browser->OnNavigateComplete2 = [&](TObject*, IDispatch*, const VARIANT&) { events.push_back(L"NavigateComplete2"); };
    browser->OnDocumentComplete = [&](TObject*, IDispatch*, const VARIANT&) { events.push_back(L"DocumentComplete"); };
    browser->NavigateBlank(false);
    // Without its HTML engine Wine's control goes no further than BeforeNavigate2; with it, the
    // page completes.
    PumpUntil([&] { return !events.empty() && events.back() == L"DocumentComplete"; },
              std::chrono::milliseconds(2000));
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), L"BeforeNavigate2");
    for (const String& each : events)
        std::wcout << L"[wine event] " << each << L"\n";
}

TEST(WineWebBrowser, HundredCyclesLeakNoWindowsOrGdiObjects)
{
    ExpectFormCyclesLeakNothing(bkPlatform, 100);
}

TEST(WineWebBrowser, PageCodeWithoutAnEngineGivesUpInsteadOfHanging)
{
    // Wine here has no HTML engine: the blank page that would hold the code never completes.
    TBrowserForm form(nullptr, bkPlatform);
    form.Show();
    TStringList code;
    code.Add(L"<html><body>");
    code.Add(L"<p>Welcome</p></body></html>");
    const DWORD start = ::GetTickCount();
    form.Browser()->SetHTMLCode(&code);
    EXPECT_LT(::GetTickCount() - start, 8000u);
    EXPECT_EQ(form.Browser()->HTMLCode()->Count(), 2);
}
