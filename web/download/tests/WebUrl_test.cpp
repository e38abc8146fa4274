#include "web/download/WebUrl.h"

#include "testing/LoopbackHttp.h"

#include <gtest/gtest.h>

using testing_support::LoopbackUrl;
using testing_support::RefusedUrl;

TEST(ParseUrl, SplitsEveryPart)
{
    TUrl url;
    url.ParseUrl(L"http://user:secret@[::1]:8080/a/b/c.htm?x=1#top");
    EXPECT_EQ(L"http", url.Protocol);
    EXPECT_EQ(L"user", url.UserName);
    EXPECT_EQ(L"secret", url.Password);
    EXPECT_EQ(L"::1", url.Host);
    EXPECT_EQ(8080, url.Port);
    EXPECT_EQ(L"/a/b/", url.Path);
    EXPECT_EQ(L"c.htm", url.Document);
    EXPECT_EQ(L"?x=1", url.Parameters);
    EXPECT_EQ(L"top", url.Fragment);
}

TEST(ParseUrl, Cases)
{
    struct Case {
        const wchar_t* url;
        const wchar_t* host;
        int port;
        const wchar_t* path;
        const wchar_t* document;
        const wchar_t* parameters;
        const wchar_t* fragment;
    } cases[] = {
        {L"http://example.test/dir", L"example.test", 80, L"/dir/", L"", L"", L""},       // gets a trailing slash
        {L"http://example.test:abc/x.html", L"example.test", 80, L"/", L"x.html", L"", L""},  // bad port: 80
        {L"https://h.test/p/q.cgi?a=1&b=2", L"h.test", 80, L"/p/", L"q.cgi", L"?a=1&b=2", L""},
        {L"http://h.test\\win\\file.txt", L"h.test", 80, L"/win/", L"file.txt", L"", L""},
        {L"http://h.test/doc.html#part", L"h.test", 80, L"/", L"doc.html", L"", L"part"},
        {L"http://:pw@h.test/", L"h.test", 80, L"/", L"", L"", L""},
    };
    for (const auto& c : cases) {
        TUrl url;
        url.ParseUrl(c.url);
        EXPECT_EQ(c.host, url.Host) << c.url;
        EXPECT_EQ(c.port, url.Port) << c.url;
        EXPECT_EQ(c.path, url.Path) << c.url;
        EXPECT_EQ(c.document, url.Document) << c.url;
        EXPECT_EQ(c.parameters, url.Parameters) << c.url;
        EXPECT_EQ(c.fragment, url.Fragment) << c.url;
        EXPECT_TRUE(url.Password.empty() || !url.UserName.empty()) << c.url;
    }
}

TEST(ParseUrl, WithoutScheme)
{
    TUrl url;
    url.ParseUrl(L"folder/page.asp?id=7");
    EXPECT_EQ(L"folder/", url.Path);
    EXPECT_EQ(L"page.asp", url.Document);
    EXPECT_EQ(L"?id=7", url.Parameters);
    EXPECT_EQ(L"", url.Protocol);
}

TEST(CrackUrl, SplitsThroughWinInetOrReportsTheFailure)
{
    TUrl url;
    EXPECT_EQ(L"http://h.test:81/a/b.txt", url.CrackUrl(L"http://h.test:81/a/b.txt", 0));
    EXPECT_EQ(L"h.test", url.Host);
    EXPECT_EQ(81, url.Port);
    EXPECT_EQ(L"/a/b.txt", url.Path);

    int reported = 0;
    url.OnError = TUrlErrorEvent([&](TObject*, int, const String&) { ++reported; });
    EXPECT_EQ(L"", url.CrackUrl(L"not a url", 0));
    EXPECT_EQ(1, reported);
    EXPECT_EQ(L"", url.Host);
}

TEST(IsUrlValid, AsksTheServer)
{
    ASSERT_FALSE(LoopbackUrl(L"/").empty()) << "no loopback server";
    TUrl url;
    EXPECT_TRUE(url.IsUrlValid(LoopbackUrl(L"/hello")));
    EXPECT_TRUE(url.IsUrlValid(LoopbackUrl(L"/status/401")));
    EXPECT_FALSE(url.IsUrlValid(LoopbackUrl(L"/status/404")));
    EXPECT_FALSE(url.IsUrlValid(RefusedUrl(L"/hello")));
}
