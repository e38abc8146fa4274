// The main form's modes, categories and checks.
#include "uploader/upload/MainFormRules.h"

#include <gtest/gtest.h>

TEST(MainFormRules, ModesAndTheirPrefixes)
{
    EXPECT_EQ(L"Youtube.", ModePrefix(0));
    EXPECT_EQ(L"Photo.", ModePrefix(1));
    EXPECT_EQ(L"", ModePrefix(2));
    EXPECT_TRUE(IsKnownUploadMode(0));
    EXPECT_TRUE(IsKnownUploadMode(1));
    EXPECT_FALSE(IsKnownUploadMode(2));
    EXPECT_FALSE(IsKnownUploadMode(255));
}

TEST(MainFormRules, CategoryCodesMatchWithoutCaseAndRowsAreBoundsChecked)
{
    ASSERT_EQ(32u, CategoryRows().size());
    EXPECT_EQ(L"People & Blogs", String(CategoryRows()[kDefaultCategoryRow].Name));
    EXPECT_EQ(2, CategoryRowOf(L"music"));
    EXPECT_EQ(31, CategoryRowOf(L"Trailers"));
    EXPECT_EQ(-1, CategoryRowOf(L"22"));
    EXPECT_EQ(-1, CategoryRowOf(L""));
    EXPECT_EQ(L"Film", CategoryCodeAt(0));
    EXPECT_EQ(L"", CategoryCodeAt(-1));
    EXPECT_EQ(L"", CategoryCodeAt(32));
}

TEST(MainFormRules, ChecksRunInOrderAndStopAtTheFirstFailure)
{
    const auto exists = [](const String& name) { return name == L"C:\\there.avi"; };
    const TUploadFields good{true, L"me", L"pw", L"T", L"C:\\there.avi", 3};
    struct Case {
        std::function<void(TUploadFields&)> change;
        const wchar_t* key;
    } cases[] = {
        {[](TUploadFields&) {}, L""},
        {[](TUploadFields& f) { f.UserName.clear(), f.Password.clear(); }, L"CFY_InputUserName"},
        {[](TUploadFields& f) { f.Password.clear(), f.Title.clear(); }, L"CFY_InputPassword"},
        {[](TUploadFields& f) { f.VideoMode = false, f.Password.clear(); }, L""},
        {[](TUploadFields& f) { f.Title.clear(), f.FileName.clear(); }, L"CFY_InputTitle"},
        {[](TUploadFields& f) { f.FileName.clear(); }, L"CFY_FileNotExists"},
        {[](TUploadFields& f) { f.FileName = L"C:\\gone.avi", f.CategoryRow = -1; }, L"CFY_FileNotExists"},
        {[](TUploadFields& f) { f.CategoryRow = -1; }, L"CFY_SelectCategory"},
        {[](TUploadFields& f) { f.CategoryRow = 40; }, L"CFY_SelectCategory"},
    };
    for (const auto& c : cases) {
        TUploadFields fields = good;
        c.change(fields);
        EXPECT_EQ(c.key, FirstFailedCheck(fields, exists));
    }
}
