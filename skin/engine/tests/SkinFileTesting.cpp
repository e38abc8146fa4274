#include "skin/engine/tests/SkinFileTesting.h"

#include "rtl/MemoryStream.h"

#include <cstdlib>

String SkinFixture(const String& name)
{
    const char* root = std::getenv("CV_SOURCE_DIR");
    String path = root ? String(root, root + std::char_traits<char>::length(root)) : String(L".");
#ifdef _WIN32
    const wchar_t separator = L'\\';
#else
    const wchar_t separator = L'/';
#endif
    path += String(L"/skin/engine/tests/fixtures/") + name;
    for (wchar_t& c : path)
        if (c == L'/' || c == L'\\')
            c = separator;
    return path;
}

std::vector<std::uint8_t> ReadFileBytes(const String& fileName)
{
    TMemoryStream file;
    file.LoadFromFile(fileName);
    const auto* data = static_cast<const std::uint8_t*>(file.Memory());
    return {data, data + file.Size()};
}

