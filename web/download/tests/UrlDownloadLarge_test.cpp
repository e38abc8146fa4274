// Large transfers through the component: every byte arrives, in both directions, whether or not a
// length bounds the reply, and the GUI thread keeps serving its messages while a large body is
// collected in memory.
#include "web/download/UrlDownload.h"

#include "testing/LoopbackHttp.h"
#include "web/download/tests/DownloadProbe.h"
#include "web/download/tests/TransferOutcome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using download_test::TDownloadProbe;
using download_test::TTransferOutcome;
using download_test::kGuiGapMs;
using download_test::kStallGuardMs;
using testing_support::LoopbackUrl;

namespace {

constexpr std::size_t kLarge = 100u * 1024 * 1024;

TEST(UrlDownloadLargeTest, AHundredMegabyteDownloadArrivesWhole)
{
    TUrlDownload download(nullptr);
    download.SetDownloadMethod(dmStream);
    download.SetTimeOut(kStallGuardMs);
    download.SetMaxReplySize(0);
    TDownloadProbe probe(download);
    download.OnDataAvailable = nullptr;  // one event per chunk would only slow the test
    TTransferOutcome outcome;
    outcome.Watch(download);
    const download_test::TTimerWatch watch;
    download.DownloadUrl(LoopbackUrl(L"/large?size=" + std::to_wstring(kLarge)));
    outcome.GuiGapMs = watch.MaxGapMs();
    const std::string& body = probe.Body;

    EXPECT_EQ(probe.Result, S_OK) << outcome.Said();
    ASSERT_EQ(body.size(), kLarge);
    // Every byte: a single one flipped inside a chunk slips past a sample.
    for (std::size_t i = 0; i < kLarge; ++i)
        if (body[i] != download_test::PatternByte(i))
            FAIL() << "byte " << i << " differs";
}

TEST(UrlDownloadLargeTest, AHundredMegabyteUploadArrivesWhole)
{
    std::string body(kLarge, '\0');
    for (std::size_t i = 0; i < kLarge; ++i)
        body[i] = static_cast<char>((i * 7 + i / 4096) & 0xFF);
    const std::string digest = download_test::Sha256Hex(body);

    TUrlDownload download(nullptr);
    download.SetDownloadMethod(dmStream);
    download.SetTimeOut(kStallGuardMs);
    download.SetTotalTimeOut(0);
    TDownloadProbe probe(download);
    download.SetBindVerb(TBindVerb::Post);
    download.AdditionalHeader()->SetText(L"Content-Type: application/octet-stream");
    download.SetPostData(body);
    TTransferOutcome outcome;
    outcome.Watch(download);
    const download_test::TTimerWatch watch;
    download.DownloadUrl(LoopbackUrl(L"/upload"));
    outcome.GuiGapMs = watch.MaxGapMs();

    EXPECT_EQ(probe.Result, S_OK) << outcome.Said();
    EXPECT_EQ(probe.Body, "{\"length\": " + std::to_string(kLarge) + ", \"sha256\": \"" + digest + "\"}");
}

// Replies whose end no Content-Length tells: the platform says when their data has ended, and the
// request ends there as a whole reply, into memory and into a file. Collecting one in memory costs
// the GUI thread only the storing of each piece: its timer keeps ticking however much has arrived
// (appending never moves what is already there).
struct TUnboundedCase {
    const wchar_t* Framing;  // the loopback server's: "chunked", "close" or "gzip"
    std::size_t Megabytes;
    TDownloadMethod Method;
};

std::string CaseName(const TUnboundedCase& c)
{
    const std::wstring framing = c.Framing;
    return std::string(framing.begin(), framing.end()) + std::to_string(c.Megabytes) + "MB" +
           (c.Method == dmStream ? "IntoMemory" : "IntoAFile");
}

// Whether `read` gives the pattern from its start; checked at a spread of places and at the end.
template <typename Read>
::testing::AssertionResult HoldsThePattern(std::size_t size, Read read)
{
    std::vector<char> piece(4096);
    const std::size_t count = std::min(piece.size(), size);
    std::vector<std::size_t> places;
    for (std::size_t at = 0; at + count <= size; at += 1000003)
        places.push_back(at);
    places.push_back(size - count);
    for (const std::size_t at : places) {
        read(at, piece.data(), count);
        for (std::size_t i = 0; i < count; ++i)
            if (piece[i] != download_test::PatternByte(at + i))
                return ::testing::AssertionFailure() << "byte " << at + i << " differs";
    }
    return ::testing::AssertionSuccess();
}

// What a request into memory ended with: its result, the stream's size, and whether the stream holds
// the pattern (checked only for a whole reply of `size` bytes).
struct TMemoryOutcome {
    HRESULT Result = S_FALSE;
    std::int64_t Received = -1;
    ::testing::AssertionResult Pattern = ::testing::AssertionFailure() << "no stream";

    TOnStreamCompleteEvent Keeper(std::size_t size)
    {
        return [this, size](TObject*, TStream* stream, HRESULT hr) {
            Result = hr;
            Received = stream->Size();
            if (SUCCEEDED(hr) && Received == static_cast<std::int64_t>(size))
                Pattern = HoldsThePattern(size, [&](std::size_t at, char* out, std::size_t count) {
                    stream->SetPosition(static_cast<std::int64_t>(at));
                    stream->ReadBuffer(out, static_cast<std::int64_t>(count));
                });
        };
    }
};

// A quarter gigabyte with a length, into memory. The server keeps the connection open after the last
// byte and Wine reports no stop for such a reply: the request ends whole as soon as the stream says
// its data has ended. A transfer that stands still ends at the silence limit, and fails.
TEST(UrlDownloadLargeTest, AQuarterGigabyteWithALengthEndsWhole)
{
    constexpr std::size_t kSize = 256u << 20;
    TUrlDownload download(nullptr);
    download.SetDownloadMethod(dmStream);
    download.SetTimeOut(4 * kStallGuardMs);
    download.SetTotalTimeOut(0);
    download.SetMaxReplySize(0);
    TMemoryOutcome outcome;
    download.OnStreamComplete = outcome.Keeper(kSize);
    TTransferOutcome attempt;
    attempt.Watch(download);
    const download_test::TTimerWatch watch;
    download.DownloadUrl(LoopbackUrl(L"/large?size=" + std::to_wstring(kSize)));
    attempt.GuiGapMs = watch.MaxGapMs();

    EXPECT_EQ(outcome.Result, S_OK) << attempt.Said();
    EXPECT_EQ(outcome.Received, static_cast<std::int64_t>(kSize));
    EXPECT_TRUE(outcome.Pattern);
}

class UnboundedReplyTest : public ::testing::TestWithParam<TUnboundedCase> {};

TEST_P(UnboundedReplyTest, EndsWhenItsDataHasEnded)
{
    const TUnboundedCase& c = GetParam();
    const std::size_t size = c.Megabytes << 20;
    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    const String folder = String(temp);
    const String fileName = L"cv_unbounded_reply.bin";

    ::DeleteFileW((folder + fileName).c_str());
    if (std::wstring(c.Framing) == L"gzip") {
        // The server codes a gzip reply whole before its first byte, which on a busy machine can take
        // longer than the time-out that watches for a silent server: it codes it ahead.
        const std::wstring ask = LoopbackUrl(L"/_gzip?size=" + std::to_wstring(size));
        bool coded = false;
        for (int asked = 0; asked < 12 && !coded; ++asked)  // each ask waits up to 10 s
            coded = download_test::FetchDirect(ask) == "ready\n";
        ASSERT_TRUE(coded) << "the loopback server did not code the reply in two minutes";
    }
    TUrlDownload download(nullptr);
    download.SetDownloadMethod(c.Method);
    download.SetTimeOut(kStallGuardMs);
    download.SetMaxReplySize(0);
    download.SetTotalTimeOut(60000);  // the request ends by itself: only a stuck one meets this
    TMemoryOutcome outcome;
    // A file target's stream holds nothing: its file is checked below.
    download.OnStreamComplete = outcome.Keeper(c.Method == dmStream ? size : 0);
    TTransferOutcome attempt;
    attempt.Watch(download);
    const download_test::TTimerWatch watch;
    const String url = LoopbackUrl(String(L"/large?framing=") + c.Framing + L"&size=" + std::to_wstring(size));
    if (c.Method == dmStream)
        download.DownloadUrl(url);
    else
        download.DoDownload(url, fileName, folder);
    attempt.GuiGapMs = watch.MaxGapMs();

    EXPECT_EQ(outcome.Result, S_OK) << attempt.Said();
    // Far below the seconds a growing block took to move.
    EXPECT_TRUE(download_test::KeptServing(watch, kGuiGapMs))
        << "the GUI waited while the reply was stored: " << watch.Said();
    if (c.Method == dmStream) {
        EXPECT_EQ(outcome.Received, static_cast<std::int64_t>(size));
        EXPECT_TRUE(outcome.Pattern);
    } else {
        FILE* file = _wfopen((folder + fileName).c_str(), L"rb");
        ASSERT_NE(file, nullptr) << "no file";
        _fseeki64(file, 0, SEEK_END);
        EXPECT_EQ(_ftelli64(file), static_cast<std::int64_t>(size));
        EXPECT_TRUE(HoldsThePattern(size, [&](std::size_t at, char* out, std::size_t count) {
            _fseeki64(file, static_cast<std::int64_t>(at), SEEK_SET);
            ASSERT_EQ(std::fread(out, 1, count, file), count);
        }));
        std::fclose(file);
        ::DeleteFileW((folder + fileName).c_str());
    }
}

std::vector<TUnboundedCase> UnboundedCases()
{
    std::vector<TUnboundedCase> cases;
    for (const TDownloadMethod method : {dmStream, dmFile})
        for (const wchar_t* framing : {L"chunked", L"close", L"gzip"})
            for (const std::size_t megabytes : {1u, 8u, 64u})
                cases.push_back({framing, megabytes, method});
    // A quarter gigabyte into memory, where it is dearest, and a compressed one into a file (the
    // disk's speed is not what these tests are about): two cases keep the program's time in bounds.
    cases.push_back({L"chunked", 256u, dmStream});
    cases.push_back({L"gzip", 256u, dmFile});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Replies, UnboundedReplyTest, ::testing::ValuesIn(UnboundedCases()),
                         [](const auto& info) { return CaseName(info.param); });

}  // namespace
