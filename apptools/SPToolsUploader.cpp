// The tools unit's members that only Clipferry uses.
#include "apptools/SPTools.h"

#include "rtl/Conversions.h"
#include "rtl/Exceptions.h"
#include "rtl/StringRoutines.h"

#include <random>

String GetTempDirectory()
{
    wchar_t buffer[MAX_PATH + 1] = {};
    const DWORD length = ::GetTempPathW(MAX_PATH, buffer);
    String folder(buffer, length <= MAX_PATH ? length : 0);
    if (!folder.empty() && folder.back() != L'\\')
        folder.push_back(L'\\');
    return folder;
}

String GetExeDirectoryNoSlash()
{
    String folder = GetExeDirectory();
    if (!folder.empty())
        folder.pop_back();
    return folder;
}

String MakeTempFileName(const String& folder, const String& prefix, const String& extension)
{
    // Worker threads name their temporary files too: each thread draws from its own generator.
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<unsigned> number(0, 0xFFFFE);
    // A bound instead of looping for ever over a folder that holds every name already.
    for (int attempt = 0; attempt < 4 * 0xFFFFF; ++attempt) {
        const String name = prefix + IntToHex(number(random), 1) + L"." + extension;
        const String path = CombinePaths(folder, name);
        if (::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES)
            return path;
    }
    throw Exception(L"No free temporary file name in \"" + folder + L"\".");
}

String FormatBracedArgs(const String& text, const std::vector<String>& arguments)
{
    String result = text;
    for (std::size_t i = 0; i < arguments.size(); ++i)
        result = StringReplaceAll(result, L"{" + IntToStr(static_cast<std::int64_t>(i + 1)) + L"}", arguments[i]);
    return result;
}
