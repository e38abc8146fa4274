#include "skin/controls/tests/SkinControlTesting.h"

#include "codecs/png/PngPicture.h"
#include "rtl/Conversions.h"
#include "skin/files/CompressedStoredSkin.h"
#include "skin/form/SkinData.h"
#include "skin/files/tests/SkinFileTesting.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/controls/WinControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace skin_controls_test {

namespace {

const char kTestSkinSections[] = R"([SKINCOLORS]
cbtnface=15790320
cbtnhighlight=16777215
cbtnshadow=8421504
[SKINCONTROLS]
count=13
12=morphcheck:checkradio
9=fixedbutton:button
10=effectbutton:button
0=box9:panel
1=boxfixed:panel
2=boxacross:panel
3=boxdown:panel
4=bevel:bevel
5=stdlabel:stdlabel
6=button:button
7=glowbutton:button
8=boxplain:panel
11=toolbutton:button
[box9]
pictureindex=0
maskpictureindex=1
skinrect=0,0,30,30
lefttoppoint=4,4
righttoppoint=26,4
leftbottompoint=4,26
rightbottompoint=26,26
clientrect=4,4,26,26
leftstretch=1
topstretch=1
rightstretch=1
bottomstretch=1
stretcheffect=1
[boxplain]
pictureindex=0
skinrect=0,0,30,30
lefttoppoint=4,4
righttoppoint=26,4
leftbottompoint=4,26
rightbottompoint=26,26
clientrect=4,4,26,26
leftstretch=1
topstretch=1
rightstretch=1
bottomstretch=1
stretcheffect=1
[boxfixed]
pictureindex=0
maskpictureindex=1
skinrect=0,0,30,30
clientrect=4,4,26,26
[boxacross]
pictureindex=0
skinrect=0,0,30,30
lefttoppoint=4,0
righttoppoint=26,0
clientrect=4,4,26,26
stretcheffect=1
[boxdown]
pictureindex=0
skinrect=0,0,30,30
lefttoppoint=0,4
leftbottompoint=0,26
clientrect=4,4,26,26
stretcheffect=1
[bevel]
lightcolor=16777215
[stdlabel]
fontname=Courier New
fontheight=16
fontcolor=3368601
[button]
pictureindex=2
skinrect=0,0,30,20
activeskinrect=0,20,30,40
downskinrect=0,40,30,60
focusedskinrect=0,60,30,80
disabledskinrect=0,80,30,100
lefttoppoint=4,4
righttoppoint=26,4
leftbottompoint=4,16
rightbottompoint=26,16
clientrect=4,4,26,16
leftstretch=1
topstretch=1
rightstretch=1
bottomstretch=1
stretcheffect=1
fontname=Arial
fontheight=14
fontcolor=0
activefontcolor=255
downfontcolor=65280
disabledfontcolor=0
[glowbutton]
pictureindex=2
skinrect=0,0,30,20
lefttoppoint=4,4
righttoppoint=26,4
leftbottompoint=4,16
rightbottompoint=26,16
clientrect=4,4,26,16
stretcheffect=1
glowlayerpictureindex=3
glowlayermaskpictureindex=4
glowlayeroffsetleft=6
glowlayeroffsetright=6
glowlayeroffsettop=6
glowlayeroffsetbottom=6
glowlayershowoffsetx=5
glowlayershowoffsety=5
glowlayeralphablendvalue=200
[fixedbutton]
pictureindex=2
maskpictureindex=1
skinrect=0,0,30,20
activeskinrect=0,20,30,40
clientrect=4,4,26,16
[toolbutton]
pictureindex=2
skinrect=0,0,30,20
activeskinrect=0,20,30,40
downskinrect=0,40,30,60
lefttoppoint=4,4
righttoppoint=26,4
leftbottompoint=4,16
rightbottompoint=26,16
clientrect=4,4,26,16
menumarkerrect=10,65,17,69
menumarkertransparentcolor=255
[effectbutton]
pictureindex=2
skinrect=0,0,30,20
activeskinrect=0,20,30,40
lefttoppoint=4,4
righttoppoint=26,4
leftbottompoint=4,16
rightbottompoint=26,16
clientrect=4,4,26,16
stretcheffect=1
morphing=1
morphkind=mkdefault
animateskinrect=0,0,30,80
framecount=4
animateinterval=30
[morphcheck]
pictureindex=2
skinrect=0,0,30,20
activeskinrect=0,20,30,40
lefttoppoint=4,4
righttoppoint=26,4
leftbottompoint=4,16
rightbottompoint=26,16
clientrect=4,4,26,16
textarea=4,4,26,16
morphing=1
morphkind=mkdefault
)";

// Corners, edges and client of a 9-part picture told apart by colour.
void DrawBox(TBitmap& b, int top, int width, int height, int border, TColor corner, TColor edge, TColor client)
{
    Fill(b, {0, top, width, top + height}, edge);
    Fill(b, {border, top + border, width - border, top + height - border}, client);
    for (const RECT& r : {RECT{0, top, border, top + border}, RECT{width - border, top, width, top + border},
                          RECT{0, top + height - border, border, top + height},
                          RECT{width - border, top + height - border, width, top + height}})
        Fill(b, r, corner);
}

std::filesystem::path WriteTestSkinFolder()
{
    const std::filesystem::path folder = TestSkinFolder(L"cv_skin_controls_test");
    WriteTestSkinIni(folder, "Control tests", {"box.bmp", "boxmask.bmp", "button.bmp", "glow.bmp", "glowmask.bmp"},
                     kTestSkinSections);

    auto box = NewPicture(30, 30, kEdge);
    DrawBox(*box, 0, 30, 30, 4, kCorner, kEdge, kClient);
    box->SaveToFile((folder / L"box.bmp").wstring());
    // The mask cuts the outermost corner pixel of each corner.
    auto mask = NewPicture(30, 30, clBlack);
    for (const POINT p : {POINT{0, 0}, POINT{29, 0}, POINT{0, 29}, POINT{29, 29}})
        mask->Canvas()->SetPixels(p.x, p.y, clWhite);
    mask->SaveToFile((folder / L"boxmask.bmp").wstring());
    // Button states, top to bottom: normal grey, active light blue, down dark blue, focused yellow,
    // disabled light grey; each with a dark 4-pixel frame.
    auto button = NewPicture(30, 100, clWhite);
    for (int i = 0; i < 5; ++i)
        DrawBox(*button, i * 20, 30, 20, 4, 0x00404040, 0x00404040, kButtonFaces[i]);
    button->SaveToFile((folder / L"button.bmp").wstring());
    auto glow = NewPicture(42, 32, 0x0000A5FF);
    glow->SaveToFile((folder / L"glow.bmp").wstring());
    auto glowMask = NewPicture(42, 32, clWhite);
    Fill(*glowMask, {6, 6, 36, 26}, clBlack);
    glowMask->SaveToFile((folder / L"glowmask.bmp").wstring());
    return folder;
}

std::filesystem::path SourceDir()
{
    const char* root = std::getenv("CV_SOURCE_DIR");
    return std::filesystem::path(Utf8ToString(root ? root : "."));
}

}  // namespace

void Fill(TBitmap& bitmap, const RECT& r, TColor color)
{
    bitmap.Canvas()->Brush()->SetColor(color);
    bitmap.Canvas()->FillRect(r);
}

std::unique_ptr<TBitmap> NewPicture(int width, int height, TColor color)
{
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(pf24bit);
    bitmap->SetSize(width, height);
    Fill(*bitmap, {0, 0, width, height}, color);
    return bitmap;
}

std::filesystem::path TestSkinFolder(const wchar_t* name)
{
    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    const std::filesystem::path folder = std::filesystem::path(temp) / name;
    std::filesystem::create_directories(folder);
    return folder;
}

void WriteTestSkinIni(const std::filesystem::path& folder, const std::string& skinName,
                      std::initializer_list<const char*> pictures, const std::string& sections)
{
    // A skin of controls only: no form picture, no objects, a frame the form never uses.
    std::string ini = "[VERSION]\nskinname=" + skinName +
                      "\n[PICTURES]\npicture=\ninactivepicture=\nmask=\nrolluppicture=\nrollupmask=\n"
                      "activepicturescount=" +
                      std::to_string(pictures.size()) + "\n";
    int index = 0;
    for (const char* picture : pictures)
        ini += std::to_string(index++) + "=" + picture + "\n";
    ini += R"([FORMINFO]
lefttoppoint=4,24
righttoppoint=36,24
leftbottompoint=4,26
rightbottompoint=36,26
clientrect=4,24,36,26
[SKINOBJECTS]
count=0
)";
    std::ofstream(folder / L"skin.ini", std::ios::binary) << ini << sections;
}

std::unique_ptr<TskSkinData> LoadSkinFolder(const std::filesystem::path& folder)
{
    TskCompressedStoredSkin stored(nullptr);
    stored.LoadFromSkinFile((folder / L"skin.ini").wstring());
    auto data = std::make_unique<TskSkinData>(nullptr);
    data->LoadFromStoredSkin(&stored);
    return data;
}

std::unique_ptr<TskSkinData> LoadBuiltSkin(const String& name)
{
    auto data = std::make_unique<TskSkinData>(nullptr);
    data->LoadFromCompressedFile(BuiltSkin(name));
    return data;
}

std::unique_ptr<TskSkinData> LoadTestSkin()
{
    static const std::filesystem::path folder = WriteTestSkinFolder();
    return LoadSkinFolder(folder);
}

std::unique_ptr<TForm> MakeHostForm(int width, int height)
{
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(40, 40, width + 40, height + 60);
    form->SetClientWidth(width);
    form->SetClientHeight(height);
    form->Show();
    return form;
}

std::unique_ptr<TBitmap> Snapshot(TWinControl* control)
{
    auto bitmap = NewPicture(control->Width(), control->Height(), clFuchsia);
    control->PaintTo(bitmap->Canvas()->Handle(), 0, 0);
    return bitmap;
}

std::unique_ptr<TBitmap> PrintWindowPicture(TWinControl* control)
{
    auto bitmap = NewPicture(control->Width(), control->Height(), clFuchsia);
    ::SendMessageW(control->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(bitmap->Canvas()->Handle()),
                   PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
    return bitmap;
}

void TBackgroundPanel::DrawPlainImage(TBitmap* bitmap)
{
    bitmap->Canvas()->Brush()->SetColor(kBackground);
    bitmap->Canvas()->FillRect({0, 0, Width(), Height()});
}

std::string RectText(const TRect& r)
{
    return std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
           std::to_string(r.Bottom);
}

TColor PixelAt(TBitmap& bitmap, int x, int y) { return bitmap.Canvas()->Pixels(x, y); }

double ContrastRatio(TColor a, TColor b)
{
    auto luminance = [](TColor colour) {
        auto channel = [](int byte) {
            const double c = byte / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        const int value = static_cast<int>(colour);
        return 0.2126 * channel(value & 0xFF) + 0.7152 * channel((value >> 8) & 0xFF) +
               0.0722 * channel((value >> 16) & 0xFF);
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool SameColor(TColor a, TColor b, int tolerance)
{
    for (int shift = 0; shift < 24; shift += 8) {
        const int ca = (static_cast<int>(a) >> shift) & 0xFF;
        const int cb = (static_cast<int>(b) >> shift) & 0xFF;
        if (std::abs(ca - cb) > tolerance)
            return false;
    }
    return true;
}

int ThreadWindowCount()
{
    int count = 0;
    auto countTop = [](HWND window, LPARAM param) -> BOOL {
        ++*reinterpret_cast<int*>(param);
        ::EnumChildWindows(window, [](HWND, LPARAM p) -> BOOL {
            ++*reinterpret_cast<int*>(p);
            return TRUE;
        }, param);
        return TRUE;
    };
    ::EnumThreadWindows(::GetCurrentThreadId(), countTop, reinterpret_cast<LPARAM>(&count));
    return count;
}

::testing::AssertionResult MatchesGolden(TBitmap& bitmap, const String& goldenName)
{
    const std::filesystem::path path = SourceDir() / L"skin" / L"controls" / L"tests" / L"golden" / goldenName;
    if (const char* update = std::getenv("CV_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        std::filesystem::create_directories(path.parent_path());
        TPngPicture png;
        png.Assign(&bitmap);
        png.SaveToFile(path.wstring());
        return ::testing::AssertionSuccess();
    }
    if (!std::filesystem::exists(path))
        return ::testing::AssertionFailure() << "no golden picture " << path.string();
    TPngPicture png;
    png.LoadFromFile(path.wstring());
    auto golden = NewPicture(png.Width(), png.Height(), clFuchsia);
    golden->Canvas()->Draw(0, 0, &png);
    if (golden->Width() != bitmap.Width() || golden->Height() != bitmap.Height())
        return ::testing::AssertionFailure() << "size " << bitmap.Width() << "x" << bitmap.Height() << ", golden "
                                             << golden->Width() << "x" << golden->Height();
    int off = 0;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            if (!SameColor(PixelAt(bitmap, x, y), PixelAt(*golden, x, y), 48))
                ++off;
    const int total = bitmap.Width() * bitmap.Height();
    if (off * 50 > total)
        return ::testing::AssertionFailure() << off << " of " << total << " pixels differ from " << path.string();
    return ::testing::AssertionSuccess();
}

}  // namespace skin_controls_test
