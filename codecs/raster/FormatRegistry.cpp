#include "codecs/raster/FormatRegistry.h"

#include "codecs/raster/AutodeskGraphic.h"
#include "codecs/raster/CUTGraphic.h"
#include "codecs/raster/GIFGraphic.h"
#include "codecs/raster/PCDGraphic.h"
#include "codecs/raster/PCXGraphic.h"
#include "codecs/raster/PNGGraphic.h"
#include "codecs/raster/PPMGraphic.h"
#include "codecs/raster/PSDGraphic.h"
#include "codecs/raster/PSPGraphic.h"
#include "codecs/raster/RLAGraphic.h"
#include "codecs/raster/SGIGraphic.h"
#include "codecs/raster/TIFFGraphic.h"
#include "codecs/raster/TargaGraphic.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Icon.h"
#include "toolkit/graphics/JpegImage.h"
#include "toolkit/graphics/Metafile.h"
#include "toolkit/graphics/Picture.h"

#include <algorithm>
#include <iterator>

namespace {

struct TFormatRow {
    const wchar_t* extension;
    const wchar_t* commonDescription;
    const wchar_t* individualDescription;
    TFileKinds kinds;
    TGraphicClass (*graphicClass)();
};

template <typename T>
TGraphicClass ClassOf()
{
    return GraphicClassOf<T>();
}

// In registration order.
const TFormatRow kStartupFormats[] = {
    {L"bmp", L"Windows bitmaps", L"", {fkRaster}, ClassOf<TBitmap>},
    {L"ico", L"Windows icons", L"", {fkRaster}, ClassOf<TIcon>},
    {L"wmf", L"Windows metafiles", L"", {fkVector}, ClassOf<TMetafile>},
    {L"emf", L"Windows metafiles", L"Windows enhanced meta files", {fkVector}, ClassOf<TMetafile>},
    {L"jfif", L"JPG images", L"JFIF images", {fkRaster}, ClassOf<TJPEGImage>},
    {L"jpg", L"", L"JPG images", {fkRaster}, ClassOf<TJPEGImage>},
    {L"jpe", L"", L"JPE images", {fkRaster}, ClassOf<TJPEGImage>},
    {L"jpeg", L"", L"JPEG images", {fkRaster}, ClassOf<TJPEGImage>},
    {L"rle", L"Windows bitmaps", L"Run length encoded Windows bitmaps", {fkRaster}, ClassOf<TBitmap>},
    {L"dib", L"", L"Device independant Windows bitmaps", {fkRaster}, ClassOf<TBitmap>},
    {L"win", L"Truevision images", L"", {fkRaster}, ClassOf<TTargaGraphic>},
    {L"vst", L"", L"", {fkRaster}, ClassOf<TTargaGraphic>},
    {L"vda", L"", L"", {fkRaster}, ClassOf<TTargaGraphic>},
    {L"tga", L"", L"", {fkRaster}, ClassOf<TTargaGraphic>},
    {L"icb", L"", L"", {fkRaster}, ClassOf<TTargaGraphic>},
    // TIFF and EPS
    {L"tiff", L"Tagged image file format images", L"Macintosh TIFF images", {fkMultiImage, fkRaster}, ClassOf<TTIFFGraphic>},
    {L"tif", L"", L"PC TIF images", {fkMultiImage, fkRaster}, ClassOf<TTIFFGraphic>},
    {L"fax", L"", L"GFI fax images", {fkMultiImage, fkRaster}, ClassOf<TTIFFGraphic>},
    {L"eps", L"Encapsulated Postscript images", L"", {fkRaster}, ClassOf<TEPSGraphic>},
    {L"pcx", L"ZSoft Paintbrush images", L"", {fkRaster}, ClassOf<TPCXGraphic>},
    {L"pcc", L"", L"", {fkRaster}, ClassOf<TPCXGraphic>},
    {L"scr", L"", L"Word 5.x screen capture images", {fkRaster}, ClassOf<TPCXGraphic>},
    {L"rpf", L"Alias/Wavefront images", L"", {fkRaster}, ClassOf<TRLAGraphic>},
    {L"rla", L"", L"", {fkRaster}, ClassOf<TRLAGraphic>},
    {L"sgi", L"SGI images", L"SGI true color images", {fkRaster}, ClassOf<TSGIGraphic>},
    {L"rgba", L"", L"SGI true color images with alpha", {fkRaster}, ClassOf<TSGIGraphic>},
    {L"rgb", L"", L"SGI true color images", {fkRaster}, ClassOf<TSGIGraphic>},
    {L"bw", L"", L"SGI black/white images", {fkRaster}, ClassOf<TSGIGraphic>},
    {L"psd", L"Photoshop images", L"", {fkLayers, fkRaster}, ClassOf<TPSDGraphic>},
    {L"pdd", L"", L"", {fkLayers, fkRaster}, ClassOf<TPSDGraphic>},
    {L"ppm", L"Portable map images", L"Portable pixel map images", {fkRaster}, ClassOf<TPPMGraphic>},
    {L"pgm", L"", L"Portable gray map images", {fkRaster}, ClassOf<TPPMGraphic>},
    {L"pbm", L"", L"Portable bitmap images", {fkRaster}, ClassOf<TPPMGraphic>},
    {L"cel", L"Autodesk images", L"", {fkRaster}, ClassOf<TAutodeskGraphic>},
    {L"pic", L"Autodesk images", L"", {fkRaster}, ClassOf<TAutodeskGraphic>},
    {L"pcd", L"Kodak Photo-CD images", L"", {fkRaster}, ClassOf<TPCDGraphic>},
    {L"gif", L"CompuServe images", L"", {fkAnimation, fkMultiImage, fkRaster}, ClassOf<TGIFGraphic>},
    {L"cut", L"Dr. Halo images", L"", {fkRaster}, ClassOf<TCUTGraphic>},
    {L"psp", L"Paintshop Pro images", L"", {fkRaster, fkVector}, ClassOf<TPSPGraphic>},
    {L"png", L"Portable network graphic images", L"", {fkRaster}, ClassOf<TPNGGraphic>},
};

// The classes this library registers for its extensions.
bool IsOwnReader(TGraphicClass graphicClass)
{
    return std::any_of(std::begin(kStartupFormats), std::end(kStartupFormats),
                       [graphicClass](const TFormatRow& row) { return row.graphicClass() == graphicClass; });
}

// Unit shut-down: the readers' classes first, then the bitmap's extra extensions, then the rest
// goes with the registry.
struct TRegistryOwner {
    TRegistryOwner()
    {
        // The picture registry must outlive this one, whose shut-down still talks to it: statics end
        // in the reverse order of their construction, so it is made first.
        TPicture::FileFormats();
    }

    // The picture registry lets the newest registration of an extension win, and units start in
    // link order. An extension that another library's class already reads stays with it, whichever
    // starts first: a program that links the PNG codec reads ".png" with the codec's picture, which
    // knows transparency and gamma better than this library's reader.
    TFileFormatList list{TPictureRegistryLink{
        [](const String& extension, const String& description, TGraphicClass graphicClass) {
            const TGraphicClass current = TPicture::GraphicClassOfExtension(extension);
            if (current && current != graphicClass && !IsOwnReader(current))
                return;
            TPicture::RegisterFileFormat(extension, description, graphicClass);
        },
        [](TGraphicClass graphicClass) { TPicture::UnregisterGraphicClass(graphicClass); }}};

    ~TRegistryOwner()
    {
        UnregisterReader(GraphicClassOf<TPSPGraphic>());
        UnregisterReader(GraphicClassOf<TPSDGraphic>());
        UnregisterReader(GraphicClassOf<TTargaGraphic>());
        UnregisterReader(GraphicClassOf<TTIFFGraphic>());
        UnregisterReader(GraphicClassOf<TEPSGraphic>());
        UnregisterReader(GraphicClassOf<TSGIGraphic>());
        UnregisterReader(GraphicClassOf<TPCXGraphic>());
        UnregisterReader(GraphicClassOf<TAutodeskGraphic>());
        UnregisterReader(GraphicClassOf<TPCDGraphic>());
        UnregisterReader(GraphicClassOf<TPPMGraphic>());
        UnregisterReader(GraphicClassOf<TCUTGraphic>());
        UnregisterReader(GraphicClassOf<TGIFGraphic>());
        UnregisterReader(GraphicClassOf<TRLAGraphic>());
        list.UnregisterFileFormat(L"rle", GraphicClassOf<TBitmap>());
        list.UnregisterFileFormat(L"dib", GraphicClassOf<TBitmap>());
        UnregisterReader(GraphicClassOf<TPNGGraphic>());
    }

    void UnregisterReader(TGraphicClass graphicClass)
    {
        if (list.IndexOfClass(graphicClass) >= 0)
            list.UnregisterFileFormat(L"", graphicClass);
    }
};

TRegistryOwner& Owner()
{
    static TRegistryOwner owner;
    return owner;
}

}  // namespace

TFileFormatList& FormatRegistry()
{
    return Owner().list;
}

void RegisterRasterFormats()
{
    static const bool registered = [] {
        TFileFormatList& list = FormatRegistry();
        for (const TFormatRow& row : kStartupFormats)
            list.RegisterFileFormat(row.extension, row.commonDescription, row.individualDescription, row.kinds,
                                    false, row.graphicClass());
        return true;
    }();
    (void)registered;
}

namespace {

// The registration of the unit's start: any program that links the library reads its formats.
const bool g_rasterFormatsRegistered = (RegisterRasterFormats(), true);

}  // namespace
