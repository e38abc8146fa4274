#include "testing/MessagePump.h"
#include "testing/Windows.h"

#include <gtest/gtest.h>

using namespace testing_support;
using namespace std::chrono_literals;

TEST(MessagePump, DeliversAPostedMessageBeforeTheBound)
{
    TTestWindow window;
    ASSERT_NE(nullptr, window.Handle());
    ::PostMessageW(window.Handle(), WM_APP + 1, 0, 0);
    EXPECT_TRUE(PumpUntil([&] { return window.Received(WM_APP + 1) == 1; }));
}

TEST(MessagePump, GivesUpAtTheBound)
{
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(PumpUntil([] { return false; }, 50ms));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 50ms);
}

TEST(Windows, FindsAVisibleTopLevelWindowByClassAndTitle)
{
    TTestWindow window(L"Finder target");
    ::ShowWindow(window.Handle(), SW_SHOWNOACTIVATE);
    EXPECT_EQ(window.Handle(), WaitForTopLevelWindow(L"CvTestWindow", L"Finder"));
    EXPECT_EQ(L"Finder target", WindowText(window.Handle()));
}
