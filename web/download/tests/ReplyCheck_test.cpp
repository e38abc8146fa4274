#include "web/download/ReplyCheck.h"

#include <gtest/gtest.h>

#include <cwchar>

namespace {

struct THeadCase {
    const wchar_t* Name;
    const wchar_t* Headers;
    bool IsHttp;
    int Status;
    std::int64_t Length;
    bool LengthBindsBody;
};

class ReplyHeadTest : public ::testing::TestWithParam<THeadCase> {};

TEST_P(ReplyHeadTest, ReadsWhatTheHeadSays)
{
    const TReplyHead head = ReadReplyHead(GetParam().Headers);
    EXPECT_EQ(head.IsHttp, GetParam().IsHttp);
    EXPECT_EQ(head.Status, GetParam().Status);
    EXPECT_EQ(head.ContentLength, GetParam().Length);
    EXPECT_EQ(head.LengthBindsBody(), GetParam().LengthBindsBody);
}

INSTANTIATE_TEST_SUITE_P(
    Heads, ReplyHeadTest,
    ::testing::Values(
        THeadCase{L"Plain", L"HTTP/1.1 200 OK\r\nContent-Length: 12\r\n\r\n", true, 200, 12, true},
        THeadCase{L"NoReason", L"HTTP/1.0 404\r\nServer: x\r\n", true, 404, -1, false},
        THeadCase{L"AnyCase", L"HTTP/1.1 200 OK\r\ncontent-LENGTH:  7 \r\n", true, 200, 7, true},
        THeadCase{L"Chunked", L"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nContent-Length: 5\r\n", true, 200, 5,
                  false},
        THeadCase{L"Gzip", L"HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: 5\r\n", true, 200, 5, false},
        THeadCase{L"Identity", L"HTTP/1.1 200 OK\r\nContent-Encoding: identity\r\nContent-Length: 5\r\n", true, 200, 5,
                  true},
        // What Wine makes of bytes that are no HTTP: a bare status line of its own.
        THeadCase{L"SynthesisedForNoHttp", L"HTTP/1.0 200 OK\r\n\r\n", false, 200, -1, false},
        THeadCase{L"OtherProtocol", L"SSH-2.0-OpenSSH\r\nx: y\r\n", false, 0, -1, false},
        THeadCase{L"BadCode", L"HTTP/1.1 2x0 OK\r\nServer: x\r\n", false, 0, -1, false},
        THeadCase{L"NegativeLength", L"HTTP/1.1 200 OK\r\nContent-Length: -5\r\n", true, 200, -1, false},
        THeadCase{L"HugeLength", L"HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999\r\n", true, 200, -1, false},
        THeadCase{L"Empty", L"", false, 0, -1, false}),
    [](const auto& info) { return std::string(info.param.Name, info.param.Name + std::wcslen(info.param.Name)); });

TReplyHead HeadWithLength(std::int64_t length)
{
    TReplyHead head;
    head.IsHttp = true;
    head.Status = 200;
    head.ContentLength = length;
    return head;
}

TEST(ReplyBodyTest, TheAnnouncedLengthEndsTheBody)
{
    TReplyBody body;
    body.Start(HeadWithLength(10), 0);
    EXPECT_EQ(body.Take(6), 6u);
    EXPECT_TRUE(body.Short());
    EXPECT_EQ(body.Take(6), 4u) << "bytes past the length were kept";
    EXPECT_TRUE(body.PastLength());
    EXPECT_TRUE(body.Complete());
    EXPECT_EQ(body.Take(100), 0u);
    EXPECT_EQ(body.Received(), 10);
}

TEST(ReplyBodyTest, ABodyWithoutALengthRunsUntilTheLimit)
{
    TReplyBody body;
    body.Start(HeadWithLength(-1), 1000);
    EXPECT_FALSE(body.AnnouncedOverLimit());
    EXPECT_EQ(body.Take(1000), 1000u);
    EXPECT_FALSE(body.OverLimit());
    EXPECT_FALSE(body.Complete()) << "only an announced length makes a body complete by itself";
    body.Take(1);
    EXPECT_TRUE(body.OverLimit());
}

TEST(ReplyBodyTest, AnAnnouncedLengthOverTheLimitIsSeenBeforeAnyByte)
{
    TReplyBody body;
    body.Start(HeadWithLength(5000), 4096);
    EXPECT_TRUE(body.AnnouncedOverLimit());
    body.Start(HeadWithLength(4096), 4096);
    EXPECT_FALSE(body.AnnouncedOverLimit());
    body.Start(HeadWithLength(1LL << 40), 0);
    EXPECT_FALSE(body.AnnouncedOverLimit()) << "no limit of the caller's";
}

TEST(ReplyBodyTest, ACompressedBodyIsCountedAsDecodedAndLimited)
{
    TReplyHead head = HeadWithLength(100);
    head.Encoded = true;
    TReplyBody body;
    body.Start(head, 10000);
    EXPECT_EQ(body.Take(8000), 8000u) << "the coded length does not cut the decoded bytes";
    EXPECT_FALSE(body.OverLimit());
    body.Take(8000);
    EXPECT_TRUE(body.OverLimit());
    EXPECT_FALSE(body.Short());
}

}  // namespace
