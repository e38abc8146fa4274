#pragma once
// The named areas of a skin (section SKINAREAS): places in the main picture that a program or a
// control finds by name, given as "name:left,top,right,bottom".
#include "rtl/Object.h"
#include "rtl/String.h"
#include "rtl/Types.h"

#include <memory>
#include <utility>
#include <vector>

class TCustomIniFile;

class TskDataSkinArea : public TObject {
public:
    TskDataSkinArea(String idName, const TRect& areaRect) : IDName(std::move(idName)), AreaRect(areaRect) {}

    String IDName;
    TRect AreaRect;
};

// Name and rectangle text, split at the first colon; without a colon both are empty.
std::pair<String, String> SplitAreaEntry(const String& entry);

// The areas in entry order. An entry without a colon adds an area with no name and an empty
// rectangle; a rectangle with an empty field raises EConvertError. The count is bounded by the keys
// the section holds.
std::vector<std::unique_ptr<TskDataSkinArea>> ReadSkinAreas(const TCustomIniFile& ini);
