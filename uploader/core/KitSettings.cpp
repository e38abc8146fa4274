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
#include <utility>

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

bool HasTailText(const String& text, const String& tail)
{
    return text.size() >= tail.size() && SameText(text.substr(text.size() - tail.size()), tail);
}

bool HasHeadText(const String& text, const String& head)
{
    return text.size() >= head.size() && SameText(text.substr(0, head.size()), head);
}

bool IsAccountSetting(const String& name)
{
    for (const wchar_t* account : {L"Uploader.UserName", L"Uploader.PassWord", L"Uploader.RememberMe"})
        if (HasTailText(name, account))
            return true;
    return false;
}

bool IsServiceAddress(const String& name)
{
    return HasHeadText(name, L"URL.") || (HasHeadText(name, L"Video.") && HasTailText(name, L"Url"));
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

bool IsPersonalSetting(const String& name)
{
    return IsAccountSetting(name) || IsServiceAddress(name);
}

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

    // An all-users folder that cannot be written (a full or read-only disk, no rights) does not hold
    // the settings: this user's own file takes them, and the change is noted for the engine to show.
    if (HasScopeFlag()) {
        if (GetAllUsersFlag() && !CanWriteCommonFolder()) {
            SetAllUsersFlag(false);
            m_scopeFellBack = true;
        }
    } else {
        SetAllUsersFlag(CanWriteCommonFolder());
    }
    // A flag that could not be written reads back as before: the all-users file only when it may be
    // written.
    SelectScope(GetAllUsersFlag() && CanWriteCommonFolder());

    m_startCount = ReadInteger(kRunTimes);
    WriteInteger(kRunTimes, m_startCount + 1);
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
    const TMemIniFile* own = (InPersonalFile(name) ? m_personalFile : m_userFile).Ini.get();
    for (const TMemIniFile* file : std::initializer_list<const TMemIniFile*>{own, &m_oemFile, &m_defaultsFile})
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
    TOpenFile& file = InPersonalFile(name) ? m_personalFile : m_userFile;
    if (!file.Ini)
        return;
    file.Ini->WriteString(kSettingSection, name, value);
    if (!file.Unread)
        WriteIniFile(*file.Ini);
}

bool TKitSettings::InPersonalFile(const String& name) const
{
    return m_allUsers && IsPersonalSetting(name);
}

void TKitSettings::WriteStrings(const std::vector<std::pair<String, String>>& values)
{
    // Each file that takes one of the values is written once, whatever their number.
    bool user = false;
    bool personal = false;
    for (const auto& [name, value] : values) {
        const bool inPersonal = InPersonalFile(name);
        TOpenFile& file = inPersonal ? m_personalFile : m_userFile;
        if (!file.Ini)
            continue;
        file.Ini->WriteString(kSettingSection, name, value);
        (inPersonal ? personal : user) = true;
    }
    if (user && !m_userFile.Unread)
        WriteIniFile(*m_userFile.Ini);
    if (personal && !m_personalFile.Unread)
        WriteIniFile(*m_personalFile.Ini);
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
    if (!m_userFile.Ini)
        return true;
    return StrToIntDef(m_userFile.Ini->ReadString(kShowAgainSection, IntToStr(id), L"1"), 0) != 0;
}

void TKitSettings::SetShowAgain(int id, bool value)
{
    if (!m_userFile.Ini)
        return;
    m_userFile.Ini->WriteString(kShowAgainSection, IntToStr(id), value ? L"1" : L"0");
    Save();
}

int TKitSettings::GetShowAgainResult(int id) const
{
    if (!m_userFile.Ini)
        return 1;
    return StrToIntDef(m_userFile.Ini->ReadString(kShowAgainResultSection, IntToStr(id), String()), 1);
}

void TKitSettings::SetShowAgainResult(int id, int value)
{
    if (!m_userFile.Ini)
        return;
    m_userFile.Ini->WriteString(kShowAgainResultSection, IntToStr(id), IntToStr(value));
    Save();
}

std::unique_ptr<TMemIniFile> TKitSettings::OpenFlagFile() const
{
    ForceDirectories(m_userFolder);
    // Held open by another program: read as holding no flag; writing it will say so.
    bool unread = false;
    return TMemIniFile::OpenReadable(m_userFolder + L"UserFlag.ini", unread);
}

bool TKitSettings::HasScopeFlag() const
{
    return OpenFlagFile()->ValueExists(kFlagSection, kAllUsersKey);
}

bool TKitSettings::GetAllUsersFlag() const
{
    return StrToIntDef(OpenFlagFile()->ReadString(kFlagSection, kAllUsersKey, L"1"), 0) != 0;
}

bool TKitSettings::SetAllUsersFlag(bool value)
{
    auto flags = OpenFlagFile();
    flags->WriteString(kFlagSection, kAllUsersKey, value ? L"1" : L"0");
    return WriteIniFile(*flags);
}

bool TKitSettings::CanWriteCommonFolder() const
{
    try {
        if (!ForceDirectories(m_commonFolder) || !m_locations.CanWriteFolder ||
            !m_locations.CanWriteFolder(m_commonFolder))
            return false;
        // The folder may be writable while the file in it is not: another account's, or read-only.
        const String fileName = m_commonFolder + m_fileName;
        return !m_locations.CanReplaceFile || !FileExists(fileName) || m_locations.CanReplaceFile(fileName);
    } catch (...) {
        return false;  // a check that cannot be made counts as "not writable"
    }
}

void TKitSettings::SelectScope(bool allUsers)
{
    m_allUsers = allUsers;
    m_settingsFolder = allUsers ? m_commonFolder : m_userFolder;
    ForceDirectories(m_settingsFolder);
    m_userFile = OpenFile(m_settingsFolder + m_fileName, true);
    m_personalFile = {};
    if (allUsers) {
        // Made only when something personal is first written.
        m_personalFile = OpenFile(m_userFolder + m_fileName, false);
        ForgetPersonalSettingsOfTheSharedFile();
    }
}

TKitSettings::TOpenFile TKitSettings::OpenFile(const String& fileName, bool createWithBlank)
{
    if (createWithBlank && !FileExists(fileName)) {
        if (const String reason = WriteBytes(fileName, " "); !reason.empty())
            NoteFailure(fileName, reason);
    }
    TOpenFile file;
    file.Ini = TMemIniFile::OpenReadable(fileName, file.Unread);
    if (file.Unread)
        NoteFailure(fileName, L"The file cannot be read: another program may hold it open.");
    return file;
}

// Older versions kept the account of whoever used the program last in the all-users file, where
// every other user read it. Whose it was cannot be told, so it is moved to nobody: it goes.
void TKitSettings::ForgetPersonalSettingsOfTheSharedFile()
{
    TMemIniFile& shared = *m_userFile.Ini;
    TStringList names;
    shared.ReadSection(kSettingSection, names);
    bool forgot = false;
    for (int i = 0; i < names.Count(); ++i) {
        const String name = names.Get(i);
        if (IsAccountSetting(name)) {
            shared.DeleteKey(kSettingSection, name);
            forgot = true;
        }
    }
    if (forgot && !m_userFile.Unread)
        WriteIniFile(shared);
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

bool TKitSettings::Save()
{
    return m_userFile.Ini && !m_userFile.Unread && WriteIniFile(*m_userFile.Ini);
}

bool TKitSettings::WriteIniFile(TMemIniFile& file)
{
    TStringList lines;
    file.GetStrings(lines);
    TTextEncoding encoding = file.Encoding();
    const String reason = WriteBytes(file.FileName(), EncodeText(lines.Text(), encoding));
    if (reason.empty())
        return true;
    NoteFailure(file.FileName(), reason);
    return false;
}

String TKitSettings::WriteBytes(const String& fileName, const std::string& bytes) const
{
    try {
        if (m_locations.WriteFile) {
            m_locations.WriteFile(fileName, bytes);
            return String();
        }
        std::ofstream out(ToPath(fileName), std::ios::binary | std::ios::trunc);
        out << bytes;
        out.close();
        return out ? String() : String(L"The file cannot be written.");
    } catch (const Exception& error) {
        return error.Message();
    }
}

void TKitSettings::NoteFailure(const String& fileName, const String& reason)
{
    if (m_locations.Log)
        m_locations.Log(L"Cannot write " + fileName + L": " + reason, kLogTag);
    if (std::exchange(m_failureNoted, true))
        return;
    m_failures.push_back({fileName, reason});
    if (OnFileFailure)
        OnFileFailure();
}

std::vector<TKitSettingsFileFailure> TKitSettings::TakeFileFailures()
{
    return std::exchange(m_failures, {});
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
