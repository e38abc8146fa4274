#include "skin/form/SkinIniContent.h"

#include "rtl/CustomIniFile.h"
#include "rtl/StringList.h"
#include "skin/form/SkinIniContentReading.h"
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

namespace {

// What the container alone needs of the INI: versions, picture names, frame, colours and areas.
void ReadFormParts(const TCustomIniFile& ini, TskSkinIniContent& content)
{
    const String version = L"VERSION";
    content.Version.skinname = ini.ReadString(version, L"skinname", L"");
    content.Version.skinauthor = ini.ReadString(version, L"skinauthor", L"");
    content.Version.authoremail = ini.ReadString(version, L"authoremail", L"");
    content.Version.authorurl = ini.ReadString(version, L"authorurl", L"");
    content.Version.skincomments = ini.ReadString(version, L"skincomments", L"");

    const String pictures = L"PICTURES";
    content.PictureNames.picture = ini.ReadString(pictures, L"picture", L"");
    content.PictureNames.mask = ini.ReadString(pictures, L"mask", L"");
    content.PictureNames.rolluppicture = ini.ReadString(pictures, L"rolluppicture", L"");
    content.PictureNames.rollupmask = ini.ReadString(pictures, L"rollupmask", L"");
    TStringList activeNames;
    ReadCountedList(ini, pictures, L"activepictures", activeNames);
    content.ActivePictureNames.clear();
    for (int i = 0; i < activeNames.Count(); ++i)
        content.ActivePictureNames.push_back(activeNames.Strings(i));

    content.FormInfo = ReadFormInfo(ini, !content.PictureNames.mask.empty());
    content.SkinColors.LoadFromIni(ini);
    content.AreaList = ReadSkinAreas(ini);
}

void TakeDescriptions(TSkinFileContents& files, TskSkinIniContent& content)
{
    *content.PopupWindow = files.PopupWindow;
    *content.LayerFrame = files.LayerFrame;
    *content.HintWindow = files.HintWindow;
    content.ObjectList = std::move(files.Objects);
    content.ControlList = std::move(files.Controls);
}

}  // namespace

void TskSkinIniContent::Read(const TCustomIniFile& ini)
{
    ReadFormParts(ini, *this);
    TSkinFileContents files;
    ReadSkinDescriptions(ini, files);
    TakeDescriptions(files, *this);
}

void ReadSkinIniContent(TSkinFileContents& files, TskSkinIniContent& content)
{
    ReadFormParts(*files.Ini, content);
    TakeDescriptions(files, content);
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
