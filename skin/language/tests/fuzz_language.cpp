// Any bytes as a language file, through the steps a language data takes: the stored form and back
// (which must give the bytes back exactly), the text rules, the sections and the value markers.
// The same bytes also go straight into the unescaper as a stored form put in by hand.
#include "skin/language/LanguageFile.h"
#include "skin/language/LanguageText.h"

#include "rtl/Exceptions.h"
#include "rtl/TextFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string raw(reinterpret_cast<const char*>(data), size);
    const std::string bytes = LanguageFileBytes(raw);
    const String stored = EscapeLangText(bytes);
    const std::string back = UnescapeLangText(stored);
    if (back != bytes.substr(0, bytes.find('\0')))
        std::abort();

    const String decoded = DecodeText(back).Text;
    TLanguageText text;
    text.Load(decoded);
    for (const wchar_t* section : {L"Info", L"ResString", L"skinres", L"TfrmMain"}) {
        for (const TLanguageText::TEntry& entry : text.Entries(section)) {
            String value;
            if (!text.Find(section, entry.Key, value))
                std::abort();
            String direct;
            if (!TLanguageText::FindIn(decoded, section, entry.Key, direct) || direct != value)
                std::abort();
            (void)DecodeLangValue(value);
            (void)LangFileValue(entry.Value);
        }
    }

    try {
        (void)UnescapeLangText(DecodeText(raw).Text);
    } catch (const EConvertError&) {
    }
    return 0;
}
