#include "uploader/core/StreamedPost.h"

#include "rtl/Exceptions.h"
#include "toolkit/forms/Application.h"
#include "uploader/core/InternetAsync.h"
#include "uploader/core/SocketTransfer.h"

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

TPostFailure WinInetFailure(DWORD error)
{
    switch (error) {
    case ERROR_INTERNET_NAME_NOT_RESOLVED:
    case ERROR_INTERNET_CANNOT_CONNECT:
    case ERROR_INTERNET_INVALID_URL:
    case ERROR_INTERNET_UNRECOGNIZED_SCHEME:
        return TPostFailure::Unreachable;
    default:
        return TPostFailure::NoReply;
    }
}

String QueryText(HINTERNET request, DWORD what)
{
    DWORD size = 0;
    ::HttpQueryInfoW(request, what, nullptr, &size, nullptr);
    if (size == 0)
        return String();
    String text(size / sizeof(wchar_t) + 1, L'\0');
    if (!::HttpQueryInfoW(request, what, text.data(), &size, nullptr))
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

    // On the worker; Reply is the caller's once Ended is set. A Cancel that comes after the transfer
    // has ended changes nothing: the reply stays what the server said.
    void Execute()
    {
        try {
            Reply.Whole = Transfer();
        } catch (const Exception& error) {
            Reply.Error = error.Message();
            Reply.Failure = TPostFailure::File;
        } catch (...) {
            Reply.Error = L"unexpected failure";
            Reply.Failure = TPostFailure::NoReply;
        }
        if (!Reply.Whole && Reply.Failure == TPostFailure::None)
            Reply.Failure = m_cancelled ? TPostFailure::Cancelled : TPostFailure::NoReply;
        Reply.BodyHandedOver = Counters.BodyHandedOver;
        m_internet.Close();
        ::SetEvent(Ended);
    }

    void Cancel()
    {
        m_cancelled = true;
        m_internet.Stop();
        m_socket.Stop();
    }
    bool Cancelled() const { return m_cancelled; }

    TStreamedPostProgress Progress() const
    {
        TStreamedPostProgress progress;
        progress.Sent = Counters.Sent;
        progress.BodySize = Request.Body ? Request.Body->Size() : 0;
        progress.Received = Counters.Received;
        progress.ReplyLength = Counters.ReplyLength;
        return progress;
    }

    const TStreamedPostRequest Request;
    const HANDLE Ended;
    TTransferCounters Counters;
    TStreamedPostReply Reply;

private:
    bool Transfer();
    bool TransferThroughWinInet(const URL_COMPONENTSW& parts, const String& host, const String& object);
    bool ReadReply(HINTERNET request);
    bool Failed(TPostFailure failure, const String& error)
    {
        Reply.Failure = m_cancelled ? TPostFailure::Cancelled : failure;
        Reply.Error = error;
        return false;
    }

    TInternetAsync m_internet;
    TSocketTransfer m_socket;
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
        (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) ||
        parts.dwHostNameLength == 0)
        return Failed(TPostFailure::Unreachable, L"Not a web address: " + Request.Url);
    const String host(parts.lpszHostName, parts.dwHostNameLength);
    String object = String(parts.lpszUrlPath, parts.dwUrlPathLength) +
                    String(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    if (object.empty())
        object = L"/";
    if (parts.nScheme == INTERNET_SCHEME_HTTPS)
        return TransferThroughWinInet(parts, host, object);
    TSocketTarget target;
    target.Host = StringToUtf8(host);
    target.Port = parts.nPort;
    target.Object = StringToUtf8(object);
    return m_socket.Run(Request, target, Counters, Reply);
}

bool TStreamedPostJob::TransferThroughWinInet(const URL_COMPONENTSW& parts, const String& host, const String& object)
{
    const HINTERNET session = m_internet.OpenSession(Request.Agent.empty() ? nullptr : Request.Agent.c_str());
    if (!session)
        return Failed(TPostFailure::Unreachable, WinInetErrorText(L"InternetOpen"));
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
    if (!connection)
        return Failed(WinInetFailure(::GetLastError()), WinInetErrorText(L"InternetConnect"));
    const wchar_t* acceptTypes[] = {L"*/*", nullptr};
    const DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_UI | INTERNET_FLAG_SECURE;
    const HINTERNET request = m_internet.OpenChild([&](DWORD_PTR context) {
        return ::HttpOpenRequestW(connection, Request.Verb.c_str(), object.c_str(), nullptr, nullptr, acceptTypes,
                                  flags, context);
    });
    if (!request)
        return Failed(WinInetFailure(::GetLastError()), WinInetErrorText(L"HttpOpenRequest"));

    std::wstring headers;
    for (const String& line : Request.HeaderLines)
        headers += line + L"\r\n";
    const TPostBody empty;
    const TPostBody& body = Request.Body ? *Request.Body : empty;
    const bool sent = m_internet.SendBody(request, headers, body, [this](std::uint64_t sent) {
        Counters.Sent = sent;
        return !m_cancelled;
    });
    if (!sent)
        return Failed(WinInetFailure(::GetLastError()), WinInetErrorText(L"Sending the request"));
    Counters.BodyHandedOver = true;
    return ReadReply(request);
}

bool TStreamedPostJob::ReadReply(HINTERNET request)
{
    DWORD status = 0;
    DWORD size = sizeof(status);
    if (::HttpQueryInfoW(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr))
        Reply.Status = static_cast<int>(status);
    // A server that closes without a word is no reply, though WinINet may end the request quietly.
    if (Reply.Status == 0)
        return Failed(TPostFailure::NoReply, L"No reply");
    Reply.Headers = QueryText(request, HTTP_QUERY_RAW_HEADERS_CRLF);
    Reply.Reason = QueryText(request, HTTP_QUERY_STATUS_TEXT);
    Reply.ContentType = QueryText(request, HTTP_QUERY_CONTENT_TYPE);
    DWORD length = 0;
    size = sizeof(length);
    if (::HttpQueryInfoW(request, HTTP_QUERY_CONTENT_LENGTH | HTTP_QUERY_FLAG_NUMBER, &length, &size, nullptr))
        Counters.ReplyLength = length;
    for (;;) {
        const char* piece = nullptr;
        DWORD got = 0;
        if (!m_internet.Read(request, kReadPiece, piece, got))
            return Failed(TPostFailure::NoReply, WinInetErrorText(L"Reading the reply"));
        if (got == 0)
            return true;
        if (Reply.Body.size() + got > Request.MaxReply)
            return Failed(TPostFailure::BadReply,
                          L"The reply is longer than " + std::to_wstring(Request.MaxReply) + L" bytes");
        Reply.Body.append(piece, got);
        Counters.Received = Reply.Body.size();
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

    TStreamedPostProgress reported;
    const auto report = [&] {
        const TStreamedPostProgress now = job->Progress();
        if ((now.Sent != reported.Sent || now.Received != reported.Received) && progress) {
            reported = now;
            progress(now);
        }
    };
    for (;;) {
        const DWORD woken = ::MsgWaitForMultipleObjectsEx(1, &job->Ended, kPumpMilliseconds, QS_ALLINPUT,
                                                          MWMO_INPUTAVAILABLE);
        if (woken == WAIT_OBJECT_0)
            break;
        Application->ProcessMessages();
        // The program is asked to end ("Kit CloseApp", the end of the user's session): the transfer
        // ends as a Cancel ends it, so the modal loops around can close.
        if (Application->Terminated())
            job->Cancel();
        if (job->Cancelled()) {
            // The socket's transfer ends at once; a click that came after the transfer had ended
            // leaves the server's answer standing.
            if (::WaitForSingleObject(job->Ended, kLetGoMilliseconds) == WAIT_OBJECT_0)
                return job->Reply;
            TStreamedPostReply cancelled;
            cancelled.Failure = TPostFailure::Cancelled;
            cancelled.BodyHandedOver = job->Counters.BodyHandedOver;
            cancelled.Error = L"Cancelled";
            return cancelled;
        }
        report();
    }
    report();
    return job->Reply;
}
