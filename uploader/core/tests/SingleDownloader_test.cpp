#include "uploader/core/SingleDownloader.h"

#include "rtl/FileSystem.h"
#include "rtl/StringList.h"
#include "testing/LoopbackHttp.h"
#include "testing/MessagePump.h"
#include "toolkit/objects/PropertyRegistry.h"
#include "toolkit/objects/Thread.h"
#include "uploader/core/FilePostGen.h"
#include "uploader/core/KitSettings.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

using namespace std::chrono_literals;
using testing_support::PumpUntil;

namespace {

namespace fs = std::filesystem;

const String kHost = L"http://127.0.0.1";

// The test installation: its settings name the loopback server's port, as an installation's
// settings would name a service.
class DownloaderEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        wchar_t temp[MAX_PATH];
        ::GetTempPathW(MAX_PATH, temp);
        Root = fs::path(temp) / (L"downloader-" + std::to_wstring(::GetCurrentProcessId()));
        fs::create_directories(Root / L"program");
        std::ofstream(Root / L"program" / L"cfy.dat", std::ios::binary)
            << "[setting]\r\nHttp.Port=" << testing_support::LoopbackPort() << "\r\n";
        TKitSettingsLocations locations;
        locations.ProgramFolder = (Root / L"program").wstring() + L"\\";
        locations.ExeFileName = L"C:\\test\\Clipferry.exe";
        locations.UserAppData = (Root / L"appdata").wstring();
        locations.CommonAppData = (Root / L"common").wstring();
        CreateSettingsInstance(L"cfy.dat", locations);
    }
    void TearDown() override { fs::remove_all(Root); }
    static inline fs::path Root;
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new DownloaderEnvironment);

std::string PatternBytes(std::size_t count)
{
    std::string bytes(count, '\0');
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<char>(i % 251);
    return bytes;
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Records what a downloader reports, and on which thread.
struct TRecorder {
    explicit TRecorder(TSingleDownloader& downloader)
    {
        downloader.OnProgress = TDownloadProgressEvent([this](TObject*, std::int64_t total, std::int64_t read) {
            Progress.push_back({total, read});
            OffGuiThread |= ::GetCurrentThreadId() != MainThreadID;
        });
        downloader.OnDoneFile = TDownloadDoneFileEvent([this](TObject*, const String& name, std::int64_t size) {
            DoneFile = name;
            DoneSize = size;
            ++Events;
        });
        downloader.OnDoneString = TDownloadDoneStringEvent([this](TObject*, const String& text) {
            DoneText = text;
            ++Events;
        });
        downloader.OnError = TNotifyEvent([this](TObject*) {
            ++Errors;
            ++Events;
        });
        downloader.OnLog = TDownloadLogEvent([this](const String& text) {
            std::lock_guard<std::mutex> lock(LogLock);
            Log.push_back(text);
        });
    }
    bool Finished() const { return Events > 0; }
    // What came so far, for a failure's message: the events and the component's log.
    std::string Said()
    {
        std::lock_guard<std::mutex> lock(LogLock);
        std::string said = std::to_string(Progress.size()) + " progress, " + std::to_string(Events) + " events (" +
                           std::to_string(Errors) + " errors); log:";
        for (const String& line : Log)
            said += " | " + StringToUtf8(line);
        return said;
    }

    std::vector<std::pair<std::int64_t, std::int64_t>> Progress;
    bool OffGuiThread = false;
    String DoneFile;
    std::int64_t DoneSize = -1;
    String DoneText;
    int Errors = 0;
    int Events = 0;
    std::mutex LogLock;
    std::vector<String> Log;
};

bool WorkersGone()
{
    return PumpUntil([] { return TSingleDownloader::RunningWorkers() == 0; });
}

}  // namespace

TEST(SingleDownloader, DownloadsATextAndReportsOnTheGuiThread)
{
    TSingleDownloader downloader(nullptr);
    TRecorder recorder(downloader);
    downloader.SetURL(kHost + L"/hello");
    downloader.DownloadToString();
    EXPECT_TRUE(downloader.Busy());
    ASSERT_TRUE(PumpUntil([&] { return recorder.Finished(); }));
    EXPECT_TRUE(downloader.Succeeded());
    EXPECT_EQ(L"Hello from the loopback server.\n", recorder.DoneText);
    ASSERT_FALSE(recorder.Progress.empty());
    EXPECT_EQ(std::make_pair(std::int64_t{32}, std::int64_t{32}), recorder.Progress.back());
    EXPECT_FALSE(recorder.OffGuiThread);
    const std::vector<String> expectedLog = {L"ParseURL: " + kHost + L"/hello", L"127.0.0.1", L"/hello", L"GET",
                                             L"*/*", L"HttpOpenRequest ok!"};
    EXPECT_EQ(expectedLog, recorder.Log);
    EXPECT_TRUE(WorkersGone());
}

TEST(SingleDownloader, DownloadsToAFileInAFolderItCreates)
{
    const fs::path target = DownloaderEnvironment::Root / L"out" / L"deeper" / L"large.bin";
    TSingleDownloader downloader(nullptr);
    TRecorder recorder(downloader);
    downloader.SetURL(kHost + L"/large?size=300000");
    downloader.SetFileName(target.wstring());
    downloader.SetWaitThread(true);
    downloader.DownloadToFile();  // waits, pumping, until the worker has ended
    EXPECT_FALSE(downloader.Busy());
    EXPECT_EQ(1, recorder.Events);
    EXPECT_EQ(target.wstring(), recorder.DoneFile);
    EXPECT_EQ(300000, recorder.DoneSize);
    EXPECT_TRUE(PatternBytes(300000) == ReadFile(target));
    EXPECT_GE(recorder.Progress.size(), 2u);
    EXPECT_EQ(std::make_pair(std::int64_t{300000}, std::int64_t{300000}), recorder.Progress.back());
    EXPECT_TRUE(WorkersGone());
}

// Posts a form of two fields and three files, one of them empty and one larger than the pieces the
// body is sent in, and checks what the server took apart field by field and file by file.
static void PostAFormThatTheServerTakesApart(bool streamed)
{
    const fs::path folder = DownloaderEnvironment::Root / L"post";
    fs::create_directories(folder);
    std::string everyByte;
    for (int i = 0; i < 256; ++i)
        everyByte += static_cast<char>(i);
    const std::string large = PatternBytes(2500003);  // spans several send pieces
    std::ofstream(folder / L"bytes.PNG", std::ios::binary) << everyByte;
    std::ofstream(folder / L"large.txt", std::ios::binary) << large;

    TStringList fields;
    fields.Add(L"title=two words & more");
    fields.Add(L"user=me@example.com");
    TStringList files;
    files.Add(L"photo=" + (folder / L"bytes.PNG").wstring());
    files.Add(L"none=");
    files.Add(L"video=" + (folder / L"large.txt").wstring());
    TFilePostGen post;
    post.Build(&fields, &files);

    TSingleDownloader downloader(nullptr);
    TRecorder recorder(downloader);
    downloader.SetURL(kHost + L"/multipart");
    downloader.SetContentType(post.ContentTypeHeader());
    if (streamed)
        downloader.SetPostBody(post.PostBody());
    else
        downloader.SetPostQuery(post.TakeBody());
    downloader.SetHttpCharset(KUTF8);
    downloader.DownloadToString();
    ASSERT_TRUE(PumpUntil([&] { return recorder.Finished(); }));
    ASSERT_TRUE(downloader.Succeeded());
    EXPECT_EQ(L"POST", recorder.Log.at(3));

    const std::string reply = StringToUtf8(recorder.DoneText);
    auto contains = [&](const std::string& text) { return reply.find(text) != std::string::npos; };
    EXPECT_TRUE(contains("\"preamble_length\": 0")) << reply;
    EXPECT_TRUE(contains("\"name\": \"title\", \"filename\": null, \"length\": 18")) << reply;
    EXPECT_TRUE(contains("\"data\": \"two+words+%26+more\"")) << reply;
    EXPECT_TRUE(contains("\"data\": \"me@example.com\"")) << reply;
    EXPECT_TRUE(contains("\"Content-Type\": \"image/x-png\"}, \"name\": \"photo\"")) << reply;
    EXPECT_TRUE(contains("\"length\": 256, \"sha256\": \"" + testing_support::Sha256Hex(everyByte) + "\"")) << reply;
    EXPECT_TRUE(contains("\"Content-Transfer-Encoding\": \"binary\"}, \"name\": \"none\", \"filename\": \"\", "
                         "\"length\": 0"))
        << reply;
    EXPECT_TRUE(contains("\"length\": 2500003, \"sha256\": \"" + testing_support::Sha256Hex(large) + "\"")) << reply;
    EXPECT_TRUE(contains("\"closed\": true, \"epilogue\": \"\\r\\n\\u0000\"")) << reply;
    EXPECT_TRUE(WorkersGone());
}

TEST(SingleDownloader, PostsAMultipartBodyThatTheServerTakesApart)
{
    PostAFormThatTheServerTakesApart(false);
}

TEST(SingleDownloader, StreamsTheFilesOfAMultipartBodyFromTheDisk)
{
    PostAFormThatTheServerTakesApart(true);
}

// A file that is no longer what the body was laid out with fails the post before anything is sent:
// the server never sees a request, let alone a body with a file cut short or run long.
TEST(SingleDownloader, AFileChangedAfterTheBodyWasBuiltSendsNothing)
{
    struct Case {
        const wchar_t* what;
        void (*change)(const fs::path& file);
    } cases[] = {
        {L"grew", [](const fs::path& file) { std::ofstream(file, std::ios::binary | std::ios::app) << "more"; }},
        {L"shrank", [](const fs::path& file) { std::ofstream(file, std::ios::binary) << "short"; }},
        {L"vanished", [](const fs::path& file) { fs::remove(file); }},
    };
    const fs::path folder = DownloaderEnvironment::Root / L"changed";
    fs::create_directories(folder);
    for (const auto& c : cases) {
        const fs::path file = folder / L"video.bin";
        std::ofstream(file, std::ios::binary) << PatternBytes(1500000);
        TStringList files;
        files.Add(L"video=" + file.wstring());
        TFilePostGen post;
        post.Build(nullptr, &files);
        c.change(file);

        TSingleDownloader downloader(nullptr);
        TRecorder recorder(downloader);
        downloader.SetURL(kHost + L"/upload/changed-" + c.what);
        downloader.SetContentType(post.ContentTypeHeader());
        downloader.SetPostBody(post.PostBody());
        downloader.DownloadToString();
        ASSERT_TRUE(PumpUntil([&] { return recorder.Finished(); })) << c.what;
        EXPECT_FALSE(downloader.Succeeded()) << c.what;
        EXPECT_EQ(1, recorder.Errors) << c.what;
        ASSERT_FALSE(recorder.Log.empty());
        EXPECT_NE(String::npos, recorder.Log.back().find(L"video.bin")) << c.what;
        EXPECT_TRUE(WorkersGone());
    }

    TSingleDownloader downloader(nullptr);
    TRecorder recorder(downloader);
    downloader.SetURL(kHost + L"/_requests");
    downloader.DownloadToString();
    ASSERT_TRUE(PumpUntil([&] { return recorder.Finished(); }));
    ASSERT_TRUE(downloader.Succeeded());
    EXPECT_EQ(String::npos, recorder.DoneText.find(L"changed-")) << StringToUtf8(recorder.DoneText);
}

// Sparse files that together pass 4 GB, in as few files as the disk allows: some file systems
// (and some limits on a process) stop a single file at 4 GB or below. Empty when none allows it.
std::vector<fs::path> SparseFilesBeyondFourGigabytes(const fs::path& folder)
{
    for (int halvings = 0; halvings <= 4; ++halvings) {
        const std::uintmax_t pieceSize = (std::uintmax_t{1} << (32 - halvings)) + 1;
        std::vector<fs::path> files;
        bool made = true;
        for (int i = 0; made && i < (1 << halvings); ++i) {
            files.push_back(folder / (L"video" + std::to_wstring(i) + L".bin"));
            std::ofstream(files.back(), std::ios::binary).close();
            std::error_code error;
            fs::resize_file(files.back(), pieceSize, error);  // sparse: costs no disk
            made = !error;
        }
        if (made)
            return files;
        for (const auto& file : files)
            fs::remove(file);
    }
    return {};
}

// A body too large for the request's length field fails before the request goes out: the length
// would otherwise be declared cut short and the server would take a corrupt body.
TEST(SingleDownloader, ABodyBeyondFourGigabytesIsRefused)
{
    const fs::path folder = DownloaderEnvironment::Root / L"huge";
    fs::create_directories(folder);
    const std::vector<fs::path> parts = SparseFilesBeyondFourGigabytes(folder);
    if (parts.empty())
        GTEST_SKIP() << "this disk holds no sparse files of 4 GB together";
    TStringList files;
    for (const auto& part : parts)
        files.Add(part.stem().wstring() + L"=" + part.wstring());
    TFilePostGen post;
    post.Build(nullptr, &files);
    ASSERT_GT(post.PostBody().Size(), std::uint64_t{MAXDWORD});

    TSingleDownloader downloader(nullptr);
    TRecorder recorder(downloader);
    downloader.SetURL(kHost + L"/upload/huge");
    downloader.SetContentType(post.ContentTypeHeader());
    downloader.SetPostBody(post.PostBody());
    downloader.DownloadToString();
    ASSERT_TRUE(PumpUntil([&] { return recorder.Finished(); }));
    fs::remove_all(folder);
    EXPECT_EQ(1, recorder.Errors);
    ASSERT_FALSE(recorder.Log.empty());
    EXPECT_NE(String::npos, recorder.Log.back().find(L"too large")) << StringToUtf8(recorder.Log.back());
    EXPECT_TRUE(WorkersGone());
}

TEST(SingleDownloader, FailuresReachOnError)
{
    struct Case {
        const wchar_t* url;
        bool toFile;
        bool binary;
        bool succeeds;
    } cases[] = {
        {L"/status/404", false, false, true},  // any bytes count, whatever the status
        {L"/empty", false, false, false},      // a text transfer without bytes fails
        {L"/empty", true, false, true},        // a file of 0 bytes is whole
        {L"nohost", false, false, false},      // no host to connect to
    };
    for (const auto& c : cases) {
        const fs::path target = DownloaderEnvironment::Root / L"failures" / L"file.bin";
        TSingleDownloader downloader(nullptr);
        TRecorder recorder(downloader);
        const String url = String(c.url).starts_with(L"/") ? kHost + c.url : String(c.url);
        downloader.SetURL(url);
        downloader.SetFileName(target.wstring());
        downloader.SetBinaryData(c.binary);
        if (c.toFile)
            downloader.DownloadToFile();
        else
            downloader.DownloadToString();
        ASSERT_TRUE(PumpUntil([&] { return recorder.Finished(); })) << testing::PrintToString(url);
        EXPECT_EQ(c.succeeds, downloader.Succeeded()) << testing::PrintToString(url);
        EXPECT_EQ(c.succeeds ? 0 : 1, recorder.Errors) << testing::PrintToString(url);
        EXPECT_EQ(1, recorder.Events);
    }
    EXPECT_TRUE(WorkersGone());
}

TEST(SingleDownloader, AnErrorStatusToAFileFailsAndLeavesTheOldFile)
{
    const fs::path target = DownloaderEnvironment::Root / L"status" / L"kept.bin";
    fs::create_directories(target.parent_path());
    for (const wchar_t* url : {L"/status/404", L"/status/500"}) {
        std::ofstream(target, std::ios::binary) << "the old file";
        TSingleDownloader downloader(nullptr);
        TRecorder recorder(downloader);
        downloader.SetURL(kHost + url);
        downloader.SetFileName(target.wstring());
        downloader.SetWaitThread(true);
        downloader.DownloadToFile();
        EXPECT_FALSE(downloader.Succeeded()) << testing::PrintToString(String(url));
        EXPECT_EQ(1, recorder.Errors);
        EXPECT_EQ(1, recorder.Events);
        EXPECT_EQ(String(), recorder.DoneFile);
        EXPECT_EQ("the old file", ReadFile(target));
    }
    EXPECT_TRUE(WorkersGone());
}

// A log handler that hands its text to a window of the GUI thread, as a log view does: Stop on the
// GUI thread must not wait on it while the message waits for the GUI thread.
TEST(SingleDownloader, StopDuringALogHandlerThatSendsToTheGuiThreadReturns)
{
    const HWND window = ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    std::atomic<bool> inHandler{false};
    std::atomic<bool> delivered{false};
    TSingleDownloader downloader(nullptr);
    downloader.OnLog = TDownloadLogEvent([&](const String&) {
        if (inHandler.exchange(true))
            return;
        DWORD_PTR result = 0;
        delivered = ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL,
                                          testing_support::kStuckLimitMs, &result) != 0;
    });
    downloader.SetURL(kHost + L"/hello");
    downloader.DownloadToString();
    // No pumping while the worker gets into its first log call; polled, for half a minute at most.
    const auto bound = std::chrono::steady_clock::now() + testing_support::kStuckLimit;
    while (!inHandler && std::chrono::steady_clock::now() < bound)
        ::Sleep(10);
    ASSERT_TRUE(inHandler);
    downloader.Stop();
    EXPECT_TRUE(delivered);
    EXPECT_TRUE(WorkersGone());
    ::DestroyWindow(window);
}

TEST(SingleDownloader, ASecondStartWhileRunningIsIgnored)
{
    TSingleDownloader downloader(nullptr);
    TRecorder recorder(downloader);
    downloader.SetURL(kHost + L"/trickle?size=4096&chunk=1024&delay_ms=50");
    downloader.DownloadToString();
    downloader.SetURL(kHost + L"/hello");
    downloader.DownloadToString();
    EXPECT_EQ(1, TSingleDownloader::RunningWorkers());
    ASSERT_TRUE(PumpUntil([&] { return recorder.Finished(); }));
    // A worker reports through the GUI thread and waits for it, so once none is left, every report a
    // second one could have made has been made.
    ASSERT_TRUE(WorkersGone());
    EXPECT_EQ(1, recorder.Events);
    EXPECT_EQ(4096u, recorder.DoneText.size());  // the first transfer, not /hello
    EXPECT_TRUE(WorkersGone());
}

TEST(SingleDownloader, StopAndOwnerDestructionMidTransferReportNothing)
{
    const fs::path target = DownloaderEnvironment::Root / L"stopped" / L"file.bin";
    for (const bool destroyOwner : {false, true}) {
        auto owner = std::make_unique<TComponent>(nullptr);
        auto* downloader = new TSingleDownloader(owner.get());
        TRecorder recorder(*downloader);
        downloader->SetURL(kHost + L"/trickle?size=65536&chunk=1024&delay_ms=20");
        downloader->SetFileName(target.wstring());
        downloader->DownloadToFile();
        ASSERT_TRUE(PumpUntil([&] { return recorder.Progress.size() >= 2; }))
            << (destroyOwner ? "owner destroyed: " : "stopped: ") << recorder.Said();
        if (destroyOwner) {
            owner.reset();
        } else {
            downloader->Stop();
            EXPECT_TRUE(downloader->Stopped());
            EXPECT_FALSE(downloader->Busy());
        }
        const auto progressSoFar = recorder.Progress.size();
        EXPECT_TRUE(WorkersGone());
        EXPECT_EQ(0, recorder.Events);
        EXPECT_EQ(progressSoFar, recorder.Progress.size());
        EXPECT_FALSE(fs::exists(target));  // a broken transfer leaves no file behind
        if (!destroyOwner) {
            // The component can run again.
            downloader->SetURL(kHost + L"/hello");
            downloader->DownloadToString();
            ASSERT_TRUE(PumpUntil([&] { return recorder.Finished(); }));
            EXPECT_EQ(L"Hello from the loopback server.\n", recorder.DoneText);
        }
    }
}

// A server that took the request and never answers: Stop must end the worker at once, not leave it
// blocked until WinINet gives up on its own, whatever call it is blocked in.
struct TSilentServerCase {
    const char* Name;
    const wchar_t* Path;
    std::size_t PostBytes;  // none: a GET
};

void PrintTo(const TSilentServerCase& silent, std::ostream* out)
{
    *out << silent.Name;
}

class SingleDownloaderSilentServer : public ::testing::TestWithParam<TSilentServerCase> {};

TEST_P(SingleDownloaderSilentServer, StopEndsTheBlockedWorkerAtOnce)
{
    const TSilentServerCase& silent = GetParam();
    TSingleDownloader downloader(nullptr);
    TRecorder recorder(downloader);
    downloader.SetURL(kHost + silent.Path);
    if (silent.PostBytes > 0)
        downloader.SetPostQuery(std::string(silent.PostBytes, 'x'));
    downloader.DownloadToString();
    ASSERT_TRUE(PumpUntil(
        [&] {
            std::lock_guard<std::mutex> lock(recorder.LogLock);
            return std::find(recorder.Log.begin(), recorder.Log.end(), L"HttpOpenRequest ok!") != recorder.Log.end();
        }));
    // Time for the request to reach the server and the worker to block in its call: nothing shows which
    // call it is in (a send blocked in the middle is not even recorded by the server). Short of it on a
    // busy machine, Stop meets an earlier call, which must end at once as well: the test can then pass
    // without the deepest call, never fail for it.
    PumpUntil([] { return false; }, 500ms);
    ASSERT_EQ(1, TSingleDownloader::RunningWorkers());
    downloader.Stop();
    EXPECT_TRUE(PumpUntil([] { return TSingleDownloader::RunningWorkers() == 0; }));
    EXPECT_EQ(0, recorder.Events);
    EXPECT_TRUE(WorkersGone());
}

INSTANTIATE_TEST_SUITE_P(
    SilentServers, SingleDownloaderSilentServer,
    ::testing::Values(
        // Waiting for the reply to a GET.
        TSilentServerCase{"GetAwaitingTheReply", L"/stall?seconds=30", 0},
        // The server read the body and keeps its answer.
        TSilentServerCase{"PostAwaitingTheReply", L"/stall?seconds=30", 1000},
        // The server reads nothing of a body larger than the sockets' buffers: the send blocks.
        TSilentServerCase{"PostWithTheSendBlocked", L"/hostile/upload-stall?seconds=20", 64u << 20},
        // The reply stops after its first bytes: the read waits.
        TSilentServerCase{"ReplyStoppedAfterItsFirstBytes", L"/trickle?size=2048&chunk=1024&delay_ms=20000", 0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(SingleDownloader, PublishesItsProperties)
{
    TSingleDownloader downloader(nullptr);
    for (const wchar_t* name : {L"AcceptTypes", L"Agent", L"BinaryData", L"URL", L"UseCache", L"FileName", L"UserName",
                                L"Password", L"Referer", L"WaitThread", L"ContentType", L"HttpCharset", L"OnProgress",
                                L"OnDoneFile", L"OnDoneString", L"OnError", L"OnLog"})
        EXPECT_TRUE(IsPublishedProp(&downloader, name)) << testing::PrintToString(String(name));
    EXPECT_EQ(L"*/*", downloader.AcceptTypes());
    EXPECT_EQ(KAnsi, downloader.HttpCharset());
}
