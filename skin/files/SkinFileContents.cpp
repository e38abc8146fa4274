#include "skin/files/SkinFileContents.h"

#include "rtl/MemoryStream.h"
#include "rtl/StringList.h"
#include "skin/files/PackedSkinFile.h"

void ReadSkinDescriptions(const TCustomIniFile& ini, TSkinFileContents& contents)
{
    contents.PopupWindow.LoadFromIni(ini);
    contents.LayerFrame.LoadFromIni(ini);
    contents.HintWindow.LoadFromIni(ini);
    contents.Objects = ReadSkinObjects(ini);
    contents.Controls = ReadSkinControls(ini);
}

void ReadSkinIni(TSkinFileContents& contents)
{
    TStringList lines;
    GetImageIniLines(contents.Image, lines);
    contents.Ini = std::make_unique<TMemIniFile>(String());
    contents.Ini->SetStrings(lines);
    ReadSkinDescriptions(*contents.Ini, contents);
}

std::optional<TSkinFileContents> ReadPackedSkinContents(std::span<const std::uint8_t> packed)
{
    TMemoryStream file;
    file.WriteBuffer(packed.data(), static_cast<std::int64_t>(packed.size()));
    file.SetPosition(0);
    TMemoryStream compressed;
    ReadPackedSkin(file, compressed);
    if (compressed.Size() == 0)
        return std::nullopt;
    return ReadStoredSkinContents(compressed);
}

std::optional<TSkinFileContents> ReadStoredSkinContents(TStream& compressed)
{
    std::optional<TStoredSkinImage> image = InflateStoredSkinImage(compressed);
    if (!image)
        return std::nullopt;
    TSkinFileContents contents;
    contents.Image = std::move(*image);
    ReadSkinIni(contents);
    return contents;
}
