#include "uploader/core/CFYRec.h"

TYTRec& YTRec()
{
    static TYTRec record;
    return record;
}

bool InitJobDefaults(TYTRec& record, const String& programFolder)
{
    record = TYTRec{};
    record.ShareVisible = true;
    record.SkinFile = programFolder + L"skins\\default.skn";
    record.LanguageFile = programFolder + L"langs\\english.lan";
    record.CategoryCode = L"22";
    record.OpenMyVideos = true;
    return true;
}
