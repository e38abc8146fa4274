// Any bytes as a language file in front of the built-in texts: every look-up and merge the program
// makes answers without failing.
#include "uploader/kit/KitLanguageTables.h"
#include "uploader/kit/KitTexts.h"

#include "rtl/StringList.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    char path[] = "/tmp/kit_language_fuzz_XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return 0;
    (void)!write(fd, data, size);
    close(fd);

    TKitLanguageTables tables;
    tables.FallbackAppName = [] { return String(L"Clipferry"); };
    tables.Builtin().SetText(ClipferryBuiltinLanguage());
    tables.LoadFromFile(String(path, path + sizeof(path) - 1));
    std::remove(path);

    (void)tables.GetAppName();
    for (const TKitText& text : LookedUpTexts()) {
        String value;
        (void)tables.GetText(text.Section, String(), value, text.Key);
    }
    TStringList merged;
    tables.MergeSection(L"SkinRes", merged);
    tables.MergeSection(L"AppRes", merged);
    return 0;
}
