#include "skin/form/SkinFormInfo.h"

#include "rtl/CustomIniFile.h"
#include "skin/files/SkinValues.h"

#include <algorithm>
#include <cstdint>

namespace {

const String kSection = L"FORMINFO";

// In 64 bits: a hostile skin's coordinates must not overflow the subtraction.
bool EmptyArea(const TRect& r)
{
    return std::int64_t{r.Right} - r.Left <= 0 || std::int64_t{r.Bottom} - r.Top <= 0;
}

void DefaultHitTestPoint(TPoint& hitTest, const TPoint& corner)
{
    if (hitTest.X == 0 || hitTest.Y == 0)
        hitTest = corner;
}

}  // namespace

TskFormInfo ReadFormInfo(const TCustomIniFile& ini, bool hasMaskPicture)
{
    TskFormInfo f;
    auto rect = [&](const wchar_t* key, TRect& r) { ReadRect(ini, kSection, key, r); };
    auto point = [&](const wchar_t* key, TPoint& p) { ReadPoint(ini, kSection, key, p); };
    auto flag = [&](const wchar_t* key) { return ReadBoolean(ini, kSection, key); };
    auto integer = [&](const wchar_t* key, int defaultValue) { return ini.ReadInteger(kSection, key, defaultValue); };

    point(L"lefttoppoint", f.lefttoppoint);
    point(L"righttoppoint", f.righttoppoint);
    point(L"leftbottompoint", f.leftbottompoint);
    point(L"rightbottompoint", f.rightbottompoint);
    rect(L"clientrect", f.clientrect);
    f.bgpictureindex = integer(L"bgpictureindex", -1);
    f.mdibgpictureindex = integer(L"mdibgpictureindex", -1);
    f.leftstretch = flag(L"leftstretch");
    f.rightstretch = flag(L"rightstretch");
    f.topstretch = flag(L"topstretch");
    f.bottomstretch = flag(L"bottomstretch");
    f.stretcheffect = flag(L"stretcheffect");
    f.stretchtype = ReadStretchType(ini, kSection, L"stretchtype");
    f.mdibgstretcheffect = flag(L"mdibgstretcheffect");
    f.mdibgstretchtype = ReadStretchType(ini, kSection, L"mdibgstretchtype");
    rect(L"buttonsrect", f.buttonsrect);
    rect(L"captionrect", f.captionrect);
    f.buttonsoffset = integer(L"buttonsoffset", 0);
    f.buttonsinleft = flag(L"buttonsinleft");
    rect(L"maskrectarea", f.maskrectarea);
    point(L"hittestlefttoppoint", f.hittestlefttoppoint);
    point(L"hittestrighttoppoint", f.hittestrighttoppoint);
    point(L"hittestleftbottompoint", f.hittestleftbottompoint);
    point(L"hittestrightbottompoint", f.hittestrightbottompoint);
    point(L"rollupleftpoint", f.rollupleftpoint);
    point(L"rolluprightpoint", f.rolluprightpoint);
    rect(L"mainmenurect", f.mainmenurect);
    rect(L"iconrect", f.iconrect);
    f.mainmenupopupup = flag(L"mainmenupopupup");
    f.borderwidth = integer(L"borderwidth", 0);
    f.formminwidth = integer(L"formminwidth", 0);
    f.mditabstransparent = flag(L"mditabstransparent");
    f.mainmenubartransparent = flag(L"mainmenubartransparent");
    f.cursorindex = integer(L"cursorindex", -1);
    f.autorenderinginactiveimage = flag(L"autorenderinginactiveimage");
    f.inactiveeffect = ReadInActiveEffect(ini, kSection, L"inactiveeffect");
    rect(L"sizegriparea", f.sizegriparea);
    f.statusbarname = ini.ReadString(kSection, L"statusbarname", L"");

    NormaliseFormInfo(f, hasMaskPicture);
    return f;
}

void NormaliseFormInfo(TskFormInfo& f, bool hasMaskPicture)
{
    if (hasMaskPicture) {
        TRect& area = f.maskrectarea;
        if (EmptyArea(area)) {
            area = f.clientrect;
        } else {
            area.Left = std::min(area.Left, f.clientrect.Left);
            area.Top = std::min(area.Top, f.clientrect.Top);
            area.Right = std::max(area.Right, f.clientrect.Right);
            area.Bottom = std::max(area.Bottom, f.clientrect.Bottom);
        }
        DefaultHitTestPoint(f.hittestlefttoppoint, f.lefttoppoint);
        DefaultHitTestPoint(f.hittestrighttoppoint, f.righttoppoint);
        DefaultHitTestPoint(f.hittestleftbottompoint, f.leftbottompoint);
        DefaultHitTestPoint(f.hittestrightbottompoint, f.rightbottompoint);
    }

    if (f.rightbottompoint.X != f.lefttoppoint.X && f.rightbottompoint.Y != f.lefttoppoint.Y) {
        const TRect& c = f.clientrect;
        f.lefttoppoint.X = std::max(f.lefttoppoint.X, c.Left);
        f.leftbottompoint.X = std::max(f.leftbottompoint.X, c.Left);
        f.righttoppoint.X = std::min(f.righttoppoint.X, c.Right);
        f.rightbottompoint.X = std::min(f.rightbottompoint.X, c.Right);
        f.lefttoppoint.Y = std::max(f.lefttoppoint.Y, c.Top);
        f.righttoppoint.Y = std::max(f.righttoppoint.Y, c.Top);
        f.leftbottompoint.Y = std::min(f.leftbottompoint.Y, c.Bottom);
        f.rightbottompoint.Y = std::min(f.rightbottompoint.Y, c.Bottom);
    }
}
