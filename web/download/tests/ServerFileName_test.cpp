#include "web/download/ServerFileName.h"

#include <gtest/gtest.h>

namespace {

struct TNameCase {
    const wchar_t* Suggested;
    const wchar_t* Plain;
    const char* Fault;  // what a name like this did before it was made plain
};

class PlainFileNameTest : public ::testing::TestWithParam<TNameCase> {};

TEST_P(PlainFileNameTest, StaysOneNameInsideTheFolder)
{
    EXPECT_EQ(PlainFileName(GetParam().Suggested), GetParam().Plain) << GetParam().Fault;
}

INSTANTIATE_TEST_SUITE_P(
    Names, PlainFileNameTest,
    ::testing::Values(
        TNameCase{L"report.pdf", L"report.pdf", "a plain name stays as it is"},
        TNameCase{L"..\\evil.txt", L"evil.txt", "wrote into the parent folder"},
        TNameCase{L"../../evil.txt", L"evil.txt", "wrote two folders up"},
        TNameCase{L"C:\\Windows\\win.ini", L"win.ini", "an absolute path replaced a system file"},
        TNameCase{L"\\\\server\\share\\x.bin", L"x.bin", "a network path"},
        TNameCase{L"C:evil.txt", L"C_evil.txt", "a drive-relative path"},
        TNameCase{L"a.txt:hidden", L"a.txt_hidden", "an alternate data stream"},
        TNameCase{L"?file=a.txt", L"_file=a.txt", "checked under one name, written under another"},
        TNameCase{L"a*b|c<d>e\"f", L"a_b_c_d_e_f", "characters a path cannot hold"},
        TNameCase{L"tab\there\x01", L"tab_here_", "control characters"},
        TNameCase{L"..", L"", "the parent folder itself"},
        TNameCase{L".", L"", "the folder itself"},
        TNameCase{L"dir/", L"", "a folder name with nothing after it"},
        TNameCase{L"  spaced.txt . .", L"spaced.txt", "ends Windows drops"},
        TNameCase{L"CON", L"_CON", "a device"},
        TNameCase{L"nul.txt", L"_nul.txt", "a device with an extension"},
        TNameCase{L"lpt9 .log", L"_lpt9 .log", "a device with a blank"},
        TNameCase{L"CONIN$", L"_CONIN$", "the console's input device"},
        TNameCase{L"conout$.txt", L"_conout$.txt", "the console's output device"},
        TNameCase{L"COM0", L"_COM0", "port 0 is a device too"},
        TNameCase{L"lpt0.log", L"_lpt0.log", "printer port 0"},
        TNameCase{L"COM\u00B9", L"_COM\u00B9", "a port numbered by a superscript digit"},
        TNameCase{L"lpt\u00B2.txt", L"_lpt\u00B2.txt", "a printer port numbered by a superscript two"},
        TNameCase{L"COM\u00B3 .bin", L"_COM\u00B3 .bin", "a superscript three with a blank"},
        TNameCase{L"COM10", L"COM10", "ports past nine are plain names"},
        TNameCase{L"console.txt", L"console.txt", "only whole device names count"},
        TNameCase{L".profile", L".profile", "a leading dot is a name"}));

TEST(PlainFileNameTest, ALongNameIsCutButKeepsItsExtension)
{
    const String name = PlainFileName(String(500, L'a') + L".zip");
    EXPECT_EQ(name.size(), 160u);
    EXPECT_TRUE(name.ends_with(L"a.zip"));
}

struct TDispositionCase {
    const wchar_t* Value;
    const wchar_t* Name;
};

class DispositionFileNameTest : public ::testing::TestWithParam<TDispositionCase> {};

TEST_P(DispositionFileNameTest, TakesTheNamedFile)
{
    EXPECT_EQ(DispositionFileName(GetParam().Value), GetParam().Name);
}

INSTANTIATE_TEST_SUITE_P(Values, DispositionFileNameTest,
                         ::testing::Values(TDispositionCase{L"attachment; filename=\"a b.txt\"", L"a b.txt"},
                                           TDispositionCase{L"attachment; filename=\"a.txt\"; size=3", L"a.txt"},
                                           TDispositionCase{L"attachment; filename=plain.txt; x=1", L"plain.txt"},
                                           TDispositionCase{L"attachment; filename=\"open", L"open"},
                                           TDispositionCase{L"inline", L""}));

}  // namespace
