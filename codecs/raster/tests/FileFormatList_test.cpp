#include "codecs/raster/FileFormatList.h"

#include "codecs/raster/RasterErrors.h"

#include <gtest/gtest.h>

#include <map>

// Stand-ins for the toolkit's class references: only their addresses matter to the registry.
struct TGraphicClassInfo {
    const char* name;
};

namespace {

const TGraphicClassInfo kBitmap{"TBitmap"};
const TGraphicClassInfo kTarga{"TTargaGraphic"};
const TGraphicClassInfo kSgi{"TSGIGraphic"};
const TGraphicClassInfo kPng{"TPNGGraphic"};

// What the toolkit's picture registry was told, newest registration of an extension first.
struct TPictureLog {
    std::vector<std::tuple<String, String, TGraphicClass>> registered;
    std::vector<TGraphicClass> unregistered;

    TPictureRegistryLink Link()
    {
        return {[this](const String& e, const String& d, TGraphicClass c) { registered.emplace_back(e, d, c); },
                [this](TGraphicClass c) { unregistered.push_back(c); }};
    }
};

void RegisterSome(TFileFormatList& list)
{
    list.RegisterFileFormat(L"bmp", L"Windows bitmaps", L"", {fkRaster}, false, &kBitmap);
    list.RegisterFileFormat(L"rle", L"Windows bitmaps", L"Run length encoded Windows bitmaps", {fkRaster}, false, &kBitmap);
    list.RegisterFileFormat(L"dib", L"", L"Device independant Windows bitmaps", {fkRaster}, false, &kBitmap);
    list.RegisterFileFormat(L"win", L"Truevision images", L"", {fkRaster}, false, &kTarga);
    list.RegisterFileFormat(L"vst", L"", L"", {fkRaster}, false, &kTarga);
    list.RegisterFileFormat(L"tga", L"", L"", {fkRaster}, false, &kTarga);
    for (const wchar_t* e : {L"sgi", L"rgba", L"rgb", L"bw"})
        list.RegisterFileFormat(e, L"SGI images", L"", {fkRaster}, false, &kSgi);
    list.RegisterFileFormat(L"png", L"Portable network graphic images", L"", {fkRaster}, false, &kPng);
}

}  // namespace

TEST(FileFormatList, LooksUpExtensionsWithoutRegardToCase)
{
    TPictureLog log;
    TFileFormatList list(log.Link());
    RegisterSome(list);
    const int tga = list.IndexOfExtension(L"tga");
    EXPECT_GE(tga, 0);
    EXPECT_EQ(list.IndexOfExtension(L"TGA"), tga);
    EXPECT_EQ(list.IndexOfExtension(L"tGa"), tga);
    EXPECT_EQ(list.IndexOfExtension(L""), -1);
    EXPECT_EQ(list.IndexOfExtension(L"xyz"), -1);
    EXPECT_EQ(list.Classes()[std::size_t(list.IndexOfClass(&kTarga))]->ExtensionCount, 3u);
    EXPECT_EQ(list.Extensions()[std::size_t(tga)]->FileKinds, TFileKinds{fkRaster});
}

TEST(FileFormatList, TellsThePictureRegistryTheDescriptionItShows)
{
    TPictureLog log;
    TFileFormatList list(log.Link());
    RegisterSome(list);
    std::map<String, String> shown;
    for (const auto& [extension, description, graphicClass] : log.registered)
        shown[extension] = description;
    EXPECT_EQ(shown[L"vst"], L"Truevision images");  // the class's common description
    EXPECT_EQ(shown[L"rle"], L"Run length encoded Windows bitmaps");
    EXPECT_EQ(shown[L"bmp"], L"Windows bitmaps");
    EXPECT_EQ(shown[L"dib"], L"Device independant Windows bitmaps");
}

TEST(FileFormatList, RegisteringTwiceRaisesUnlessReplacing)
{
    TPictureLog log;
    TFileFormatList list(log.Link());
    RegisterSome(list);
    const std::size_t told = log.registered.size();
    try {
        list.RegisterFileFormat(L"png", L"Other", L"", {fkRaster}, false, &kTarga);
        FAIL() << "no error";
    } catch (const EInvalidGraphic& error) {
        EXPECT_STREQ(error.what(), "Attempt to register png twice.");
    }
    EXPECT_EQ(log.registered.size(), told);
    EXPECT_EQ(list.Extensions()[std::size_t(list.IndexOfExtension(L"png"))]->Owner->ImageClass, &kPng);

    // Replacing moves the extension to the new class; the old class goes when it has no extension left.
    list.RegisterFileFormat(L"png", L"", L"", {fkRaster}, true, &kTarga);
    EXPECT_EQ(list.Extensions()[std::size_t(list.IndexOfExtension(L"png"))]->Owner->ImageClass, &kTarga);
    EXPECT_EQ(list.IndexOfClass(&kPng), -1);
    EXPECT_EQ(list.Classes()[std::size_t(list.IndexOfClass(&kTarga))]->ExtensionCount, 4u);
    EXPECT_EQ(std::get<2>(log.registered.back()), &kTarga);
}

TEST(FileFormatList, Unregistering)
{
    TPictureLog log;
    TFileFormatList list(log.Link());
    RegisterSome(list);

    // One extension of a class with others: the toolkit is not told.
    list.UnregisterFileFormat(L"rle", &kBitmap);
    EXPECT_EQ(list.IndexOfExtension(L"rle"), -1);
    EXPECT_GE(list.IndexOfExtension(L"bmp"), 0);
    EXPECT_GE(list.IndexOfExtension(L"dib"), 0);
    EXPECT_TRUE(log.unregistered.empty());
    list.UnregisterFileFormat(L"nothing", &kBitmap);

    // The whole class with all its extensions.
    list.UnregisterFileFormat(L"", &kSgi);
    for (const wchar_t* e : {L"sgi", L"rgba", L"rgb", L"bw"})
        EXPECT_EQ(list.IndexOfExtension(e), -1) << e;
    EXPECT_EQ(list.IndexOfClass(&kSgi), -1);
    EXPECT_EQ(log.unregistered, (std::vector<TGraphicClass>{&kSgi}));
    EXPECT_THROW(list.UnregisterFileFormat(L"", &kSgi), EListError);

    // The last extension of a class takes the class with it.
    list.UnregisterFileFormat(L"png", &kPng);
    EXPECT_EQ(log.unregistered.back(), &kPng);

    list.Clear();
    EXPECT_TRUE(list.Classes().empty());
    EXPECT_TRUE(list.Extensions().empty());
    EXPECT_EQ(log.unregistered.size(), 4u);  // Sgi, Png, then Bitmap and Targa
}
