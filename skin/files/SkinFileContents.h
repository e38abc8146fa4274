#pragma once
// A packed skin read as far as its files go: the image with its pictures' bytes, the INI and every
// description. The skin container builds its skin from these; tests, the fuzz target and the bench
// take the same road.
#include "rtl/MemIniFile.h"
#include "skin/files/SkinEntryLists.h"
#include "skin/files/SkinWindowDescriptions.h"
#include "skin/files/StoredSkinImage.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

struct TSkinFileContents {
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
std::optional<TSkinFileContents> ReadPackedSkinContents(std::span<const std::uint8_t> packed);
// The INI of the image (as lines) and every description of it.
void ReadSkinIni(TSkinFileContents& contents);
// Every description of an INI already in place.
void ReadSkinDescriptions(TSkinFileContents& contents);
