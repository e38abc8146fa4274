#include "skin/language/LanguageFile.h"

#include "rtl/Exceptions.h"
#include "rtl/FileSystem.h"
#include "rtl/StringRoutines.h"
#include "rtl/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

void WriteBytes(const String& fileName, const std::string& bytes)
{
    std::ofstream out(ToPath(fileName), std::ios::binary);
    out << bytes;
}

TEST(LanguageFileTest, MarkersDecodeInOrderAndWithoutRegardToCase)
{
    struct Case { const wchar_t* value; const wchar_t* text; const char* fault; };
    for (const Case c : {
             Case{L"Tips:<BR><BR>", L"Tips:\r\n\r\n", "a list value ends in a break"},
             Case{L"<SP>centred<sp>", L" centred ", "blank kept at either end"},
             Case{L"one<br>two<Br>three", L"one\r\ntwo\r\nthree", "lower and mixed case markers"},
             Case{L"Version %1 + 50%", L"Version %1 + 50%", "percent and plus stand for themselves"},
             Case{L"<B<SP>R>", L"<B R>", "<SP> is replaced after <BR>, so it cannot make one"},
             Case{L"<BR", L"<BR", "an unfinished marker stays"},
         }) {
        EXPECT_EQ(DecodeLangValue(c.value), c.text) << c.fault;
    }
}

TEST(LanguageFileTest, LineBreaksEncodeAsBreakMarkers)
{
    EXPECT_EQ(EncodeLangValue(L"a\r\nb\rc\nd\n\r"), L"a<BR>b<BR>c<BR>d<BR><BR>");
    EXPECT_EQ(LangFileValue(L"  two blanks\r\n "), L"<SP><SP>two blanks<BR><SP>");
    EXPECT_EQ(LangFileValue(L"   "), L"<SP><SP><SP>");
    EXPECT_EQ(LangFileValue(L""), L"");
    for (const wchar_t* text : {L" a ", L"x\r\ny\r\n", L"  ", L"tab\tinside", L" <br> "})
        EXPECT_EQ(DecodeLangValue(LangFileValue(text)), StringReplaceAll(text, L"<br>", L"\r\n"));
}

TEST(LanguageFileTest, StoredFormEscapesEverythingButPlainText)
{
    const std::string bytes = std::string("A=b %\t\x7f\x80\xe9\xff\r\n~ $&", 16);
    EXPECT_EQ(EscapeLangText(bytes), L"A=b %25%09%7f%80%e9%ff\r\n~ $&");
    EXPECT_EQ(EscapeLangText("Version %1"), L"Version %251");
}

TEST(LanguageFileTest, StoredFormEndsAtTheFirstNul)
{
    EXPECT_EQ(EscapeLangText(std::string("[Info]\0Language=X", 17)), L"[Info]");
}

TEST(LanguageFileTest, EveryByteStringSurvivesEscapeAndUnescape)
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(UnescapeLangText(EscapeLangText(all)), all);
    EXPECT_EQ(UnescapeLangText(L"%41%4a%4A%%x+"), "AJJ%x+");
    EXPECT_EQ(UnescapeLangText(L"caf\u00e9"), "caf\xc3\xa9") << "text beyond ASCII put in directly is UTF-8";
    String beyondTheBmp;
    AppendCodePoint(beyondTheBmp, 0x1F600);
    EXPECT_EQ(UnescapeLangText(beyondTheBmp + L"%41"), "\xf0\x9f\x98\x80" "A") << "a surrogate pair is one character";
}

TEST(LanguageFileTest, MalformedEscapesNameTheirPosition)
{
    struct Case { const wchar_t* stored; const wchar_t* message; };
    for (const Case c : {
             Case{L"ab%4", L"Error decoding URL style (%XX) encoded string at position 3"},
             Case{L"%", L"Error decoding URL style (%XX) encoded string at position 1"},
             Case{L"x%zz1", L"Invalid URL encoded character (%zz) at position 2"},
             Case{L"%4g", L"Invalid URL encoded character (%4g) at position 1"},
         }) {
        try {
            UnescapeLangText(c.stored);
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.Message(), c.message);
        }
    }
}

TEST(LanguageFileTest, FilesReadWholeAndMissingOnesReadEmpty)
{
    TTempFolder folder;
    WriteBytes(folder.File(L"a.lan"), std::string("[Info]\r\nLanguage=\xe9\0tail", 24));
    EXPECT_EQ(LoadFileToString(folder.File(L"a.lan")), std::string("[Info]\r\nLanguage=\xe9\0tail", 24));
    EXPECT_EQ(LoadFileToString(folder.File(L"missing.lan")), "");
    EXPECT_EQ(LoadFileToString(folder.File(L"")), "");
}

TEST(LanguageFileTest, ARunawayFileIsReadOnlyUpToTheLimit)
{
    TTempFolder folder;
    std::string huge = "[Info]\r\nLanguage=Huge\r\n";
    huge.resize(kMaxLanguageFileSize + 100, 'x');
    WriteBytes(folder.File(L"huge.lan"), huge);
    const std::string read = LoadFileToString(folder.File(L"huge.lan"));
    EXPECT_EQ(read.size(), kMaxLanguageFileSize);
    EXPECT_EQ(read.substr(0, 24), huge.substr(0, 24));
}

TEST(LanguageFileTest, Utf16FilesBecomeUtf8SoTheirNulsCutNothing)
{
    const std::string utf16le("\xff\xfe[\0A\0]\0\xe9\0", 10);
    EXPECT_EQ(LanguageFileBytes(utf16le), "\xef\xbb\xbf[A]\xc3\xa9");
    const std::string utf16be("\xfe\xff\0[\0]", 6);
    EXPECT_EQ(LanguageFileBytes(utf16be), "\xef\xbb\xbf[]");
    EXPECT_EQ(LanguageFileBytes("plain\xe9"), "plain\xe9");
}

}  // namespace
