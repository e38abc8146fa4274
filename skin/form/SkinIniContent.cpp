#include "skin/form/SkinIniContent.h"

#include "rtl/CustomIniFile.h"
#include "rtl/StringList.h"
#include "skin/files/SkinEntryLists.h"
#include "skin/form/SkinLookup.h"
#include "skin/files/SkinValues.h"

TskSkinIniContent::TskSkinIniContent()
    : PopupWindow(std::make_unique<TskDataSkinPopupWindow>()),
      LayerFrame(std::make_unique<TskDataSkinLayerFrame>()),
      HintWindow(std::make_unique<TskDataSkinHintWindow>())
{
    ClearLists();
}

void TskSkinIniContent::Read(const TCustomIniFile& ini)
{
    const String version = L"VERSION";
    Version.skinname = ini.ReadString(version, L"skinname", L"");
    Version.skinauthor = ini.ReadString(version, L"skinauthor", L"");
    Version.authoremail = ini.ReadString(version, L"authoremail", L"");
    Version.authorurl = ini.ReadString(version, L"authorurl", L"");
    Version.skincomments = ini.ReadString(version, L"skincomments", L"");

    const String pictures = L"PICTURES";
    PictureNames.picture = ini.ReadString(pictures, L"picture", L"");
    PictureNames.mask = ini.ReadString(pictures, L"mask", L"");
    PictureNames.rolluppicture = ini.ReadString(pictures, L"rolluppicture", L"");
    PictureNames.rollupmask = ini.ReadString(pictures, L"rollupmask", L"");
    TStringList activeNames;
    ReadCountedList(ini, pictures, L"activepictures", activeNames);
    ActivePictureNames.clear();
    for (int i = 0; i < activeNames.Count(); ++i)
        ActivePictureNames.push_back(activeNames.Strings(i));

    FormInfo = ReadFormInfo(ini, !PictureNames.mask.empty());
    PopupWindow->LoadFromIni(ini);
    LayerFrame->LoadFromIni(ini);
    HintWindow->LoadFromIni(ini);
    SkinColors.LoadFromIni(ini);
    AreaList = ReadSkinAreas(ini);
    ObjectList = ReadSkinObjects(ini);
    ControlList = ReadSkinControls(ini);
}

void TskSkinIniContent::ClearLists()
{
    AreaList.clear();
    ObjectList.clear();
    ControlList.clear();
    ActivePictureNames.clear();
    PopupWindow->windowpictureindex = -1;
    HintWindow->windowpictureindex = -1;
    LayerFrame->pictureindex = -1;
    SkinColors.SetDefaults();
}

void TskSkinIniContent::ClearAll()
{
    ClearLists();
    PictureNames = {};
}

void TskSkinIniContent::Adopt(TskSkinIniContent&& other)
{
    Version = std::move(other.Version);
    PictureNames = std::move(other.PictureNames);
    ActivePictureNames = std::move(other.ActivePictureNames);
    FormInfo = std::move(other.FormInfo);
    SkinColors = other.SkinColors;
    *PopupWindow = *other.PopupWindow;
    *LayerFrame = *other.LayerFrame;
    *HintWindow = *other.HintWindow;
    AreaList = std::move(other.AreaList);
    ObjectList = std::move(other.ObjectList);
    ControlList = std::move(other.ControlList);
}

int TskSkinIniContent::GetControlIndex(const String& name) const { return IndexOfIDName(ControlList, name); }
int TskSkinIniContent::GetObjectIndex(const String& name) const { return IndexOfIDName(ObjectList, name); }
int TskSkinIniContent::GetAreaIndex(const String& name) const { return IndexOfIDName(AreaList, name); }
