// The decode the engine window loads skin files through gives each damaged or forged file the outcome
// the container's own load gives it (the hostile fixtures' list), and tells the two kinds of "nothing
// to load" apart: a packed file that carries no skin, and a skin whose image this reader does not know.
#include "skin/form/DecodedSkin.h"
#include "skin/files/tests/SkinFileTesting.h"

#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// ok, error, "no stored skin" or "unknown image".
std::string OutcomeOf(const String& path, std::string& error)
{
    try {
        const TDecodedSkinFile file = DecodePackedSkinFile(path);
        if (!file.HasStoredSkin)
            return "no stored skin";
        return file.Skin ? "ok" : "unknown image";
    } catch (const Exception& e) {
        error = e.what();
        return "error";
    }
}

TEST(DecodedSkin, EachDamagedOrForgedFileGivesTheOutcomeTheContainersLoadGives)
{
    // The list's "empty" cases, by which of the two reasons loads nothing.
    const std::set<std::string> noStoredSkin{"packed_version4", "size_zero", "size_negative"};
    const std::set<std::string> unknownImage{"image_version4", "image_version_negative"};
    const std::vector<THostileSkin> cases = HostileSkins();
    ASSERT_GT(cases.size(), 20u);
    for (const THostileSkin& c : cases) {
        const std::string name = StringToUtf8(c.Name);
        std::string expected = c.Outcome;
        if (expected == "empty")
            expected = noStoredSkin.count(name) ? "no stored skin" : unknownImage.count(name) ? "unknown image" : "?";
        std::string error;
        EXPECT_EQ(OutcomeOf(SkinFixture(L"hostile/" + c.Name + L".skn"), error), expected) << name << ": " << error;
        if (expected == "error") {
            EXPECT_FALSE(error.empty()) << name;
        }
    }
}

TEST(DecodedSkin, AGoodFileDecodesWholeAndAMissingOneRaisesTheFileError)
{
    const TDecodedSkinFile file = DecodePackedSkinFile(SkinFixture(L"hostile/good.skn"));
    ASSERT_TRUE(file.HasStoredSkin);
    ASSERT_TRUE(file.Skin);
    EXPECT_FALSE(file.Skin->Content.ObjectList.empty());
    EXPECT_FALSE(file.Skin->Image.PictureAt(TSkinPictureSlot::Picture).empty());

    EXPECT_THROW(DecodePackedSkinFile(SkinFixture(L"no such skin.skn")), EFOpenError);
}

}  // namespace
