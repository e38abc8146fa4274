// The download component against hostile and broken servers (the loopback server's /hostile/
// set): the GUI's timers keep ticking, Cancel acts at once, memory stays within the limits, and the
// outcome is a clear error unless the reply arrived whole.
#include "web/UrlDownload.h"

#include "testing/LoopbackHttp.h"
#include "testing/MessagePump.h"
#include "toolkit/Timer.h"
#include "web/tests/DownloadProbe.h"

#include <gtest/gtest.h>
#include <psapi.h>

#include <algorithm>
#include <climits>
#include <cwchar>
#include <memory>
#include <string>

using download_test::TDownloadProbe;
using testing_support::LoopbackUrl;

namespace {

// Bounds a user notices, with room for a loaded two-core machine: the component's own portions
// take some 30 ms.
constexpr ULONGLONG kMaxTimerGapMs = 250;
constexpr ULONGLONG kMaxCancelMs = 250;

std::size_t PrivateBytes()
{
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof(counters);
    ::GetProcessMemoryInfo(::GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                           sizeof(counters));
    return counters.PrivateUsage;
}

// One request watched the way a user would: a 20 ms GUI timer whose largest gap is measured, the
// memory sampled on each tick, and optionally Cancel pressed after a while.
struct TWatchedRun {
    ULONGLONG MaxTimerGapMs = 0;
    ULONGLONG CancelToEndMs = 0;  // from pressing Cancel to the request's end
    ULONGLONG TotalMs = 0;
    std::size_t PeakPrivateGrowth = 0;
    bool Cancelled = false;
};

TWatchedRun Watch(TCustomUrlDownload& download, const String& url, ULONGLONG cancelAfterMs = 0)
{
    TWatchedRun run;
    const std::size_t baseline = PrivateBytes();
    const ULONGLONG start = ::GetTickCount64();
    ULONGLONG lastTick = start;
    ULONGLONG cancelTick = 0;
    TTimer timer(nullptr);
    timer.SetInterval(20);
    timer.OnTimer = [&](TObject*) {
        const ULONGLONG now = ::GetTickCount64();
        run.MaxTimerGapMs = std::max(run.MaxTimerGapMs, now - lastTick);
        lastTick = now;
        run.PeakPrivateGrowth = std::max(run.PeakPrivateGrowth, PrivateBytes() - std::min(PrivateBytes(), baseline));
        if (cancelAfterMs && !cancelTick && now - start >= cancelAfterMs) {
            cancelTick = now;
            run.Cancelled = true;
            download.CancelDownload();
        }
    };
    timer.SetEnabled(true);
    download.DownloadUrl(url);
    timer.SetEnabled(false);
    const ULONGLONG end = ::GetTickCount64();
    run.MaxTimerGapMs = std::max(run.MaxTimerGapMs, end - lastTick);
    run.TotalMs = end - start;
    if (cancelTick)
        run.CancelToEndMs = end - cancelTick;
    return run;
}

enum TOutcome { Whole, Failed };

struct THostileCase {
    const char* Name;
    const wchar_t* Path;
    TOutcome Outcome;
    std::size_t BodySize;  // of a whole reply
    int TimeOut = INT_MAX;
    int TotalTimeOut = 0;
    std::int64_t MaxReplySize = 0;
    ULONGLONG CancelAfterMs = 0;
    ULONGLONG MaxTotalMs = 10000;  // the request ends by itself within this
};

class HostileReplyTest : public ::testing::TestWithParam<THostileCase> {};

TEST_P(HostileReplyTest, KeepsTheGuiAliveAndEndsWithAClearOutcome)
{
    const THostileCase& c = GetParam();
    TUrlDownload download(nullptr);
    download.SetDownloadMethod(dmStream);
    download.SetTimeOut(c.TimeOut);
    download.SetTotalTimeOut(c.TotalTimeOut);
    download.SetMaxReplySize(c.MaxReplySize);
    TDownloadProbe probe(download);
    download.OnDataAvailable = nullptr;  // thousands of pieces: the probe's list would only grow

    const TWatchedRun run = Watch(download, LoopbackUrl(c.Path), c.CancelAfterMs);

    EXPECT_LE(run.MaxTimerGapMs, kMaxTimerGapMs) << "the GUI timer stood still";
    EXPECT_LE(run.TotalMs, c.MaxTotalMs) << "the request did not end by itself";
    if (run.Cancelled)
        EXPECT_LE(run.CancelToEndMs, kMaxCancelMs) << "Cancel took effect late";
    if (c.MaxReplySize > 0) {
        EXPECT_LE(probe.Body.size(), static_cast<std::size_t>(c.MaxReplySize));
        EXPECT_LE(run.PeakPrivateGrowth, static_cast<std::size_t>(c.MaxReplySize) + (96u << 20));
    }
    EXPECT_EQ(probe.StreamCompletes, 1);
    EXPECT_EQ(probe.Completes, 1);
    EXPECT_EQ(download.State(), sReady);
    if (c.Outcome == Whole) {
        EXPECT_EQ(probe.Result, S_OK);
        EXPECT_EQ(probe.Body.size(), c.BodySize);
        for (std::size_t i = 0; i < probe.Body.size(); ++i)
            ASSERT_EQ(probe.Body[i], download_test::PatternByte(i)) << i;
        EXPECT_TRUE(probe.Errors.empty());
    } else {
        EXPECT_TRUE(FAILED(probe.Result)) << std::hex << static_cast<unsigned long>(probe.Result);
        if (!run.Cancelled) {
            ASSERT_FALSE(probe.Errors.empty()) << "a failure without OnError";
            EXPECT_FALSE(probe.Errors.front().Text.empty());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Replies, HostileReplyTest,
    ::testing::Values(
        // Wrong lengths both ways: fewer bytes than announced fail; bytes past the length are not
        // the body's, and the reply ends with its length, not when the server closes.
        THostileCase{"ShortBody", L"/hostile/short?announce=1000&send=500", Failed, 0},
        THostileCase{"BytesPastTheLength", L"/hostile/long?announce=100&extra=1000&hold=8", Whole, 100, INT_MAX, 0, 0, 0, 3000},
        // Endless bodies, fast and paced, plain and chunked; a compressed bomb.
        THostileCase{"EndlessBody", L"/hostile/endless", Failed, 0, INT_MAX, 0, 8 << 20},
        THostileCase{"EndlessChunkedBody", L"/hostile/chunked-endless", Failed, 0, INT_MAX, 0, 8 << 20},
        THostileCase{"PacedEndlessBody", L"/hostile/paced?chunk=100&delay_ms=100", Failed, 0, 1000, 1500, 0, 0, 4000},
        THostileCase{"CompressedBomb", L"/hostile/gzip-bomb?size=268435456", Failed, 0, INT_MAX, 0, 4 << 20},
        THostileCase{"EndlessHeaderLines", L"/hostile/header-endless?delay_ms=10", Failed, 0, 5000, 1500, 0, 0, 4000},
        // Replies that are no HTTP reply at all.
        THostileCase{"NotHttp", L"/hostile/not-http", Failed, 0},
        THostileCase{"LoneContinue", L"/hostile/lone-100", Failed, 0},
        THostileCase{"ClosedWithoutAnswer", L"/hostile/upload-close", Failed, 0},
        // A reset mid-body is reported when it happens, without any time-out to catch it.
        THostileCase{"ResetMidBody", L"/hostile/reset?send=10000", Failed, 0, INT_MAX, 0, 0, 0, 3000},
        // Redirects: a loop and a long chain fail after the hop limit, a short chain is followed,
        // a redirect to another scheme is not (its own body is no answer).
        THostileCase{"RedirectLoop", L"/hostile/redirect-self", Failed, 0, INT_MAX, 0, 0, 0, 3000},
        THostileCase{"LongRedirectChain", L"/hostile/redirect-chain?n=30", Failed, 0, INT_MAX, 0, 0, 0, 3000},
        THostileCase{"RedirectToFtp", L"/hostile/redirect-scheme?to=ftp://127.0.0.1:1/x", Failed, 0},
        THostileCase{"RedirectToFile", L"/hostile/redirect-scheme?to=file:///C:/windows/win.ini", Failed, 0},
        // Cancel during an endless paced body and during a stalled header.
        THostileCase{"CancelDuringPacedBody", L"/hostile/paced?chunk=1000&delay_ms=20", Failed, 0, INT_MAX, 0, 0, 600},
        THostileCase{"CancelDuringEndlessBody", L"/hostile/endless", Failed, 0, INT_MAX, 0, 0, 600}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(HostileRedirectTest, EveryHopIsReportedAndTheLoopStopsAtTheLimit)
{
    download_test::ResetRecordedRequests();
    TUrlDownload download(nullptr);
    download.SetDownloadMethod(dmStream);
    download.SetTimeOut(INT_MAX);
    TDownloadProbe probe(download);
    download.DownloadUrl(LoopbackUrl(L"/hostile/redirect-self"));

    EXPECT_TRUE(FAILED(probe.Result));
    EXPECT_EQ(probe.Redirects.size(), 10u) << "a redirect back to the same address is a hop too";
    // The server saw the first request and at most a few hops more than the limit.
    const std::string recorded = download_test::RecordedRequests();
    std::size_t requests = 0;
    for (std::size_t at = recorded.find("redirect-self"); at != std::string::npos; at = recorded.find("redirect-self", at + 1))
        ++requests;
    EXPECT_LE(requests, 30u);

    probe.Redirects.clear();
    download.DownloadUrl(LoopbackUrl(L"/hostile/redirect-chain?n=3"));
    EXPECT_EQ(probe.Result, S_OK);
    EXPECT_EQ(probe.Body, "end of the chain\n");
    EXPECT_EQ(probe.Redirects.size(), 3u);
}

// A flood of header lines: the reply is read and the request ends; how long the platform takes to
// gather the lines is its own (see the closing note of the README's limits).
TEST(HostileHeaderTest, AFloodOfHeaderLinesEndsTheRequest)
{
    TUrlDownload download(nullptr);
    download.SetDownloadMethod(dmStream);
    download.SetTimeOut(INT_MAX);
    download.SetTotalTimeOut(8000);
    TDownloadProbe probe(download);
    const TWatchedRun run = Watch(download, LoopbackUrl(L"/hostile/header-flood?lines=1000"));
    EXPECT_EQ(probe.Completes, 1);
    EXPECT_LE(run.TotalMs, 9000u);
    if (SUCCEEDED(probe.Result))
        EXPECT_EQ(probe.Body, "flood\n");
}

}  // namespace
