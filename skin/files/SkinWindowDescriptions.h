#pragma once
// The three descriptions a skin gives in fixed sections rather than as listed entries: the frame of
// skinned popup menus (POPUPWINDOW), the layered glow border of forms (LAYERFRAME) and the skinned
// hint (HINTWINDOW). The container keeps one of each for its life and reads them at every load; a
// picture index of -1 means that the skin has no such look.
#include "rtl/Object.h"
#include "rtl/Types.h"
#include "skin/files/SkinKeyTable.h"

class TCustomIniFile;

class TskDataSkinPopupWindow : public TObject {
public:
    static constexpr const wchar_t* kSection = L"POPUPWINDOW";
    void LoadFromIni(const TCustomIniFile& ini);
    static const TSkinKeys<TskDataSkinPopupWindow>& Keys();

    int windowpictureindex = -1, maskpictureindex = -1;
    TPoint lefttoppoint, righttoppoint, leftbottompoint, rightbottompoint;
    int cursorindex = -1;
    TRect itemsrect;
    int scrollmarkercolor = 0, scrollmarkeractivecolor = 0;
    bool leftstretch = false, rightstretch = false, topstretch = false, bottomstretch = false;
    bool stretcheffect = false;
    TskStretchType stretchtype = stFull;
};

class TskDataSkinLayerFrame : public TObject {
public:
    static constexpr const wchar_t* kSection = L"LAYERFRAME";
    void LoadFromIni(const TCustomIniFile& ini);
    static const TSkinKeys<TskDataSkinLayerFrame>& Keys();

    int pictureindex = -1, maskpictureindex = -1, inactivepictureindex = -1, inactivemaskpictureindex = -1;
    TPoint lefttoppoint, righttoppoint, leftbottompoint, rightbottompoint;
    TRect clientrect;
    int alphablendvalue = 255, inactivealphablendvalue = 255;
    TRect borderrect;
    bool hittestenable = false;
};

class TskDataSkinHintWindow : public TObject, public TskSkinFontKeys {
public:
    static constexpr const wchar_t* kSection = L"HINTWINDOW";
    void LoadFromIni(const TCustomIniFile& ini);
    static const TSkinKeys<TskDataSkinHintWindow>& Keys();

    int windowpictureindex = -1, maskpictureindex = -1;
    TPoint lefttoppoint, righttoppoint, leftbottompoint, rightbottompoint;
    TRect clientrect;
    bool leftstretch = false, rightstretch = false, topstretch = false, bottomstretch = false;
    bool stretcheffect = false;
    TskStretchType stretchtype = stFull;
};
