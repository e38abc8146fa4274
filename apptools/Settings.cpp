#include "apptools/Settings.h"

#include "apptools/FileReplace.h"
#include "apptools/SPTools.h"
#include "rtl/Conversions.h"
#include "rtl/Exceptions.h"
#include "rtl/FileSystem.h"
#include "rtl/StringList.h"
#include "rtl/TextFile.h"

#include <windows.h>

#include <utility>

namespace {

constexpr wchar_t kConstSection[] = L"const";
constexpr wchar_t kSettingSection[] = L"setting";
constexpr wchar_t kShowAgainSection[] = L"ShowAgain";
constexpr wchar_t kShowAgainResultSection[] = L"ShowAgainModuleResult";
constexpr wchar_t kFlagSection[] = L"Flag";
constexpr wchar_t kAllUsersKey[] = L"AllUsers";
constexpr wchar_t kUnreadableReason[] = L"The file cannot be read: another program may hold it open.";

std::unique_ptr<TSettings> g_settings;

// Empty when the whole file took the old one's place, else the system's reason. Never rewritten in
// place: a crash or a full disk half way would lose every setting.
String WriteIniFileReplacing(const TMemIniFile& file)
{
    TStringList lines;
    file.GetStrings(lines);
    TTextEncoding encoding = file.Encoding();
    return TryWriteFileReplacing(file.FileName(), EncodeText(lines.Text(), encoding));
}

String IntText(int value)
{
    return IntToStr(value);
}

}  // namespace

TSettingsLocations TSettingsLocations::FromSystem()
{
    return {GetLongFileName(GetExeDirectory()), GetUserShellFolder(L"AppData"),
            GetCommonShellFolder(L"Common AppData")};
}

TSettings::TSettings(const TSettingsLocations& locations)
    : m_constFile(locations.ProgramFolder + L"const.dat"),
      m_oemFile(locations.ProgramFolder + L"oem.dat"),
      m_programFolder(locations.ProgramFolder)
{
    const String configPath = ReadConst(L"App.ConfigPath");
    m_userFolder = locations.UserAppData + L"\\" + configPath + L"\\";
    m_commonFolder = locations.CommonAppData + L"\\" + configPath + L"\\";
    m_versionText = ReadConst(L"App.Ver");
    m_packedVersion = VersionToPackedInt(m_versionText, TVersionPacking::Nibbles);
    m_subVersion = static_cast<unsigned>(StrToIntDefault(ReadConst(L"App.SubVer"), 0));
}

String TSettings::ReadConst(const String& name) const
{
    // An OEM key overrides even when its value is empty.
    if (m_oemFile.ValueExists(kConstSection, name))
        return m_oemFile.ReadString(kConstSection, name, String());
    return m_constFile.ReadString(kConstSection, name, String());
}

int TSettings::ReadConstInteger(const String& name, int defaultValue) const
{
    return StrToIntDefault(ReadConst(name), defaultValue);
}

bool TSettings::ReadConstBool(const String& name, bool defaultValue) const
{
    return ReadConstInteger(name, defaultValue ? 1 : 0) != 0;
}

String TSettings::ReadString(const String& name, const String& defaultValue) const
{
    return m_userFile ? m_userFile->ReadString(kSettingSection, name, defaultValue) : defaultValue;
}

void TSettings::WriteString(const String& name, const String& value)
{
    if (!m_userFile)
        return;
    m_userFile->WriteString(kSettingSection, name, value);
    Save();
}

int TSettings::ReadInteger(const String& name, int defaultValue) const
{
    return StrToIntDefault(ReadString(name, String()), defaultValue);
}

void TSettings::WriteInteger(const String& name, int value)
{
    WriteString(name, IntText(value));
}

bool TSettings::ReadBool(const String& name, bool defaultValue) const
{
    return ReadInteger(name, defaultValue ? 1 : 0) != 0;
}

void TSettings::WriteBool(const String& name, bool value)
{
    WriteInteger(name, value ? 1 : 0);
}

bool TSettings::GetShowAgain(int slot) const
{
    if (!m_userFile)
        return true;
    return StrToIntDefault(m_userFile->ReadString(kShowAgainSection, IntText(slot), String()), 1) != 0;
}

void TSettings::SetShowAgain(int slot, bool value)
{
    if (!m_userFile)
        return;
    m_userFile->WriteString(kShowAgainSection, IntText(slot), value ? L"1" : L"0");
    Save();
}

int TSettings::GetShowAgainResult(int slot) const
{
    if (!m_userFile)
        return 1;
    return StrToIntDefault(m_userFile->ReadString(kShowAgainResultSection, IntText(slot), String()), 1);
}

void TSettings::SetShowAgainResult(int slot, int value)
{
    if (!m_userFile)
        return;
    m_userFile->WriteString(kShowAgainResultSection, IntText(slot), IntText(value));
    Save();
}

void TSettings::ClearShowAgain()
{
    if (!m_userFile)
        return;
    m_userFile->EraseSection(kShowAgainSection);
    m_userFile->EraseSection(kShowAgainResultSection);
    Save();
}

bool TSettings::Save()
{
    return m_userFile && !m_userFileUnread && WriteOrNote(*m_userFile);
}

bool TSettings::WriteOrNote(const TMemIniFile& file)
{
    const String reason = WriteIniFileReplacing(file);
    if (reason.empty())
        return true;
    NoteFailure(file.FileName(), reason);
    return false;
}

void TSettings::NoteFailure(const String& fileName, const String& reason)
{
    if (std::exchange(m_failureNoted, true))
        return;
    m_failures.push_back({fileName, reason});
    if (OnFileFailure)
        OnFileFailure();
}

std::vector<TSettingsFileFailure> TSettings::TakeFileFailures()
{
    return std::exchange(m_failures, {});
}

std::unique_ptr<TMemIniFile> TSettings::OpenFlagFile() const
{
    ForceDirectories(m_userFolder);
    // Held open by another program: read as holding no flag; writing it will say so.
    bool unread = false;
    return TMemIniFile::OpenReadable(m_userFolder + L"UserFlag.ini", unread);
}

bool TSettings::HasScopeFlag() const
{
    return OpenFlagFile()->ValueExists(kFlagSection, kAllUsersKey);
}

bool TSettings::GetAllUsersFlag() const
{
    return StrToIntDefault(OpenFlagFile()->ReadString(kFlagSection, kAllUsersKey, String()), 1) != 0;
}

bool TSettings::SetAllUsersFlag(bool value)
{
    auto flags = OpenFlagFile();
    flags->WriteString(kFlagSection, kAllUsersKey, value ? L"1" : L"0");
    return WriteOrNote(*flags);
}

bool TSettings::CanWriteCommonFolder() const
{
    try {
        if (!ForceDirectories(m_commonFolder) || !HasFileAccess(GENERIC_WRITE, m_commonFolder))
            return false;
        // The folder may be writable while the file in it is not: another account's, or read-only.
        const String fileName = m_commonFolder + L"Setting.dat";
        return !FileExists(fileName) || CanReplaceFile(fileName);
    } catch (...) {
        return false;
    }
}

void TSettings::SelectScope(bool allUsers)
{
    m_allUsers = allUsers;
    m_settingsFolder = allUsers ? m_commonFolder : m_userFolder;
    ForceDirectories(m_settingsFolder);
    m_settingsFolder = GetLongFileName(m_settingsFolder);
    m_userFile.reset();
    m_userFileUnread = false;
    const String fileName = m_settingsFolder + L"Setting.dat";
    if (!FileExists(fileName)) {
        if (const String reason = TryWriteFileReplacing(fileName, " "); !reason.empty())
            NoteFailure(fileName, reason);
    }
    // Held open by another program: this run keeps its settings in memory and never writes over what
    // it could not read.
    m_userFile = TMemIniFile::OpenReadable(fileName, m_userFileUnread);
    if (m_userFileUnread)
        NoteFailure(fileName, kUnreadableReason);
}

void CreateSettings()
{
    if (!g_settings)
        g_settings = std::make_unique<TSettings>(TSettingsLocations::FromSystem());
}

TSettings* Settings()
{
    return g_settings.get();
}

void FreeSettings()
{
    g_settings.reset();
}
