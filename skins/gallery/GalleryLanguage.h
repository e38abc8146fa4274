#pragma once
// A language of Chatvault's as the gallery shows it: the file's [skinres] texts over the library's
// English ones, as Chatvault loads them, and the texts the programs' forms set on their dialogs
// (titles, file types), read from the file's form sections.
#include "rtl/Conversions.h"
#include "rtl/StringList.h"
#include "skin/files/ResourceStrData.h"
#include "skin/language/AceMultiLangData.h"

#include <cstdlib>
#include <filesystem>

class TGalleryLanguage {
public:
    explicit TGalleryLanguage(const String& language)
    {
        texts.SetDefaults();
        const char* root = std::getenv("CV_SOURCE_DIR");
        file.LoadFromFile((std::filesystem::path(Utf8ToString(root ? root : ".")) / L"recorder" / L"data" / L"langs" /
                           (language + L".lan"))
                              .wstring());
        file.ReadSection(L"skinres", *texts.ResStrings());
    }

    // The text a form's translation sets, "sd.Title" of "TfrmRecordApplyForm" for one.
    String FormText(const wchar_t* formClass, const wchar_t* key)
    {
        TStringList section;
        file.ReadSection(formClass, section);
        return section.Values(key);
    }

    TskResourceStrData texts{nullptr};

private:
    TskAceMultiLangData file{nullptr};
};
