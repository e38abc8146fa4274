// Any bytes as a skin's INI text, read as the skin container reads it: form frame and its
// normalisation, fixed window sections, colours, areas and the listed descriptions; then every
// look-up the forms make.
#include "rtl/Exceptions.h"
#include "rtl/MemIniFile.h"
#include "rtl/StringList.h"
#include "rtl/TextFile.h"
#include "skin/form/SkinIniContent.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TStringList lines;
    lines.SetText(DecodeText(std::string_view(reinterpret_cast<const char*>(data), size)).Text);
    TMemIniFile ini{String()};
    ini.SetStrings(lines);
    TskSkinIniContent content;
    try {
        content.Read(ini);
    } catch (const Exception&) {
        return 0;
    }
    for (const auto& area : content.AreaList)
        (void)content.GetAreaIndex(area->IDName);
    for (const auto& object : content.ObjectList)
        (void)content.GetObjectIndex(object->IDName);
    for (const auto& control : content.ControlList)
        (void)content.GetControlIndex(control->IDName);
    return 0;
}
