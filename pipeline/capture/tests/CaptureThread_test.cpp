#include "pipeline/capture/CaptureThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "pipeline/capture/tests/CaptureTestSupport.h"
#include "testing/FakeMessenger.h"
#include "testing/MessagePump.h"
#include "toolkit/graphics/Canvas.h"

using namespace capture_test;
using testing_support::PumpFor;
using testing_support::TFakeMessenger;

namespace {

constexpr COLORREF kGreen = RGB(0, 200, 0);
constexpr COLORREF kBlue = RGB(0, 0, 248);
constexpr COLORREF kRed = RGB(248, 0, 0);

COLORREF PixelAt(TCaptureThread& thread, int x, int y)
{
    TCanvas* canvas = thread.GrabBitmap()->Canvas();
    canvas->Lock();
    const COLORREF color = ::GetPixel(canvas->Handle(), x, y);
    canvas->Unlock();
    return color;
}

// A grab thread that is never started: the test runs its passes itself.
std::unique_ptr<TCaptureThread> IdleGrabber(int width, int height)
{
    auto thread = std::make_unique<TCaptureThread>();
    thread->SetSize(width, height);
    return thread;
}

// Windows of other tests share the display, mostly near its top-left corner: ours keep away.
constexpr int kX = 880;
constexpr int kY = 600;

RECT At(int x, int y, int right, int bottom)
{
    return {x + kX, y + kY, right + kX, bottom + kY};
}

// The cursor away from every window the tests grab.
void ParkCursor()
{
    ::SetCursorPos(1270, 1010);
}

}  // namespace

TEST(RecordedTime, IsWrittenAsHoursMinutesSecondsWithoutLeadingZeros)
{
    const struct {
        LONGLONG ms;
        const wchar_t* text;
    } cases[] = {
        {0, L"0:0:0"},
        {307999, L"0:5:7"},             // milliseconds are dropped, not rounded
        {3723000, L"1:2:3"},
        {25LL * 3600 * 1000, L"1:0:0"}, // hours wrap at a day
        {-5, L"0:0:0"},                 // a clock before the start shows the start
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, FormatRecordedTime(c.ms)) << c.ms;
}

TEST(CaptureThread, AnEmptyRectangleLeavesTheBitmapBlack)
{
    TFakeMessenger window(L"IMWindowClass", {0, 0, 64, 48}, kGreen, kGreen, {0, 0, 0, 0});
    ASSERT_TRUE(window.WaitUntilShown());
    auto grabber = IdleGrabber(32, 24);
    grabber->GrabNow(0);
    EXPECT_EQ(RGB(0, 0, 0), PixelAt(*grabber, 10, 10));
    EXPECT_EQ(32, grabber->GrabBitmap()->Width());
    EXPECT_EQ(pf15bit, grabber->GrabBitmap()->PixelFormat());
}

TEST(CaptureThread, AnAreaLargerInBothDirectionsIsScaledElseCopiedAndCut)
{
    ParkCursor();
    // Green, with blue in rows 232 to 239: only a scaled grab brings blue into the bitmap's last row.
    TFakeMessenger window(L"IMWindowClass", At(0, 0, 320, 240), kGreen, kBlue, {0, 232, 320, 240});
    ASSERT_TRUE(window.WaitUntilShown());
    const struct {
        RECT rect;
        COLORREF lastRow;
    } cases[] = {
        {At(0, 0, 315, 240), kBlue},   // 315 x 240 into 312 x 232: scaled
        {At(0, 0, 312, 240), kGreen},  // as wide as the bitmap: copied 1:1, cut at the bottom
    };
    for (const auto& c : cases) {
        auto grabber = IdleGrabber(312, 232);
        grabber->SetCaptureRect(c.rect);
        grabber->GrabNow(0);
        EXPECT_TRUE(NearColor(c.lastRow, PixelAt(*grabber, 150, 231), 40)) << c.rect.right;
        EXPECT_TRUE(NearColor(kGreen, PixelAt(*grabber, 150, 100))) << c.rect.right;
    }
}

TEST(CaptureThread, ARectangleLeftOfTheScreenIsGrabbedFromItsEdge)
{
    ParkCursor();
    TFakeMessenger window(L"IMWindowClass", {0, kY, 320, kY + 240}, kGreen, kRed, {0, 0, 4, 240});
    ASSERT_TRUE(window.WaitUntilShown());
    auto grabber = IdleGrabber(312, 232);
    grabber->SetCaptureRect({-10, kY, 302, kY + 232});
    grabber->GrabNow(0);
    EXPECT_TRUE(NearColor(kRed, PixelAt(*grabber, 2, 100)));
    EXPECT_TRUE(NearColor(kGreen, PixelAt(*grabber, 12, 100)));
}

TEST(CaptureThread, TheShadowSitsOnTheBackgroundAndTheTextOverItTransparently)
{
    ParkCursor();
    TFakeMessenger window(L"IMWindowClass", At(0, 0, 200, 112), RGB(0, 0, 0), RGB(0, 0, 0), {0, 0, 0, 0});
    ASSERT_TRUE(window.WaitUntilShown());
    auto grabber = IdleGrabber(200, 96);
    // Below the white band at the window's top, which moves with the window's timer.
    constexpr int kBelowBand = TFakeMessenger::kBandHeight;
    grabber->SetCaptureRect(At(0, kBelowBand, 200, kBelowBand + 96));
    TTimeStampSettings settings = {};
    settings.DisplayTimeStamp = true;
    settings.TimeStampColor = RGB(248, 248, 0);
    settings.EnableTimeStampShadow = true;
    settings.DisplayTimeStampBG = true;
    settings.TimeStampBGColor = kBlue;
    settings.TimeStampShadowColor = RGB(0, 248, 0);
    grabber->SetTimeStamp(settings);
    grabber->GrabNow(3723000LL * 10000);

    int text = 0, shadow = 0, background = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 80; ++x) {
            const COLORREF c = PixelAt(*grabber, x, y);
            text += NearColor(c, settings.TimeStampColor);
            shadow += NearColor(c, settings.TimeStampShadowColor);
            background += NearColor(c, kBlue);
        }
    EXPECT_GT(text, 0);
    EXPECT_GT(shadow, 0);
    EXPECT_GT(background, 0);
    // The opaque cell starts under the shadow at (1, 1); the main text added no background.
    EXPECT_EQ(RGB(0, 0, 0), PixelAt(*grabber, 0, 0));
    EXPECT_TRUE(NearColor(kBlue, PixelAt(*grabber, 1, 1)));
}

TEST(CaptureThread, TheRecordedTimeIsAskedWithoutHoldingTheBitmapLock)
{
    ParkCursor();
    TFakeRecordingHost host;
    std::atomic<int> askedUnderLock{0};
    auto grabber = std::make_unique<TCaptureThread>();
    grabber->SetSize(64, 48);
    TCanvas* canvas = grabber->GrabBitmap()->Canvas();
    // The graph's clock waits for the streaming thread while stopping, and that thread waits for
    // this lock: another thread must be able to take it while the time is asked.
    host.OnTimeQuery = [&] {
        std::thread other([&] {
            if (canvas->TryLock())
                canvas->Unlock();
            else
                ++askedUnderLock;
        });
        other.join();
    };
    TTimeStampSettings settings = {};
    settings.DisplayTimeStamp = true;
    grabber->SetTimeStamp(settings);
    grabber->SetCaptureRect({0, 0, 64, 48});
    grabber->Start();
    ASSERT_TRUE(testing_support::PumpUntil([&] { return host.TimeQueries >= 2; }));
    grabber.reset();
    EXPECT_EQ(0, askedUnderLock.load());
}

TEST(CaptureThread, DestroyingTheThreadWaitsForItsLastPass)
{
    TFakeRecordingHost host;
    std::atomic<bool> inPass{false};
    host.OnTimeQuery = [&] {
        inPass = true;
        ::Sleep(100);  // a long pass: what the destruction must wait for
        inPass = false;
    };
    auto grabber = std::make_unique<TCaptureThread>();
    grabber->SetSize(16, 16);
    TTimeStampSettings settings = {};
    settings.DisplayTimeStamp = true;
    grabber->SetTimeStamp(settings);
    grabber->Start();
    ASSERT_TRUE(testing_support::PumpUntil([&] { return inPass.load(); }));
    grabber.reset();
    EXPECT_FALSE(inPass.load());
    const int queries = host.TimeQueries;
    // The join is proven above; a thread left running would only show over time (no event comes of it),
    // so this can pass falsely under load, never fail.
    PumpFor(std::chrono::milliseconds(200));
    EXPECT_EQ(queries, host.TimeQueries.load());
}

TEST(CaptureThread, TheCursorIsDrawnWithItsHotSpotWhereItPoints)
{
    TFakeMessenger window(L"IMWindowClass", At(0, 0, 320, 240), kGreen, kGreen, {0, 0, 0, 0});
    ASSERT_TRUE(window.WaitUntilShown());
    const POINT tip = {100, 80};  // in the grab
    ::SetCursorPos(kX + tip.x, kY + tip.y);
    const HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    ::SetCursor(arrow);
    ICONINFO info = {};
    ASSERT_TRUE(::GetIconInfo(arrow, &info));
    ::DeleteObject(info.hbmMask);
    ::DeleteObject(info.hbmColor);
    const int left = tip.x - int(info.xHotspot);
    const int top = tip.y - int(info.yHotspot);
    auto grabber = IdleGrabber(320, 240);
    grabber->SetCaptureRect(At(0, 0, 320, 240));
    grabber->GrabNow(0);
    const auto paintedIn = [&](int x0, int y0, int x1, int y1) {
        int painted = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                painted += NearColor(kGreen, PixelAt(*grabber, x, y)) ? 0 : 1;
        return painted;
    };
    EXPECT_GT(paintedIn(left, top, left + 32, top + 32), 10);
    // nothing of it left of or above its box, nor far away
    EXPECT_EQ(0, paintedIn(left - 6, top, left, top + 32));
    EXPECT_EQ(0, paintedIn(left, top - 6, left + 32, top));
    EXPECT_EQ(0, paintedIn(200, 150, 240, 190));
    ParkCursor();
}

TEST(CaptureThread, TheCursorQueryFitsThisPlatformsRecord)
{
    // A record size from the 32-bit layout makes the query fail on 64-bit: no cursor in recordings.
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    CURSORINFO info = {};
    info.cbSize = sizeof info;
    ASSERT_TRUE(::GetCursorInfo(&info));
    EXPECT_EQ(info.hCursor, TCaptureThread::GetCursorHandle());
}
