#pragma once
// A test installation that records: Chatvault with its encoder, a stand-in uploader that logs how it
// was started (a test may put the real one in its place), and settings that send the recordings to a
// folder of the test.
#include "recorder/tests/EngineTesting.h"
#include "recorder/tests/TestInstallation.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

struct TRecordingInstallation : TTestInstallation {
    // MPEG-1 (format 1) at 30 pictures a second unless said otherwise; `moreSettings` are further
    // "name=value" lines of the settings (ASCII).
    explicit TRecordingInstallation(int outputFormat = 1, int frameRate = 0, const std::string& moreSettings = "")
    {
        CopyProgram(L"Chatvault.exe");
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(BuildProgramFolder()))) {
            const std::wstring extension = entry.path().extension().wstring();
            if (extension == L".dll" || extension == L".DLL")
                CopyProgram(entry.path().filename().wstring());
        }
        CopyFileAs(BuildProgramFolder() + L"stub_browser.exe", L"Clipferry.exe");
        WriteConstants({{L"URL.update", L"http://127.0.0.1:9/update/"}});
        std::filesystem::create_directories(std::filesystem::path(ProcessSettingsFolder()));
        const String videos = Videos();
        std::ofstream(std::filesystem::path(ProcessSettingsFolder() + L"Setting.dat"), std::ios::binary)
            << "[setting]\r\nFirstTimeRun=0\r\nOutputFormat=" << outputFormat << "\r\nFrameRate=" << frameRate
            << "\r\nCaptureAudio=1\r\nRecordSavingFile=" << std::string(videos.begin(), videos.end()) << "\r\n"
            << moreSettings;
        ClearStubBrowserLog();
    }
    // Plain ASCII: the settings file above is written byte by byte.
    String Videos() const { return UserAppData() + L"\\videos"; }
    std::vector<std::filesystem::path> Recordings() const
    {
        std::vector<std::filesystem::path> files;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(Videos()), error))
            files.push_back(entry.path());
        return files;
    }
};
