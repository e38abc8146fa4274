#pragma once
// One HTTP transfer on a worker thread of its own, through WinINet: a GET (or, with a request body,
// a POST) whose reply goes to a file or into a text. Progress and completion are reported on the
// GUI thread; the log goes out on the worker. The component's properties are copied when a
// transfer starts, so later changes never reach a running one.
#include "rtl/Event.h"
#include "rtl/String.h"
#include "toolkit/objects/Classes.h"
#include "uploader/core/HttpText.h"
#include "uploader/core/PostBody.h"

#include <cstdint>
#include <memory>
#include <string>

class TSingleDownloaderThread;

using TDownloadProgressEvent = TEvent<void(TObject* sender, std::int64_t totalSize, std::int64_t readSoFar)>;
using TDownloadDoneFileEvent = TEvent<void(TObject* sender, const String& fileName, std::int64_t fileSize)>;
using TDownloadDoneStringEvent = TEvent<void(TObject* sender, const String& text)>;
using TDownloadLogEvent = TEvent<void(const String& text)>;

// What a transfer takes from its component when it starts.
struct TSingleDownloadRequest {
    String AcceptTypes = L"*/*";
    String Agent;
    bool BinaryData = false;
    String URL;
    bool UseCache = false;
    String FileName;
    String UserName;
    String Password;
    // The request body; its bytes are shared, not copied, between the component and its running
    // transfer, and its files are read only while it is sent.
    TPostBody PostQuery;
    String Referer;
    String ContentType;
    THttpCharset HttpCharset = KAnsi;
    unsigned short Port = 80;
    // A text reply longer than this fails the transfer: it is held in memory whole.
    std::size_t MaxText = kDefaultMaxText;

    static constexpr std::size_t kDefaultMaxText = std::size_t{4} << 20;
};

class TSingleDownloader : public TComponent {
public:
    explicit TSingleDownloader(TComponent* owner);
    // Stops a running transfer: its worker ends by itself and reports to nobody.
    ~TSingleDownloader() override;

    const String& AcceptTypes() const { return m_request.AcceptTypes; }
    void SetAcceptTypes(const String& value) { m_request.AcceptTypes = value; }
    const String& Agent() const { return m_request.Agent; }
    void SetAgent(const String& value) { m_request.Agent = value; }
    bool BinaryData() const { return m_request.BinaryData; }
    void SetBinaryData(bool value) { m_request.BinaryData = value; }
    const String& URL() const { return m_request.URL; }
    void SetURL(const String& value) { m_request.URL = value; }
    bool UseCache() const { return m_request.UseCache; }
    void SetUseCache(bool value) { m_request.UseCache = value; }
    const String& FileName() const { return m_request.FileName; }
    void SetFileName(const String& value) { m_request.FileName = value; }
    const String& UserName() const { return m_request.UserName; }
    void SetUserName(const String& value) { m_request.UserName = value; }
    const String& Password() const { return m_request.Password; }
    void SetPassword(const String& value) { m_request.Password = value; }
    // The body in one string, its files read now.
    std::string PostQuery() const { return m_request.PostQuery.Bytes(); }
    // Taken by value: pass an rvalue (TFilePostGen::TakeBody) and a large body is never copied.
    void SetPostQuery(std::string body) { m_request.PostQuery = TPostBody(std::move(body)); }
    // A body whose files are streamed from the disk while it is sent (TFilePostGen::PostBody): no
    // copy of a large upload is ever held in memory. A file that vanished or changed size since
    // the body was laid out fails the transfer before a byte of it is sent, with the reason in the log.
    const TPostBody& PostBody() const { return m_request.PostQuery; }
    void SetPostBody(TPostBody body) { m_request.PostQuery = std::move(body); }
    const String& Referer() const { return m_request.Referer; }
    void SetReferer(const String& value) { m_request.Referer = value; }
    bool WaitThread() const { return m_waitThread; }
    void SetWaitThread(bool value) { m_waitThread = value; }
    const String& ContentType() const { return m_request.ContentType; }
    void SetContentType(const String& value) { m_request.ContentType = value; }
    THttpCharset HttpCharset() const { return m_request.HttpCharset; }
    void SetHttpCharset(THttpCharset value) { m_request.HttpCharset = value; }
    // The longest text reply taken (DownloadToString); a longer one fails the transfer.
    std::size_t MaxText() const { return m_request.MaxText; }
    void SetMaxText(std::size_t value) { m_request.MaxText = value; }

    // Start a transfer of URL unless one is running.
    void DownloadToFile();
    void DownloadToString();
    // Abandons the running transfer; no event follows. Its worker ends at once, even when it waits
    // for a server that never answers.
    void Stop();

    bool Busy() const { return m_worker != nullptr; }
    bool Succeeded() const { return m_succeeded; }
    bool Stopped() const { return m_stopped; }

    TDownloadProgressEvent OnProgress;
    TDownloadDoneFileEvent OnDoneFile;
    TDownloadDoneStringEvent OnDoneString;
    TNotifyEvent OnError;
    TDownloadLogEvent OnLog;  // runs on the worker thread

    // Transfers whose workers have not ended yet, abandoned ones included.
    static int RunningWorkers();
    // Stops the transfer of every component (the program ends).
    static void StopAll();
    // On the GUI thread: until every worker has ended, at most that long, serving the calls they
    // synchronise with it meanwhile. True when none is left.
    static bool WaitForWorkers(unsigned milliseconds);

private:
    friend class TSingleDownloaderThread;
    void Start(bool toFile);
    void WorkerDone(TObject* sender);

    TSingleDownloadRequest m_request;
    bool m_waitThread = false;
    TSingleDownloaderThread* m_worker = nullptr;  // frees itself when it ends
    bool m_succeeded = false;
    bool m_stopped = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);  // false once destruction began
};

// The port of every transfer: 80, unless the settings of the installation name another
// ("Http.Port"), as a test installation does for its loopback server.
unsigned short SingleDownloaderPort();
