#pragma once
// Clipferry's one settings object. A setting is answered by the first of five layers that has it:
// what the engine forces, the user's file, the OEM file ("oem." + name beside the program), the
// defaults file beside the program, and the defaults the engine holds. Every write goes to the
// user's file and reaches the disk before the call returns. The user's file lives in the per-user
// or the all-users application-data folder; "UserFlag.ini" in the per-user folder remembers which.
// What belongs to one person (the account name, "Remember me", a password) and the addresses of the
// services (whoever may write them would receive every password sent) never come from or go to the
// all-users file: they live in the per-user file, whatever the scope.
// No write raises: a file that cannot be written (read-only, another account's, held open, a full
// disk) keeps its old content, the values live on in memory for this run, and the first failure is
// noted for the program to tell the user once.
// Portable: the folders, the write-access check and the log come from the caller.
#include "rtl/MemIniFile.h"
#include "rtl/Object.h"
#include "rtl/String.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TStrings;

struct TKitSettingsLocations {
    String ProgramFolder;  // ends with "\"
    String ExeFileName;    // full path of the program: the settings folder's name when none is set
    String UserAppData;    // the user's "AppData" shell folder
    String CommonAppData;  // the machine's "Common AppData" shell folder
    // Whether the current user may write into the folder; an empty function means never.
    std::function<bool(const String& folder)> CanWriteFolder;
    // Receives (text, tag) for the debug-message client; may be empty.
    std::function<void(const String& text, const String& tag)> Log;
    // Writes a whole file so that no reader or crash ever meets it half written (on Windows the
    // replace-by-rename helper); raises when it cannot. Empty: the files are rewritten in place.
    std::function<void(const String& fileName, const std::string& bytes)> WriteFile;
    // Whether an existing file may be replaced now; an empty function means always.
    std::function<bool(const String& fileName)> CanReplaceFile;
};

// A settings file that could not be written (or read), with the reason.
struct TKitSettingsFileFailure {
    String FileName;
    String Reason;
};

// Settings that belong to one person or name a service's address: never read from or written to
// the all-users file.
bool IsPersonalSetting(const String& name);

class TKitSettings : public TObject {
public:
    // An empty fileName means "setting.dat" (and "const.dat" for the defaults beside the program).
    TKitSettings(const String& fileName, TKitSettingsLocations locations);

    // The engine's lists of name=value lines: forced values and last-resort defaults. Either may be
    // null; the lists must outlive the settings object or be detached first.
    void SetEngineLists(const TStrings* settingOverwrite, const TStrings* settingDefault);

    String ReadString(const String& name) const;
    void WriteString(const String& name, const String& value);
    // Several values, the file written once for all of them.
    void WriteStrings(const std::vector<std::pair<String, String>>& values);
    int ReadInteger(const String& name) const;  // 0 when missing or no number; "$" hex is read too
    void WriteInteger(const String& name, int value);
    double ReadFloat(const String& name) const;
    void WriteFloat(const String& name, double value);
    bool ReadBool(const String& name) const;  // any integer but 0
    void WriteBool(const String& name, bool value);

    // Message boxes the user asked not to see again, by identifier.
    bool GetShowAgain(int id) const;
    void SetShowAgain(int id, bool value);
    int GetShowAgainResult(int id) const;
    void SetShowAgainResult(int id, int value);

    // The per-user or all-users decision.
    bool HasScopeFlag() const;
    bool GetAllUsersFlag() const;
    bool SetAllUsersFlag(bool value);  // false when "UserFlag.ini" could not be written (noted)
    // The all-users folder may be written, and the settings file in it, if there is one, replaced.
    bool CanWriteCommonFolder() const;
    void SelectScope(bool allUsers);

    // The remembered password is kept scrambled, so it is not readable at a glance in the file.
    String ReadScrambled(const String& name) const;
    void WriteScrambled(const String& name, const String& plainText);
    String ScrambleText(const String& plainText) const;
    String UnscrambleText(const String& text) const;

    bool Save();  // false when a file could not be written (noted)

    // True once when this start found the all-users choice but could not write there, and went to the
    // per-user folder instead.
    bool TakeScopeFallBack() { return std::exchange(m_scopeFellBack, false); }

    // The failure noted since the last call: only the run's first, the user is told once.
    std::vector<TKitSettingsFileFailure> TakeFileFailures();
    // Called when a failure was noted, so that the program shows it once it can.
    std::function<void()> OnFileFailure;

    bool AllUsers() const { return m_allUsers; }
    int StartCount() const { return m_startCount; }
    const String& FileName() const { return m_fileName; }
    const String& ConfigName() const { return m_configName; }
    const String& ProgramFolder() const { return m_locations.ProgramFolder; }
    const String& SettingsFolder() const { return m_settingsFolder; }
    const String& UserFolder() const { return m_userFolder; }
    const String& CommonFolder() const { return m_commonFolder; }
    String UserFileName() const { return m_userFile.Ini ? m_userFile.Ini->FileName() : String(); }

private:
    // A settings file in memory. One that could not be read is never written: that would lose what
    // it holds.
    struct TOpenFile {
        std::unique_ptr<TMemIniFile> Ini;
        bool Unread = false;
    };
    TOpenFile OpenFile(const String& fileName, bool createWithBlank);
    bool FindInEngineList(const TStrings* list, const String& name, String& value) const;
    std::unique_ptr<TMemIniFile> OpenFlagFile() const;
    // A personal setting in all-users scope: it lives in the per-user file.
    bool InPersonalFile(const String& name) const;
    bool WriteIniFile(TMemIniFile& file);
    // Empty when written, else the reason.
    String WriteBytes(const String& fileName, const std::string& bytes) const;
    void NoteFailure(const String& fileName, const String& reason);
    void ForgetPersonalSettingsOfTheSharedFile();

    TKitSettingsLocations m_locations;
    bool m_allUsers = false;
    TMemIniFile m_defaultsFile;
    TMemIniFile m_oemFile;
    TOpenFile m_userFile;
    TOpenFile m_personalFile;  // in all-users scope only: the per-user file
    String m_settingsFolder;
    String m_userFolder;
    String m_commonFolder;
    int m_startCount = 0;
    std::array<std::uint8_t, 8> m_scrambleKey{};
    String m_configName;
    String m_fileName;
    const TStrings* m_settingOverwrite = nullptr;
    const TStrings* m_settingDefault = nullptr;
    std::vector<TKitSettingsFileFailure> m_failures;
    bool m_failureNoted = false;
    bool m_scopeFellBack = false;
};

// The process's settings object. The first call creates it; later calls return it whatever name
// they pass. It lives until the process ends.
TKitSettings* CreateSettingsInstance(const String& fileName, TKitSettingsLocations locations);
TKitSettings* ExistingSettingsInstance();  // nullptr before the first call
