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
    ASSERT_TRUE(PumpUntil([&] { return !events.empty(); })) << "the navigation's first event";
    EXPECT_EQ(events.front(), L"BeforeNavigate2");
    // Without its HTML engine Wine's control goes no further than BeforeNavigate2; with it, the
    // page completes. Which of the two this Wine is, is only printed: the two seconds given to the
    // rest wait for no event that must come, and nothing is judged on what they bring.
    PumpUntil([&] { return events.back() == L"DocumentComplete"; }, std::chrono::milliseconds(2000));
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
    // The wait for the blank page is bounded by the component's own limit, which each of its rounds
    // gives: judged here as it stands. The call's duration is judged only against a hang, as a busy
    // machine stretches the pumping inside that wait, and so its end, by any amount.
    DWORD limit = 0;
    int rounds = 0;
    form.Browser()->OnBusyWait = [&](TObject*, DWORD, DWORD& timeOut, bool&) {
        limit = timeOut;
        ++rounds;
    };
    const auto start = std::chrono::steady_clock::now();
    form.Browser()->SetHTMLCode(&code);
    EXPECT_LT(std::chrono::steady_clock::now() - start, testing_support::kStuckLimit) << "gave up";
    if (rounds > 0) {  // the blank page was waited for (an engine may complete it at once)
        EXPECT_GT(limit, 0u) << "a wait with a limit";
        EXPECT_LE(limit, 5000u) << "a limit of a few seconds";
    }
    EXPECT_EQ(form.Browser()->HTMLCode()->Count(), 2);
}
