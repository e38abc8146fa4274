#include "rtl/FileNames.h"

namespace {

// Index just past the last "\" or ":", 0 when there is none.
std::size_t NameStart(const String& fileName)
{
    const std::size_t at = fileName.find_last_of(L"\\:");
    return at == String::npos ? 0 : at + 1;
}

std::size_t ExtensionStart(const String& fileName)
{
    const std::size_t at = fileName.find_last_of(L".\\:");
    return at != String::npos && fileName[at] == L'.' ? at : String::npos;
}

}  // namespace

String ExtractFilePath(const String& fileName)
{
    return fileName.substr(0, NameStart(fileName));
}

String ExtractFileDir(const String& fileName)
{
    std::size_t end = NameStart(fileName);
    // Drop the delimiter, unless it is the root's or the name is only a delimiter.
    if (end > 1 && fileName[end - 1] == kPathDelim && fileName[end - 2] != kPathDelim && fileName[end - 2] != kDriveDelim)
        --end;
    return fileName.substr(0, end);
}

String ExtractFileName(const String& fileName)
{
    return fileName.substr(NameStart(fileName));
}

String ExtractFileExt(const String& fileName)
{
    const std::size_t at = ExtensionStart(fileName);
    return at == String::npos ? String() : fileName.substr(at);
}

String ExtractFileDrive(const String& fileName)
{
    if (fileName.size() >= 2 && fileName[1] == kDriveDelim)
        return fileName.substr(0, 2);
    // "\\server\share" of a UNC name.
    if (fileName.size() >= 2 && fileName[0] == kPathDelim && fileName[1] == kPathDelim) {
        const std::size_t server = fileName.find(kPathDelim, 2);
        if (server == String::npos || server == 2)
            return String();
        const std::size_t share = fileName.find(kPathDelim, server + 1);
        return fileName.substr(0, share);
    }
    return String();
}

String ChangeFileExt(const String& fileName, const String& extension)
{
    const std::size_t at = ExtensionStart(fileName);
    return (at == String::npos ? fileName : fileName.substr(0, at)) + extension;
}

String IncludeTrailingPathDelimiter(const String& path)
{
    return !path.empty() && path.back() == kPathDelim ? path : path + kPathDelim;
}

String ExcludeTrailingPathDelimiter(const String& path)
{
    return !path.empty() && path.back() == kPathDelim ? path.substr(0, path.size() - 1) : path;
}
