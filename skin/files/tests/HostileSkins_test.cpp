// Damaged and forged skins (written by make_fixtures.py, listed in fixtures/hostile.txt): each gives a
// clear error or an empty skin, never a hang or a crash, and loads fine where it should.
#include "skin/files/SkinFileContents.h"
#include "skin/files/tests/SkinFileTesting.h"

#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TOutcome {
    std::string Kind;  // ok, empty or error
    std::string Error;
};

TOutcome Load(const String& name)
{
    try {
        const auto skin = ReadPackedSkinContents(ReadFileBytes(SkinFixture(L"hostile/" + name + L".skn")));
        return {skin ? "ok" : "empty", {}};
    } catch (const Exception& error) {
        return {"error", error.what()};
    }
}

TEST(HostileSkins, EachCaseGivesItsOutcome)
{
    const std::vector<THostileSkin> cases = HostileSkins();
    ASSERT_GT(cases.size(), 20u);
    for (const THostileSkin& c : cases) {
        const TOutcome outcome = Load(c.Name);
        EXPECT_EQ(outcome.Kind, c.Outcome) << "case " << StringToUtf8(c.Name) << " (" << c.What << "): " << outcome.Error;
        if (outcome.Kind == "error") {
            EXPECT_FALSE(outcome.Error.empty()) << StringToUtf8(c.Name);
        }
    }
}

TEST(HostileSkins, ForgedCountsAreBoundedByTheKeysPresent)
{
    const auto skin = ReadPackedSkinContents(ReadFileBytes(SkinFixture(L"hostile/ini_count_huge.skn")));
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->Controls.size(), 3u);
    EXPECT_EQ(skin->Objects.size(), 2u);  // the third entry's word names no class
    const auto lines = ReadPackedSkinContents(ReadFileBytes(SkinFixture(L"hostile/linecount_huge.skn")));
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->Controls.size(), 3u);
}

TEST(HostileSkins, AnAbsentPictureMayHaveAnyNonZeroPresenceByte)
{
    const auto skin = ReadPackedSkinContents(ReadFileBytes(SkinFixture(L"hostile/presence_byte_2.skn")));
    ASSERT_TRUE(skin);
    EXPECT_TRUE(skin->Image.PictureAt(TSkinPictureSlot::Mask).empty());
    EXPECT_FALSE(skin->Image.PictureAt(TSkinPictureSlot::RollUpPicture).empty());
    EXPECT_EQ(skin->Image.ActivePictures.size(), 3u);
}

TEST(HostileSkins, ErrorsNameWhatIsWrong)
{
    EXPECT_NE(Load(L"bfsize_past_end").Error.find("picture \"picture\""), std::string::npos);
    EXPECT_NE(Load(L"active_count_huge").Error.find("active picture 3 of 2000000000"), std::string::npos);
    EXPECT_NE(Load(L"size_past_end").Error.find("1000000000"), std::string::npos);
    EXPECT_NE(Load(L"rect_empty_field").Error.find("is not a valid integer value"), std::string::npos);
    EXPECT_NE(Load(L"truncated_stream").Error.find("ends before"), std::string::npos);
}

}  // namespace
