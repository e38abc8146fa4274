#include "skin/form/DecodedSkin.h"

#include "rtl/MemoryStream.h"
#include "skin/files/PackedSkinFile.h"
#include "skin/files/SkinFileContents.h"
#include "skin/form/SkinIniContentReading.h"

std::optional<TDecodedSkin> DecodeStoredSkin(TStream& compressed)
{
    std::optional<TSkinFileContents> contents = ReadStoredSkinContents(compressed);
    if (!contents)
        return std::nullopt;
    TDecodedSkin skin;
    ReadSkinIniContent(*contents, skin.Content);
    skin.Image = std::move(contents->Image);
    return skin;
}

TDecodedSkinFile DecodePackedSkinFile(const String& fileName)
{
    TMemoryStream compressed;
    ReadPackedSkinFile(fileName, compressed);
    TDecodedSkinFile file;
    file.HasStoredSkin = compressed.Size() != 0;
    if (file.HasStoredSkin)
        file.Skin = DecodeStoredSkin(compressed);
    return file;
}
