#pragma once
// Everything a skin says in its INI text, read in the order the skin container reads it: the
// version texts, the picture names, the form frame, the fixed window sections, the colours, the
// named areas, and the object and control descriptions. The pictures themselves are the container's.
#include "rtl/String.h"
#include "skin/form/SkinAreas.h"
#include "skin/form/SkinColors.h"
#include "skin/files/SkinDataControl.h"
#include "skin/files/SkinDataObject.h"
#include "skin/form/SkinFormInfo.h"
#include "skin/files/SkinWindowDescriptions.h"

#include <memory>
#include <vector>

class TCustomIniFile;

struct TskSkinVersionInfo {
    String skinname, skinauthor, authoremail, authorurl, skincomments;
};

// The names in PICTURES; the inactive picture's name is not kept.
struct TskSkinPictureNames {
    String picture, mask, rolluppicture, rollupmask;
};

class TskSkinIniContent {
public:
    // Cleared, with the system colours.
    TskSkinIniContent();
    TskSkinIniContent(TskSkinIniContent&&) noexcept = default;
    TskSkinIniContent& operator=(TskSkinIniContent&&) noexcept = default;

    // Reads a skin's INI; a rectangle or point with an empty field raises EConvertError. Missing
    // sections and keys read their defaults (SKINCOLORS: 0 for each missing colour).
    void Read(const TCustomIniFile& ini);

    // Frees the areas and descriptions, forgets the active picture names, takes the system colours
    // and marks the popup, hint and layer-frame looks as absent (picture index -1).
    void ClearLists();
    // ClearLists, and forgets the picture names.
    void ClearAll();
    // Takes over what other read. The fixed window descriptions stay the same objects (they live as
    // long as their owner) and take other's values.
    void Adopt(TskSkinIniContent&& other);

    TskSkinVersionInfo Version;
    TskSkinPictureNames PictureNames;
    std::vector<String> ActivePictureNames;
    TskFormInfo FormInfo;
    TskSkinColors SkinColors;
    // Kept for the container's life and re-read at every load.
    std::unique_ptr<TskDataSkinPopupWindow> PopupWindow;
    std::unique_ptr<TskDataSkinLayerFrame> LayerFrame;
    std::unique_ptr<TskDataSkinHintWindow> HintWindow;
    std::vector<std::unique_ptr<TskDataSkinArea>> AreaList;
    std::vector<std::unique_ptr<TskDataSkinObject>> ObjectList;
    std::vector<std::unique_ptr<TskDataSkinControl>> ControlList;

    // The first entry with exactly this IDName (case-sensitive), or -1.
    int GetControlIndex(const String& name) const;
    int GetObjectIndex(const String& name) const;
    int GetAreaIndex(const String& name) const;

    // With layered borders on, such a skin is announced to the forms from the last to the first.
    bool HasLayerFrame() const { return LayerFrame->pictureindex != -1; }
};
