#include "uploader/core/KitSettings.h"

#include "rtl/Conversions.h"
#include "rtl/Exceptions.h"
#include "rtl/FileSystem.h"
#include "rtl/StringRoutines.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "rtl/TextFile.h"

#include <fstream>
#include <initializer_list>

namespace {

constexpr wchar_t kSettingSection[] = L"setting";
constexpr wchar_t kShowAgainSection[] = L"ShowAgain";
constexpr wchar_t kShowAgainResultSection[] = L"ShowAgainModuleResult";
constexpr wchar_t kFlagSection[] = L"Flag";
constexpr wchar_t kAllUsersKey[] = L"AllUsers";
constexpr wchar_t kRunTimes[] = L"RunTimes";
constexpr wchar_t kLogTag[] = L"KitSettings";

String DefaultsFileName(const String& fileName)
{
    return fileName.empty() ? String(L"const.dat") : fileName;
}

String ConfigNameFromPath(String path)
{
    for (auto& c : path)
        if (c == L'\\' || c == L':' || c == L'/')
            c = L'_';
    return path;
}

// The name part of a name=value line; the whole line when it has no "=".
std::wstring_view NamePart(const String& line)
{
    const auto equals = line.find(L'=');
    return std::wstring_view(line).substr(0, equals);
}

void CreateFileWithOneBlank(const String& fileName)
{
    std::ofstream(ToPath(fileName), std::ios::binary) << ' ';
}

// A folder name from a settings file must make a folder: no control characters, none of the
// characters Windows refuses in names. Folder separators are allowed (a vendor's subfolder).
bool IsUsableFolderName(const String& name)
{
    for (const wchar_t c : name)
        if (c < L' ' || String(L"<>:\"|?*").find(c) != String::npos)
            return false;
    return true;
}

std::unique_ptr<TKitSettings> g_instance;

}  // namespace

TKitSettings::TKitSettings(const String& fileName, TKitSettingsLocations locations)
    : m_locations(std::move(locations)),
      m_defaultsFile(m_locations.ProgramFolder + DefaultsFileName(fileName)),
      m_oemFile(m_locations.ProgramFolder + L"oem." + DefaultsFileName(fileName)),
      m_fileName(fileName.empty() ? String(L"setting.dat") : fileName)
{
    // The user file is not open yet: only the OEM and defaults files can name the folder.
    m_configName = ReadString(L"App.ConfigPath");
    if (!IsUsableFolderName(m_configName)) {
        if (m_locations.Log)
            m_locations.Log(L"App.ConfigPath names no usable folder: " + m_configName, kLogTag);
        m_configName.clear();
    }
    if (m_configName.empty())
        m_configName = ConfigNameFromPath(m_locations.ExeFileName);
    m_userFolder = m_locations.UserAppData + L"\\" + m_configName + L"\\";
    m_commonFolder = m_locations.CommonAppData + L"\\" + m_configName + L"\\";

    // Any fixed bytes do; changing them would make remembered passwords unreadable.
    const std::uint8_t key[8] = {0x5A, 0xC3, 0x17, 0x9E, 0x61, 0x2D, 0xB4, 0x08};
    std::copy(std::begin(key), std::end(key), m_scrambleKey.begin());

    // A folder that cannot be written (a full or read-only disk) must not stop the program: the
    // settings then live in memory, and each later write reports its failure to its caller.
    try {
        if (HasScopeFlag()) {
            if (GetAllUsersFlag() && !CanWriteCommonFolder())
                SetAllUsersFlag(false);
        } else {
            SetAllUsersFlag(CanWriteCommonFolder());
        }
    } catch (const Exception& error) {
        if (m_locations.Log)
            m_locations.Log(error.Message(), kLogTag);
    }
    SelectScope(GetAllUsersFlag());

    m_startCount = ReadInteger(kRunTimes);
    try {
        WriteInteger(kRunTimes, m_startCount + 1);
    } catch (const Exception& error) {
        if (m_locations.Log)
            m_locations.Log(error.Message(), kLogTag);
    }
}

void TKitSettings::SetEngineLists(const TStrings* settingOverwrite, const TStrings* settingDefault)
{
    m_settingOverwrite = settingOverwrite;
    m_settingDefault = settingDefault;
}

bool TKitSettings::FindInEngineList(const TStrings* list, const String& name, String& value) const
{
    if (!list)
        return false;
    for (int i = 0; i < list->Count(); ++i) {
        const String line = list->Get(i);
        const auto lineName = NamePart(line);
        if (lineName.size() == line.size())
            continue;  // no "=": no entry
        if (SameText(String(lineName), name)) {
            value = line.substr(lineName.size() + 1);
            return true;
        }
    }
    return false;
}

String TKitSettings::ReadString(const String& name) const
{
    String value;
    if (FindInEngineList(m_settingOverwrite, name, value))
        return value;
    // A key that is present with an empty value ends the search: an empty value is a value.
    for (const TMemIniFile* file : std::initializer_list<const TMemIniFile*>{m_userFile.get(), &m_oemFile, &m_defaultsFile})
        if (file && file->ValueExists(kSettingSection, name))
            return file->ReadString(kSettingSection, name, String());
    if (FindInEngineList(m_settingDefault, name, value))
        return value;
    if (m_locations.Log)
        m_locations.Log(L"Setting Not Found :" + name, kLogTag);
    return String();
}

void TKitSettings::WriteString(const String& name, const String& value)
{
    if (!m_userFile)
        return;
    m_userFile->WriteString(kSettingSection, name, value);
    Save();
}

void TKitSettings::WriteStrings(const std::vector<std::pair<String, String>>& values)
{
    if (!m_userFile || values.empty())
        return;
    for (const auto& [name, value] : values)
        m_userFile->WriteString(kSettingSection, name, value);
    Save();
}

int TKitSettings::ReadInteger(const String& name) const
{
    return StrToIntDef(ReadString(name), 0);
}

void TKitSettings::WriteInteger(const String& name, int value)
{
    WriteString(name, IntToStr(value));
}

double TKitSettings::ReadFloat(const String& name) const
{
    return StrToFloatDef(ReadString(name), 0);
}

void TKitSettings::WriteFloat(const String& name, double value)
{
    WriteString(name, FloatToStr(value));
}

bool TKitSettings::ReadBool(const String& name) const
{
    return ReadInteger(name) != 0;
}

void TKitSettings::WriteBool(const String& name, bool value)
{
    WriteInteger(name, value ? 1 : 0);
}

bool TKitSettings::GetShowAgain(int id) const
{
    if (!m_userFile)
        return true;
    return StrToIntDef(m_userFile->ReadString(kShowAgainSection, IntToStr(id), L"1"), 0) != 0;
}

void TKitSettings::SetShowAgain(int id, bool value)
{
    if (!m_userFile)
        return;
    m_userFile->WriteString(kShowAgainSection, IntToStr(id), value ? L"1" : L"0");
    Save();
}

int TKitSettings::GetShowAgainResult(int id) const
{
    if (!m_userFile)
        return 1;
    return StrToIntDef(m_userFile->ReadString(kShowAgainResultSection, IntToStr(id), String()), 1);
}

void TKitSettings::SetShowAgainResult(int id, int value)
{
    if (!m_userFile)
        return;
    m_userFile->WriteString(kShowAgainResultSection, IntToStr(id), IntToStr(value));
    Save();
}

std::unique_ptr<TMemIniFile> TKitSettings::OpenFlagFile() const
{
    ForceDirectories(m_userFolder);
    return std::make_unique<TMemIniFile>(m_userFolder + L"UserFlag.ini");
}

bool TKitSettings::HasScopeFlag() const
{
    return OpenFlagFile()->ValueExists(kFlagSection, kAllUsersKey);
}

bool TKitSettings::GetAllUsersFlag() const
{
    return StrToIntDef(OpenFlagFile()->ReadString(kFlagSection, kAllUsersKey, L"1"), 0) != 0;
}

void TKitSettings::SetAllUsersFlag(bool value)
{
    auto flags = OpenFlagFile();
    flags->WriteString(kFlagSection, kAllUsersKey, value ? L"1" : L"0");
    WriteIniFile(*flags);
}

bool TKitSettings::CanWriteCommonFolder() const
{
    try {
        if (!ForceDirectories(m_commonFolder) || !m_locations.CanWriteFolder)
            return false;
        return m_locations.CanWriteFolder(m_commonFolder);
    } catch (...) {
        return false;  // a check that cannot be made counts as "not writable"
    }
}

void TKitSettings::SelectScope(bool allUsers)
{
    m_allUsers = allUsers;
    m_settingsFolder = allUsers ? m_commonFolder : m_userFolder;
    ForceDirectories(m_settingsFolder);
    m_userFile.reset();
    const String fileName = m_settingsFolder + m_fileName;
    if (!FileExists(fileName))
        CreateFileWithOneBlank(fileName);
    m_userFile = std::make_unique<TMemIniFile>(fileName);
}

String TKitSettings::ReadScrambled(const String& name) const
{
    return UnscrambleText(ReadString(name));
}

void TKitSettings::WriteScrambled(const String& name, const String& plainText)
{
    WriteString(name, ScrambleText(plainText));
}

// Characters go through UTF-8, so a password outside the ANSI code page comes back whole.
String TKitSettings::ScrambleText(const String& plainText) const
{
    static constexpr wchar_t kHex[] = L"0123456789ABCDEF";
    const std::string bytes = StringToUtf8(plainText);
    String text;
    text.reserve(bytes.size() * 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<std::uint8_t>(static_cast<std::uint8_t>(bytes[i]) ^ m_scrambleKey[(i + 1) % 8]);
        text += kHex[b >> 4];
        text += kHex[b & 15];
    }
    return text;
}

String TKitSettings::UnscrambleText(const String& text) const
{
    std::string bytes;
    const std::size_t pairs = text.size() / 2;  // an odd last character is ignored
    bytes.reserve(pairs);
    for (std::size_t i = 1; i <= pairs; ++i) {
        const int high = HexDigitValue(text[2 * i - 2]);
        const int low = HexDigitValue(text[2 * i - 1]);
        const int value = high < 0 || low < 0 ? 32 : high * 16 + low;
        bytes += static_cast<char>(static_cast<std::uint8_t>(value) ^ m_scrambleKey[i % 8]);
    }
    return Utf8ToString(bytes);
}

void TKitSettings::Save()
{
    if (m_userFile)
        WriteIniFile(*m_userFile);
}

void TKitSettings::WriteIniFile(TMemIniFile& file) const
{
    if (!m_locations.WriteFile) {
        file.UpdateFile();
        return;
    }
    TStringList lines;
    file.GetStrings(lines);
    TTextEncoding encoding = file.Encoding();
    m_locations.WriteFile(file.FileName(), EncodeText(lines.Text(), encoding));
}

TKitSettings* CreateSettingsInstance(const String& fileName, TKitSettingsLocations locations)
{
    if (!g_instance)
        g_instance = std::make_unique<TKitSettings>(fileName, std::move(locations));
    return g_instance.get();
}

TKitSettings* ExistingSettingsInstance()
{
    return g_instance.get();
}
