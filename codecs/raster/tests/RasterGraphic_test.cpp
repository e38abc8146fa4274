#include "codecs/raster/FormatRegistry.h"
#include "codecs/raster/GIFGraphic.h"
#include "codecs/raster/PNGGraphic.h"
#include "codecs/raster/PSPGraphic.h"
#include "codecs/raster/SGIGraphic.h"
#include "codecs/raster/RasterErrors.h"
#include "codecs/raster/tests/RasterTestFiles.h"

#include "rtl/FileStream.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Icon.h"
#include "toolkit/graphics/JpegImage.h"
#include "toolkit/graphics/Metafile.h"
#include "toolkit/graphics/Picture.h"

#include <gtest/gtest.h>

namespace {

String Wide(const std::string& text)
{
    return String(text.begin(), text.end());
}

String DescriptionOf(const String& extension)
{
    for (const TFileFormat& format : TPicture::FileFormats())
        if (format.extension == extension)
            return format.description;
    return L"";
}

}  // namespace

TEST(FormatRegistry, AnnouncesTheFormatsAtStartUp)
{
    RegisterRasterFormats();
    struct TCase {
        const wchar_t* extension;
        TGraphicClass graphicClass;
        const wchar_t* description;
    };
    const TCase cases[] = {
        {L"bmp", GraphicClassOf<TBitmap>(), L"Windows bitmaps"},
        {L"ico", GraphicClassOf<TIcon>(), L"Windows icons"},
        {L"wmf", GraphicClassOf<TMetafile>(), L"Windows metafiles"},
        {L"emf", GraphicClassOf<TMetafile>(), L"Windows enhanced meta files"},
        {L"jfif", GraphicClassOf<TJPEGImage>(), L"JFIF images"},
        {L"jpe", GraphicClassOf<TJPEGImage>(), L"JPE images"},
        {L"rle", GraphicClassOf<TBitmap>(), L"Run length encoded Windows bitmaps"},
        {L"dib", GraphicClassOf<TBitmap>(), L"Device independant Windows bitmaps"},
        {L"png", GraphicClassOf<TPNGGraphic>(), L"Portable network graphic images"},
        {L"gif", GraphicClassOf<TGIFGraphic>(), L"CompuServe images"},
        {L"bw", GraphicClassOf<TSGIGraphic>(), L"SGI black/white images"},
        {L"psp", GraphicClassOf<TPSPGraphic>(), L"Paintshop Pro images"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(TPicture::GraphicClassOfExtension(c.extension), c.graphicClass) << c.extension;
        EXPECT_EQ(DescriptionOf(c.extension), c.description);
        EXPECT_GE(FormatRegistry().IndexOfExtension(c.extension), 0);
    }
    EXPECT_EQ(FormatRegistry().IndexOfExtension(L"PNG"), FormatRegistry().IndexOfExtension(L"png"));
}

TEST(FormatRegistry, RefusesASecondRegistration)
{
    RegisterRasterFormats();
    const std::size_t extensions = FormatRegistry().Extensions().size();
    try {
        FormatRegistry().RegisterFileFormat(L"png", L"", L"", {fkRaster}, false, GraphicClassOf<TBitmap>());
        FAIL() << "no error";
    } catch (const EInvalidGraphic& error) {
        EXPECT_EQ(error.Message(), L"Attempt to register png twice.");
    }
    EXPECT_EQ(FormatRegistry().Extensions().size(), extensions);
    EXPECT_EQ(TPicture::GraphicClassOfExtension(L"png"), GraphicClassOf<TPNGGraphic>());
}

TEST(RasterGraphic, CanLoadFile)
{
    const String png = Wide(PngFixturePath("ct2_8.png"));
    TRasterGraphic base;
    EXPECT_FALSE(base.CanLoadFile(png));
    TPNGGraphic reader;
    EXPECT_TRUE(reader.CanLoadFile(png));
    EXPECT_FALSE(reader.CanLoadFile(Wide(PngFixturePath("ct2_8.rgba"))));
    EXPECT_THROW(reader.CanLoadFile(Wide(PngFixturePath("missing.png"))), EFOpenError);
}

TEST(RasterGraphic, AssignCopiesThePropertiesAndPixels)
{
    TPNGGraphic source;
    source.LoadFromFile(Wide(PngFixturePath("ct2_8_ancillary.png")));
    TPNGGraphic copy;
    copy.Assign(&source);
    EXPECT_EQ(copy.Properties.PixelWidth, 8u);
    EXPECT_EQ(copy.Properties.ColorModel, cmRGB);
    EXPECT_EQ(copy.Width(), 8);
    EXPECT_EQ(copy.PixelFormat(), pf24bit);
}
