#pragma once
// Chatvault's one settings object: read-only constants of the build ("const.dat", overridden key by
// key by "oem.dat", both beside the program) and the user's settings in "Setting.dat", which lives in
// the per-user or the all-users application-data folder ("UserFlag.ini" remembers which). Every
// write reaches the disk before the call returns, or is noted as failed: no write raises, so that a
// file the program cannot write (read-only, held open by another program, on a full disk) never stops
// recording, closing or exiting. The values then live on in memory for this run, and the program
// tells the user once. Used from the GUI thread only.
#include "rtl/MemIniFile.h"
#include "rtl/Object.h"
#include "rtl/String.h"

#include <functional>
#include <memory>
#include <vector>

// Where the settings files live; the process-wide object takes them from the system, tests give
// their own folders.
struct TSettingsLocations {
    String ProgramFolder;     // ends with "\"
    String UserAppData;       // the user's "AppData" shell folder
    String CommonAppData;     // the machine's "Common AppData" shell folder
    static TSettingsLocations FromSystem();
};

// A settings file that could not be written (or read), with the system's reason.
struct TSettingsFileFailure {
    String FileName;
    String Reason;
};

class TSettings : public TObject {
public:
    explicit TSettings(const TSettingsLocations& locations);

    // Constants, never written.
    String ReadConst(const String& name) const;
    int ReadConstInteger(const String& name, int defaultValue) const;
    bool ReadConstBool(const String& name, bool defaultValue) const;

    // User settings: defaults until SelectScope has opened "Setting.dat"; writes before it are dropped.
    String ReadString(const String& name, const String& defaultValue) const;
    void WriteString(const String& name, const String& value);
    int ReadInteger(const String& name, int defaultValue) const;
    void WriteInteger(const String& name, int value);
    bool ReadBool(const String& name, bool defaultValue) const;
    void WriteBool(const String& name, bool value);

    // Message boxes the user asked not to see again, by slot.
    bool GetShowAgain(int slot) const;
    void SetShowAgain(int slot, bool value);
    int GetShowAgainResult(int slot) const;
    void SetShowAgainResult(int slot, int value);
    void ClearShowAgain();
    // False when "Setting.dat" could not be written: it is then as it was, and the failure is noted.
    bool Save();

    // The failure noted since the last call: only the run's first, the user is told once.
    std::vector<TSettingsFileFailure> TakeFileFailures();
    // Called when a failure was noted, so that the program shows it once it can.
    std::function<void()> OnFileFailure;

    // The per-user or all-users decision.
    bool HasScopeFlag() const;
    bool GetAllUsersFlag() const;
    // False when "UserFlag.ini" could not be written (noted as a failure).
    bool SetAllUsersFlag(bool value);
    // The all-users folder may be written, and its "Setting.dat", if there is one, replaced.
    bool CanWriteCommonFolder() const;
    void SelectScope(bool allUsers);

    bool AllUsers() const { return m_allUsers; }
    const String& ProgramFolder() const { return m_programFolder; }
    const String& SettingsFolder() const { return m_settingsFolder; }
    const String& UserFolder() const { return m_userFolder; }
    const String& CommonFolder() const { return m_commonFolder; }
    const String& VersionText() const { return m_versionText; }
    unsigned PackedVersion() const { return m_packedVersion; }
    unsigned SubVersion() const { return m_subVersion; }

private:
    std::unique_ptr<TMemIniFile> OpenFlagFile() const;
    bool WriteOrNote(const TMemIniFile& file);
    void NoteFailure(const String& fileName, const String& reason);

    bool m_allUsers = false;
    TMemIniFile m_constFile;
    TMemIniFile m_oemFile;
    std::unique_ptr<TMemIniFile> m_userFile;
    String m_programFolder;
    String m_settingsFolder;
    String m_userFolder;
    String m_commonFolder;
    String m_versionText;
    unsigned m_packedVersion = 0;
    unsigned m_subVersion = 0;
    // "Setting.dat" could not be read: writing it would lose what it holds.
    bool m_userFileUnread = false;
    std::vector<TSettingsFileFailure> m_failures;
    bool m_failureNoted = false;
};

// The process-wide object: created first thing at start-up, freed after the message loop.
void CreateSettings();
TSettings* Settings();
void FreeSettings();
