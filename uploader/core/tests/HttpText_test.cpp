#include "uploader/core/HttpText.h"

#include <gtest/gtest.h>

TEST(HttpBytesToString, ReadsEachCharset)
{
    using namespace std::string_view_literals;
    struct Case {
        std::string_view bytes;
        THttpCharset charset;
        String text;
    } cases[] = {
        {"A\0B\0"sv, KUnicode, L"AB"},
        {"A\0B\0C"sv, KUnicode, L"AB"},                    // an odd last byte is ignored
        {"\x3D\xD8\x00\xDE"sv, KUnicode, L"\U0001F600"},  // a surrogate pair
        {"\x00\xD8" "A\0"sv, KUnicode, L"\uFFFDA"},        // a lone surrogate
        {"caf\xC3\xA9"sv, KUTF8, L"caf\u00E9"},
        {"caf\xE9"sv, KUTF8, L"caf\uFFFD"},                // Latin-1 declared as UTF-8
        {"caf\xE9"sv, KAnsi, L"caf\u00E9"},
        {"A\0B\0"sv, KAnsi, String(L"A\0B\0", 4)},        // bytes as they are
        {""sv, KUTF8, L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, HttpBytesToString(c.bytes, c.charset)) << static_cast<int>(c.charset);
}

TEST(UrlEncodeFormValue, KeepsTheSafeSetAndEncodesTheRest)
{
    EXPECT_EQ("two+words", UrlEncodeFormValue(L"two words"));
    EXPECT_EQ("AZaz09!$'()*-._@", UrlEncodeFormValue(L"AZaz09!$'()*-._@"));
    EXPECT_EQ("%26%3D%2B%25%2F%0D%0A%7E", UrlEncodeFormValue(L"&=+%/\r\n~"));
    EXPECT_EQ("%C3%A9", UrlEncodeFormValue(L"\u00E9"));
}

TEST(ParseURL, SplitsHostAndPath)
{
    struct Case {
        const wchar_t* address;
        const wchar_t* host;
        const wchar_t* path;
    } cases[] = {
        {L"http://127.0.0.1/update/check.php?a=1", L"127.0.0.1", L"/update/check.php?a=1"},
        {L"HTTP://Example.COM/", L"Example.COM", L"/"},
        {L"127.0.0.1/x", L"127.0.0.1", L"/x"},
        {L"http://127.0.0.1", L"", L"127.0.0.1"},
        {L"https://127.0.0.1/x", L"https:", L"//127.0.0.1/x"},  // not recognised: plain HTTP only
        {L"", L"", L""},
    };
    for (const auto& c : cases) {
        const auto parts = ParseURL(c.address);
        EXPECT_EQ(String(c.host), parts.Host) << testing::PrintToString(String(c.address));
        EXPECT_EQ(String(c.path), parts.Path) << testing::PrintToString(String(c.address));
    }
}

TEST(IsWebAddress, TakesOnlyAWholeWebAddress)
{
    struct Case {
        const wchar_t* address;
        bool web;
    } cases[] = {
        {L"http://example.test/get?a=1&b=%20#top", true},
        {L"HTTPS://h", true},
        {L"https://127.0.0.1:8080/x", true},
        {L"http://[::1]:80/x", true},
        {L"http://", false},
        {L"http:///x", false},
        {L"http://h:/x", false},
        {L"http://h:123456/x", false},
        {L"file://c/x", false},
        {L"javascript:alert(1)", false},
        {L"http://h/a b", false},
        {L"http://h/\" -x", false},
        {L"http://h/\"", false},
        {L"http://h/x\" \"--flag", false},
        {L"http://h/%zz", false},
        {L"http://h/%2", false},
        {L"http://h<script>/", false},
        {L"http://user@h/", false},
        {L"http://h/\u00e9", false},
        {L"http://h/a\tb", false},
        {L"http://h\\x", false},
        {L"http://-h/", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.web, IsWebAddress(c.address)) << testing::PrintToString(std::wstring(c.address));
}
