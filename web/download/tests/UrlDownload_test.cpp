// The download component against the loopback server: what the events report, and what the server
// received, for each kind of reply.
#include "web/download/UrlDownload.h"

#include "rtl/Conversions.h"
#include "rtl/FormatSettings.h"
#include "testing/LoopbackHttp.h"
#include "testing/MessagePump.h"
#include "web/download/UrlDownloadTools.h"
#include "web/download/tests/DownloadProbe.h"

#include <gtest/gtest.h>
#include <wininet.h>

#include <algorithm>
#include <climits>
#include <memory>

using download_test::TDownloadProbe;
using testing_support::LoopbackUrl;

namespace {

class UrlDownloadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(LoopbackUrl(L"/").empty()) << "the loopback server is not running";
        download_test::ResetRecordedRequests();
        m_download = std::make_unique<TUrlDownload>(nullptr);
        // As both programs set it on their forms.
        m_download->SetDownloadMethod(dmStream);
        m_download->SetTimeOut(INT_MAX);
        m_probe = std::make_unique<TDownloadProbe>(*m_download);
    }

    TUrlDownload& Download() { return *m_download; }
    TDownloadProbe& Probe() { return *m_probe; }

    std::unique_ptr<TUrlDownload> m_download;
    std::unique_ptr<TDownloadProbe> m_probe;
};

TEST_F(UrlDownloadTest, PlainGetDeliversTheBodyWithEveryEventInOrder)
{
    Download().DownloadUrl(LoopbackUrl(L"/hello"));

    EXPECT_EQ(Probe().Body, "Hello from the loopback server.\n");
    EXPECT_EQ(Probe().Result, S_OK);
    EXPECT_TRUE(Probe().Errors.empty());
    EXPECT_EQ(Probe().StreamCompletes, 1);
    EXPECT_EQ(Probe().Completes, 1);
    int at = 0;
    for (const wchar_t* name :
         {L"State busy", L"Connect CreateURLMonikerEx", L"Connect CreateAsyncBindCtx", L"Connect RegisterBindStatusCallback",
          L"StartBinding", L"BeginningTransaction", L"Progress", L"DataAvailable", L"StopBinding", L"State stopped",
          L"StreamComplete", L"Terminate", L"Connect RevokeBindStatusCallback", L"Complete", L"State ready"}) {
        const int next = Probe().IndexOf(name, at);
        ASSERT_GE(next, 0) << "missing or out of order: " << testing::PrintToString(String(name));
        at = next;
    }
    EXPECT_TRUE(Probe().HasStatus(BINDSTATUS_DOWNLOADINGDATA)) << "a small reply still reports its download";
    EXPECT_EQ(Download().State(), sReady);
    EXPECT_FALSE(Download().Busy());
    EXPECT_EQ(Download().Url(), LoopbackUrl(L"/hello"));
}

}  // namespace

namespace {

const std::string kUserAgentLine = "User-agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1)()";
const std::string kFormContentTypeLine = "Content-Type: application/x-www-form-urlencoded";

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST_F(UrlDownloadTest, GetSendsTheUserAgentLineAndTheExtraHeaderLines)
{
    // The user-agent line is built when the component is made: a later UserAgent is not sent.
    Download().SetUserAgent(L"Clipferry");
    Download().AdditionalHeader()->Add(L"X-Probe: one");
    Download().DownloadUrl(LoopbackUrl(L"/echo"));

    const std::string echo = Probe().Body;
    EXPECT_TRUE(Contains(echo, "\"method\": \"GET\"")) << echo;
    EXPECT_TRUE(Contains(echo, "\"User-agent\": \"Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1)()\"")) << echo;
    EXPECT_TRUE(Contains(echo, "\"Content-Type\": \"application/x-www-form-urlencoded\"")) << echo;
    EXPECT_TRUE(Contains(echo, "\"X-Probe\": \"one\"")) << echo;
    EXPECT_TRUE(Contains(echo, "\"body_length\": 0")) << echo;

    // Our lines arrive once each, in the order of the header block, and nothing of ours besides.
    const download_test::TReceivedRequest received = download_test::LastRequest();
    EXPECT_EQ(received.RequestLine, "GET /echo HTTP/1.1");
    EXPECT_EQ(received.LinesNamed({"User-Agent", "Content-Type", "X-Probe", "Range", "Content-Length"}),
              (std::vector<std::string>{kUserAgentLine, kFormContentTypeLine, "X-Probe: one"}));
    EXPECT_EQ(received.Body, "");
}

// The body is exactly the caller's bytes: no zero byte after them, which would disagree with the
// Content-Length that Clipferry sets itself and leave a stray byte on the connection.
TEST_F(UrlDownloadTest, FormPostSendsExactlyTheBodyBytes)
{
    Download().SetBindVerb(TBindVerb::Post);
    Download().SetPostData("Email=a%40b.c&Passwd=x+y");
    Download().AdditionalHeader()->Add(L"Content-Length: 24");
    Download().DownloadUrl(LoopbackUrl(L"/echo"));

    EXPECT_EQ(Probe().Result, S_OK);
    const std::string echo = Probe().Body;
    EXPECT_TRUE(Contains(echo, "\"method\": \"POST\"")) << echo;
    EXPECT_TRUE(Contains(echo, "\"body\": \"Email=a%40b.c&Passwd=x+y\", \"body_length\": 24")) << echo;
    EXPECT_TRUE(Contains(echo, "\"Content-Length\": \"24\"")) << echo;
    const std::string recorded = download_test::RecordedRequests();
    EXPECT_TRUE(Contains(recorded, "\"body_length\": 24")) << recorded;
    EXPECT_FALSE(Contains(recorded, "\\u0000")) << recorded;
    // The caller's Content-Length line and the binding's agree, so the server sees one length.
    const std::size_t first = recorded.find("[\"Content-Length\"");
    ASSERT_NE(first, std::string::npos) << recorded;
    EXPECT_EQ(recorded.find("[\"Content-Length\"", first + 1), std::string::npos) << recorded;

    const download_test::TReceivedRequest received = download_test::LastRequest();
    EXPECT_EQ(received.RequestLine, "POST /echo HTTP/1.1");
    EXPECT_EQ(received.LinesNamed({"User-Agent", "Content-Type", "Content-Length", "Range"}),
              (std::vector<std::string>{kUserAgentLine, kFormContentTypeLine, "Content-Length: 24"}));
    EXPECT_EQ(received.Body, "Email=a%40b.c&Passwd=x+y");
}

// Without a Content-Length line of the caller's the length is the body's own: three characters
// are three bytes.
TEST_F(UrlDownloadTest, APostWithoutALengthLineSendsTheBodysOwnLength)
{
    Download().SetBindVerb(TBindVerb::Post);
    Download().SetPostData("a=1");
    Download().DownloadUrl(LoopbackUrl(L"/echo"));

    EXPECT_EQ(Probe().Result, S_OK);
    const download_test::TReceivedRequest received = download_test::LastRequest();
    EXPECT_EQ(received.LinesNamed({"Content-Length"}), (std::vector<std::string>{"Content-Length: 3"}));
    EXPECT_EQ(received.Body, "a=1");
}

// A small body goes to urlmon as one memory block, a larger one as a stream: on either side of the
// line the server gets exactly the caller's bytes, zero bytes included.
class PostBodySizeTest : public UrlDownloadTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(PostBodySizeTest, TheServerGetsExactlyTheCallersBytes)
{
    std::string body;
    for (std::size_t i = 0; i < GetParam(); ++i)
        body += download_test::PatternByte(i);
    const std::string digest = download_test::Sha256Hex(body);
    Download().SetBindVerb(TBindVerb::Post);
    Download().AdditionalHeader()->SetText(L"Content-Type: application/octet-stream");
    Download().SetPostData(std::move(body));
    Download().DownloadUrl(LoopbackUrl(L"/upload"));

    EXPECT_EQ(Probe().Result, S_OK);
    EXPECT_TRUE(Contains(Probe().Body, "\"length\": " + std::to_string(GetParam()) + ",")) << Probe().Body;
    EXPECT_TRUE(Contains(Probe().Body, digest)) << Probe().Body;
    // The sending is reported to the caller, also when its notices come faster than the caller
    // takes them.
    EXPECT_TRUE(Probe().HasStatus(BINDSTATUS_SENDINGREQUEST));
}

INSTANTIATE_TEST_SUITE_P(Sizes, PostBodySizeTest, ::testing::Values(1, 251, 64 * 1024, 64 * 1024 + 1, 300000));

// The platform announces a request body's length in 32 bits: a body of 4 GiB or more is refused
// with an error before anything goes out, never sent under its length's low 32 bits (here 16 bytes,
// with the rest of the body following them on the connection). The file is sparse: no 4 GiB are
// written.
TEST_F(UrlDownloadTest, ABodyOfFourGigabytesOrMoreIsRefusedBeforeAnythingGoesOut)
{
    const std::int64_t claimed = (std::int64_t{1} << 32) + 16;
    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    const String fileName = String(folder) + L"cv_put_too_large.bin";
    {
        const HANDLE file = ::CreateFileW(fileName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        LARGE_INTEGER end{};
        end.QuadPart = claimed;
        const bool sized = ::SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && ::SetEndOfFile(file);
        ::CloseHandle(file);
        ASSERT_TRUE(sized);
    }
    Download().SetBindVerb(TBindVerb::Put);
    Download().SetPutFileName(fileName);
    Download().DownloadUrl(LoopbackUrl(L"/upload"));
    ::DeleteFileW(fileName.c_str());

    EXPECT_NE(Probe().Result, S_OK);
    ASSERT_FALSE(Probe().Errors.empty());
    EXPECT_TRUE(Contains(StringToUtf8(Probe().Errors.front().Text), std::to_string(claimed) + " bytes"))
        << StringToUtf8(Probe().Errors.front().Text);
    EXPECT_FALSE(Contains(download_test::RecordedRequests(), "/upload")) << download_test::RecordedRequests();
}

TEST_F(UrlDownloadTest, PutSendsTheWholeFile)
{
    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    const String fileName = String(folder) + L"cv_put_body.bin";
    std::string content;
    for (std::size_t i = 0; i < 70000; ++i)
        content += download_test::PatternByte(i);
    FILE* file = _wfopen(fileName.c_str(), L"wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(content.data(), 1, content.size(), file);
    std::fclose(file);

    Download().SetBindVerb(TBindVerb::Put);
    Download().SetPutFileName(fileName);
    Download().DownloadUrl(LoopbackUrl(L"/upload"));
    ::DeleteFileW(fileName.c_str());

    EXPECT_EQ(Probe().Result, S_OK);
    EXPECT_EQ(Probe().Body, "{\"length\": 70000, \"sha256\": \"" + download_test::Sha256Hex(content) + "\"}");
    EXPECT_TRUE(Contains(download_test::RecordedRequests(), "\"method\": \"PUT\""));
}

}  // namespace

namespace {

// Replies the component refuses without an OnResponse handler: the error names the status, the
// request ends with E_ABORT and keeps none of the refused body.
struct TRefusedCase {
    const wchar_t* Path;
    int Code;
    const wchar_t* Text;
};

class RefusedReplyTest : public UrlDownloadTest, public ::testing::WithParamInterface<TRefusedCase> {};

TEST_P(RefusedReplyTest, EndsWithAnErrorAndNoBody)
{
    Download().DownloadUrl(LoopbackUrl(GetParam().Path));

    EXPECT_TRUE(Probe().HasError(GetParam().Code, GetParam().Text));
    EXPECT_EQ(Probe().Result, E_ABORT);
    EXPECT_EQ(Probe().Body, "");
    EXPECT_EQ(Probe().StreamCompletes, 1);
    EXPECT_EQ(Probe().Completes, 1);
    EXPECT_EQ(Download().State(), sReady);
}

INSTANTIATE_TEST_SUITE_P(Replies, RefusedReplyTest,
                         ::testing::Values(TRefusedCase{L"/status/404", 404, L"Not Found"},
                                           TRefusedCase{L"/status/500", 500, L"Internal Server Error"},
                                           TRefusedCase{L"/empty", 200, L"OK"}));

// An error reply to an upload is told as such, whichever way the body went (one memory block, a
// stream, a file): OnResponse hears its status and the failure names it.
struct TUploadErrorCase {
    const char* Name;
    TBindVerb Verb;
    std::size_t Bytes;
    const wchar_t* Path;
    int Code;
    const wchar_t* Text;
};

constexpr int kUploadLimitMs = 15000;

class UploadErrorTest : public UrlDownloadTest, public ::testing::WithParamInterface<TUploadErrorCase> {};

TEST_P(UploadErrorTest, ReachesOnResponseAndNamesTheStatus)
{
    const TUploadErrorCase& c = GetParam();
    std::string body;
    for (std::size_t i = 0; i < c.Bytes; ++i)
        body += download_test::PatternByte(i);
    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    const String putFile = String(folder) + L"cv_put_refused.bin";
    Download().SetBindVerb(c.Verb);
    Download().AdditionalHeader()->SetText(L"Content-Type: application/octet-stream");
    if (c.Verb == TBindVerb::Put) {
        FILE* file = _wfopen(putFile.c_str(), L"wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(body.data(), 1, body.size(), file);
        std::fclose(file);
        Download().SetPutFileName(putFile);
    } else {
        Download().SetPostData(std::move(body));
    }
    std::vector<DWORD> codes;
    Download().OnResponse = [&](TObject*, DWORD code, const wchar_t*, const wchar_t*, wchar_t*&) {
        codes.push_back(code);
        return E_ABORT;  // refused, as the component itself refuses an error reply
    };
    // Whatever the platform does with the early answer, the request ends within its own limit.
    Download().SetTotalTimeOut(kUploadLimitMs);
    const ULONGLONG start = ::GetTickCount64();
    Download().DownloadUrl(LoopbackUrl(c.Path));
    const ULONGLONG took = ::GetTickCount64() - start;
    ::DeleteFileW(putFile.c_str());

    // Ended by its limit at the latest. A busy machine may end a request its limit ended late by some
    // seconds; a limit not honoured leaves it to the platform, which holds it on (urlmon's stall).
    EXPECT_LT(took, 2u * kUploadLimitMs) << "the request's own limit did not end it";

    EXPECT_EQ(codes, std::vector<DWORD>{static_cast<DWORD>(c.Code)});
    EXPECT_TRUE(FAILED(Probe().Result));
    ASSERT_FALSE(Probe().Errors.empty());
    EXPECT_EQ(Probe().Errors.front().Code, c.Code);
    EXPECT_EQ(Probe().Errors.front().Text, c.Text);
    EXPECT_EQ(Probe().StreamCompletes, 1);
    EXPECT_EQ(Probe().Completes, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Uploads, UploadErrorTest,
    ::testing::Values(
        TUploadErrorCase{"SmallPost", TBindVerb::Post, 1000, L"/status/413", 413, L"Request Entity Too Large"},
        TUploadErrorCase{"LargePost", TBindVerb::Post, 1 << 20, L"/status/413", 413, L"Request Entity Too Large"},
        TUploadErrorCase{"LargePostServerError", TBindVerb::Post, 4 << 20, L"/status/500", 500, L"Internal Server Error"},
        TUploadErrorCase{"Put", TBindVerb::Put, 2 << 20, L"/status/413", 413, L"Request Entity Too Large"},
        // A server that answers before it has read the body, and drains it after.
        TUploadErrorCase{"SmallPostRefusedEarly", TBindVerb::Post, 1000, L"/hostile/upload-refuse?status=413", 413, L"Request Entity Too Large"},
        TUploadErrorCase{"LargePostRefusedEarly", TBindVerb::Post, 8 << 20, L"/hostile/upload-refuse?status=413", 413, L"Request Entity Too Large"},
        TUploadErrorCase{"PutRefusedEarly", TBindVerb::Put, 8 << 20, L"/hostile/upload-refuse?status=500", 500, L"Internal Server Error"}),
    [](const auto& info) { return std::string(info.param.Name); });

// A server that answers an upload it refuses and closes without reading the body: Wine's urlmon
// fails the sending and never reads the answer, but the failure says where it broke off.
TEST_F(UrlDownloadTest, AnUploadTheServerBrokeOffSaysSo)
{
    Download().SetBindVerb(TBindVerb::Post);
    Download().SetPostData(std::string(8 << 20, 'u'));
    Download().DownloadUrl(LoopbackUrl(L"/hostile/upload-refuse?status=413&drain=0"));

    EXPECT_TRUE(FAILED(Probe().Result));
    ASSERT_FALSE(Probe().Errors.empty());
    const String& text = Probe().Errors.front().Text;
    // Where the platform does read the answer, it is the refusal that is told.
    if (Probe().Errors.front().Code != 413) {
        EXPECT_TRUE(text.starts_with(L"Error: The server ended the connection while the request body was being sent"))
            << testing::PrintToString(text);
    }
}

// Clipferry's video dialog answers S_OK to every reply, so error bodies reach it.
TEST_F(UrlDownloadTest, AnOnResponseHandlerThatAcceptsKeepsTheErrorBody)
{
    std::vector<DWORD> codes;
    Download().OnResponse = [&](TObject*, DWORD code, const wchar_t*, const wchar_t*, wchar_t*&) {
        codes.push_back(code);
        return S_OK;
    };
    for (const wchar_t* path : {L"/status/404", L"/status/500"}) {
        Probe().Body.clear();
        Download().DownloadUrl(LoopbackUrl(path));
        EXPECT_EQ(Probe().Body, String(path) == L"/status/404" ? "status 404 body\n" : "status 500 body\n");
    }
    EXPECT_EQ(codes, (std::vector<DWORD>{404, 500}));
}

TEST_F(UrlDownloadTest, RedirectsAreFollowedAndReported)
{
    for (const wchar_t* code : {L"301", L"302"}) {
        Probe().Body.clear();
        Probe().Redirects.clear();
        Download().DownloadUrl(LoopbackUrl(String(L"/redirect/") + code + L"?to=/hello"));
        EXPECT_EQ(Probe().Body, "Hello from the loopback server.\n") << testing::PrintToString(String(code));
        EXPECT_EQ(Probe().Result, S_OK);
        ASSERT_EQ(Probe().Redirects.size(), 1u);
        EXPECT_NE(Probe().Redirects[0].find(L"/hello"), String::npos);
    }
}

TEST_F(UrlDownloadTest, ARedirectedPostArrivesAsGet)
{
    Download().SetBindVerb(TBindVerb::Post);
    Download().SetPostData("a=1");
    Download().DownloadUrl(LoopbackUrl(L"/redirect/302?to=/echo"));

    String trail;  // what led to a failure
    for (const String& event : Probe().Events)
        trail += event + L"; ";
    for (const auto& error : Probe().Errors)
        trail += L"error " + error.Text + L"; ";
    EXPECT_TRUE(Contains(Probe().Body, "\"method\": \"GET\"")) << Probe().Body << " result " << std::hex
                                                                    << static_cast<unsigned long>(Probe().Result)
                                                                    << " " << StringToUtf8(trail);
    EXPECT_TRUE(Contains(Probe().Body, "\"body_length\": 0")) << Probe().Body;
}

TEST_F(UrlDownloadTest, ARedirectAHandlerRefusesEndsTheRequest)
{
    Download().OnRedirect = [](TObject*, bool& abortRedirect, const String&, const String&) { abortRedirect = true; };
    Download().DownloadUrl(LoopbackUrl(L"/redirect/302?to=/hello"));

    EXPECT_NE(Probe().Body, "Hello from the loopback server.\n");
    EXPECT_TRUE(FAILED(Probe().Result));
    EXPECT_EQ(Probe().Completes, 1);
}

TEST_F(UrlDownloadTest, ARefusedConnectionEndsWithAFailure)
{
    Download().DownloadUrl(testing_support::RefusedUrl(L"/hello"));

    EXPECT_TRUE(FAILED(Probe().Result));
    // A result of the binding that the status texts know, not an unknown number.
    EXPECT_FALSE(ResponseCodeToText(Probe().Result).starts_with(L"Unknown Response"))
        << std::hex << static_cast<unsigned long>(Probe().Result);
    EXPECT_GE(Probe().IndexOf(L"StopBinding"), 0);
    EXPECT_EQ(Probe().StreamCompletes, 1);
    EXPECT_EQ(Probe().Completes, 1);
    EXPECT_EQ(Download().State(), sReady);
    EXPECT_FALSE(Download().Busy());
}

// A server that answers nothing ends the request after the time-out, once, instead of reporting
// the time-out after every message while the request goes on.
TEST_F(UrlDownloadTest, AStalledReplyEndsAtTheTimeOut)
{
    Download().SetTimeOut(700);
    Download().DownloadUrl(LoopbackUrl(L"/stall?seconds=20"));

    EXPECT_EQ(Probe().Result, INET_E_CONNECTION_TIMEOUT);
    EXPECT_TRUE(Probe().HasError(static_cast<int>(INET_E_CONNECTION_TIMEOUT), L"The Internet connection has timed out."));
    int timeOuts = 0;
    for (const auto& error : Probe().Errors)
        timeOuts += error.Text.starts_with(L"Error: Timeout.") ? 1 : 0;
    EXPECT_EQ(timeOuts, 1);
    // The report names what the silence was spent waiting for.
    EXPECT_TRUE(Probe().HasError(static_cast<int>(INET_E_CONNECTION_TIMEOUT), L"Error: Timeout. The server has not answered."));
    EXPECT_EQ(Probe().Completes, 1);
    EXPECT_EQ(Download().State(), sReady);
}

// A reply that stands still after its first bytes ends at the time-out, and the report says that the
// platform's stream held the reply back while the component kept asking it (how a large download's
// stall inside urlmon is told from one of ours).
TEST_F(UrlDownloadTest, ASilenceInMidReplyIsNamedAsTheReplyStreams)
{
    Download().SetTimeOut(1000);
    Download().DownloadUrl(LoopbackUrl(L"/trickle?size=100000&chunk=20000&delay_ms=20000"));

    EXPECT_EQ(Probe().Result, INET_E_CONNECTION_TIMEOUT);
    String said;
    for (const auto& error : Probe().Errors)
        if (error.Text.starts_with(L"Error: Timeout."))
            said = error.Text;
    const std::string shown(said.begin(), said.end());
    EXPECT_TRUE(said.starts_with(L"Error: Timeout. The platform's reply stream gave data last ")) << shown;
    EXPECT_NE(said.find(L"answered \"pending\" when asked "), String::npos) << shown;
    EXPECT_TRUE(said.ends_with(L"after 20000 bytes of the reply.")) << shown;
    EXPECT_EQ(Probe().Completes, 1);
}

// The time-out limits the silence between pieces, not the whole request: a reply that keeps coming
// for longer than the time-out completes without any time-out report. The pieces come a twentieth of
// the time-out apart, so a busy machine may delay one by far more than that before it counts as silence.
TEST_F(UrlDownloadTest, AReplyThatKeepsComingOutlastsTheTimeOut)
{
    Download().SetTimeOut(2000);
    Download().DownloadUrl(LoopbackUrl(L"/trickle?size=30720&chunk=1024&delay_ms=100"));

    EXPECT_EQ(Probe().Result, S_OK);
    EXPECT_EQ(Probe().Body.size(), 30720u);
    EXPECT_TRUE(Probe().Errors.empty());
}

TEST_F(UrlDownloadTest, ATrickleReportsProgressWithItsTexts)
{
    Download().DownloadUrl(LoopbackUrl(L"/trickle?size=8192&chunk=1024&delay_ms=30"));

    ASSERT_EQ(Probe().Body.size(), 8192u);
    for (std::size_t i = 0; i < Probe().Body.size(); ++i)
        ASSERT_EQ(Probe().Body[i], download_test::PatternByte(i)) << i;
    int downloading = 0;
    for (const auto& report : Probe().Progress) {
        if (report.StatusCode == BINDSTATUS_DOWNLOADINGDATA) {
            ++downloading;
            EXPECT_FALSE(report.Texts.Speed.empty());
            if (report.Progress > 0) {
                EXPECT_FALSE(report.Texts.Downloaded.empty());
            }
        }
        if (report.StatusCode == BINDSTATUS_ENDDOWNLOADDATA) {
            EXPECT_EQ(report.Texts.Percent, L"100%");
            EXPECT_EQ(report.Texts.Status, L"Done.");
        }
    }
    EXPECT_GT(downloading, 0);
}

}  // namespace
