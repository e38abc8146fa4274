// What the error box says for each way a request of an upload can end.
#include "uploader/upload/UploadFailure.h"

#include <gtest/gtest.h>

namespace {

constexpr TRequestFailureKeys kKeys{L"Network", L"NoReply", L"BadReply", L"Status"};

TStreamedPostReply Reply(TPostFailure failure, int status = 0)
{
    TStreamedPostReply reply;
    reply.Failure = failure;
    reply.Status = status;
    return reply;
}

}  // namespace

TEST(UploadFailure, EachWayOfEndingHasItsKey)
{
    const struct {
        TStreamedPostReply reply;
        const wchar_t* key;
    } cases[] = {
        {Reply(TPostFailure::Unreachable), L"Network"},
        {Reply(TPostFailure::NoReply, 200), L"NoReply"},
        {Reply(TPostFailure::BadReply), L"BadReply"},
        // A whole 2xx reply that the run could still not use (no token, no id) is a reply it cannot read.
        {Reply(TPostFailure::None, 201), L"BadReply"},
    };
    for (const auto& c : cases) {
        const std::optional<TUploadFailure> failure = FailureOfReply(c.reply, kKeys, L"C:\\v.avi");
        ASSERT_TRUE(failure.has_value()) << StringToUtf8(c.key);
        EXPECT_EQ(c.key, failure->Key);
        EXPECT_TRUE(failure->Arguments.empty()) << StringToUtf8(c.key);
    }
}

TEST(UploadFailure, AnUnreadableFileIsNamedWithWhy)
{
    TStreamedPostReply reply = Reply(TPostFailure::File);
    reply.Error = L"The file has changed.";
    const std::optional<TUploadFailure> failure = FailureOfReply(reply, kKeys, L"C:\\v.avi");
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(L"CFY_ErrorFileRead", failure->Key);
    EXPECT_EQ((std::vector<String>{L"C:\\v.avi", L"The file has changed."}), failure->Arguments);
}

TEST(UploadFailure, ARefusingStatusCarriesTheServicesOwnWord)
{
    TStreamedPostReply reply = Reply(TPostFailure::None, 403);
    reply.Reason = L"Forbidden";
    reply.ContentType = L"text/plain";
    reply.Body = "\r\nQuota exceeded\r\nmore";
    const std::optional<TUploadFailure> failure = FailureOfReply(reply, kKeys, L"C:\\v.avi");
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(L"Status", failure->Key);
    EXPECT_EQ((std::vector<String>{L"403", L"Quota exceeded"}), failure->Arguments);
}

TEST(UploadFailure, ACancelIsNoFailureToReport)
{
    EXPECT_FALSE(FailureOfReply(Reply(TPostFailure::Cancelled, 500), kKeys, L"C:\\v.avi").has_value());
}
