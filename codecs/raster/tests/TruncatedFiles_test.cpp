// Every reader on its reference pictures cut short, inside the header, the colour table or the
// pixels: when it refuses them, with the library's error (the format's own text), never the
// stream's read error that a caller of the picture registry does not expect.
#include "codecs/raster/AutodeskReader.h"
#include "codecs/raster/CutReader.h"
#include "codecs/raster/EpsReader.h"
#include "codecs/raster/GifReader.h"
#include "codecs/raster/PcdReader.h"
#include "codecs/raster/PcxReader.h"
#include "codecs/raster/PortableMapReader.h"
#include "codecs/raster/PsdReader.h"
#include "codecs/raster/PspReader.h"
#include "codecs/raster/RasterErrors.h"
#include "codecs/raster/RlaReader.h"
#include "codecs/raster/SgiReader.h"
#include "codecs/raster/TargaReader.h"
#include "codecs/raster/TiffReader.h"
#include "codecs/raster/tests/ReferencePictures.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "" when the reader loads the bytes or refuses them with the library's error, else the error.
template <typename TReader>
std::string FaultOnCutFile(const TBytes& bytes)
{
    try {
        LoadPicture<TReader>(bytes);
    } catch (const EInvalidGraphic&) {
        return "";
    } catch (const EGraphicCompression&) {
        return "";
    } catch (const Exception& error) {
        return std::string("another error: ") + error.what();
    }
    return "";
}

template <typename TReader>
void ExpectCutFilesTold(const char* name)
{
    SCOPED_TRACE(name);
    const TBytes whole = ReadFileBytes(RasterFixture(name));
    for (std::size_t length : {std::size_t(4), std::size_t(9), std::size_t(17), std::size_t(30), std::size_t(60),
                               std::size_t(130), std::size_t(300), std::size_t(800), whole.size() / 2,
                               whole.size() - 1}) {
        if (length >= whole.size())
            continue;
        EXPECT_EQ(FaultOnCutFile<TReader>(TBytes(whole.begin(), whole.begin() + std::ptrdiff_t(length))), "")
            << "cut to " << length << " of " << whole.size() << " bytes";
    }
}

}  // namespace

TEST(TruncatedFiles, EveryReaderTellsACutFileWithItsOwnError)
{
    ExpectCutFilesTold<TTargaReader>("tga_rgb_rle.tga");
    ExpectCutFilesTold<TTargaReader>("tga_magick_palette.tga");
    ExpectCutFilesTold<TPortableMapReader>("pnm_p6.ppm");
    ExpectCutFilesTold<TPcxReader>("pcx_palette.pcx");
    ExpectCutFilesTold<TGifReader>("gif_plain.gif");
    ExpectCutFilesTold<TPsdReader>("psd_rgb_raw.psd");
    ExpectCutFilesTold<TPspReader>("psp_rgb_rle.psp");
    ExpectCutFilesTold<TSgiReader>("sgi_rgb_raw.sgi");
    ExpectCutFilesTold<TPcdReader>("pcd_magick.pcd");
    ExpectCutFilesTold<TRlaReader>("rla_rgb.rla");
    ExpectCutFilesTold<TCutReader>("cut_grey.cut");
    ExpectCutFilesTold<TAutodeskReader>("autodesk.cel");
    ExpectCutFilesTold<TTiffReader>("tiff_raw_rgb.tif");
    ExpectCutFilesTold<TTiffReader>("tiff_palette.tif");
    ExpectCutFilesTold<TEpsReader>("eps_preview.eps");
}
