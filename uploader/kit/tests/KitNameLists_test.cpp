#include "uploader/kit/KitNameLists.h"

#include <gtest/gtest.h>

namespace {

TEST(KitNameLists, SkinNames)
{
    EXPECT_EQ(SkinNamesFromFiles({L"Ember.skn", L"default.skn", L"Aqua.nsf.skn", L"Ember.nsf.skn", L"My.Look.skn"}),
              (std::vector<String>{L"Default", L"Aqua", L"Ember", L"My.Look"}));
    EXPECT_EQ(SkinNamesFromFiles({}), std::vector<String>{L"Default"});
    EXPECT_EQ(SkinNamesFromFiles({L"Default.skn", L"Ember.skn"}), (std::vector<String>{L"Default", L"Ember"}));
}

TEST(KitNameLists, LanguageNames)
{
    EXPECT_EQ(LanguageNamesFromFiles({L"German.lan", L"english.lan", L"French.lan"}),
              (std::vector<String>{L"English", L"French", L"German"}));
}

}  // namespace
