#pragma once
// The descriptions of skinned controls (section SKINCONTROLS of a skin): one class per type word,
// each reading the section named after its entry. This header holds the root and the two bases that
// others build on; SkinControlDescriptions.h holds the classes of the type words.
#include "rtl/Object.h"
#include "rtl/String.h"
#include "rtl/Types.h"
#include "skin/files/SkinKeyTable.h"
#include "skin/files/SkinWords.h"

#include <memory>

class TCustomIniFile;

class TskDataSkinControl : public TObject {
public:
    explicit TskDataSkinControl(String idName) : IDName(std::move(idName)) {}
    TskDataSkinControl(const TskDataSkinControl&) = delete;
    TskDataSkinControl& operator=(const TskDataSkinControl&) = delete;

    // Reads the section named IDName: missing keys take their defaults; a rectangle or point with an
    // empty field raises EConvertError.
    virtual void LoadFromIni(const TCustomIniFile& ini);
    // Replaces the section named IDName by every key in the form the reader takes.
    virtual void SaveToIni(TCustomIniFile& ini) const;

    static const TSkinKeys<TskDataSkinControl>& OwnKeys();
    void AfterReading() {}

    String IDName;
    int pictureindex = -1;
    int maskpictureindex = -1;
    TRect skinrect;
    int cursorindex = -1;
};

// An element drawn from corners, edges and a client part of its picture.
class TskDataSkinCustomControl : public TskKeyedDescription<TskDataSkinCustomControl, TskDataSkinControl> {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinCustomControl>& OwnKeys();

    TPoint lefttoppoint, righttoppoint, leftbottompoint, rightbottompoint;
    TRect clientrect;
    bool leftstretch = false, topstretch = false, rightstretch = false, bottomstretch = false;
    bool stretcheffect = false;
    TskStretchType stretchtype = stFull;
};

// An element whose skinrect holds framescount equal frames, side by side or stacked.
class TskDataSkinFrameControl : public TskKeyedDescription<TskDataSkinFrameControl, TskDataSkinControl> {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinFrameControl>& OwnKeys();
    void AfterReading();

    int framescount = 1;
    TskFramesPlacement framesplacement = fpHorizontal;
};

// The description class of a SKINCONTROLS type word (matched in exact case) with its IDName;
// nothing for a word that names no class.
std::unique_ptr<TskDataSkinControl> CreateSkinControlDescription(const String& typeWord, const String& idName);
