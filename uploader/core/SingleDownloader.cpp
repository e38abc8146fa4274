#include "uploader/core/SingleDownloader.h"

#include "apptools/SPTools.h"
#include "rtl/Conversions.h"
#include "rtl/Exceptions.h"
#include "rtl/FileNames.h"
#include "rtl/FileSystem.h"
#include "toolkit/forms/Application.h"
#include "toolkit/objects/Owned.h"
#include "toolkit/objects/PropertyRegistry.h"
#include "toolkit/objects/Thread.h"
#include "uploader/core/InternetAsync.h"
#include "uploader/core/KitSettings.h"

#include <windows.h>
#include <wininet.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace {

constexpr DWORD kBlockSize = 16384;
constexpr wchar_t kFormContentType[] = L"Content-Type: application/x-www-form-urlencoded";

std::atomic<int> g_runningWorkers{0};
// The components with a running transfer; only the GUI thread touches it.
std::vector<TSingleDownloader*> g_busyComponents;

void ForgetBusy(TSingleDownloader* component)
{
    g_busyComponents.erase(std::remove(g_busyComponents.begin(), g_busyComponents.end(), component),
                           g_busyComponents.end());
}

const wchar_t* NullIfEmpty(const String& text)
{
    return text.empty() ? nullptr : text.c_str();
}

void PublishSingleDownloader(TPublisher<TSingleDownloader>& p)
{
    using C = TSingleDownloader;
    RegisterEnum<THttpCharset>(L"THttpCharset", {L"KAnsi", L"KUnicode", L"KUTF8"});
    p.Property(L"AcceptTypes", L"string", &C::AcceptTypes, &C::SetAcceptTypes)
        .Property(L"Agent", L"string", &C::Agent, &C::SetAgent)
        .Property(L"BinaryData", L"Boolean", &C::BinaryData, &C::SetBinaryData)
        .Property(L"URL", L"string", &C::URL, &C::SetURL)
        .Property(L"UseCache", L"Boolean", &C::UseCache, &C::SetUseCache)
        .Property(L"FileName", L"string", &C::FileName, &C::SetFileName)
        .Property(L"UserName", L"string", &C::UserName, &C::SetUserName)
        .Property(L"Password", L"string", &C::Password, &C::SetPassword)
        .Property(L"Referer", L"string", &C::Referer, &C::SetReferer)
        .Property(L"WaitThread", L"Boolean", &C::WaitThread, &C::SetWaitThread)
        .Property(L"ContentType", L"string", &C::ContentType, &C::SetContentType)
        .Property(L"HttpCharset", L"THttpCharset", &C::HttpCharset, &C::SetHttpCharset)
        .Property(L"OnProgress", L"TDownloadProgressEvent", &C::OnProgress, &C::OnProgress)
        .Property(L"OnDoneFile", L"TDownloadDoneFileEvent", &C::OnDoneFile, &C::OnDoneFile)
        .Property(L"OnDoneString", L"TDownloadDoneStringEvent", &C::OnDoneString, &C::OnDoneString)
        .Property(L"OnError", L"TNotifyEvent", &C::OnError, &C::OnError)
        .Property(L"OnLog", L"TDownloadLogEvent", &C::OnLog, &C::OnLog);
}

}  // namespace

class TSingleDownloaderThread : public TThread {
public:
    TSingleDownloaderThread(TSingleDownloadRequest request, bool toFile, TDownloadProgressEvent onProgress,
                            TDownloadLogEvent onLog)
        : m_request(std::move(request)), m_toFile(toFile), m_onProgress(std::move(onProgress)),
          m_progressWanted(static_cast<bool>(m_onProgress)), m_onLog(std::move(onLog))
    {
        ++g_runningWorkers;
        SetFreeOnTerminate(true);
    }
    ~TSingleDownloaderThread() override { --g_runningWorkers; }

    // Set before the worker starts and never changed: the worker reads its end handler while it
    // ends, so the component is let go through m_owner instead, which only the GUI thread touches.
    void ReportEndTo(TSingleDownloader* owner)
    {
        m_owner = owner;
        OnTerminate = TNotifyEvent([this](TObject* sender) {
            if (m_owner)
                m_owner->WorkerDone(sender);
        });
    }

    // On the GUI thread: nothing of the component is reached any more, and the result is a failure.
    void Detach()
    {
        m_owner = nullptr;
        m_progressWanted = false;
        m_onProgress = nullptr;
        WaitForLogCall();
        m_onLog = nullptr;
        m_logLock.unlock();
        m_succeeded = false;
    }

    // On the GUI thread, after Terminate: a call the worker awaits returns now.
    void Abandon() { m_internet.Stop(); }

    bool Succeeded() const { return m_succeeded; }
    bool ToFile() const { return m_toFile; }
    std::int64_t ContentLength() const { return m_contentLength; }
    const String& Text() const { return m_text; }

protected:
    void Execute() override
    {
        try {
            m_succeeded = Transfer();
        } catch (const Exception& error) {
            Log(error.Message());
            m_succeeded = false;
        } catch (...) {
            m_succeeded = false;
        }
        m_internet.Close();
        if (Terminated())
            m_succeeded = false;
    }

private:
    // A log call in progress ends first; its handler may meanwhile send to a window of this (the GUI)
    // thread or wait for a synchronised call, so both are served while waiting. Leaves the lock held.
    void WaitForLogCall()
    {
        while (!m_logLock.try_lock()) {
            HANDLE sync = SyncEvent();
            ::MsgWaitForMultipleObjects(1, &sync, FALSE, 10, QS_SENDMESSAGE);
            MSG message;
            ::PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
            CheckSynchronize();
        }
    }

    void Log(const String& text)
    {
        std::lock_guard<std::mutex> lock(m_logLock);
        if (m_onLog)
            m_onLog(text);
    }

    void ReportProgress()
    {
        if (!m_progressWanted)
            return;
        Synchronize(TThreadMethod([this] {
            if (m_onProgress)
                m_onProgress(this, m_contentLength, m_count);
        }));
    }

    bool Transfer();
    bool SendBody(HINTERNET request);
    bool ReadReply(HINTERNET request);
    bool StatusIsSuccess(HINTERNET request);

    const TSingleDownloadRequest m_request;
    const bool m_toFile;
    TDownloadProgressEvent m_onProgress;  // read and cleared on the GUI thread only
    std::atomic<bool> m_progressWanted;
    std::mutex m_logLock;
    TDownloadLogEvent m_onLog;
    std::atomic<bool> m_succeeded{false};
    std::int64_t m_contentLength = 0;
    std::int64_t m_count = 0;
    String m_text;
    TSingleDownloader* m_owner = nullptr;  // GUI thread only
    TInternetAsync m_internet;
};

bool TSingleDownloaderThread::Transfer()
{
    const TUrlParts parts = ParseURL(m_request.URL);
    Log(L"ParseURL: " + m_request.URL);
    Log(parts.Host);
    Log(parts.Path);
    if (Terminated())
        return false;

    const HINTERNET session = m_internet.OpenSession(NullIfEmpty(m_request.Agent));
    if (!session)
        return false;
    const HINTERNET connection = m_internet.OpenChild([&](DWORD_PTR context) {
        return ::InternetConnectW(session, parts.Host.c_str(), m_request.Port, NullIfEmpty(m_request.UserName),
                                  NullIfEmpty(m_request.Password), INTERNET_SERVICE_HTTP, 0, context);
    });
    if (!connection)
        return false;
    const bool post = !m_request.PostQuery.Empty();
    const wchar_t* verb = post ? L"POST" : L"GET";
    Log(verb);
    Log(m_request.AcceptTypes);
    const wchar_t* acceptTypes[] = {m_request.AcceptTypes.c_str(), nullptr};
    const DWORD flags = m_request.UseCache ? 0 : INTERNET_FLAG_RELOAD;
    const HINTERNET request = m_internet.OpenChild([&](DWORD_PTR context) {
        return ::HttpOpenRequestW(connection, verb, parts.Path.c_str(), L"HTTP/1.0",
                                  NullIfEmpty(m_request.Referer), acceptTypes, flags, context);
    });
    Log(request ? L"HttpOpenRequest ok!" : L"HttpOpenRequest failed!");
    if (!request)
        return false;

    const bool sent = post ? SendBody(request) : m_internet.SendRequest(request);
    if (!sent && !Terminated())
        Log(L"HttpSendRequest failed: " + IntToStr(static_cast<int>(::GetLastError())));
    if (!sent || Terminated())
        return false;
    return ReadReply(request);
}

// A stop request is heard between the pieces of the body instead of only after the whole body.
bool TSingleDownloaderThread::SendBody(HINTERNET request)
{
    const String headers = m_request.ContentType.empty() ? String(kFormContentType) : m_request.ContentType;
    return m_internet.SendBody(request, headers, m_request.PostQuery, [this](std::uint64_t) { return !Terminated(); });
}

bool TSingleDownloaderThread::StatusIsSuccess(HINTERNET request)
{
    DWORD status = 0;
    DWORD size = sizeof(status);
    if (!::HttpQueryInfoW(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr))
        return false;
    return status >= 200 && status < 300;
}

bool TSingleDownloaderThread::ReadReply(HINTERNET request)
{
    wchar_t lengthText[512] = {};  // 1024 bytes
    DWORD lengthSize = sizeof(lengthText);
    const bool hasLength =
        ::HttpQueryInfoW(request, HTTP_QUERY_CONTENT_LENGTH, lengthText, &lengthSize, nullptr) != FALSE;
    if (hasLength)
        m_contentLength = StrToInt64Def(lengthText, 0);
    else if (m_request.BinaryData)
        return false;
    if (Terminated())
        return false;
    // An error page is no file: the one the target holds stays. A text transfer hands its caller
    // whatever the server said.
    if (m_toFile && !StatusIsSuccess(request))
        return false;
    if (!m_toFile && hasLength && m_contentLength > static_cast<std::int64_t>(m_request.MaxText))
        return false;

    String tempName;
    TOwnedFileHandle tempFile;
    if (m_toFile) {
        tempName = MakeTempFileName(GetTempDirectory(), L"sg", L"tmp");
        tempFile.Reset(::CreateFileW(tempName.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_TEMPORARY, nullptr));
        if (!tempFile)
            return false;
    }
    std::string bytes;
    bool readFailed = false;
    while (!Terminated()) {
        const char* block = nullptr;
        DWORD got = 0;
        if (!m_internet.Read(request, kBlockSize, block, got)) {
            readFailed = true;
            break;
        }
        if (got == 0)
            break;
        if (m_toFile) {
            DWORD written = 0;
            if (!::WriteFile(tempFile.Get(), block, got, &written, nullptr) || written != got) {
                readFailed = true;
                break;
            }
        } else {
            if (bytes.size() + got > m_request.MaxText) {
                readFailed = true;
                break;
            }
            bytes.append(block, got);
        }
        m_count += got;
        ReportProgress();
    }
    if (Terminated())
        readFailed = true;

    if (!m_toFile) {
        m_text = HttpBytesToString(bytes, m_request.HttpCharset);
        return !readFailed && m_count > 0;
    }
    tempFile.Reset();
    const bool complete = !readFailed && hasLength && m_count == m_contentLength;
    // Only a whole reply replaces the target: a broken transfer must not destroy the file there.
    bool copied = false;
    if (complete) {
        ForceDirectories(ExtractFileDir(m_request.FileName));
        copied = ::CopyFileW(tempName.c_str(), m_request.FileName.c_str(), FALSE) != FALSE;
    }
    ::DeleteFileW(tempName.c_str());
    return complete && copied;
}

TSingleDownloader::TSingleDownloader(TComponent* owner) : TComponent(owner)
{
    PublishProperties<TSingleDownloader, TComponent>(&PublishSingleDownloader);
}

TSingleDownloader::~TSingleDownloader()
{
    *m_alive = false;
    Stop();
}

void TSingleDownloader::DownloadToFile()
{
    Start(true);
}

void TSingleDownloader::DownloadToString()
{
    Start(false);
}

void TSingleDownloader::Start(bool toFile)
{
    if (m_worker)
        return;
    m_stopped = false;
    TSingleDownloadRequest request = m_request;
    request.Port = SingleDownloaderPort();
    auto* worker = new TSingleDownloaderThread(std::move(request), toFile, OnProgress, OnLog);
    worker->ReportEndTo(this);
    m_worker = worker;
    g_busyComponents.push_back(this);
    worker->Start();
    if (!m_waitThread)
        return;
    if (!toFile) {
        Application->ProcessMessages();
        return;
    }
    // The handlers run from inside this loop may free the component.
    const std::shared_ptr<bool> alive = m_alive;
    while (*alive && m_worker == worker) {
        HANDLE sync = SyncEvent();
        ::MsgWaitForMultipleObjects(1, &sync, FALSE, 50, QS_ALLINPUT);
        CheckSynchronize();
        Application->ProcessMessages();
    }
}

void TSingleDownloader::WorkerDone(TObject* sender)
{
    auto* worker = dynamic_cast<TSingleDownloaderThread*>(sender);
    if (!worker || worker != m_worker)
        return;
    m_worker = nullptr;
    ForgetBusy(this);
    m_succeeded = worker->Succeeded();
    if (m_succeeded) {
        if (worker->ToFile()) {
            if (OnDoneFile)
                OnDoneFile(this, m_request.FileName, worker->ContentLength());
        } else if (OnDoneString) {
            OnDoneString(this, worker->Text());
        }
    } else if (!m_stopped && OnError) {
        OnError(this);
    }
}

void TSingleDownloader::Stop()
{
    ForgetBusy(this);
    if (m_worker) {
        m_worker->Detach();
        m_worker->Terminate();  // it frees itself once its current step is over
        m_worker->Abandon();
        m_worker = nullptr;
    }
    m_succeeded = false;
    m_stopped = true;
}

int TSingleDownloader::RunningWorkers()
{
    return g_runningWorkers;
}

void TSingleDownloader::StopAll()
{
    while (!g_busyComponents.empty())
        g_busyComponents.back()->Stop();
}

bool TSingleDownloader::WaitForWorkers(unsigned milliseconds)
{
    // A worker's last step is a call synchronised with this thread: it is served while waiting.
    const DWORD start = ::GetTickCount();
    while (g_runningWorkers > 0) {
        const DWORD elapsed = ::GetTickCount() - start;
        if (elapsed >= milliseconds)
            return false;
        CheckSynchronize(std::min<DWORD>(10, milliseconds - elapsed));
    }
    return true;
}

unsigned short SingleDownloaderPort()
{
    constexpr unsigned short kHttpPort = 80;
    TKitSettings* settings = ExistingSettingsInstance();
    if (!settings)
        return kHttpPort;
    const int port = settings->ReadInteger(L"Http.Port");
    return port > 0 && port <= 0xFFFF ? static_cast<unsigned short>(port) : kHttpPort;
}
