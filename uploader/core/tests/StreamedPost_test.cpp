// The streamed sender against the loopback HTTP server: a body of memory and file pieces arrives
// whole, error statuses and broken replies are told apart, a stalled server ends the transfer at the
// idle limit, and Cancel from a GUI timer returns at once while the timers keep ticking.
#include "uploader/core/StreamedPost.h"

#include "testing/LoopbackHttp.h"
#include "toolkit/objects/Timer.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>

using namespace std::chrono_literals;

namespace {

namespace fs = std::filesystem;

class StreamedPost : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(0, testing_support::LoopbackPort()) << "no loopback server";
        m_file = fs::temp_directory_path() / (L"streamed-post-" + std::to_wstring(::GetCurrentProcessId()) + L".bin");
        m_fileBytes.resize(3 * 1024 * 1024 + 5);
        for (std::size_t i = 0; i < m_fileBytes.size(); ++i)
            m_fileBytes[i] = static_cast<char>((i * 7) ^ (i >> 11));
        std::ofstream(m_file, std::ios::binary) << m_fileBytes;
        auto body = std::make_shared<TPostBody>(std::string("head\r\n"));
        body->AppendFile(m_file.wstring(), m_fileBytes.size());
        body->AppendBytes("\r\ntail");
        m_body = body;
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove(m_file, ignored);
    }

    TStreamedPostRequest Request(const std::wstring& path) const
    {
        TStreamedPostRequest request;
        request.Url = testing_support::LoopbackUrl(path);
        request.Agent = L"StreamedPostTest";
        request.HeaderLines = {L"Content-Type: application/octet-stream", L"X-Test: one"};
        request.Body = m_body;
        request.IdleMilliseconds = 1000;
        return request;
    }
    std::string BodyBytes() const { return "head\r\n" + m_fileBytes + "\r\ntail"; }

    fs::path m_file;
    std::string m_fileBytes;
    std::shared_ptr<const TPostBody> m_body;
};

}  // namespace

TEST_F(StreamedPost, TheBodyArrivesWholeAndProgressFollowsTheBytesSentAndTheReply)
{
    TStreamedPost post;
    TStreamedPostProgress last;
    bool backwards = false;
    int reports = 0;
    const TStreamedPostReply reply = post.Run(Request(L"/upload"), [&](const TStreamedPostProgress& progress) {
        backwards = backwards || progress.Sent < last.Sent || progress.Received < last.Received;
        last = progress;
        ++reports;
    });
    EXPECT_TRUE(reply.Whole) << reply.Error;
    EXPECT_EQ(TPostFailure::None, reply.Failure);
    EXPECT_TRUE(reply.BodyHandedOver);
    EXPECT_EQ(200, reply.Status);
    EXPECT_NE(String::npos, reply.Headers.find(L"200")) << reply.Headers;
    const std::string bytes = BodyBytes();
    EXPECT_NE(std::string::npos, reply.Body.find("\"length\": " + std::to_string(bytes.size()))) << reply.Body;
    EXPECT_NE(std::string::npos, reply.Body.find(testing_support::Sha256Hex(bytes))) << reply.Body;
    EXPECT_EQ(bytes.size(), last.Sent);
    EXPECT_EQ(bytes.size(), last.BodySize);
    EXPECT_EQ(reply.Body.size(), last.Received);
    EXPECT_GE(reports, 1);
    EXPECT_FALSE(backwards);
}

TEST_F(StreamedPost, ErrorStatusesBrokenRepliesAndStalledServersAreToldApart)
{
    struct Case {
        std::wstring url;
        std::size_t maxReply;
        bool whole;
        int status;
        TPostFailure failure;
    } cases[] = {
        {testing_support::LoopbackUrl(L"/status/500"), 1 << 20, true, 500, TPostFailure::None},  // its status decides
        {testing_support::LoopbackUrl(L"/upload"), 8, false, 200, TPostFailure::BadReply},       // longer than the cap
        {testing_support::LoopbackUrl(L"/hostile/upload-close"), 1 << 20, false, 0, TPostFailure::NoReply},
        // Reads nothing for 20 s: the idle limit of 1 s ends it, long before the server would.
        {testing_support::LoopbackUrl(L"/hostile/upload-stall?seconds=20"), 1 << 20, false, 0, TPostFailure::NoReply},
        // Refused before the body was read: the refusal is the answer.
        {testing_support::LoopbackUrl(L"/hostile/upload-refuse?status=413&drain=1"), 1 << 20, true, 413, TPostFailure::None},
        // Nobody listens on port 1.
        {L"http://127.0.0.1:1/upload", 1 << 20, false, 0, TPostFailure::Unreachable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.url));
        TStreamedPostRequest request = Request(L"/");
        request.Url = c.url;
        request.MaxReply = c.maxReply;
        TStreamedPost post;
        const auto start = std::chrono::steady_clock::now();
        const TStreamedPostReply reply = post.Run(request, nullptr);
        // Before the server would end it (20 s); the rest of the time is a busy machine's.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 15s);
        EXPECT_EQ(c.whole, reply.Whole) << reply.Error;
        EXPECT_EQ(c.status, reply.Status);
        EXPECT_EQ(c.failure, reply.Failure) << reply.Error;
        EXPECT_EQ(c.whole, reply.Error.empty()) << reply.Error;
    }
}

TEST_F(StreamedPost, AFileThatVanishedSendsNothingAndSaysSo)
{
    std::error_code error;
    ASSERT_TRUE(fs::remove(m_file, error)) << error.message();
    TStreamedPost post;
    const TStreamedPostReply reply = post.Run(Request(L"/upload"), nullptr);
    EXPECT_FALSE(reply.Whole);
    EXPECT_EQ(TPostFailure::File, reply.Failure);
    EXPECT_FALSE(reply.BodyHandedOver);
    EXPECT_FALSE(reply.Error.empty());
}

TEST_F(StreamedPost, ACancelAfterTheWholeReplyCameLeavesTheServersAnswer)
{
    TStreamedPost post;
    const TStreamedPostReply reply = post.Run(Request(L"/upload"), [&](const TStreamedPostProgress& progress) {
        if (progress.ReplyLength != 0 && progress.Received == progress.ReplyLength)
            post.Cancel();
    });
    EXPECT_TRUE(reply.Whole) << reply.Error;
    EXPECT_EQ(200, reply.Status);
}

TEST_F(StreamedPost, CancelFromATimerReturnsAtOnceWhileTheTimersKeepTicking)
{
    TStreamedPost post;
    TStreamedPostRequest request = Request(L"/hostile/upload-stall?seconds=20");
    request.IdleMilliseconds = 60000;
    int ticks = 0;
    std::chrono::steady_clock::time_point cancelled;
    TTimer clock(nullptr);
    clock.SetInterval(50);
    clock.OnTimer = [&](TObject*) {
        if (++ticks == 10) {
            cancelled = std::chrono::steady_clock::now();
            post.Cancel();
        }
    };
    clock.SetEnabled(true);
    const TStreamedPostReply reply = post.Run(request, nullptr);
    const auto returned = std::chrono::steady_clock::now();
    clock.SetEnabled(false);
    EXPECT_FALSE(reply.Whole);
    EXPECT_EQ(TPostFailure::Cancelled, reply.Failure);
    EXPECT_GE(ticks, 10);
    // At once: far from the server's 20 s and the idle minute, which are what a cancel not taken would
    // wait for; what lies between is a busy machine's.
    EXPECT_LT(returned - cancelled, 10s);
    // The worker has let go of the body's file.
    std::error_code error;
    EXPECT_TRUE(fs::remove(m_file, error)) << error.message();
}
