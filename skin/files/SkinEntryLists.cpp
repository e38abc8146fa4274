#include "skin/files/SkinEntryLists.h"

#include "rtl/Conversions.h"
#include "rtl/CustomIniFile.h"
#include "skin/files/SkinValues.h"

namespace {

template <class T>
std::vector<std::unique_ptr<T>> ReadEntries(const TCustomIniFile& ini, const wchar_t* section,
                                            std::unique_ptr<T> (*create)(const String&, const String&))
{
    std::vector<std::unique_ptr<T>> list;
    const int count = ReadEntryCount(ini, section, L"count");
    for (int i = 0; i < count; ++i) {
        const auto [idName, word] = SplitTypedEntry(ini.ReadString(section, IntToStr(i), String()));
        if (auto description = create(word, idName)) {
            description->LoadFromIni(ini);
            list.push_back(std::move(description));
        }
    }
    return list;
}

}  // namespace

std::pair<String, String> SplitTypedEntry(const String& entry)
{
    const std::size_t colon = entry.find(L':');
    if (colon == String::npos)
        return {};
    return {entry.substr(0, colon), entry.substr(colon + 1)};
}

std::vector<std::unique_ptr<TskDataSkinControl>> ReadSkinControls(const TCustomIniFile& ini)
{
    return ReadEntries<TskDataSkinControl>(ini, L"SKINCONTROLS", &CreateSkinControlDescription);
}

std::vector<std::unique_ptr<TskDataSkinObject>> ReadSkinObjects(const TCustomIniFile& ini)
{
    return ReadEntries<TskDataSkinObject>(ini, L"SKINOBJECTS", &CreateSkinObjectDescription);
}
