#pragma once
// What the skin-file tests and the fuzz target share: the fixtures' folder, and the whole road of a
// packed skin into its descriptions, as the skin container takes it.
#include "rtl/MemIniFile.h"
#include "rtl/String.h"
#include "skin/engine/SkinEntryLists.h"
#include "skin/engine/SkinWindowDescriptions.h"
#include "skin/engine/StoredSkinImage.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

// skin/engine/tests/fixtures under the source tree the test runs from.
String SkinFixture(const String& name);
// A skin the build made from skins/src ("Office2007", "Default", "Ember"), under CV_BUILD_DIR.
String BuiltSkin(const String& name);
// An INI of the text given, with no file behind it.
TMemIniFile IniOf(const String& text);
std::vector<std::uint8_t> ReadFileBytes(const String& fileName);

struct TLoadedSkin {
    TStoredSkinImage Image;
    std::unique_ptr<TMemIniFile> Ini;
    TskDataSkinPopupWindow PopupWindow;
    TskDataSkinLayerFrame LayerFrame;
    TskDataSkinHintWindow HintWindow;
    std::vector<std::unique_ptr<TskDataSkinControl>> Controls;
    std::vector<std::unique_ptr<TskDataSkinObject>> Objects;
};

// Nothing when the packed skin or its image is of a version that loads nothing; the runtime's and
// the skin engine's exceptions for a damaged one.
std::optional<TLoadedSkin> LoadPackedSkin(std::span<const std::uint8_t> packed);
// The descriptions of an INI on its own.
void ReadDescriptions(TLoadedSkin& skin);
