// The download component against hostile and broken servers (the loopback server's /hostile/
// set): the GUI's timers keep ticking, Cancel acts at once, memory stays within the limits, and the
// outcome is a clear error unless the reply arrived whole.
#include "web/download/UrlDownload.h"

#include "testing/LoopbackHttp.h"
#include "testing/MessagePump.h"
#include "toolkit/objects/Timer.h"
#include "web/download/tests/DownloadProbe.h"
#include "web/download/tests/TransferOutcome.h"

#include <gtest/gtest.h>
#include <psapi.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

using download_test::TDownloadProbe;
using testing_support::LoopbackUrl;

namespace {

// What these tests judge is which event ends a request (its length, our time or size limit, Cancel,
// the hop limit) and that the GUI never hangs, not how fast: a loaded machine stretches every time
// here (timer gaps of 1.3 s and a bomb taking 11 s were measured at load 35). So each server's own end
// (its hold, stall or cap, 20-30 s) lies far beyond the limit that must come first, and the outcome
// tells which came. A request that has not ended after the common limit is stuck.
constexpr ULONGLONG kStuckMs = std::chrono::duration_cast<std::chrono::milliseconds>(testing_support::kStuckLimit).count();
// A GUI that serves no message for this long is hung, twice over by Windows' own measure (5 s); the
// faults this guards against held it for the whole transfer. Each piece of a reply costs the GUI only
// its storing: gaps stay far under 250 ms on a quiet machine.
constexpr ULONGLONG kHungGuiMs = 10000;
// The soonest a hostile case ends by the server's doing (its longest hold or stall; endless replies
// run 30 s).
constexpr ULONGLONG kServerEndMs = 20000;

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
    return run;
}

enum TOutcome { Whole, Failed };

struct THostileCase {
    const char* Name;
    const wchar_t* Path;
    TOutcome Outcome;
    std::size_t BodySize = 0;  // of a whole reply
    int TimeOut = INT_MAX;
    int TotalTimeOut = 0;
    std::int64_t MaxReplySize = 0;
    ULONGLONG CancelAfterMs = 0;
    HRESULT EndedBy = S_FALSE;  // the result of the event that must end it (S_FALSE: not checked)
    // The one other result the platform can truthfully give for the same fault, depending on when it
    // lands (S_FALSE: none).
    HRESULT OrEndedBy = S_FALSE;
    bool BeforeTheServerEnds = false;  // the server would end it (kServerEndMs at the soonest): we must first
    std::size_t PostBytes = 0;  // a POST of this many bytes instead of a GET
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
    if (c.PostBytes) {
        download.SetBindVerb(TBindVerb::Post);
        download.SetPostData(std::string(c.PostBytes, 'u'));
    }
    TDownloadProbe probe(download);
    download.OnDataAvailable = nullptr;  // thousands of pieces: the probe's list would only grow

    const TWatchedRun run = Watch(download, LoopbackUrl(c.Path), c.CancelAfterMs);

    EXPECT_LE(run.MaxTimerGapMs, kHungGuiMs) << "the GUI hung";
    EXPECT_LE(run.TotalMs, kStuckMs) << "the request did not end by itself";
    if (c.EndedBy != S_FALSE) {
        const bool endedByItsEvent = probe.Result == c.EndedBy || (c.OrEndedBy != S_FALSE && probe.Result == c.OrEndedBy);
        EXPECT_TRUE(endedByItsEvent) << std::hex << "ended by another event: " << static_cast<unsigned long>(probe.Result);
    }
    if (c.BeforeTheServerEnds) {
        EXPECT_LT(run.TotalMs, kServerEndMs) << "the server ended the request, not our own end";
    }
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
        THostileCase{.Name = "ShortBody", .Path = L"/hostile/short?announce=1000&send=500", .Outcome = Failed},
        // (The server holds the connection 20 s: a request that waited for its close would end there.)
        THostileCase{.Name = "BytesPastTheLength", .Path = L"/hostile/long?announce=100&extra=1000&hold=20", .Outcome = Whole, .BodySize = 100, .BeforeTheServerEnds = true},
        // Endless bodies, fast and paced, plain and chunked; a compressed bomb.
        THostileCase{.Name = "EndlessBody", .Path = L"/hostile/endless", .Outcome = Failed, .MaxReplySize = 8 << 20, .BeforeTheServerEnds = true},
        THostileCase{.Name = "EndlessChunkedBody", .Path = L"/hostile/chunked-endless?seconds=30", .Outcome = Failed, .MaxReplySize = 8 << 20, .BeforeTheServerEnds = true},
        THostileCase{.Name = "PacedEndlessBody", .Path = L"/hostile/paced?chunk=100&delay_ms=100", .Outcome = Failed, .TimeOut = 1000, .TotalTimeOut = 1500, .EndedBy = INET_E_CONNECTION_TIMEOUT, .BeforeTheServerEnds = true},
        THostileCase{.Name = "CompressedBomb", .Path = L"/hostile/gzip-bomb?size=268435456", .Outcome = Failed, .MaxReplySize = 4 << 20},
        THostileCase{.Name = "EndlessHeaderLines", .Path = L"/hostile/header-endless?delay_ms=10", .Outcome = Failed, .TimeOut = 5000, .TotalTimeOut = 1500, .EndedBy = INET_E_CONNECTION_TIMEOUT, .BeforeTheServerEnds = true},
        // Replies that are no HTTP reply at all.
        THostileCase{.Name = "NotHttp", .Path = L"/hostile/not-http", .Outcome = Failed},
        THostileCase{.Name = "LoneContinue", .Path = L"/hostile/lone-100", .Outcome = Failed},
        THostileCase{.Name = "ClosedWithoutAnswer", .Path = L"/hostile/upload-close", .Outcome = Failed},
        // A reset mid-body. What Wine can tell depends on where the reset meets it. While our reader
        // still takes the part before it, the next read fails and the request ends at once as broken
        // off. Once the reader has taken it all, urlmon waits for more on WinINet's thread, and the
        // reset's error ends that wait where urlmon drops it ("Not handling error 10054"): the reader
        // only sees "pending" from then on, and the request ends at its time limit. Either is an
        // error, never a hang. The server resets 200 ms after the first part (the reader has mostly
        // taken it by then; on a busy machine not always), or at once (the reader still takes it).
        THostileCase{.Name = "ResetMidBody", .Path = L"/hostile/reset?send=10000", .Outcome = Failed, .TotalTimeOut = 1500,
                     .EndedBy = INET_E_CONNECTION_TIMEOUT, .OrEndedBy = INET_E_DOWNLOAD_FAILURE},
        THostileCase{.Name = "ResetRightAfterTheFirstPart", .Path = L"/hostile/reset?send=10000&after_ms=0", .Outcome = Failed,
                     .TotalTimeOut = 1500, .EndedBy = INET_E_DOWNLOAD_FAILURE, .OrEndedBy = INET_E_CONNECTION_TIMEOUT},
        // Redirects: a loop and a long chain fail after the hop limit, a short chain is followed,
        // a redirect to another scheme is not (its own body is no answer).
        THostileCase{.Name = "RedirectLoop", .Path = L"/hostile/redirect-self", .Outcome = Failed},
        THostileCase{.Name = "LongRedirectChain", .Path = L"/hostile/redirect-chain?n=30", .Outcome = Failed},
        THostileCase{.Name = "RedirectToFtp", .Path = L"/hostile/redirect-scheme?to=ftp://127.0.0.1:1/x", .Outcome = Failed},
        THostileCase{.Name = "RedirectToFile", .Path = L"/hostile/redirect-scheme?to=file:///C:/windows/win.ini", .Outcome = Failed},
        // Cancel during an endless paced body and during a stalled header.
        THostileCase{.Name = "CancelDuringPacedBody", .Path = L"/hostile/paced?chunk=1000&delay_ms=20", .Outcome = Failed, .CancelAfterMs = 600, .BeforeTheServerEnds = true},
        // A server that stops reading an upload, with a body its socket still takes whole and with
        // one that blocks the send once the socket's buffers are full (the binding thread's, never
        // the GUI's); after its stall the server resets the connection. Or it closes without
        // answering.
        THostileCase{.Name = "UploadStallCancelled", .Path = L"/hostile/upload-stall?seconds=20", .Outcome = Failed,
                     .CancelAfterMs = 500, .BeforeTheServerEnds = true, .PostBytes = 1 << 20},
        THostileCase{.Name = "UploadStallTimeLimit", .Path = L"/hostile/upload-stall?seconds=20", .Outcome = Failed,
                     .TotalTimeOut = 1000, .EndedBy = INET_E_CONNECTION_TIMEOUT, .BeforeTheServerEnds = true, .PostBytes = 1 << 20},
        THostileCase{.Name = "BlockedSendCancelled", .Path = L"/hostile/upload-stall?seconds=20", .Outcome = Failed,
                     .CancelAfterMs = 500, .BeforeTheServerEnds = true, .PostBytes = 64 << 20},
        THostileCase{.Name = "BlockedSendTimeLimit", .Path = L"/hostile/upload-stall?seconds=20", .Outcome = Failed,
                     .TotalTimeOut = 1000, .EndedBy = INET_E_CONNECTION_TIMEOUT, .BeforeTheServerEnds = true, .PostBytes = 64 << 20},
        THostileCase{.Name = "BlockedSendReset", .Path = L"/hostile/upload-stall?seconds=1", .Outcome = Failed,
                     .PostBytes = 64 << 20},
        THostileCase{.Name = "UploadClosedWithoutAnswer", .Path = L"/hostile/upload-close", .Outcome = Failed,
                     .PostBytes = 4 << 20},
        THostileCase{.Name = "CancelDuringEndlessBody", .Path = L"/hostile/endless", .Outcome = Failed, .MaxReplySize = 64 << 20,
                     .CancelAfterMs = 300, .BeforeTheServerEnds = true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(HostileRedirectTest, EveryHopIsReportedAndTheLoopStopsAtTheLimit)
{
    TUrlDownload download(nullptr);
    download.SetDownloadMethod(dmStream);
    download.SetTimeOut(INT_MAX);
    TDownloadProbe probe(download);
    download.DownloadUrl(LoopbackUrl(L"/hostile/redirect-self"));

    EXPECT_TRUE(FAILED(probe.Result));
    EXPECT_EQ(probe.Redirects.size(), 10u) << "a redirect back to the same address is a hop too";
    // (Wine's WinINet goes on following the loop on its own thread after the abort; the server
    // ends it.)

    probe.Redirects.clear();
    download.DownloadUrl(LoopbackUrl(L"/hostile/redirect-chain?n=3"));
    EXPECT_EQ(probe.Result, S_OK);
    EXPECT_EQ(probe.Body, "end of the chain\n");
    EXPECT_EQ(probe.Redirects.size(), 3u);
}

// A caller that sets no limit of its own (as the forms leave the component) still gets a bounded
// request: an endless reply ends at the default size limit instead of filling the memory.
TEST(HostileDefaultsTest, AnEndlessReplyEndsAtTheDefaultLimits)
{
    TUrlDownload download(nullptr);
    download.SetDownloadMethod(dmStream);
    // Only the silence guard of the large transfers, so that a reply that stands still is told
    // apart from the limits (the default time limit would end it after a minute, unnamed).
    download.SetTimeOut(download_test::kStallGuardMs);
    TDownloadProbe probe(download);
    download.OnDataAvailable = nullptr;
    download_test::TTransferOutcome outcome;
    outcome.Watch(download);
    const download_test::TTimerWatch watch;
    // The server pours for up to 180 s: on two busy cores the default limit's 64 MB took a minute
    // to arrive, and a reply the server ended first would tell nothing of the limit.
    download.DownloadUrl(LoopbackUrl(L"/hostile/endless?seconds=180"));
    outcome.GuiGapMs = watch.MaxGapMs();

    // The size limit ended it, not the server nor a time-out.
    EXPECT_EQ(probe.Result, HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE)) << outcome.Said();
    EXPECT_LE(probe.Body.size(), static_cast<std::size_t>(download.MaxReplySize()));
    EXPECT_FALSE(probe.Errors.empty());
}

// A server that takes an upload in slowly: the body going out is activity, so the silence the
// time-out allows counts from the last piece sent, not from the start of the sending.
TEST(HostileUploadTest, ABodyStillGoingOutIsNoSilence)
{
    constexpr std::size_t kBody = 48u << 20;  // far more than the sockets' buffers hold
    TUrlDownload download(nullptr);
    download.SetDownloadMethod(dmStream);
    // Above the time the sockets' buffers (some 10 MB) take to drain at the server's pace: what
    // urlmon has handed to them goes out unseen after its last piece.
    download.SetTimeOut(2500);
    download.SetTotalTimeOut(30000);
    download.SetBindVerb(TBindVerb::Post);
    download.AdditionalHeader()->SetText(L"Content-Type: application/octet-stream");
    download.SetPostData(std::string(kBody, 'u'));
    TDownloadProbe probe(download);
    download.OnDataAvailable = nullptr;
    // 1 MiB every 100 ms: some 5 s of sending, each pause far under the time-out.
    const TWatchedRun run = Watch(download, LoopbackUrl(L"/hostile/upload-slow?piece=1048576&delay_ms=100"));

    EXPECT_EQ(probe.Result, S_OK);
    EXPECT_EQ(probe.Body, std::to_string(kBody));
    EXPECT_TRUE(probe.Errors.empty()) << testing::PrintToString(probe.Errors.empty() ? String() : probe.Errors.front().Text);
    EXPECT_GT(run.TotalMs, 3000u) << "the server took the body in faster than planned: the case proves nothing";
}

// Once nothing moves in either direction the time-out still ends the upload.
TEST(HostileUploadTest, AStalledUploadStillEndsAtTheTimeOut)
{
    TUrlDownload download(nullptr);
    download.SetDownloadMethod(dmStream);
    download.SetTimeOut(1000);
    download.SetTotalTimeOut(0);
    download.SetBindVerb(TBindVerb::Post);
    download.SetPostData(std::string(64u << 20, 'u'));
    TDownloadProbe probe(download);
    // The server resets the connection only after 20 s: the time-out's own result says it came first.
    const TWatchedRun run = Watch(download, LoopbackUrl(L"/hostile/upload-stall?seconds=20"));

    EXPECT_EQ(probe.Result, INET_E_CONNECTION_TIMEOUT);
    EXPECT_LE(run.TotalMs, kStuckMs) << "the request did not end by itself";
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
    EXPECT_LE(run.MaxTimerGapMs, kHungGuiMs) << "the GUI hung";
    EXPECT_EQ(probe.Completes, 1);
    EXPECT_LE(run.TotalMs, kStuckMs) << "the request did not end by itself";
    if (SUCCEEDED(probe.Result)) {
        EXPECT_EQ(probe.Body, "flood\n");
    }
}

}  // namespace

namespace {

// A file download into a folder of its own inside a parent folder that the test watches.
class HostileFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wchar_t temp[MAX_PATH];
        ::GetTempPathW(MAX_PATH, temp);
        m_parent = String(temp) + L"cv_hostile_files\\";
        m_folder = m_parent + L"downloads\\";
        Clear(m_folder);
        Clear(m_parent);
        ::CreateDirectoryW(m_parent.c_str(), nullptr);
        ::CreateDirectoryW(m_folder.c_str(), nullptr);
        m_download.SetTimeOut(INT_MAX);
        // These requests end by themselves: only a stuck one meets the limit (a busy machine took over 5 s
        // for one of a few bytes).
        m_download.SetTotalTimeOut(static_cast<int>(testing_support::kStuckLimit.count()));
    }
    void TearDown() override
    {
        Clear(m_folder);
        Clear(m_parent);
        ::RemoveDirectoryW(m_folder.c_str());
        ::RemoveDirectoryW(m_parent.c_str());
    }
    static void Clear(const String& folder)
    {
        WIN32_FIND_DATAW found;
        const HANDLE find = ::FindFirstFileW((folder + L"*").c_str(), &found);
        if (find == INVALID_HANDLE_VALUE)
            return;
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                ::DeleteFileW((folder + found.cFileName).c_str());
        } while (::FindNextFileW(find, &found));
        ::FindClose(find);
    }
    static std::vector<String> FilesIn(const String& folder)
    {
        std::vector<String> names;
        WIN32_FIND_DATAW found;
        const HANDLE find = ::FindFirstFileW((folder + L"*").c_str(), &found);
        if (find == INVALID_HANDLE_VALUE)
            return names;
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                names.push_back(found.cFileName);
        } while (::FindNextFileW(find, &found));
        ::FindClose(find);
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::string Read(const String& path)
    {
        std::string content;
        if (FILE* file = _wfopen(path.c_str(), L"rb")) {
            char buffer[256];
            for (std::size_t got; (got = std::fread(buffer, 1, sizeof(buffer), file)) > 0;)
                content.append(buffer, got);
            std::fclose(file);
        }
        return content;
    }
    static void Write(const String& path, const std::string& content)
    {
        FILE* file = _wfopen(path.c_str(), L"wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(content.data(), 1, content.size(), file);
        std::fclose(file);
    }

    String m_parent, m_folder;
    TUrlDownload m_download{nullptr};
};

struct TServerNameCase {
    const char* Name;
    const wchar_t* Query;   // the name the server sends, URL-encoded
    const wchar_t* Written;  // the only file that appears, in the chosen folder
};

class ServerFileNameTest : public HostileFileTest, public ::testing::WithParamInterface<TServerNameCase> {};

TEST_P(ServerFileNameTest, LandsAsAPlainNameInTheChosenFolder)
{
    TDownloadProbe probe(m_download);
    m_download.DoDownload(LoopbackUrl(String(L"/hostile/disposition?name=") + GetParam().Query), String(), m_folder);

    EXPECT_EQ(probe.Result, S_OK);
    EXPECT_EQ(FilesIn(m_folder), std::vector<String>{GetParam().Written});
    EXPECT_EQ(Read(m_folder + GetParam().Written), "payload\n");
    EXPECT_TRUE(FilesIn(m_parent).empty()) << "a file appeared outside the chosen folder";
    EXPECT_EQ(m_download.FileName(), GetParam().Written);
}

INSTANTIATE_TEST_SUITE_P(Names, ServerFileNameTest,
                         ::testing::Values(TServerNameCase{"ParentFolder", L"..%5Cevil.txt", L"evil.txt"},
                                           TServerNameCase{"ParentBySlash", L"../evil.txt", L"evil.txt"},
                                           TServerNameCase{"AbsolutePath", L"C:%5Cabs.txt", L"abs.txt"},
                                           TServerNameCase{"Stream", L"a.txt:hidden", L"a.txt_hidden"},
                                           TServerNameCase{"EncodedSeparators", L"..%252F..%252Fx.txt", L"..%2F..%2Fx.txt"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(HostileFileTest, AServerNameMeetsTheCallersFileExistsPolicy)
{
    Write(m_folder + L"kept.txt", "old");
    m_download.SetFileExistsOption(feSkip);
    TDownloadProbe probe(m_download);
    m_download.DoDownload(LoopbackUrl(L"/hostile/disposition?name=kept.txt"), String(), m_folder);

    EXPECT_TRUE(FAILED(probe.Result));
    EXPECT_EQ(Read(m_folder + L"kept.txt"), "old") << "skip let the server overwrite the file";
    EXPECT_EQ(FilesIn(m_folder), std::vector<String>{L"kept.txt"});
}

TEST_F(HostileFileTest, AFailedDownloadLeavesTheOldFileAndNoFragment)
{
    Write(m_folder + L"target.bin", "old");
    String completed = L"unset";
    TDownloadProbe probe(m_download);
    m_download.OnComplete = [&](TCustomUrlDownload*, const String& path, const String&, const String&, const String&,
                                int) { completed = path; };
    m_download.DoDownload(LoopbackUrl(L"/hostile/short?announce=1000&send=500"), L"target.bin", m_folder);

    EXPECT_TRUE(FAILED(probe.Result));
    EXPECT_FALSE(probe.Errors.empty());
    EXPECT_EQ(Read(m_folder + L"target.bin"), "old");
    EXPECT_EQ(FilesIn(m_folder), std::vector<String>{L"target.bin"}) << "a fragment was left behind";
    EXPECT_EQ(completed, L"") << "the completion named a file that was not downloaded";

    // A whole reply replaces it.
    m_download.DoDownload(LoopbackUrl(L"/hostile/long?announce=100&extra=0&hold=0"), L"target.bin", m_folder);
    EXPECT_EQ(Read(m_folder + L"target.bin").size(), 100u);
    EXPECT_EQ(completed, m_folder + L"target.bin");
}

TEST_F(HostileFileTest, ATargetThatCannotBeCreatedIsReported)
{
    TDownloadProbe probe(m_download);
    m_download.DoDownload(LoopbackUrl(L"/hello"), L"no\\such\\folder\\x.txt", m_folder);
    EXPECT_TRUE(FAILED(probe.Result));
    EXPECT_FALSE(probe.Errors.empty());
}

}  // namespace
