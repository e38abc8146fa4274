#include "uploader/core/StreamedPost.h"

#include "rtl/Exceptions.h"
#include "toolkit/Application.h"
#include "uploader/core/InternetAsync.h"

#include <windows.h>
#include <wininet.h>

#include <atomic>
#include <thread>

namespace {

// How often the pump looks at the worker when no message comes: the progress's and Cancel's pace.
constexpr DWORD kPumpMilliseconds = 50;
// After Cancel the worker normally ends at once (WinINet's calls are abandoned, not awaited); it is
// waited for this long so that the body's files are closed when Run returns.
constexpr DWORD kLetGoMilliseconds = 150;
constexpr DWORD kReadPiece = 64 * 1024;

String WinInetErrorText(const wchar_t* step)
{
    return String(step) + L" failed (error " + std::to_wstring(::GetLastError()) + L")";
}

String RawHeaders(HINTERNET request)
{
    DWORD size = 0;
    ::HttpQueryInfoW(request, HTTP_QUERY_RAW_HEADERS_CRLF, nullptr, &size, nullptr);
    if (size == 0)
        return String();
    String text(size / sizeof(wchar_t) + 1, L'\0');
    if (!::HttpQueryInfoW(request, HTTP_QUERY_RAW_HEADERS_CRLF, text.data(), &size, nullptr))
        return String();
    text.resize(size / sizeof(wchar_t));
    return text;
}

}  // namespace

class TStreamedPostJob {
public:
    explicit TStreamedPostJob(const TStreamedPostRequest& request)
        : Request(request), Ended(::CreateEventW(nullptr, TRUE, FALSE, nullptr))
    {
    }
    ~TStreamedPostJob() { ::CloseHandle(Ended); }
    TStreamedPostJob(const TStreamedPostJob&) = delete;
    TStreamedPostJob& operator=(const TStreamedPostJob&) = delete;

    // On the worker; Reply is the caller's once Ended is set.
    void Execute()
    {
        try {
            Reply.Whole = Transfer();
        } catch (const Exception& error) {
            Reply.Error = error.Message();
        } catch (...) {
            Reply.Error = L"unexpected failure";
        }
        if (m_cancelled)
            Reply.Whole = false;
        m_internet.Close();
        ::SetEvent(Ended);
    }

    void Cancel()
    {
        m_cancelled = true;
        m_internet.Stop();
    }
    bool Cancelled() const { return m_cancelled; }

    const TStreamedPostRequest Request;
    const HANDLE Ended;
    std::atomic<std::uint64_t> Received{0};     // of the reply body
    std::atomic<std::uint64_t> ReplyLength{0};  // as its header announces it; 0 when it does not
    TStreamedPostReply Reply;

private:
    bool Transfer();
    bool ReadReply(HINTERNET request);

    TInternetAsync m_internet;
    std::atomic<bool> m_cancelled{false};
};

bool TStreamedPostJob::Transfer()
{
    URL_COMPONENTSW parts{};
    parts.dwStructSize = sizeof(parts);
    parts.dwHostNameLength = 1;  // non-zero: the parts are pointed at inside the address
    parts.dwUrlPathLength = 1;
    parts.dwExtraInfoLength = 1;
    if (!::InternetCrackUrlW(Request.Url.c_str(), 0, 0, &parts) ||
        (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS)) {
        Reply.Error = L"Not a web address: " + Request.Url;
        return false;
    }
    const String host(parts.lpszHostName, parts.dwHostNameLength);
    String object = String(parts.lpszUrlPath, parts.dwUrlPathLength) +
                    String(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    if (object.empty())
        object = L"/";

    const HINTERNET session = m_internet.OpenSession(Request.Agent.empty() ? nullptr : Request.Agent.c_str());
    if (!session) {
        Reply.Error = WinInetErrorText(L"InternetOpen");
        return false;
    }
    // WinINet's own limits match ours, so that neither ends a transfer the other still allows.
    DWORD idle = Request.IdleMilliseconds;
    for (const DWORD option :
         {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT})
        ::InternetSetOptionW(session, option, &idle, sizeof(idle));
    m_internet.SetIdleLimit(idle);

    const HINTERNET connection = m_internet.OpenChild([&](DWORD_PTR context) {
        return ::InternetConnectW(session, host.c_str(), parts.nPort, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0,
                                  context);
    });
    if (!connection) {
        Reply.Error = WinInetErrorText(L"InternetConnect");
        return false;
    }
    const wchar_t* acceptTypes[] = {L"*/*", nullptr};
    DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_UI;
    if (parts.nScheme == INTERNET_SCHEME_HTTPS)
        flags |= INTERNET_FLAG_SECURE;
    const HINTERNET request = m_internet.OpenChild([&](DWORD_PTR context) {
        return ::HttpOpenRequestW(connection, L"POST", object.c_str(), nullptr, nullptr, acceptTypes, flags, context);
    });
    if (!request) {
        Reply.Error = WinInetErrorText(L"HttpOpenRequest");
        return false;
    }

    std::wstring headers;
    for (const String& line : Request.HeaderLines)
        headers += line + L"\r\n";
    const TPostBody empty;
    const TPostBody& body = Request.Body ? *Request.Body : empty;
    const bool sent = m_internet.SendBody(request, headers, body, [this](std::uint64_t) { return !m_cancelled; });
    if (!sent) {
        Reply.Error = WinInetErrorText(L"Sending the request");
        return false;
    }
    return ReadReply(request);
}

bool TStreamedPostJob::ReadReply(HINTERNET request)
{
    DWORD status = 0;
    DWORD size = sizeof(status);
    if (::HttpQueryInfoW(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr))
        Reply.Status = static_cast<int>(status);
    // A server that closes without a word is no reply, though WinINet may end the request quietly.
    if (Reply.Status == 0) {
        Reply.Error = L"No reply";
        return false;
    }
    Reply.Headers = RawHeaders(request);
    DWORD length = 0;
    size = sizeof(length);
    if (::HttpQueryInfoW(request, HTTP_QUERY_CONTENT_LENGTH | HTTP_QUERY_FLAG_NUMBER, &length, &size, nullptr))
        ReplyLength = length;
    for (;;) {
        const char* piece = nullptr;
        DWORD got = 0;
        if (!m_internet.Read(request, kReadPiece, piece, got)) {
            Reply.Error = WinInetErrorText(L"Reading the reply");
            return false;
        }
        if (got == 0)
            return true;
        if (Reply.Body.size() + got > Request.MaxReply) {
            Reply.Error = L"The reply is longer than " + std::to_wstring(Request.MaxReply) + L" bytes";
            return false;
        }
        Reply.Body.append(piece, got);
        Received = Reply.Body.size();
    }
}

TStreamedPost::~TStreamedPost()
{
    Cancel();
}

void TStreamedPost::Cancel()
{
    if (m_job)
        m_job->Cancel();
}

TStreamedPostReply TStreamedPost::Run(const TStreamedPostRequest& request, const TProgress& progress)
{
    auto job = std::make_shared<TStreamedPostJob>(request);
    std::thread worker([job] { job->Execute(); });
    m_job = job;
    // However Run ends (a handler may throw), the worker is stopped and either joined or let run out.
    struct TWorkerEnd {
        std::thread& Worker;
        TStreamedPostJob& Job;
        std::shared_ptr<TStreamedPostJob>& Running;
        ~TWorkerEnd()
        {
            Running.reset();
            if (::WaitForSingleObject(Job.Ended, 0) != WAIT_OBJECT_0) {
                Job.Cancel();
                ::WaitForSingleObject(Job.Ended, kLetGoMilliseconds);
            }
            if (::WaitForSingleObject(Job.Ended, 0) == WAIT_OBJECT_0)
                Worker.join();
            else
                Worker.detach();  // it holds its job and ends by itself
        }
    } end{worker, *job, m_job};

    std::uint64_t reported = 0;
    const auto report = [&] {
        const std::uint64_t received = job->Received;
        if (received != reported && progress) {
            reported = received;
            progress(received, job->ReplyLength);
        }
    };
    for (;;) {
        const DWORD woken = ::MsgWaitForMultipleObjectsEx(1, &job->Ended, kPumpMilliseconds, QS_ALLINPUT,
                                                          MWMO_INPUTAVAILABLE);
        if (woken == WAIT_OBJECT_0)
            break;
        Application->ProcessMessages();
        if (job->Cancelled()) {
            TStreamedPostReply cancelled;
            cancelled.Error = L"Cancelled";
            return cancelled;
        }
        report();
    }
    report();
    return job->Reply;
}
