#include "rtl/TextFile.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

TEST(TextFile, DetectsTheEncodingAndWritesTheSameFormBack)
{
    struct {
        const char* name;
        std::string bytes;
        TTextEncoding encoding;
        String text;
    } cases[] = {
        {"empty", "", TTextEncoding::Ansi, L""},
        {"ascii", "[a]\r\nk=v\r\n", TTextEncoding::Ansi, L"[a]\r\nk=v\r\n"},
        {"windows-1252", "caf\xE9 \x80\x81", TTextEncoding::Ansi, L"caf\u00e9 \u20ac\u0081"},
        {"utf-8 without mark", "caf\xC3\xA9", TTextEncoding::Utf8, L"caf\u00e9"},
        {"utf-8 with mark", "\xEF\xBB\xBFk=\xE2\x82\xAC", TTextEncoding::Utf8Bom, L"k=\u20ac"},
        {"utf-8 mark only", "\xEF\xBB\xBF", TTextEncoding::Utf8Bom, L""},
        {"utf-16 little endian", "\xFF\xFEk\0=\0\xAC\x20"s, TTextEncoding::Utf16LE, L"k=\u20ac"},
        {"utf-16 big endian", "\xFE\xFF\0k\0=\x20\xAC"s, TTextEncoding::Utf16BE, L"k=\u20ac"},
        // Bytes that only look like UTF-8 in part stay in the code page.
        {"broken utf-8", "\xC3\xA9\xC3", TTextEncoding::Ansi, L"\u00c3\u00a9\u00c3"},
        {"overlong utf-8", "\xC0\xAF", TTextEncoding::Ansi, L"\u00c0\u00af"},
    };
    for (auto& c : cases) {
        const TDecodedText decoded = DecodeText(c.bytes);
        EXPECT_EQ(c.encoding, decoded.Encoding) << c.name;
        EXPECT_EQ(c.text, decoded.Text) << c.name;
        TTextEncoding encoding = decoded.Encoding;
        EXPECT_EQ(c.bytes, EncodeText(decoded.Text, encoding)) << c.name;
        EXPECT_EQ(c.encoding, encoding) << c.name;
    }
}

TEST(TextFile, Utf16KeepsAstralCharactersAndSurvivesAnOddByte)
{
    const TDecodedText decoded = DecodeText("\xFF\xFE\x3D\xD8\x00\xDE" "A"s);
    String expected;
    AppendCodePoint(expected, 0x1F600);
    expected.push_back(static_cast<wchar_t>(0xFFFD));
    EXPECT_EQ(expected, decoded.Text);
    TTextEncoding encoding = TTextEncoding::Utf16LE;
    EXPECT_EQ("\xFF\xFE\x3D\xD8\x00\xDE\xFD\xFF"s, EncodeText(decoded.Text, encoding));
}

TEST(TextFile, AnsiTextOutsideTheCodePageIsWrittenAsUtf8)
{
    TTextEncoding encoding = TTextEncoding::Ansi;
    EXPECT_EQ("\xEF\xBB\xBF\xD0\x96", EncodeText(L"\u0416", encoding));
    EXPECT_EQ(TTextEncoding::Utf8Bom, encoding);
}

TEST(TextFile, InstalledCodePageIsUsed)
{
    SetAnsiCodePage({[](std::string_view bytes) { return String(bytes.size(), L'?'); },
                     [](std::wstring_view) -> std::optional<std::string> { return std::string("x"); }});
    EXPECT_EQ(L"??", DecodeText("\xE9\xE9").Text);
    TTextEncoding encoding = TTextEncoding::Ansi;
    EXPECT_EQ("x", EncodeText(L"anything", encoding));
    SetAnsiCodePage(Windows1252CodePage());
}

}  // namespace
