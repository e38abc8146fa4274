// Names nothing of the PNG picture unit, as a program that only loads pictures through TPicture:
// ".png" must still be registered.
#include "codecs/png/tests/PngTestFiles.h"
#include "toolkit/graphics/Picture.h"

#include <gtest/gtest.h>

namespace {

TEST(PngRegistration, LinkingTheLibraryIsEnoughForPngFilesToLoad)
{
    ASSERT_NE(TPicture::GraphicClassOfExtension(L"png"), nullptr);
    const std::string path = FixturePath("ct6_8.png");
    TPicture picture;
    picture.LoadFromFile(String(path.begin(), path.end()));
    ASSERT_NE(picture.Graphic(), nullptr);
    EXPECT_EQ(picture.Graphic()->ClassName(), L"TPngPicture");
    EXPECT_EQ(picture.Width(), 13);
    EXPECT_EQ(picture.Height(), 11);
}

}  // namespace
