#include "skin/files/SkinFolderPacking.h"

#include "rtl/Conversions.h"
#include "rtl/MemIniFile.h"
#include "rtl/MemoryStream.h"
#include "rtl/StringList.h"
#include "skin/files/StoredSkinImage.h"
#include "skin/files/SkinValues.h"
#include "skin/files/ZlibStreams.h"

#include <array>

namespace {

std::vector<std::uint8_t> FileBytes(const String& fileName)
{
    TMemoryStream file;
    file.LoadFromFile(fileName);
    const auto* data = static_cast<const std::uint8_t*>(file.Memory());
    return {data, data + file.Size()};
}

// The INI's folder with its delimiter; either slash, so that native tools and tests pack too.
String FolderOf(const String& path)
{
    const std::size_t last = path.find_last_of(L"\\/");
    return last == String::npos ? String() : path.substr(0, last + 1);
}

std::vector<std::uint8_t> PictureFile(const String& folder, const String& name, const String& what)
{
    return StoredBmpFile(FileBytes(folder + name), what + L" (" + name + L")");
}

}  // namespace

bool IsSkinIniValid(const TCustomIniFile& ini)
{
    for (const wchar_t* section : {L"VERSION", L"PICTURES", L"FORMINFO", L"SKINOBJECTS", L"SKINCONTROLS"})
        if (!ini.SectionExists(section))
            return false;
    return true;
}

std::string StoredIniText(std::span<const std::uint8_t> fileBytes)
{
    std::string text;
    text.reserve(fileBytes.size() + fileBytes.size() / 16);
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < fileBytes.size(); ++i) {
        if (fileBytes[i] != '\r' && fileBytes[i] != '\n')
            continue;
        text.append(reinterpret_cast<const char*>(fileBytes.data() + lineStart), i - lineStart).append("\r\n");
        if (fileBytes[i] == '\r' && i + 1 < fileBytes.size() && fileBytes[i + 1] == '\n')
            ++i;
        lineStart = i + 1;
    }
    if (lineStart < fileBytes.size())
        text.append(reinterpret_cast<const char*>(fileBytes.data() + lineStart), fileBytes.size() - lineStart).append("\r\n");
    return text;
}

std::vector<std::uint8_t> StoredBmpFile(std::vector<std::uint8_t> fileBytes, const String& what)
{
    // The smallest BMP file: its file header and the old 12-byte information header.
    if (fileBytes.size() < 26 || fileBytes[0] != 'B' || fileBytes[1] != 'M')
        throw ESkinFileError(L"The " + what + L" is not a BMP file");
    const auto length = static_cast<std::uint32_t>(fileBytes.size());
    for (int i = 0; i < 4; ++i)
        fileBytes[2 + i] = static_cast<std::uint8_t>(length >> (8 * i));
    return fileBytes;
}

bool PackSkinFolder(const String& iniPath, TMemoryStream& compressed)
{
    const TMemIniFile ini(iniPath);
    if (!IsSkinIniValid(ini))
        return false;
    compressed.Clear();
    const String folder = FolderOf(iniPath);
    // The image only views its parts; these hold them.
    std::array<std::vector<std::uint8_t>, kSkinPictureSlotCount> pictures;
    std::vector<std::vector<std::uint8_t>> activePictures;
    TStoredSkinImage image;
    for (std::size_t i = 0; i < kSkinPictureSlotCount; ++i) {
        const auto slot = static_cast<TSkinPictureSlot>(i);
        const String name = ini.ReadString(L"PICTURES", PictureKey(slot), String());
        if (!name.empty())
            pictures[i] = PictureFile(folder, name, String(L"picture \"") + PictureKey(slot) + L"\"");
        image.Pictures[i] = pictures[i];
    }
    TStringList activeNames;
    ReadCountedList(ini, L"PICTURES", L"activepictures", activeNames);
    for (int i = 0; i < activeNames.Count(); ++i)
        activePictures.push_back(PictureFile(folder, activeNames.Get(i), L"active picture " + IntToStr(i)));
    image.ActivePictures.assign(activePictures.begin(), activePictures.end());
    const std::string iniText = StoredIniText(FileBytes(iniPath));
    image.IniText = iniText;

    const std::vector<std::uint8_t> bytes = BuildStoredSkinImage(image);
    TMemoryStream plain;
    plain.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    CompressStream(plain, compressed);
    compressed.SetPosition(0);
    return true;
}
