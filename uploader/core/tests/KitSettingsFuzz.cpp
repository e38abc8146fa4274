// Any bytes as the user's settings file: reading, writing back and reading again must work, and
// a value written must read back as written.
#include "rtl/Exceptions.h"
#include "rtl/FileSystem.h"
#include "uploader/core/KitSettings.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

String Root()
{
    // Folder names are joined with "\\", which is no separator here: every folder the settings make
    // stays a name inside this one, removed when the run ends.
    static const String root = [] {
        const auto path = std::filesystem::temp_directory_path() / ("kit_settings_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(path / "p");
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ToPath(Root()), ignored);
        });
        return Utf8ToString(path.string());
    }();
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TKitSettingsLocations locations;
    locations.ProgramFolder = Root() + L"/p/";
    locations.ExeFileName = L"C:\\fuzz\\Clipferry.exe";
    locations.UserAppData = Root() + L"/user";
    locations.CommonAppData = Root() + L"/common";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The settings folder's name comes from the input: keep it inside the fuzzer's own folder.
    if (bytes.find("..") != std::string::npos)
        return 0;
    // The same bytes as defaults file and as user file.
    std::ofstream(ToPath(locations.ProgramFolder + L"cfy.dat"), std::ios::binary) << bytes;
    {
        TKitSettings probe(L"cfy.dat", locations);
        std::ofstream(ToPath(probe.UserFileName()), std::ios::binary | std::ios::trunc) << bytes;
    }
    TKitSettings settings(L"cfy.dat", locations);
    settings.ReadString(L"Skin");
    settings.ReadInteger(L"App.ID");
    settings.ReadFloat(L"Update.LastDate");
    settings.GetShowAgain(5);
    settings.UnscrambleText(settings.ReadString(L"Youtube.Uploader.PassWord"));
    settings.WriteString(L"Language", L"Fuzz \u00E9");
    if (!settings.TakeFileFailures().empty())
        return 0;  // a file could not be written: noted, nothing more to check
    if (settings.ReadString(L"Language") != L"Fuzz \u00E9")
        std::abort();
    TKitSettings again(L"cfy.dat", locations);
    if (again.ReadString(L"Language") != L"Fuzz \u00E9")
        std::abort();
    return 0;
}
