#include "skin/controls/tests/SkinPageControlTesting.h"

#include "skin/form/SkinData.h"
#include "toolkit/graphics/Canvas.h"

#include <filesystem>

namespace page_control_test {

std::unique_ptr<TskSkinData> LoadTabTestSkin(const std::string& tabKeys, bool withResizeButton)
{
    const auto folder = TestSkinFolder(L"cv_page_control_test");
    auto tab = NewPicture(120, 80, kStrip);
    Fill(*tab, {0, 0, 40, 30}, kFrameLine);
    Fill(*tab, {2, 2, 38, 28}, kPage);
    Fill(*tab, {0, 30, 40, 50}, clRed);
    Fill(*tab, {40, 30, 80, 54}, clLime);
    Fill(*tab, {0, 54, 40, 74}, clBlue);
    Fill(*tab, {80, 30, 92, 42}, clYellow);
    Fill(*tab, {92, 30, 112, 50}, clAqua);
    tab->SaveToFile((folder / L"tab.bmp").wstring());
    std::string ini = "[SKINCONTROLS]\n";
    ini += withResizeButton ? "count=2\n0=tab:tab\n1=resizetoolbutton:button\n" : "count=1\n0=tab:tab\n";
    ini += R"([tab]
pictureindex=0
skinrect=0,0,40,30
clientrect=2,2,38,28
lefttoppoint=3,3
righttoppoint=37,3
leftbottompoint=3,27
rightbottompoint=37,27
leftstretch=1
topstretch=1
rightstretch=1
bottomstretch=1
tabrect=0,30,40,50
tabsbgrect=100,60,110,70
tableftoffset=3
tabrightoffset=3
fontname=Arial
fontheight=14
)" + tabKeys + R"(
[resizetoolbutton]
pictureindex=0
skinrect=92,30,112,50
lefttoppoint=2,2
righttoppoint=18,2
leftbottompoint=2,18
rightbottompoint=18,18
clientrect=2,2,18,18
stretcheffect=1
)";
    WriteTestSkinIni(folder, "Page control tests", {"tab.bmp"}, ini);
    return LoadSkinFolder(folder);
}

}  // namespace page_control_test
