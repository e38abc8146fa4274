// The language files Clipferry carries: each one reads, names its language, and has a text for
// every key the program looks up.
#include "uploader/kit/KitMultiLangLan.h"
#include "uploader/kit/KitTexts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

std::filesystem::path LanguageFolder()
{
    const char* root = std::getenv("CV_SOURCE_DIR");
    return std::filesystem::path(root ? root : ".") / "uploader" / "data" / "lang";
}

class LanguageFileTest : public ::testing::TestWithParam<const wchar_t*> {};

TEST_P(LanguageFileTest, HasEveryLookedUpText)
{
    const std::filesystem::path file = LanguageFolder() / (String(GetParam()) + L".lan");
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    TKitMultiLangLan table;
    table.LoadFromFile(file.wstring());
    String language;
    ASSERT_TRUE(table.GetValue(L"Info", String(), language, L"Language"));
    EXPECT_EQ(language, GetParam());
    for (const TKitText& text : LookedUpTexts()) {
        String value;
        EXPECT_TRUE(table.GetValue(text.Section, String(), value, text.Key) && !value.empty())
            << "missing [" << String(text.Section) << "] " << String(text.Key);
    }
    String timer;
    table.GetValue(update_text::Timer.Section, String(), timer, update_text::Timer.Key);
    EXPECT_NE(timer.find(L"{1}"), String::npos);
}

INSTANTIATE_TEST_SUITE_P(Carried, LanguageFileTest, ::testing::Values(L"English", L"German", L"French"));

}  // namespace
