// A program that links both the raster library and the PNG codec, as Clipferry does: ".png" is read
// by the codec's picture whichever library's start-up runs first; the other formats stay here.
#include "codecs/png/PngPicture.h"
#include "codecs/png/tests/PngTestFiles.h"
#include "codecs/raster/FormatRegistry.h"
#include "codecs/raster/PNGGraphic.h"
#include "codecs/raster/TargaGraphic.h"
#include "toolkit/graphics/Picture.h"

#include <gtest/gtest.h>

namespace {

TEST(PngRouting, PngFilesLoadThroughTheCodecsPicture)
{
    EXPECT_EQ(TPicture::GraphicClassOfExtension(L"png"), GraphicClassOf<TPngPicture>());
    EXPECT_EQ(TPicture::GraphicClassOfExtension(L"PNG"), GraphicClassOf<TPngPicture>());
    EXPECT_GE(FormatRegistry().IndexOfExtension(L"png"), 0);

    // Palette transparency, which only the codec reads.
    const std::string path = FixturePath("ct3_4_trns_alpha.png");
    TPicture picture;
    picture.LoadFromFile(String(path.begin(), path.end()));
    auto* png = dynamic_cast<TPngPicture*>(picture.Graphic());
    ASSERT_NE(png, nullptr);
    EXPECT_TRUE(png->Transparent());
}

TEST(PngRouting, TheLibrarysPngReaderRegisteredLastStillLeavesPngToTheCodec)
{
    // The order in which the two start-ups run is the linker's: play the library's registration
    // again after the codec's.
    TFileFormatList& registry = FormatRegistry();
    registry.UnregisterFileFormat(L"png", GraphicClassOf<TPNGGraphic>());
    registry.RegisterFileFormat(L"png", L"Portable network graphic images", L"", {fkRaster}, false,
                                GraphicClassOf<TPNGGraphic>());
    EXPECT_EQ(TPicture::GraphicClassOfExtension(L"png"), GraphicClassOf<TPngPicture>());
}

TEST(PngRouting, TheLibrarysOtherFormatsStayItsOwn)
{
    EXPECT_EQ(TPicture::GraphicClassOfExtension(L"tga"), GraphicClassOf<TTargaGraphic>());
    EXPECT_EQ(TPicture::GraphicClassOfExtension(L"bmp"), GraphicClassOf<TBitmap>());
}

}  // namespace
