#include "uploader/core/HttpReply.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The reply fed in pieces of `step` bytes, then the connection's end when `closed`.
THttpReply Read(const std::string& bytes, std::size_t step, bool closed, std::size_t maxBody = 1024)
{
    THttpReply reply(maxBody);
    for (std::size_t at = 0; at < bytes.size(); at += step)
        reply.Feed(std::string_view(bytes).substr(at, step));
    if (closed)
        reply.FeedEnd();
    return reply;
}

}  // namespace

TEST(HttpReply, ReadsEachFramingWhateverThePieces)
{
    struct Case {
        const char* name;
        std::string bytes;
        bool closed;
        int status;
        std::string body;
    } cases[] = {
        {"length", "HTTP/1.1 201 Created\r\nContent-Length: 5\r\n\r\nhello", false, 201, "hello"},
        {"bytes after the length are not the reply's", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhiXX", false, 200,
         "hi"},
        {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3;x=y\r\nabc\r\nA\r\n0123456789\r\n0\r\n\r\n",
         false, 200, "abc0123456789"},
        {"until the end", "HTTP/1.0 500 Internal Server Error\r\nContent-Type: text/plain\r\n\r\nbroken", true, 500,
         "broken"},
        {"interim replies skipped", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n",
         false, 403, ""},
        {"line ends without CR", "HTTP/1.1 204 No Content\nX-A: b\n\n", false, 204, ""},
    };
    for (const Case& c : cases) {
        for (const std::size_t step : {std::size_t{1}, std::size_t{7}, c.bytes.size()}) {
            SCOPED_TRACE(std::string(c.name) + " in pieces of " + std::to_string(step));
            const THttpReply reply = Read(c.bytes, step, c.closed);
            EXPECT_TRUE(reply.Complete()) << reply.Error();
            EXPECT_EQ(c.status, reply.Status());
            EXPECT_EQ(c.body, reply.Body());
        }
    }
}

TEST(HttpReply, GivesTheReasonAndHeadersOfTheFinalReply)
{
    const THttpReply reply =
        Read("HTTP/1.1 500 Internal Server Error\r\ncontent-type:  text/plain; charset=utf-8 \r\nContent-Length: 3\r\n\r\nabc",
             4, false);
    EXPECT_EQ("Internal Server Error", reply.Reason());
    EXPECT_EQ("text/plain; charset=utf-8", reply.Header("Content-Type"));
    EXPECT_EQ("", reply.Header("Location"));
    EXPECT_EQ(3u, reply.AnnouncedLength());
}

TEST(HttpReply, BrokenOrOversizedRepliesFailWithAReason)
{
    struct Case {
        const char* name;
        std::string bytes;
        bool closed;
        bool hasStatus;
    } cases[] = {
        {"nothing at all", "", true, false},
        {"no status line", "<html>hello</html>\r\n\r\n", false, false},
        {"a status of letters", "HTTP/1.1 2x1 Created\r\n\r\n", false, false},
        {"a header line without a name", "HTTP/1.1 200 OK\r\nnonsense\r\n\r\n", false, true},
        {"cut inside the head", "HTTP/1.1 200 OK\r\nContent-Le", true, true},
        {"shorter than its length", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc", true, true},
        {"a length of letters", "HTTP/1.1 200 OK\r\nContent-Length: ten\r\n\r\n", false, true},
        {"a length past the cap", "HTTP/1.1 200 OK\r\nContent-Length: 2000\r\n\r\n", false, true},
        {"a body past the cap", "HTTP/1.1 200 OK\r\n\r\n" + std::string(1500, 'x'), true, true},
        {"a chunked body past the cap", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n800\r\n" +
                                            std::string(2048, 'x'), false, true},
        {"a chunk size of letters", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nxyz\r\n", false, true},
        {"a chunk longer than its size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nab\r\n", false,
         true},
        {"an unknown coding", "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\n\r\n", false, true},
        {"an endless head", "HTTP/1.1 200 OK\r\nX: " + std::string(70000, 'a'), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const THttpReply reply = Read(c.bytes, 5, c.closed);
        EXPECT_TRUE(reply.Failed());
        EXPECT_FALSE(reply.Complete());
        EXPECT_FALSE(reply.Error().empty());
        EXPECT_EQ(c.hasStatus, reply.HasStatus());
        EXPECT_LE(reply.Body().size(), 1024u);
    }
}

TEST(HttpReply, AReplyCutBeforeItsEndIsNotYetComplete)
{
    const THttpReply reply = Read("HTTP/1.1 201 Created\r\nContent-Length: 5\r\n\r\nhel", 3, false);
    EXPECT_FALSE(reply.Complete());
    EXPECT_FALSE(reply.Failed());
    EXPECT_EQ(201, reply.Status());
}
