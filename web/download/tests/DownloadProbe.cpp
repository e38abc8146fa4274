#include "web/download/tests/DownloadProbe.h"

#include "testing/LoopbackHttp.h"

#include <wincrypt.h>
#include <wininet.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace download_test {

ULONGLONG ThreadWorkMs()
{
    FILETIME created, exited, kernel, user;
    if (!::GetThreadTimes(::GetCurrentThread(), &created, &exited, &kernel, &user))
        return 0;
    const auto ms = [](const FILETIME& time) {
        return ((static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime) / 10000;
    };
    return ms(kernel) + ms(user);
}

TTimerWatch::TTimerWatch(std::function<void(ULONGLONG now)> onTick)
    : m_lastTick(::GetTickCount64()), m_lastWorkMs(ThreadWorkMs())
{
    m_timer.SetInterval(10);
    m_timer.OnTimer = [this, onTick = std::move(onTick)](TObject*) {
        const ULONGLONG now = ::GetTickCount64();
        const ULONGLONG workMs = ThreadWorkMs();
        const ULONGLONG gap = now - m_lastTick;
        m_maxGap = std::max(m_maxGap, gap);
        if (gap > kNotedStandStillMs)
            m_longStandStills.push_back({gap, workMs - m_lastWorkMs});
        m_lastTick = now;
        m_lastWorkMs = workMs;
        if (onTick)
            onTick(now);
    };
    m_timer.SetEnabled(true);
    std::promise<DWORD> started;
    std::future<DWORD> threadId = started.get_future();
    m_idleThread = std::thread([this, &started] { RunIdleThread(started); });
    m_idleThreadId = threadId.get();
}

TTimerWatch::~TTimerWatch()
{
    m_timer.SetEnabled(false);
    ::PostThreadMessageW(m_idleThreadId, WM_QUIT, 0, 0);
    m_idleThread.join();
}

std::string TTimerWatch::Said() const
{
    ULONGLONG ownWork = 0;
    for (const TStandStill& still : m_longStandStills)
        if (still.Ms == m_maxGap)
            ownWork = still.OwnWorkMs;
    return "it stood still for " + std::to_string(m_maxGap) + " ms, " + std::to_string(ownWork) +
           " ms of it running its own code; a thread that did nothing else stood still for " +
           std::to_string(IdleThreadMaxGapMs()) + " ms";
}

bool KeptServing(const TTimerWatch& watch, ULONGLONG limitMs)
{
    const ULONGLONG allowed = limitMs + watch.IdleThreadMaxGapMs();
    return std::all_of(watch.LongStandStills().begin(), watch.LongStandStills().end(),
                       [&](const TTimerWatch::TStandStill& still) {
                           return still.Ms <= allowed || still.OwnWorkMs <= limitMs;
                       });
}

void TTimerWatch::RunIdleThread(std::promise<DWORD>& started)
{
    MSG message;
    ::PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);  // the queue exists before the id is handed out
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 10, nullptr);
    ULONGLONG lastTick = ::GetTickCount64();
    started.set_value(::GetCurrentThreadId());
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message != WM_TIMER)
            continue;
        const ULONGLONG now = ::GetTickCount64();
        m_idleMaxGap = std::max(m_idleMaxGap.load(), now - lastTick);
        lastTick = now;
    }
    ::KillTimer(nullptr, timer);
}

TDownloadProbe::TDownloadProbe(TCustomUrlDownload& download)
{
    download.OnStateChange = [this](TState state) {
        States.push_back(state);
        Events.push_back(state == sBusy ? L"State busy" : state == sReady ? L"State ready" : L"State stopped");
    };
    download.OnError = [this](int code, const String& text) {
        Errors.push_back({code, text});
        Events.push_back(L"Error");
    };
    download.OnConnect = [this](TObject*, HRESULT, const String& message) {
        Events.push_back(L"Connect " + message.substr(0, message.find(L':')));
    };
    download.OnBeforeDownload = [this](TInfoData*, const String&, const String&, const String&, const String&,
                                       const String&, int, bool&) { Events.push_back(L"BeforeDownload"); };
    download.OnStartBinding = [this](TObject*, bool&, IBinding*, const String&, int) {
        Events.push_back(L"StartBinding");
    };
    download.OnBeginningTransaction = [this](TObject*, const wchar_t*, const wchar_t*, DWORD, wchar_t*&) {
        Events.push_back(L"BeginningTransaction");
        return S_OK;
    };
    download.OnRedirect = [this](TObject*, bool&, const String&, const String& to) {
        Redirects.push_back(to);
        Events.push_back(L"Redirect");
    };
    download.OnProgress = [this](TObject*, ULONG progress, ULONG progressMax, ULONG status, ULONG, const wchar_t*,
                                 const TProgressTexts& texts) {
        Progress.push_back({progress, progressMax, status, texts});
        Events.push_back(L"Progress");
    };
    download.OnDataAvailableInfo = [this](TObject*, DWORD, const String&) { Events.push_back(L"DataAvailableInfo"); };
    download.OnDataAvailable = [this](TObject*, BYTE*&, DWORD&) { Events.push_back(L"DataAvailable"); };
    download.OnGetBindResults = [this](TObject*, const CLSID&, DWORD, const wchar_t*, const String&) {
        Events.push_back(L"GetBindResults");
    };
    download.OnStopBinding = [this](TObject*, HRESULT, const wchar_t*) { Events.push_back(L"StopBinding"); };
    download.OnStreamComplete = [this](TObject*, TStream* stream, HRESULT result) {
        ++StreamCompletes;
        Result = result;
        Body.assign(static_cast<std::size_t>(stream->Size()), '\0');
        stream->SetPosition(0);
        if (!Body.empty())
            stream->ReadBuffer(Body.data(), static_cast<std::int64_t>(Body.size()));
        Events.push_back(L"StreamComplete");
    };
    download.OnTerminate = [this](TObject*, int, const String&, bool&) { Events.push_back(L"Terminate"); };
    download.OnComplete = [this](TCustomUrlDownload*, const String&, const String&, const String&, const String&, int) {
        ++Completes;
        Events.push_back(L"Complete");
    };
}

int TDownloadProbe::IndexOf(const String& name, int from) const
{
    for (int i = from; i < static_cast<int>(Events.size()); ++i)
        if (Events[static_cast<std::size_t>(i)] == name)
            return i;
    return -1;
}

bool TDownloadProbe::HasError(int code, const String& text) const
{
    for (const TErrorReport& error : Errors)
        if (error.Code == code && error.Text == text)
            return true;
    return false;
}

bool TDownloadProbe::HasStatus(ULONG statusCode) const
{
    for (const TProgressReport& report : Progress)
        if (report.StatusCode == statusCode)
            return true;
    return false;
}

std::string FetchDirect(const std::wstring& url)
{
    std::string body;
    HINTERNET session = ::InternetOpenW(L"download_test", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    if (!session)
        return body;
    HINTERNET request = ::InternetOpenUrlW(session, url.c_str(), nullptr, 0,
                                           INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE, 0);
    if (request) {
        char buffer[65536];
        DWORD read = 0;
        while (::InternetReadFile(request, buffer, sizeof(buffer), &read) && read > 0)
            body.append(buffer, read);
        ::InternetCloseHandle(request);
    }
    ::InternetCloseHandle(session);
    return body;
}

std::string RecordedRequests()
{
    return FetchDirect(testing_support::LoopbackUrl(L"/_requests"));
}

void ResetRecordedRequests()
{
    FetchDirect(testing_support::LoopbackUrl(L"/_reset"));
}

TReceivedRequest LastRequest()
{
    const std::string raw = FetchDirect(testing_support::LoopbackUrl(L"/_last"));
    TReceivedRequest request;
    const std::size_t headEnd = raw.find("\r\n\r\n");
    if (headEnd == std::string::npos)
        return request;
    request.Body = raw.substr(headEnd + 4);
    std::size_t start = 0;
    while (start < headEnd) {
        std::size_t end = raw.find("\r\n", start);
        if (end == std::string::npos || end > headEnd)
            end = headEnd;
        std::string line = raw.substr(start, end - start);
        if (request.RequestLine.empty())
            request.RequestLine = std::move(line);
        else
            request.HeaderLines.push_back(std::move(line));
        start = end + 2;
    }
    return request;
}

std::vector<std::string> TReceivedRequest::LinesNamed(std::initializer_list<std::string_view> names) const
{
    const auto lower = [](std::string_view text) {
        std::string result(text);
        for (char& c : result)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return result;
    };
    std::vector<std::string> lines;
    for (const std::string& line : HeaderLines) {
        const std::string name = lower(line.substr(0, line.find(':')));
        for (std::string_view wanted : names)
            if (name == lower(wanted)) {
                lines.push_back(line);
                break;
            }
    }
    return lines;
}

std::string Sha256Hex(std::string_view bytes)
{
    return testing_support::Sha256Hex(bytes);
}

}  // namespace download_test
