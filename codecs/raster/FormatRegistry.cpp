#include "codecs/raster/FormatRegistry.h"

#include "codecs/raster/PCXGraphic.h"
#include "codecs/raster/PNGGraphic.h"
#include "codecs/raster/PPMGraphic.h"
#include "codecs/raster/TIFFGraphic.h"
#include "codecs/raster/TargaGraphic.h"
#include "toolkit/Bitmap.h"
#include "toolkit/Icon.h"
#include "toolkit/JpegImage.h"
#include "toolkit/Metafile.h"
#include "toolkit/Picture.h"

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

// In registration order. The readers of RLA, SGI, Photoshop, Autodesk, Photo-CD, GIF, CUT and Paint Shop Pro files join with their classes.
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
    {L"ppm", L"Portable map images", L"Portable pixel map images", {fkRaster}, ClassOf<TPPMGraphic>},
    {L"pgm", L"", L"Portable gray map images", {fkRaster}, ClassOf<TPPMGraphic>},
    {L"pbm", L"", L"Portable bitmap images", {fkRaster}, ClassOf<TPPMGraphic>},
    {L"png", L"Portable network graphic images", L"", {fkRaster}, ClassOf<TPNGGraphic>},
};

// Unit shut-down: the readers' classes first, then the bitmap's extra extensions, then the rest
// goes with the registry.
struct TRegistryOwner {
    TRegistryOwner()
    {
        // The picture registry must outlive this one, whose shut-down still talks to it: statics end
        // in the reverse order of their construction, so it is made first.
        TPicture::FileFormats();
    }

    TFileFormatList list{TPictureRegistryLink{
        [](const String& extension, const String& description, TGraphicClass graphicClass) {
            TPicture::RegisterFileFormat(extension, description, graphicClass);
        },
        [](TGraphicClass graphicClass) { TPicture::UnregisterGraphicClass(graphicClass); }}};

    ~TRegistryOwner()
    {
        UnregisterReader(GraphicClassOf<TTargaGraphic>());
        UnregisterReader(GraphicClassOf<TTIFFGraphic>());
        UnregisterReader(GraphicClassOf<TEPSGraphic>());
        UnregisterReader(GraphicClassOf<TPCXGraphic>());
        UnregisterReader(GraphicClassOf<TPPMGraphic>());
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
