#include "uploader/upload/MainFormRules.h"

#include "rtl/StringRoutines.h"

namespace {

const std::vector<TCategoryRow> kCategories = {
    {L"Film", L"Film & Animation"},
    {L"Autos", L"Autos & Vehicles"},
    {L"Music", L"Music"},
    {L"Animals", L"Pets & Animals"},
    {L"Sports", L"Sports"},
    {L"Travel", L"Travel & Events"},
    {L"Shortmov", L"Short Movies   "},
    {L"Videoblog", L"Videoblogging   "},
    {L"Games", L"Gaming"},
    {L"Comedy", L"Comedy"},
    {L"People", L"People & Blogs"},
    {L"News", L"News & Politics"},
    {L"Entertainment", L"Entertainment"},
    {L"Education", L"Education"},
    {L"Howto", L"Howto & Style"},
    {L"Nonprofit", L"Nonprofits & Activism"},
    {L"Tech", L"Science & Technology  "},
    {L"Movies", L"Movies   "},
    {L"Movies_Anime_animation", L"Movies - Anime/Animation "},
    {L"Movies_Comedy", L"Movies - Comedy   "},
    {L"Movies_Documentary", L"Movies - Documentary   "},
    {L"Movies_Action_adventure", L"Movies - Action/Adventure   "},
    {L"Movies_Classics", L"Movies - Classics   "},
    {L"Movies_Foreign", L"Movies - Foreign   "},
    {L"Movies_Horror", L"Movies - Horror   "},
    {L"Movies_Drama", L"Movies - Drama   "},
    {L"Movies_Family", L"Movies - Family   "},
    {L"Movies_Shorts", L"Movies - Shorts   "},
    {L"Movies_Sci_fi_fantasy", L"Movies - Sci-Fi/Fantasy   "},
    {L"Movies_Thriller", L"Movies - Thriller   "},
    {L"Shows", L"Shows   "},
    {L"Trailers", L"Trailers"},
};

}  // namespace

bool IsKnownUploadMode(std::uint8_t mode)
{
    return mode == 0 || mode == 1;
}

String ModePrefix(std::uint8_t mode)
{
    return mode == 0 ? L"Youtube." : mode == 1 ? L"Photo." : L"";
}

const std::vector<TCategoryRow>& CategoryRows()
{
    return kCategories;
}

int CategoryRowOf(const String& code)
{
    const String wanted = LowerCase(code);
    for (std::size_t row = 0; row < kCategories.size(); ++row)
        if (LowerCase(kCategories[row].Code) == wanted)
            return static_cast<int>(row);
    return -1;
}

String CategoryCodeAt(int row)
{
    return row >= 0 && row < static_cast<int>(kCategories.size()) ? String(kCategories[row].Code) : String();
}

String FirstFailedCheck(const TUploadFields& fields, const std::function<bool(const String&)>& fileExists)
{
    if (fields.UserName.empty())
        return L"CFY_InputUserName";
    if (fields.VideoMode && fields.Password.empty())
        return L"CFY_InputPassword";
    if (fields.Title.empty())
        return L"CFY_InputTitle";
    if (fields.FileName.empty() || !fileExists(fields.FileName))
        return L"CFY_FileNotExists";
    if (CategoryCodeAt(fields.CategoryRow).empty())
        return L"CFY_SelectCategory";
    return String();
}
