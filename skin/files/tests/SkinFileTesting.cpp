#include "skin/files/tests/SkinFileTesting.h"

#include "rtl/MemoryStream.h"
#include "rtl/StringList.h"

#include <cstdlib>
#include <filesystem>

String SourceTreePath(const String& relative)
{
    const char* root = std::getenv("CV_SOURCE_DIR");
    String path = root ? String(root, root + std::char_traits<char>::length(root)) : String(L".");
#ifdef _WIN32
    const wchar_t separator = L'\\';
#else
    const wchar_t separator = L'/';
#endif
    path += L"/" + relative;
    for (wchar_t& c : path)
        if (c == L'/' || c == L'\\')
            c = separator;
    return path;
}

String SkinFixture(const String& name) { return SourceTreePath(L"skin/files/tests/fixtures/" + name); }

String BuiltSkin(const String& name)
{
    const char* build = std::getenv("CV_BUILD_DIR");
    const std::filesystem::path root(Utf8ToString(build ? build : "."));
    if (name == L"Office2007")  // Chatvault's built-in skin goes into its resources, not beside it
        return (root / "skins" / "Office2007.skn").wstring();
    return (root / "bin" / "skins" / (name + L".skn")).wstring();
}

TMemIniFile IniOf(const String& text)
{
    TStringList lines;
    lines.SetText(text);
    TMemIniFile ini{String()};
    ini.SetStrings(lines);
    return ini;
}

std::vector<std::uint8_t> ReadFileBytes(const String& fileName)
{
    TMemoryStream file;
    file.LoadFromFile(fileName);
    const auto* data = static_cast<const std::uint8_t*>(file.Memory());
    return {data, data + file.Size()};
}


std::vector<THostileSkin> HostileSkins()
{
    TStringList lines;
    lines.LoadFromFile(SkinFixture(L"hostile.txt"));
    std::vector<THostileSkin> cases;
    for (int i = 0; i < lines.Count(); ++i) {
        const String line = lines.Get(i);
        const std::size_t first = line.find(L' ');
        const std::size_t second = line.find(L' ', first + 1);
        if (first == String::npos || second == String::npos)
            continue;
        cases.push_back({line.substr(0, first), StringToUtf8(line.substr(first + 1, second - first - 1)),
                         StringToUtf8(line.substr(second + 1))});
    }
    return cases;
}
