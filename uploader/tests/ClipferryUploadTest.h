#pragma once
// The upload tests' common ground: the loopback service's facts, and a test whose recording lies in the
// temporary folder, with the user's steps from the program's start to the upload dialog.
#include "uploader/tests/ClipferryProgram.h"

#include "testing/LoopbackHttp.h"
#include "testing/Windows.h"
#include "testing/video/VideoService.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace clipferry_test {

using testing_support::VideoServiceGet;

inline std::string Fact(const std::wstring& route, const std::wstring& key)
{
    return VideoServiceGet(L"/_fact?route=" + route + L"&key=" + key);
}

// A number the service tells (a count of bytes, a time on its clock); -1 when it tells none.
inline double Number(const std::string& text)
{
    try {
        return std::stod(text);
    } catch (...) {
        return -1;
    }
}

class ClipferryUploadTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(VideoServiceUrl(L"/").empty()) << "no loopback video service";
        VideoServiceGet(L"/_reset");
        m_video = TempFolder() / L"chat recording.avi";
        m_data.resize(2 * 1024 * 1024 + 5);
        for (std::size_t i = 0; i < m_data.size(); ++i)
            m_data[i] = static_cast<char>(i * 13 + (i >> 11));
        std::ofstream(m_video, std::ios::binary) << m_data;
        fs::remove(TempFolder() / L"stub-browser.log");
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove(m_video, ignored);
    }

    std::wstring JobArguments() const
    {
        return L"CF -f \"" + m_video.wstring() + L"\" -t \"Chat & friends\" -k \"chat vault\" -c music";
    }

    // The main form once it shows.
    static HWND MainForm(const TProgram& program)
    {
        HWND main = nullptr;
        EXPECT_TRUE(WaitFor([&] { return (main = program.Window(L"TCFY_MainForm")) != nullptr; })) << program.Describe();
        EXPECT_TRUE(main && testing_support::WaitUntilAnswering(main)) << "it takes input";
        return main;
    }

    // Presses OK on the error box the program shows, and waits until the main form is back.
    static void DismissErrorBox(const TProgram& program)
    {
        HWND box = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (box = program.Window(L"")) != nullptr; })) << program.Describe();
        const HWND ok = Children(box, L"TskSkinButton").at(0);
        ASSERT_TRUE(ReadyForTheClick(box, ok)) << program.Describe();
        ClickOn(ok);
        ASSERT_TRUE(WaitFor([&] { return program.Window(L"TCFY_MainForm") != nullptr && !program.Window(L""); }))
            << program.Describe();
    }

    // Types the account into the main form and clicks Upload.
    static void SignInAndUpload(HWND mainForm, const std::wstring& user, const std::wstring& password)
    {
        const std::vector<HWND> edits = Children(mainForm, L"TskSkinEdit");
        const std::vector<HWND> passwords = Children(mainForm, L"TskSkinPasswordEdit");
        ASSERT_FALSE(edits.empty());
        ASSERT_EQ(1u, passwords.size());
        TypeInto(edits[0], user);  // the account box is the topmost edit
        TypeInto(passwords[0], password);
        const HWND upload = ButtonNamed(mainForm, L"&Upload");
        ASSERT_TRUE(upload);
        ClickOn(upload);
    }

    // The job with the account on the command line, so that only Upload is to be clicked.
    std::wstring JobWithAccountArguments() const { return JobArguments() + L" -u tester@example.com -p secret"; }

    // Clicks Upload on the program started with JobWithAccountArguments; the dialog once it shows.
    HWND StartUpload(TProgram& program)
    {
        const HWND main = MainForm(program);
        EXPECT_TRUE(main);
        if (!main)
            return nullptr;
        const HWND upload = ButtonNamed(main, L"&Upload");
        EXPECT_TRUE(upload);
        if (!upload)
            return nullptr;
        EXPECT_TRUE(ReadyForTheClick(main, upload)) << program.Describe();
        ClickOn(upload);
        HWND dialog = nullptr;
        EXPECT_TRUE(WaitFor([&] { return (dialog = program.Window(L"TCFY_YAPIUploader")) != nullptr; }))
            << program.Describe();
        return dialog;
    }

    // Waits until the service has read `share` of the recording.
    bool ServiceHasRead(double share, std::chrono::seconds limit = std::chrono::seconds(60)) const
    {
        const double wanted = share * static_cast<double>(fs::file_size(m_video));
        return WaitFor([&] { return Number(Fact(L"upload", L"received")) >= wanted; }, limit);
    }

    void WriteRecording(std::size_t size)
    {
        m_data.resize(size);
        for (std::size_t i = 0; i < m_data.size(); ++i)
            m_data[i] = static_cast<char>(i * 13 + (i >> 11));
        std::ofstream(m_video, std::ios::binary | std::ios::trunc) << m_data;
    }

    fs::path m_video;
    std::string m_data;
};

}  // namespace clipferry_test
