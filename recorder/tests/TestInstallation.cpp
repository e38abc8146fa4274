#include "recorder/tests/TestInstallation.h"

#include "apptools/SPTools.h"

#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

String Environment(const wchar_t* name)
{
    const wchar_t* value = _wgetenv(name);
    return value ? String(value) : String();
}

String NewGuidText()
{
    GUID guid{};
    ::CoCreateGuid(&guid);
    wchar_t text[64] = {};
    ::StringFromGUID2(guid, text, 64);
    return text;
}

}  // namespace

String BuildProgramFolder()
{
    return Environment(L"CV_BUILD_DIR") + L"\\bin\\";
}

String RecorderDataFolder()
{
    return Environment(L"CV_SOURCE_DIR") + L"\\recorder\\data\\";
}

std::string ReadWholeFile(const String& fileName)
{
    std::ifstream file(fs::path(fileName), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TTestInstallation::TTestInstallation()
{
    wchar_t temp[MAX_PATH + 1] = {};
    ::GetTempPathW(MAX_PATH, temp);
    static int counter = 0;
    m_id = std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(++counter);
    m_root = String(temp) + L"cvinst-" + m_id + L"\\";
    m_folder = m_root + L"program\\";
    fs::create_directories(fs::path(m_folder));
    fs::create_directories(fs::path(UserAppData()));
    fs::create_directories(fs::path(CommonAppData()));
    const String bin = BuildProgramFolder();
    std::error_code error;
    for (const wchar_t* folder : {L"langs", L"skins", L"res"})
        fs::copy(fs::path(bin + folder), fs::path(m_folder + folder), fs::copy_options::recursive, error);
    fs::copy_file(fs::path(bin + L"oem.dat"), fs::path(m_folder + L"oem.dat"), error);
    WriteConstants();
}

TTestInstallation::~TTestInstallation()
{
    std::error_code error;
    fs::remove_all(fs::path(m_root), error);
    fs::remove_all(fs::path(ProcessSettingsFolder()), error);
    fs::remove_all(fs::path(GetUserShellFolder(L"AppData") + L"\\ChatvaultTest-" + m_id), error);
}

String TTestInstallation::ProcessSettingsFolder() const
{
    return GetCommonShellFolder(L"Common AppData") + L"\\ChatvaultTest-" + m_id + L"\\";
}

void TTestInstallation::WriteConstants(const std::map<String, String>& constants)
{
    m_constants = {
        {L"App.GUID", NewGuidText()},
        {L"App.ID", std::to_wstring(1000 + (::GetCurrentProcessId() % 50000))},
        {L"App.MagicWord", L"CHATVAULT"},
        {L"App.RegPath", L"ChatvaultTest"},
        {L"App.ConfigPath", L"ChatvaultTest-" + m_id},
        {L"App.Ver", L"1.0.4.7"},
        {L"App.SubVer", L"3"},
        {L"MainForm.Width", L"480"},
        {L"MainForm.Height", L"320"},
        {L"URL.home", L"http://www.example.com/chatvault/"},
        {L"URL.Redirect", L"http://www.example.com/chatvault/go/"},
    };
    for (const auto& [name, value] : constants)
        m_constants[name] = value;
    std::wstring text = L"[const]\r\n";
    for (const auto& [name, value] : m_constants)
        text += name + L"=" + value + L"\r\n";
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), size, nullptr,
                          nullptr);
    WriteFile(L"const.dat", bytes);
}

void TTestInstallation::CopyProgram(const String& programName)
{
    CopyFileAs(BuildProgramFolder() + programName, programName);
}

void TTestInstallation::CopyFileAs(const String& source, const String& relativeTarget)
{
    const fs::path target(m_folder + relativeTarget);
    fs::create_directories(target.parent_path());
    fs::copy_file(fs::path(source), target, fs::copy_options::overwrite_existing);
}

void TTestInstallation::WriteFile(const String& relativeTarget, const std::string& bytes)
{
    const fs::path target(m_folder + relativeTarget);
    fs::create_directories(target.parent_path());
    std::ofstream(target, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void TTestInstallation::Remove(const String& relativeTarget)
{
    std::error_code error;
    fs::remove(fs::path(m_folder + relativeTarget), error);
}
