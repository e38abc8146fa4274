// Any bytes as a packed skin, through the packed-file reader, inflating, the image reader and every
// description of its INI; and the same bytes as the INI text alone.
#include "skin/files/SkinFileContents.h"

#include "rtl/Exceptions.h"
#include "rtl/StringList.h"
#include "rtl/TextFile.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        (void)ReadPackedSkinContents({data, size});
    } catch (const Exception&) {
    }
    try {
        TSkinFileContents skin;
        TStringList lines;
        lines.SetText(DecodeText(std::string_view(reinterpret_cast<const char*>(data), size)).Text);
        skin.Ini = std::make_unique<TMemIniFile>(String());
        skin.Ini->SetStrings(lines);
        ReadSkinDescriptions(*skin.Ini, skin);
    } catch (const Exception&) {
    }
    return 0;
}
