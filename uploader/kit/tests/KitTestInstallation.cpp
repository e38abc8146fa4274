#include "uploader/kit/tests/KitTestInstallation.h"

#include "uploader/core/KitSettings.h"

#include <windows.h>

#include <cstdlib>
#include <fstream>

namespace kit_test {

namespace {

std::filesystem::path FromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::filesystem::path(value) : std::filesystem::path(".");
}

std::filesystem::path MakeFolder()
{
    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    const std::filesystem::path folder =
        std::filesystem::path(temp) / (L"kit_install_" + std::to_wstring(::GetCurrentProcessId()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / L"skins");
    std::filesystem::create_directories(folder / L"lang");
    std::filesystem::create_directories(folder / L"res" / L"images");
    std::filesystem::create_directories(folder / L"user");
    std::filesystem::create_directories(folder / L"common");
    return folder;
}

}  // namespace

std::map<std::wstring, std::wstring> StandardDefaults()
{
    return {{L"App.Name", L"Clipferry"},
            {L"App.Ver", L"1.2.3.4"},
            {L"App.ID", L"4711"},
            {L"App.MagicWord", L"CHATVAULT"},
            {L"App.RegPath", L"Clipferry Test Channel"}};
}

std::filesystem::path BuiltSkin(const wchar_t* name)
{
    return FromEnvironment("CV_SKINS_DIR") / (String(name) + L".skn");
}

std::filesystem::path SourceFile(const std::wstring& relative)
{
    return FromEnvironment("CV_SOURCE_DIR") / relative;
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

const TInstallation& Installation(const std::map<std::wstring, std::wstring>& defaults)
{
    static TInstallation installation = [&defaults] {
        TInstallation made;
        made.ProgramFolder = MakeFolder();
        std::wstring text = L"[setting]\r\n";
        for (const auto& [name, value] : defaults)
            text += name + L"=" + value + L"\r\n";
        WriteFile(made.ProgramFolder / L"cfy.dat", std::string(text.begin(), text.end()));
        TKitSettingsLocations locations;
        locations.ProgramFolder = made.ProgramFolder.wstring() + L"\\";
        locations.ExeFileName = (made.ProgramFolder / L"Clipferry.exe").wstring();
        locations.UserAppData = (made.ProgramFolder / L"user").wstring();
        locations.CommonAppData = (made.ProgramFolder / L"common").wstring();
        locations.CanWriteFolder = [](const String&) { return false; };
        made.Settings = CreateSettingsInstance(L"cfy.dat", locations);
        return made;
    }();
    return installation;
}

void ClickAt(POINT screen)
{
    const HWND window = ::WindowFromPoint(screen);
    POINT client = screen;
    ::ScreenToClient(window, &client);
    const LPARAM at = MAKELPARAM(client.x, client.y);
    ::SetCursorPos(screen.x, screen.y);
    ::PostMessageW(window, WM_MOUSEMOVE, 0, at);
    ::PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::PostMessageW(window, WM_LBUTTONUP, 0, at);
}

void PressKey(WORD virtualKey)
{
    const HWND focus = ::GetFocus() ? ::GetFocus() : ::GetActiveWindow();
    const UINT scan = ::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    ::PostMessageW(focus, WM_KEYDOWN, virtualKey, 1 | (scan << 16));
    ::PostMessageW(focus, WM_KEYUP, virtualKey, 1 | (scan << 16) | (3u << 30));
}

}  // namespace kit_test
