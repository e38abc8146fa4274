// Every reader as Clipferry's photo upload reaches it: a file opened through TPicture by its
// extension, then saved as JPEG.
#include "codecs/raster/AutodeskGraphic.h"
#include "codecs/raster/CUTGraphic.h"
#include "codecs/raster/FormatRegistry.h"
#include "codecs/raster/GIFGraphic.h"
#include "codecs/raster/PCDGraphic.h"
#include "codecs/raster/PCXGraphic.h"
#include "codecs/raster/PPMGraphic.h"
#include "codecs/raster/PSDGraphic.h"
#include "codecs/raster/PSPGraphic.h"
#include "codecs/raster/RLAGraphic.h"
#include "codecs/raster/RasterGraphic.h"
#include "codecs/raster/SGIGraphic.h"
#include "codecs/raster/TIFFGraphic.h"
#include "codecs/raster/TargaGraphic.h"
#include "codecs/raster/tests/RasterTestFiles.h"

#include "rtl/MemoryStream.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/JpegImage.h"
#include "toolkit/graphics/Picture.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

String Wide(const std::string& text)
{
    return String(text.begin(), text.end());
}

struct TReaderCase {
    const char* file;
    const std::type_info& graphic;
};

}  // namespace

TEST(ReaderRegistration, PictureLoadsEveryFormatByExtensionAndSavesItAsJpeg)
{
    RegisterRasterFormats();
    const TReaderCase cases[] = {
        {"tga_rgb_rle.tga", typeid(TTargaGraphic)},
        {"pnm_p6.ppm", typeid(TPPMGraphic)},
        {"pcx_palette.pcx", typeid(TPCXGraphic)},
        {"pcx_rgb.pcx", typeid(TPCXGraphic)},
        {"pnm_p5.pgm", typeid(TPPMGraphic)},
        {"pnm_p4.pbm", typeid(TPPMGraphic)},
        {"gif_interlaced.gif", typeid(TGIFGraphic)},
        {"psd_magick_alpha.psd", typeid(TPSDGraphic)},
        {"psp_rgb_rle.psp", typeid(TPSPGraphic)},
        {"sgi_magick_rle.sgi", typeid(TSGIGraphic)},
        {"sgi_grey_raw.bw", typeid(TSGIGraphic)},
        {"pcd_magick.pcd", typeid(TPCDGraphic)},
        {"rla_rgba_top.rla", typeid(TRLAGraphic)},
        {"cut_palette.cut", typeid(TCUTGraphic)},
        {"autodesk.cel", typeid(TAutodeskGraphic)},
        // TIFF and EPS
        {"tiff_lzw_rgb.tif", typeid(TTIFFGraphic)},
        {"tiff_fax3.fax", typeid(TTIFFGraphic)},
        {"tiff_palette.tiff", typeid(TTIFFGraphic)},
        {"tiff_jpegfile_rgb.tif", typeid(TTIFFGraphic)},
        {"eps_preview.eps", typeid(TEPSGraphic)},
    };
    for (const TReaderCase& c : cases) {
        SCOPED_TRACE(c.file);
        TPicture picture;
        picture.LoadFromFile(Wide(SourcePath(std::string("codecs/raster/tests/fixtures/") + c.file)));
        ASSERT_NE(picture.Graphic(), nullptr);
        EXPECT_EQ(typeid(*picture.Graphic()), c.graphic);
        EXPECT_FALSE(picture.Graphic()->Empty());
        TJPEGImage jpeg;
        jpeg.Assign(picture.Graphic());
        TMemoryStream stream;
        jpeg.SaveToStream(&stream);
        EXPECT_GT(stream.Size(), 100);
    }
}

TEST(TargaGraphic, SavingLeavesAFourBitPictureAsItWasAndReadsBack)
{
    TTargaGraphic graphic;
    graphic.SetPixelFormat(pf4bit);
    graphic.SetSize(5, 3);
    graphic.Canvas()->SetPixels(1, 2, TColor(RGB(255, 0, 0)));
    TMemoryStream stream;
    graphic.SaveToStream(&stream);
    EXPECT_EQ(graphic.PixelFormat(), pf4bit);
    stream.SetPosition(0);
    TTargaGraphic copy;
    copy.LoadFromStream(&stream);
    EXPECT_EQ(copy.PixelFormat(), pf8bit);
    EXPECT_EQ(copy.Canvas()->Pixels(1, 2), TColor(RGB(255, 0, 0)));
    EXPECT_EQ(copy.Canvas()->Pixels(0, 0), graphic.Canvas()->Pixels(0, 0));
}

TEST(TargaGraphic, SavesTopDownBitmapsUpright)
{
    TTargaGraphic graphic;
    graphic.SetPixelFormat(pf24bit);
    graphic.SetSize(2, 2);
    graphic.Canvas()->SetPixels(0, 0, TColor(RGB(10, 20, 30)));
    TMemoryStream stream;
    graphic.SaveToStream(&stream);
    stream.SetPosition(0);
    TTargaGraphic copy;
    copy.LoadFromStream(&stream);
    EXPECT_EQ(copy.Canvas()->Pixels(0, 0), TColor(RGB(10, 20, 30)));
}

TEST(CUTGraphic, LoadingAFileTakesThePaletteFileBesideIt)
{
    const TBytes reference = ReadFileBytes(SourcePath("codecs/raster/tests/fixtures/cut_palette.rgba"));
    TCUTGraphic graphic;
    graphic.LoadFromFile(Wide(SourcePath("codecs/raster/tests/fixtures/cut_palette.cut")));
    EXPECT_EQ(graphic.Canvas()->Pixels(0, 0), TColor(RGB(reference[0], reference[1], reference[2])));
    EXPECT_EQ(graphic.Canvas()->Pixels(12, 6), TColor(RGB(reference[4 * 90], reference[4 * 90 + 1], reference[4 * 90 + 2])));

    // Without one the indices are levels of grey.
    TCUTGraphic grey;
    grey.LoadFromFile(Wide(SourcePath("codecs/raster/tests/fixtures/cut_grey.cut")));
    const TBytes levels = ReadFileBytes(SourcePath("codecs/raster/tests/fixtures/cut_grey.rgba"));
    EXPECT_EQ(grey.Canvas()->Pixels(0, 0), TColor(RGB(levels[0], levels[1], levels[2])));
}
