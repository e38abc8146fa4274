// The video upload dialog against the loopback video service: what arrives byte for byte, the
// failures that must never count as success, Cancel, a silent service, the share request and Done.
#include "uploader/forms/CFY_YAPIUploader.h"

#include "uploader/core/CFYRec.h"

#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/controls/SkinGauge.h"

#include "testing/LoopbackHttp.h"
#include "testing/MessagePump.h"
#include "testing/video/VideoService.h"

#include "toolkit/objects/Timer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

using testing_support::VideoServiceGet;
using testing_support::VideoServiceUrl;

namespace {

namespace fs = std::filesystem;

TVideoServiceAddresses LoopbackAddresses()
{
    TVideoServiceAddresses addresses;
    addresses.SignIn = VideoServiceUrl(L"/youtube/accounts/ClientLogin");
    addresses.Upload = VideoServiceUrl(L"/feeds/api/users/default/uploads");
    addresses.Watch = VideoServiceUrl(L"/watch");
    addresses.SignUp = VideoServiceUrl(L"/signup?action_logout=1");
    return addresses;
}

// A recording with every byte value and the body's own boundary inside it.
std::string VideoBytes(std::size_t size)
{
    std::string data(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        data[i] = static_cast<char>((i * 31) ^ (i >> 9));
    const std::string boundary = "\r\n--=_221f3c20a22369f8b9c2d304dea57362--\r\n";
    data.replace(size / 2, boundary.size(), boundary);
    return data;
}

struct TUploadRun {
    bool Succeeded = false;
    std::vector<String> ErrorBoxes;
    std::vector<std::vector<String>> ErrorArguments;
    std::vector<String> Notes;
    std::vector<String> BrowserPages;
};

class YAPIUploader : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(VideoServiceUrl(L"/").empty()) << "no loopback video service";
        VideoServiceGet(L"/_reset");
        m_file = fs::temp_directory_path() / L"clip \u00e9t\u00e9.avi";
        m_data = VideoBytes(3 * 1024 * 1024 + 17);
        std::ofstream(m_file, std::ios::binary) << m_data;
        m_job.UserName = L"tester@example.com";
        m_job.Password = L"secret";
        m_job.FileName = m_file.wstring();
        m_job.Title = L"Tom & <Jerry> \u00e9";
        m_job.Tags = L"one two three";
        m_job.Description = L"first line\r\nsecond line";
        m_job.CategoryCode = L"Music";
        m_job.OpenMyVideos = true;
    }
    void TearDown() override
    {
        // A cancelled upload's sending thread lets go of the file once the platform lets go of it.
        std::error_code error;
        testing_support::PumpUntil([&] { return fs::remove(m_file, error) || !fs::exists(m_file); });
        EXPECT_FALSE(fs::exists(m_file)) << error.message();
    }

    std::unique_ptr<TCFY_YAPIUploader> MakeDialog(TUploadRun& run)
    {
        auto dialog = std::make_unique<TCFY_YAPIUploader>(nullptr, m_job, LoopbackAddresses());
        dialog->StartTimer()->SetEnabled(false);  // the test starts the run itself
        dialog->Services().ShowError = [&run](const String& key, const std::vector<String>& arguments) {
            run.ErrorBoxes.push_back(key);
            run.ErrorArguments.push_back(arguments);
        };
        dialog->Services().ShowNote = [&run](const String& key, const std::vector<String>&) { run.Notes.push_back(key); };
        dialog->Services().OpenBrowser = [&run](const String& url) { run.BrowserPages.push_back(url); };
        return dialog;
    }

    TUploadRun Upload()
    {
        TUploadRun run;
        auto dialog = MakeDialog(run);
        run.Succeeded = dialog->DoUpload();
        return run;
    }

    static std::string Fact(const std::wstring& route, const std::wstring& key)
    {
        return VideoServiceGet(L"/_fact?route=" + route + L"&key=" + key);
    }
    static int Count(const std::wstring& route) { return std::stoi("0" + VideoServiceGet(L"/_count?route=" + route)); }

    fs::path m_file;
    std::string m_data;
    TYTRec m_job;
};

}  // namespace

TEST_F(YAPIUploader, TheServiceReceivesTheFileByteForByteAndTheEntryIntact)
{
    TUploadRun run;
    auto dialog = MakeDialog(run);
    ASSERT_TRUE(dialog->DoUpload());
    EXPECT_TRUE(run.ErrorBoxes.empty());
    EXPECT_TRUE(dialog->DoneButton()->Visible());
    EXPECT_FALSE(dialog->CancelButton()->Visible());
    EXPECT_EQ(100, dialog->Gauge()->Value());

    EXPECT_EQ(1, Count(L"upload"));
    EXPECT_EQ(testing_support::Sha256Hex(m_data), Fact(L"upload", L"file.sha256"));
    EXPECT_EQ(std::to_string(m_data.size()), Fact(L"upload", L"file.size"));
    EXPECT_EQ("Tom & <Jerry> \xc3\xa9", Fact(L"upload", L"entry.title"));
    EXPECT_NE(std::string::npos, Fact(L"upload", L"entry.description").find("first line\nsecond line"));
    EXPECT_EQ("one,two,three", Fact(L"upload", L"entry.keywords"));
    EXPECT_EQ("Music", Fact(L"upload", L"entry.category"));
    EXPECT_EQ("false", Fact(L"upload", L"entry.private"));
    EXPECT_EQ("video/mpeg", Fact(L"upload", L"content_type"));
    EXPECT_EQ(Fact(L"upload", L"video_id"), std::string(dialog->VideoId().begin(), dialog->VideoId().end()));

    // Exactly one length goes out, the length of the body that was sent.
    const std::string headers = Fact(L"upload", L"headers");
    std::size_t lengths = 0;
    for (std::size_t at = headers.find("[\"Content-Length\""); at != std::string::npos;
         at = headers.find("[\"Content-Length\"", at + 1))
        ++lengths;
    EXPECT_EQ(1u, lengths) << headers;
    EXPECT_EQ(1, Count(L"signin"));
    EXPECT_EQ("tester@example.com", Fact(L"signin", L"form.Email"));
    EXPECT_EQ(0, Count(L"share"));

    dialog->DoneButton()->ButtonClick();
    ASSERT_EQ(1u, run.BrowserPages.size());
    EXPECT_EQ(VideoServiceUrl(L"/watch?v=") + dialog->VideoId(), run.BrowserPages[0]);
}

TEST_F(YAPIUploader, AnAccountOutsideAsciiSignsInAsUtf8)
{
    m_job.UserName = L"J\u00fcrgen";
    m_job.Password = L"p\u00e4ss w\u00f6rd&=+";
    EXPECT_TRUE(Upload().Succeeded);
}

TEST_F(YAPIUploader, AFailedRequestIsNeverASuccessAndSaysWhy)
{
    struct Case {
        const wchar_t* mode;  // a /_mode query
        bool wrongPassword;
        const wchar_t* box;
        std::vector<String> arguments;  // when the box names the service's answer
    } cases[] = {
        {L"", true, L"CFY_ErrorSignIn", {L"403", L"BadAuthentication"}},
        {L"signin=status500", false, L"CFY_ErrorSignIn", {L"500", L"Status500"}},
        {L"signin=empty", false, L"CFY_ErrorBadReply", {}},
        {L"signin=reset", false, L"CFY_ErrorNoReply", {}},
        {L"upload=status400", false, L"CFY_ErrorStatus", {L"400", L"Status400"}},
        {L"upload=status401", false, L"CFY_ErrorStatus", {L"401", L"Status401"}},
        {L"upload=status500&upload.message=Quota+exceeded+for+today", false, L"CFY_ErrorStatus",
         {L"500", L"Quota exceeded for today"}},
        {L"upload=empty", false, L"CFY_ErrorNoVideoId", {}},
        {L"upload=reset", false, L"CFY_ErrorNoReply", {}},
        {L"upload=noid", false, L"CFY_ErrorNoVideoId", {}},
        {L"upload=badid", false, L"CFY_ErrorNoVideoId", {}},
    };
    m_job.ShareOnWeb = true;
    m_job.ShareURL = VideoServiceUrl(L"/share?v={VIDEOID}");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.mode)));
        VideoServiceGet(L"/_reset");
        if (*c.mode)
            VideoServiceGet(L"/_mode?" + std::wstring(c.mode));
        m_job.Password = c.wrongPassword ? L"wrong" : L"secret";
        TUploadRun run;
        auto dialog = MakeDialog(run);
        run.Succeeded = dialog->DoUpload();
        EXPECT_FALSE(run.Succeeded);
        EXPECT_EQ(std::vector<String>{c.box}, run.ErrorBoxes);
        if (!c.arguments.empty() && !run.ErrorArguments.empty()) {
            EXPECT_EQ(c.arguments, run.ErrorArguments[0]);
        }
        EXPECT_EQ(mrCancel, dialog->ModalResult());
        EXPECT_FALSE(dialog->DoneButton()->Visible());
        EXPECT_EQ(0, Count(L"share"));
        dialog->DoneButton()->ButtonClick();
        EXPECT_TRUE(run.BrowserPages.empty());
    }
}

TEST_F(YAPIUploader, AFileThatCannotBeReadOrAServiceOutOfReachSaysSoBeforeAnythingIsSent)
{
    struct Case {
        const char* name;
        String fileName;
        String signIn;
        const wchar_t* box;
    } cases[] = {
        {"missing file", (fs::temp_directory_path() / L"no such clip.avi").wstring(), String(), L"CFY_ErrorFileRead"},
        {"nobody listens", m_file.wstring(), L"http://127.0.0.1:1/youtube/accounts/ClientLogin", L"CFY_ErrorNetwork"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VideoServiceGet(L"/_reset");
        m_job.FileName = c.fileName;
        TVideoServiceAddresses addresses = LoopbackAddresses();
        if (!c.signIn.empty())
            addresses.SignIn = c.signIn;
        std::vector<String> boxes;
        TCFY_YAPIUploader dialog(nullptr, m_job, addresses);
        dialog.StartTimer()->SetEnabled(false);
        dialog.Services().ShowError = [&boxes](const String& key, const std::vector<String>&) { boxes.push_back(key); };
        EXPECT_FALSE(dialog.DoUpload());
        EXPECT_EQ(std::vector<String>{c.box}, boxes);
        EXPECT_EQ(0, Count(L"signin"));
        EXPECT_EQ(0, Count(L"upload"));
    }
    m_job.FileName = m_file.wstring();
}

TEST_F(YAPIUploader, SharingCallsTheShareAddressUnlessTheVideoIsPrivate)
{
    m_job.ShareOnWeb = true;
    m_job.ShareURL = VideoServiceUrl(L"/share?v={VIDEOID}&n={NAME}&c={CATID}");
    TUploadRun run;
    auto dialog = MakeDialog(run);
    ASSERT_TRUE(dialog->DoUpload());
    ASSERT_EQ(1, Count(L"share"));
    EXPECT_EQ(std::string(dialog->VideoId().begin(), dialog->VideoId().end()), Fact(L"share", L"fields.v"));
    EXPECT_EQ("Tom & <Jerry> \xc3\xa9", Fact(L"share", L"fields.n"));
    EXPECT_EQ("1", Fact(L"share", L"fields.c"));

    VideoServiceGet(L"/_reset");
    m_job.IsPrivate = true;
    ASSERT_TRUE(Upload().Succeeded);
    EXPECT_EQ("true", Fact(L"upload", L"entry.private"));
    EXPECT_EQ(0, Count(L"share"));
}

TEST_F(YAPIUploader, OpenMyVideosUntickedOpensNoPage)
{
    TUploadRun run;
    auto dialog = MakeDialog(run);
    ASSERT_TRUE(dialog->DoUpload());
    dialog->OpenPageBox()->SetChecked(false);
    dialog->DoneButton()->ButtonClick();
    EXPECT_TRUE(run.BrowserPages.empty());
}

TEST_F(YAPIUploader, CancelOnASilentServiceEndsTheRunWithoutABoxWhileTheProgramStaysLive)
{
    for (const wchar_t* mode : {L"signin=silent", L"upload=silent"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(mode)));
        VideoServiceGet(L"/_reset");
        VideoServiceGet(std::wstring(L"/_mode?") + mode);
        TUploadRun run;
        auto dialog = MakeDialog(run);
        // A GUI timer that must keep ticking while the request waits, and a user who gives up.
        int ticks = 0;
        TTimer clock(nullptr);
        clock.SetInterval(50);
        clock.OnTimer = [&](TObject*) {
            if (++ticks == 20)
                dialog->CancelButton()->ButtonClick();
        };
        clock.SetEnabled(true);
        const auto start = std::chrono::steady_clock::now();
        run.Succeeded = dialog->DoUpload();
        const auto took = std::chrono::steady_clock::now() - start;
        clock.SetEnabled(false);
        EXPECT_FALSE(run.Succeeded);
        EXPECT_TRUE(dialog->Cancelled());
        EXPECT_TRUE(run.ErrorBoxes.empty());
        EXPECT_EQ(mrCancel, dialog->ModalResult());
        EXPECT_GE(ticks, 20);
        EXPECT_LT(took, std::chrono::seconds(5));
    }
}

TEST_F(YAPIUploader, CancelAfterTheUploadArrivedStopsOnlyTheShareRequest)
{
    VideoServiceGet(L"/_mode?share=silent");
    m_job.ShareOnWeb = true;
    m_job.ShareURL = VideoServiceUrl(L"/share?v={VIDEOID}");
    TUploadRun run;
    auto dialog = MakeDialog(run);
    TTimer clock(nullptr);
    clock.SetInterval(50);
    clock.OnTimer = [&](TObject*) {
        if (Count(L"share") == 1) {
            clock.SetEnabled(false);
            dialog->CancelButton()->ButtonClick();
        }
    };
    clock.SetEnabled(true);
    EXPECT_TRUE(dialog->DoUpload());
    clock.SetEnabled(false);
    EXPECT_TRUE(run.ErrorBoxes.empty());
    EXPECT_TRUE(dialog->DoneButton()->Visible());
    EXPECT_NE(mrCancel, dialog->ModalResult());
    EXPECT_EQ(1, Count(L"upload"));
}

// The gauge follows the bytes that went out: during a slow upload it stands in each quarter of its way
// in turn and never goes back (clipferry_transfer_tests reads the same from the screen).
TEST_F(YAPIUploader, TheGaugePassesAQuarterHalfAndThreeQuartersInOrderDuringASlowUpload)
{
    VideoServiceGet(L"/_mode?upload=slow&upload.rate=400000");
    TUploadRun run;
    auto dialog = MakeDialog(run);
    std::vector<int> seen;
    TTimer clock(nullptr);
    clock.SetInterval(50);
    clock.OnTimer = [&](TObject*) {
        const int value = dialog->Gauge()->Value();
        if (seen.empty() || value != seen.back())
            seen.push_back(value);
    };
    clock.SetEnabled(true);
    ASSERT_TRUE(dialog->DoUpload());
    clock.SetEnabled(false);
    std::string trace;
    for (int value : seen)
        trace += std::to_string(value) + " ";
    const auto firstIn = [&](int low, int high) {
        const auto at = std::find_if(seen.begin(), seen.end(), [&](int v) { return v >= low && v <= high; });
        return at == seen.end() ? -1 : static_cast<int>(at - seen.begin());
    };
    const int quarter = firstIn(23, 40);
    const int half = firstIn(48, 60);
    const int threeQuarters = firstIn(73, 86);
    EXPECT_GE(quarter, 0) << trace;
    EXPECT_GT(half, quarter) << trace;
    EXPECT_GT(threeQuarters, half) << trace;
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << "the gauge went back: " << trace;
}
