#pragma once
// A Chatvault program folder of the test's own, in the temporary folder: the data the build laid out
// (languages, skins, icons, welcome page), the test's own constant file, and per-user and all-users
// settings folders beside it. It is removed again at the end of the test.
#include "rtl/String.h"

#include <map>
#include <string>

class TTestInstallation {
public:
    TTestInstallation();
    ~TTestInstallation();
    TTestInstallation(const TTestInstallation&) = delete;
    TTestInstallation& operator=(const TTestInstallation&) = delete;

    const String& Folder() const { return m_folder; }  // ends with "\"
    String UserAppData() const { return m_root + L"user"; }
    String CommonAppData() const { return m_root + L"common"; }
    // "const.dat" with the installation's own identity and these constants over it.
    void WriteConstants(const std::map<String, String>& constants = {});
    void CopyProgram(const String& programName);  // from the build's program folder
    void CopyFileAs(const String& source, const String& relativeTarget);
    void WriteFile(const String& relativeTarget, const std::string& bytes);
    void Remove(const String& relativeTarget);
    // The settings folder a real process of this installation uses (all users, as under Wine).
    String ProcessSettingsFolder() const;
    // The constants written last ("App.GUID", "App.ID", ...).
    const std::map<String, String>& Constants() const { return m_constants; }

private:
    String m_id;
    String m_root;
    String m_folder;
    std::map<String, String> m_constants;
};

// The build's program folder (ends with "\"), from CV_BUILD_DIR.
String BuildProgramFolder();
// The recorder's data sources (recorder\data\), from CV_SOURCE_DIR.
String RecorderDataFolder();
std::string ReadWholeFile(const String& fileName);
