// The component's settings and what they do to a request: defaults, loading, protocol completion,
// URL checks and file downloads.
#include "web/download/UrlDownload.h"

#include "rtl/FormatSettings.h"
#include "testing/LoopbackHttp.h"
#include "testing/MessagePump.h"
#include "toolkit/objects/PropertyRegistry.h"
#include "web/download/tests/DownloadProbe.h"

#include <gtest/gtest.h>
#include <winsock2.h>
#include <wininet.h>

#include <climits>
#include <cstdio>
#include <cwctype>

using download_test::TDownloadProbe;
using testing_support::LoopbackUrl;

namespace {

TEST(UrlDownloadSettingsTest, DefaultsAsAFreshComponentHasThem)
{
    TUrlDownload download(nullptr);
    EXPECT_EQ(BindFMask(download.BindF()), 179u);
    EXPECT_EQ(BindF2Mask(download.BindF2()), 8u);
    // Stored as set bits 16385 (members 0 and 14), the values 0x10000 and 0x20000000.
    EXPECT_EQ(BindInfoOptionsMask(download.BindInfoOptions()), 0x20010000u);
    EXPECT_EQ(download.AdditionalHeader()->Text(), L"Content-Type: application/x-www-form-urlencoded \r\n");
    EXPECT_EQ(download.DownloadMethod(), dmFile);
    EXPECT_EQ(download.DefaultUrlFileName(), L"index.html");
    EXPECT_EQ(download.State(), sReady);
    EXPECT_FALSE(download.About().empty());
    download.SetAbout(L"changed");
    EXPECT_NE(download.About(), L"changed");
    download.SetDefaultProtocol(L"");
    EXPECT_EQ(download.DefaultProtocol(), L"http://");
    // Limits a caller that sets none still has: a minute for the whole exchange, 64 MiB of reply.
    EXPECT_EQ(download.TotalTimeOut(), 60000);
    EXPECT_EQ(download.MaxReplySize(), 64 << 20);
}

TEST(UrlDownloadSettingsTest, LoadingTurnsAZeroTimeOutIntoNoLimit)
{
    TComponent form(nullptr);
    TUrlDownload* download = nullptr;
    {
        TComponentLoading loading(&form);
        download = new TUrlDownload(&form);
        loading.Finish();
    }
    EXPECT_EQ(download->TimeOut(), INT_MAX);
}

struct TProtocolCase {
    const wchar_t* Url;
    const wchar_t* Completed;
};

class CompleteUrlProtocolTest : public ::testing::TestWithParam<TProtocolCase> {};

TEST_P(CompleteUrlProtocolTest, AddsHttpOnlyWithoutAProtocolWord)
{
    EXPECT_EQ(TCustomUrlDownload::CompleteUrlProtocol(GetParam().Url), GetParam().Completed);
}

INSTANTIATE_TEST_SUITE_P(Urls, CompleteUrlProtocolTest,
                         ::testing::Values(TProtocolCase{L"example.com/a", L"http://example.com/a"},
                                           TProtocolCase{L"https://example.com/", L"https://example.com/"},
                                           // A protocol word anywhere counts, as before.
                                           TProtocolCase{L"example.com/its", L"example.com/its"},
                                           TProtocolCase{L"www.tv.org", L"www.tv.org"},
                                           TProtocolCase{L"FTP.example.com", L"FTP.example.com"}));

TEST(UrlDownloadSettingsTest, AnEmptyUrlIsRefusedWithOnComplete)
{
    TUrlDownload download(nullptr);
    TDownloadProbe probe(download);
    EXPECT_FALSE(download.DoDownload(String(), String(), String()));
    EXPECT_EQ(probe.Completes, 1);
    EXPECT_EQ(download.State(), sReady);
    EXPECT_FALSE(download.Busy());
}

TEST(UrlDownloadSettingsTest, ValidateUrlRefusesAUrlThatDoesNotAnswerOk)
{
    TUrlDownload download(nullptr);
    download.SetDownloadMethod(dmStream);
    download.SetTimeOut(INT_MAX);
    download.SetValidateUrl(true);
    TDownloadProbe probe(download);
    EXPECT_FALSE(download.DoDownload(LoopbackUrl(L"/status/404"), String(), String()));
    EXPECT_EQ(probe.Errors.size(), 1u);
    EXPECT_EQ(probe.StreamCompletes, 0);
    EXPECT_TRUE(download.DoDownload(LoopbackUrl(L"/hello"), String(), String()));
    EXPECT_EQ(probe.Body, "Hello from the loopback server.\n");
}

// A server that takes connections (the system completes them for a listener) and never answers.
class TSilentServer {
public:
    TSilentServer()
    {
        WSADATA data;
        m_started = ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
        m_socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int length = sizeof(address);
        if (m_socket == INVALID_SOCKET || ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(m_socket, 8) != 0 || ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
    }
    ~TSilentServer()
    {
        if (m_socket != INVALID_SOCKET)
            ::closesocket(m_socket);  // the connections waiting in it are reset: the check's thread ends
        if (m_started)
            ::WSACleanup();
    }
    String Url(const String& path) const { return m_port ? L"http://127.0.0.1:" + std::to_wstring(m_port) + path : String(); }

private:
    bool m_started = false;
    SOCKET m_socket = INVALID_SOCKET;
    int m_port = 0;
};

// The URL check of a server that never answers ends at the request's own limits, or at Cancel, and
// the thread that waits for it keeps serving its messages meanwhile.
struct TSilentCheckCase {
    const char* Name;
    int TimeOut;
    int TotalTimeOut;
    ULONGLONG CancelAfterMs;  // 0: no Cancel
    ULONGLONG EndsAfterMs;    // when the request should end
    int ErrorCode;            // 0: no error reported
};

class SilentUrlCheckTest : public ::testing::TestWithParam<TSilentCheckCase> {};

TEST_P(SilentUrlCheckTest, EndsWithoutHoldingTheThread)
{
    const TSilentCheckCase& c = GetParam();
    const TSilentServer server;
    ASSERT_FALSE(server.Url(L"/").empty());
    TUrlDownload download(nullptr);
    download.SetDownloadMethod(dmStream);
    download.SetValidateUrl(true);
    download.SetTimeOut(c.TimeOut);
    download.SetTotalTimeOut(c.TotalTimeOut);
    TDownloadProbe probe(download);
    const ULONGLONG start = ::GetTickCount64();
    const download_test::TTimerWatch watch([&](ULONGLONG now) {
        if (c.CancelAfterMs && now - start >= c.CancelAfterMs)
            download.CancelDownload();
    });
    const bool ran = download.DoDownload(server.Url(L"/hello"), String(), String());
    const ULONGLONG took = ::GetTickCount64() - start;

    EXPECT_FALSE(ran);
    EXPECT_GE(took + 50, c.EndsAfterMs);
    // Ended, not stuck: a busy machine delivers the Cancel's timer and the ending seconds late (seen: 2.8 s
    // after a Cancel at load 35 on 8 cores), while a limit or Cancel that did not act would hold for ever.
    EXPECT_LT(took, c.EndsAfterMs + static_cast<ULONGLONG>(testing_support::kStuckLimit.count()));
    EXPECT_TRUE(download_test::KeptServing(watch, 400))
        << "the thread stopped serving its messages: " << watch.Said();
    EXPECT_EQ(probe.Completes, 1);
    EXPECT_EQ(probe.StreamCompletes, 0);
    EXPECT_EQ(download.State(), sReady);
    if (c.ErrorCode) {
        ASSERT_EQ(probe.Errors.size(), 1u);
        EXPECT_EQ(probe.Errors[0].Code, c.ErrorCode);
        EXPECT_NE(probe.Errors[0].Text.find(server.Url(L"/hello")), String::npos)
            << testing::PrintToString(probe.Errors[0].Text);
    } else {
        EXPECT_TRUE(probe.Errors.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Limits, SilentUrlCheckTest,
    ::testing::Values(TSilentCheckCase{"TimeOut", 1500, 60000, 0, 1500, ERROR_INTERNET_TIMEOUT},
                      TSilentCheckCase{"TotalTimeOut", INT_MAX, 1500, 0, 1500, ERROR_INTERNET_TIMEOUT},
                      TSilentCheckCase{"Cancel", INT_MAX, 0, 500, 500, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

String TempFolder()
{
    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    return String(folder) + L"cv_download_test\\";
}

std::string ReadFile(const String& path)
{
    std::string content;
    if (FILE* file = _wfopen(path.c_str(), L"rb")) {
        char buffer[4096];
        std::size_t read = 0;
        while ((read = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
            content.append(buffer, read);
        std::fclose(file);
    }
    return content;
}

// The watch tells a thread busy with its own code from one that waited for the machine: a second of
// its own work between two turns of its message loop is a thread that stopped serving, however busy
// the machine; a turn that came at once is not.
TEST(TimerWatchTest, ASecondOfTheThreadsOwnWorkIsNotServing)
{
    const download_test::TTimerWatch busy;
    const ULONGLONG began = download_test::ThreadWorkMs();
    volatile ULONGLONG spins = 0;
    while (download_test::ThreadWorkMs() - began < 1000)
        ++spins;
    ASSERT_TRUE(testing_support::PumpUntil([&] { return busy.MaxGapMs() >= 1000; }));
    EXPECT_FALSE(download_test::KeptServing(busy, 400)) << busy.Said();

    const download_test::TTimerWatch served;
    ASSERT_TRUE(testing_support::PumpUntil([&] { return served.MaxGapMs() > 0; }));
    EXPECT_TRUE(download_test::KeptServing(served, 400)) << served.Said();
}

TEST(UrlDownloadSettingsTest, AFileDownloadWritesTheFileAndNamesIt)
{
    const String folder = TempFolder();
    ::DeleteFileW((folder + L"hello.txt").c_str());
    TUrlDownload download(nullptr);
    download.SetTimeOut(INT_MAX);
    TDownloadProbe probe(download);
    String completedPath;
    download.OnComplete = [&](TCustomUrlDownload*, const String& path, const String&, const String&, const String&,
                              int) { completedPath = path; };
    EXPECT_TRUE(download.DoDownload(LoopbackUrl(L"/hello"), L"hello.txt", folder));

    EXPECT_EQ(completedPath, folder + L"hello.txt");
    EXPECT_EQ(ReadFile(folder + L"hello.txt"), "Hello from the loopback server.\n");
    EXPECT_EQ(download.FileName(), L"hello.txt");
    EXPECT_EQ(download.DownloadFolder(), folder);
    EXPECT_EQ(probe.Body, "") << "a file download keeps nothing in memory";
}

// The renamed target starts with the time as minutes_seconds.milliseconds, never with the month;
// and the component leaves the process's time settings, which are the program's, as they were.
TEST(UrlDownloadSettingsTest, ARenamedFileDownloadIsNamedAfterTheTime)
{
    const String folder = TempFolder();
    const wchar_t separatorBefore = FormatSettings.TimeSeparator;
    const String longTimeBefore = FormatSettings.LongTimeFormat;
    TUrlDownload download(nullptr);
    download.SetTimeOut(INT_MAX);
    download.SetFileExistsOption(feRename);
    download.DoDownload(LoopbackUrl(L"/hello"), L"twice.txt", folder);
    ASSERT_EQ(ReadFile(folder + L"twice.txt"), "Hello from the loopback server.\n");

    String renamed;
    download.OnComplete = [&](TCustomUrlDownload*, const String&, const String& fileName, const String&,
                              const String&, int) { renamed = fileName; };
    SYSTEMTIME before{}, after{};
    ::GetLocalTime(&before);
    download.DoDownload(LoopbackUrl(L"/hello"), L"twice.txt", folder);
    ::GetLocalTime(&after);

    ASSERT_EQ(renamed.size(), String(L"nn_ss.zzz_twice.txt").size()) << testing::PrintToString(renamed);
    EXPECT_TRUE(std::iswdigit(renamed[0]) && std::iswdigit(renamed[1]) && renamed[2] == L'_' && renamed[5] == L'.');
    // The minute of the download, never the month ("mm" alone reads as the month).
    const int minute = std::stoi(renamed.substr(0, 2));
    EXPECT_TRUE(minute == before.wMinute || minute == after.wMinute) << testing::PrintToString(renamed);
    EXPECT_EQ(renamed.substr(9), L"_twice.txt");
    EXPECT_EQ(FormatSettings.TimeSeparator, separatorBefore);
    EXPECT_EQ(FormatSettings.LongTimeFormat, longTimeBefore);
    EXPECT_EQ(ReadFile(folder + renamed), "Hello from the loopback server.\n");
    ::DeleteFileW((folder + renamed).c_str());
    ::DeleteFileW((folder + L"twice.txt").c_str());
}

TEST(UrlDownloadSettingsTest, SkipLeavesAnExistingFileAlone)
{
    const String folder = TempFolder();
    TUrlDownload download(nullptr);
    download.SetTimeOut(INT_MAX);
    download.DoDownload(LoopbackUrl(L"/hello"), L"kept.txt", folder);
    download.SetFileExistsOption(feSkip);
    TDownloadProbe probe(download);
    EXPECT_FALSE(download.DoDownload(LoopbackUrl(L"/echo"), L"kept.txt", folder));
    EXPECT_EQ(ReadFile(folder + L"kept.txt"), "Hello from the loopback server.\n");
    EXPECT_EQ(probe.Completes, 1);
    ::DeleteFileW((folder + L"kept.txt").c_str());
}

}  // namespace

namespace {

TEST(UrlDownloadSettingsTest, PublishesItsPropertiesAndEvents)
{
    TUrlDownload download(nullptr);
    for (const wchar_t* name : {L"About", L"AdditionalHeader", L"BindF", L"BindVerb", L"DownloadMethod", L"TimeOut",
                                L"UserAgent", L"OnStreamComplete", L"OnProgress", L"OnResponse", L"OnError"})
        EXPECT_TRUE(IsPublishedProp(&download, name)) << testing::PrintToString(String(name));
    const TPropInfo* timeOut = GetPropInfo(&download, L"TimeOut");
    ASSERT_NE(timeOut, nullptr);
    timeOut->SetOrd(&download, 5000);
    EXPECT_EQ(download.TimeOut(), 5000);
    const TPropInfo* method = GetPropInfo(&download, L"DownloadMethod");
    ASSERT_NE(method, nullptr);
    EXPECT_EQ(method->GetOrd(&download), dmFile);
    const TPropInfo* bindF = GetPropInfo(&download, L"BindF");
    ASSERT_NE(bindF, nullptr);
    EXPECT_EQ(bindF->GetOrd(&download), 179);
}

}  // namespace

namespace {

TEST(UrlDownloadSettingsTest, AMissingPutFileIsReportedAndRefused)
{
    TUrlDownload download(nullptr);
    download.SetDownloadMethod(dmStream);
    download.SetTimeOut(INT_MAX);
    download.SetBindVerb(TBindVerb::Put);
    download.SetPutFileName(L"Z:\\no\\such\\file.bin");
    TDownloadProbe probe(download);
    EXPECT_FALSE(download.DoDownload(LoopbackUrl(L"/upload"), String(), String()));
    ASSERT_EQ(probe.Errors.size(), 1u);
    EXPECT_EQ(probe.Errors[0].Code, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(probe.Completes, 1);
}

TEST(UrlDownloadSettingsTest, AFailedUrlCheckSaysWhatTheServerAnswered)
{
    TUrlDownload download(nullptr);
    download.SetDownloadMethod(dmStream);
    download.SetValidateUrl(true);
    TDownloadProbe probe(download);
    download.DoDownload(LoopbackUrl(L"/status/404"), String(), String());
    ASSERT_EQ(probe.Errors.size(), 1u);
    EXPECT_EQ(probe.Errors[0].Code, 404);
    EXPECT_TRUE(probe.Errors[0].Text.starts_with(L"Not Found ")) << testing::PrintToString(probe.Errors[0].Text);

    probe.Errors.clear();
    download.DoDownload(testing_support::RefusedUrl(L"/hello"), String(), String());
    ASSERT_EQ(probe.Errors.size(), 1u);
    EXPECT_NE(probe.Errors[0].Code, 0) << "a failure reported as \"The operation completed successfully.\"";
}

// A URL of another protocol than HTTP has no response step: its file is written all the same.
TEST(UrlDownloadSettingsTest, AFileUrlWritesItsFile)
{
    const String folder = TempFolder();
    ::CreateDirectoryW(folder.c_str(), nullptr);
    const String source = folder + L"source.txt";
    if (FILE* file = _wfopen(source.c_str(), L"wb")) {
        std::fputs("from a file URL\n", file);
        std::fclose(file);
    }
    TUrlDownload download(nullptr);
    download.SetTimeOut(INT_MAX);
    TDownloadProbe probe(download);
    download.DoDownload(L"file:///" + source, L"copied.txt", folder);
    EXPECT_EQ(probe.Result, S_OK);
    EXPECT_EQ(ReadFile(folder + L"copied.txt"), "from a file URL\n");
    ::DeleteFileW((folder + L"copied.txt").c_str());
    ::DeleteFileW(source.c_str());
}

// A quit message during a request ends the request at once and reaches the program's own loop
// afterwards, once.
TEST(UrlDownloadSettingsTest, AQuitDuringARequestEndsItAndIsGivenBack)
{
    TUrlDownload download(nullptr);
    download.SetDownloadMethod(dmStream);
    download.SetTimeOut(INT_MAX);
    TDownloadProbe probe(download);
    download.OnBeginningTransaction = [](TObject*, const wchar_t*, const wchar_t*, DWORD, wchar_t*&) {
        ::PostQuitMessage(7);
        return S_OK;
    };
    // At once: long before the server's reply, a minute away; the half minute between is a busy
    // machine's, never the request's.
    const ULONGLONG start = ::GetTickCount64();
    download.DownloadUrl(LoopbackUrl(L"/stall?seconds=60"));
    EXPECT_LT(::GetTickCount64() - start, 30000u) << "the quit did not end the request";
    EXPECT_TRUE(FAILED(probe.Result));
    MSG msg;
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_FALSE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

}  // namespace
