#pragma once
// The listed entries of a skin: sections SKINCONTROLS and SKINOBJECTS count their entries and give
// each as "IDName:typeword"; the word picks the description class, which then reads the section
// named IDName. An entry whose word names no class (in exact case) is skipped.
#include "rtl/String.h"
#include "skin/files/SkinDataControl.h"
#include "skin/files/SkinDataObject.h"

#include <memory>
#include <utility>
#include <vector>

class TCustomIniFile;

// Split at the first colon; without a colon both parts are empty.
std::pair<String, String> SplitTypedEntry(const String& entry);

// In entry order, so that a look-up by name finds the first of two entries with one IDName. The
// count is bounded by the keys the section holds.
std::vector<std::unique_ptr<TskDataSkinControl>> ReadSkinControls(const TCustomIniFile& ini);
std::vector<std::unique_ptr<TskDataSkinObject>> ReadSkinObjects(const TCustomIniFile& ini);
