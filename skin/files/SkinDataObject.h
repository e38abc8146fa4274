#pragma once
// The descriptions of a skinned form's frame objects (section SKINOBJECTS of a skin): caption
// buttons, the caption, menu items, gauges, labels and the like. One class per type word, read like
// the control descriptions; this header holds their root, SkinObjectDescriptions.h the classes.
#include "rtl/Object.h"
#include "rtl/String.h"
#include "rtl/Types.h"
#include "skin/files/SkinKeyTable.h"
#include "skin/files/SkinWords.h"

#include <memory>

class TCustomIniFile;

class TskDataSkinObject : public TObject {
public:
    explicit TskDataSkinObject(String idName) : IDName(std::move(idName)) {}
    TskDataSkinObject(const TskDataSkinObject&) = delete;
    TskDataSkinObject& operator=(const TskDataSkinObject&) = delete;

    virtual void LoadFromIni(const TCustomIniFile& ini);
    virtual void SaveToIni(TCustomIniFile& ini) const;

    static const TSkinKeys<TskDataSkinObject>& OwnKeys();
    void AfterReading() {}

    String IDName;
    String hint;
    bool skinrectinapicture = false;
    TRect skinrect, activeskinrect, inactiveskinrect;
    bool morphing = false;
    TskMorphKind morphkind = mkDefault;
    int activepictureindex = -1, activemaskpictureindex = -1, cursorindex = -1;
    bool rollup = false;
    int glowlayerpictureindex = -1, glowlayermaskpictureindex = -1;
    int glowlayeroffsetx = 0, glowlayeroffsety = 0;
    int glowlayeralphablendvalue = 255;
};

// The description class of a SKINOBJECTS type word (exact case) with its IDName; nothing for a word
// that names no class.
std::unique_ptr<TskDataSkinObject> CreateSkinObjectDescription(const String& typeWord, const String& idName);
