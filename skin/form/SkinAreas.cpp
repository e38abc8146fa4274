#include "skin/form/SkinAreas.h"

#include "rtl/Conversions.h"
#include "rtl/CustomIniFile.h"
#include "skin/files/SkinEntryLists.h"
#include "skin/files/SkinValues.h"

std::pair<String, String> SplitAreaEntry(const String& entry)
{
    return SplitTypedEntry(entry);  // the same split as a typed entry's name and word
}

std::vector<std::unique_ptr<TskDataSkinArea>> ReadSkinAreas(const TCustomIniFile& ini)
{
    const String section = L"SKINAREAS";
    std::vector<std::unique_ptr<TskDataSkinArea>> areas;
    const int count = ReadEntryCount(ini, section, L"count");
    for (int i = 0; i < count; ++i) {
        const String entry = ini.ReadString(section, IntToStr(i), L"");
        const bool hasColon = entry.find(L':') != String::npos;
        auto [name, rectText] = SplitAreaEntry(entry);
        TRect rect;
        if (hasColon)
            ParseRect(rectText, rect);
        areas.push_back(std::make_unique<TskDataSkinArea>(std::move(name), rect));
    }
    return areas;
}
