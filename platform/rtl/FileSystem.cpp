#include "rtl/FileSystem.h"

#include <system_error>

std::filesystem::path ToPath(const String& fileName)
{
#ifdef _WIN32
    return std::filesystem::path(fileName);
#else
    return std::filesystem::path(StringToUtf8(fileName));
#endif
}

bool FileExists(const String& fileName)
{
    std::error_code error;
    return !fileName.empty() && std::filesystem::is_regular_file(ToPath(fileName), error);
}

bool DirectoryExists(const String& folder)
{
    std::error_code error;
    return !folder.empty() && std::filesystem::is_directory(ToPath(folder), error);
}

bool ForceDirectories(const String& folder)
{
    if (folder.empty())
        return false;
    std::error_code error;
    std::filesystem::create_directories(ToPath(folder), error);
    return DirectoryExists(folder);
}
