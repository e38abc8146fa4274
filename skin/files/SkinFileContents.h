#pragma once
// A packed or stored skin read as far as its files go: the image with its pictures' bytes, the INI
// and every description. The one road for skin data: the skin container builds its skin from these
// (ReadStoredSkinContents), and tests, the fuzz target and the bench take the same road.
#include "rtl/MemIniFile.h"
#include "rtl/Stream.h"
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
// The same from a stored skin's compressed stream (read from its start).
std::optional<TSkinFileContents> ReadStoredSkinContents(TStream& compressed);
// The INI of the image (as lines) and every description of it.
void ReadSkinIni(TSkinFileContents& contents);
// Every description of ini, into contents.
void ReadSkinDescriptions(const TCustomIniFile& ini, TSkinFileContents& contents);
