#pragma once
// The COM callback object of one download request: it sets up the URL-moniker binding, answers
// every callback interface that urlmon and WinINet ask for, collects the reply and turns each
// callback into an event of its component.
//
// Threads: the binding runs on a thread of its own (urlmon sends a request body there with blocking
// sends, and reads some replies inside single long calls), while the caller's thread waits pumping
// its messages. Every callback that reaches the component is carried over to the caller's thread
// (TCallerBridge), so the component and its events live on that thread only. The binding thread
// keeps the urlmon objects, reads the reply and sends the body; what it shares with the caller's
// thread is the bridge and a few atomic flags. When the caller's thread stops waiting (the request
// has ended, or a binding thread stuck in the platform has been given up on), the bridge closes and
// the binding thread ends by itself, reaching nothing of the component again.
//
// Lifetime: an ordinary counted COM object. The component holds one reference while the request
// runs, urlmon and the binding thread hold their own, so the object outlives whichever lets go
// first. When the component is freed during its request it detaches: the binding is aborted and
// later callbacks find no component and do nothing.
#include "rtl/FileStream.h"
#include "rtl/Object.h"
#include "rtl/String.h"
#include "toolkit/com/ComHelpers.h"
#include "toolkit/objects/Timer.h"
#include "web/download/CallerBridge.h"
#include "web/download/InfoData.h"
#include "web/download/ReplyCheck.h"
#include "web/download/ReplyStream.h"
#include "web/download/ResidentMemory.h"
#include "web/download/UrlDownload.h"

#include <windows.h>
#include <ocidl.h>
#include <urlmon.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

class TCustomUrlDownload;

class TBSCB : public TObject,
              public IServiceProvider,
              public IPropertyNotifySink,
              public IHttpSecurity,
              public IHttpNegotiate3,
              public ICodeInstall,
              public IBindStatusCallbackEx,
              public IBindHost,
              public IMonikerProp,
              public IAuthenticateEx {
public:
    TBSCB(TCustomUrlDownload* owner, IBindCtx* bindCtx, IMoniker* moniker);
    ~TBSCB() override;

    // Runs the request to its end: the binding on a thread of its own, while the calling thread
    // pumps its messages and runs the binding's callbacks.
    void Execute();
    // The component is going away: abort the binding and never call it again.
    void Detach();
    // Aborts the binding at the next turn of the wait (cancel, time-out, refused reply); the body's
    // sending stops before its next piece.
    void RequestAbort();
    bool Ended() const { return m_stateByte == 3; }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    // IServiceProvider
    HRESULT STDMETHODCALLTYPE QueryService(REFGUID guidService, REFIID riid, void** object) override;
    // IPropertyNotifySink: a document that the binding made available tells of its ready state;
    // once it is complete (4), WM_USER+1 is posted to the thread that heard it.
    HRESULT STDMETHODCALLTYPE OnChanged(DISPID dispID) override;
    HRESULT STDMETHODCALLTYPE OnRequestEdit(DISPID dispID) override;
    // IWindowForBindingUI, IHttpSecurity
    HRESULT STDMETHODCALLTYPE GetWindow(REFGUID reason, HWND* window) override;
    HRESULT STDMETHODCALLTYPE OnSecurityProblem(DWORD problem) override;
    // IHttpNegotiate, IHttpNegotiate2, IHttpNegotiate3
    HRESULT STDMETHODCALLTYPE BeginningTransaction(LPCWSTR szURL, LPCWSTR szHeaders, DWORD dwReserved,
                                                   LPWSTR* szAdditionalHeaders) override;
    HRESULT STDMETHODCALLTYPE OnResponse(DWORD dwResponseCode, LPCWSTR szResponseHeaders, LPCWSTR szRequestHeaders,
                                         LPWSTR* szAdditionalRequestHeaders) override;
    HRESULT STDMETHODCALLTYPE GetRootSecurityId(BYTE* pbSecurityId, DWORD* pcbSecurityId,
                                                DWORD_PTR dwReserved) override;
    HRESULT STDMETHODCALLTYPE GetSerializedClientCertContext(BYTE** ppbCert, DWORD* pcbCert) override;
    // ICodeInstall
    HRESULT STDMETHODCALLTYPE OnCodeInstallProblem(ULONG ulStatusCode, LPCWSTR szDestination, LPCWSTR szSource,
                                                   DWORD dwReserved) override;
    // IBindStatusCallback, IBindStatusCallbackEx
    HRESULT STDMETHODCALLTYPE OnStartBinding(DWORD dwReserved, IBinding* pib) override;
    HRESULT STDMETHODCALLTYPE GetPriority(LONG* pnPriority) override;
    HRESULT STDMETHODCALLTYPE OnLowResource(DWORD reserved) override;
    HRESULT STDMETHODCALLTYPE OnProgress(ULONG ulProgress, ULONG ulProgressMax, ULONG ulStatusCode,
                                         LPCWSTR szStatusText) override;
    HRESULT STDMETHODCALLTYPE OnStopBinding(HRESULT hresult, LPCWSTR szError) override;
    HRESULT STDMETHODCALLTYPE GetBindInfo(DWORD* grfBINDF, BINDINFO* pbindinfo) override;
    HRESULT STDMETHODCALLTYPE OnDataAvailable(DWORD grfBSCF, DWORD dwSize, FORMATETC* pformatetc,
                                              STGMEDIUM* pstgmed) override;
    HRESULT STDMETHODCALLTYPE OnObjectAvailable(REFIID riid, IUnknown* punk) override;
    HRESULT STDMETHODCALLTYPE GetBindInfoEx(DWORD* grfBINDF, BINDINFO* pbindinfo, DWORD* grfBINDF2,
                                            DWORD* pdwReserved) override;
    // IBindHost
    HRESULT STDMETHODCALLTYPE CreateMoniker(LPOLESTR szName, IBindCtx* pBC, IMoniker** ppmk,
                                            DWORD dwReserved) override;
    HRESULT STDMETHODCALLTYPE MonikerBindToStorage(IMoniker* pMk, IBindCtx* pBC, IBindStatusCallback* pBSC,
                                                   REFIID riid, void** ppvObj) override;
    HRESULT STDMETHODCALLTYPE MonikerBindToObject(IMoniker* pMk, IBindCtx* pBC, IBindStatusCallback* pBSC,
                                                  REFIID riid, void** ppvObj) override;
    // IMonikerProp
    HRESULT STDMETHODCALLTYPE PutProperty(MONIKERPROPERTY mkp, LPCWSTR val) override;
    // IAuthenticate, IAuthenticateEx
    HRESULT STDMETHODCALLTYPE Authenticate(HWND* phwnd, LPWSTR* pszUsername, LPWSTR* pszPassword) override;
    HRESULT STDMETHODCALLTYPE AuthenticateEx(HWND* phwnd, LPWSTR* pszUsername, LPWSTR* pszPassword,
                                             AUTHENTICATEINFO* pauthinfo) override;

private:
    static constexpr wchar_t kHolderParam[] = L"_BSCB_Holder_";
    // Posted notices that may wait for the caller's thread before the binding thread waits too.
    static constexpr std::size_t kNoticesAhead = 4;

    // Raise an event of the component; false when the component is gone (also when the handler
    // freed it), so the caller stops touching it.
    template <typename Event, typename... Args>
    bool Fire(Event TCustomUrlDownload::*event, Args&&... args)
    {
        if (!m_owner)
            return false;
        const Event handler = m_owner->*event;  // a copy: the handler may free the component
        if (handler)
            handler(std::forward<Args>(args)...);
        return m_owner != nullptr;
    }
    // The answer of an event that decides a COM result, `fallback` without a handler.
    template <typename Event, typename... Args>
    HRESULT Ask(Event TCustomUrlDownload::*event, HRESULT fallback, Args&&... args)
    {
        if (!m_owner)
            return fallback;
        const Event handler = m_owner->*event;
        return handler ? handler(std::forward<Args>(args)...) : fallback;
    }

    // Runs `body`, urlmon's answer, on the caller's thread; `refused` once the request no longer
    // takes calls there.
    template <typename F>
    HRESULT AnswerOnCaller(HRESULT refused, F&& body)
    {
        HRESULT result = refused;
        const TCallerWait wait(*this);
        const bool ran = m_bridge.Run([&] {
            try {
                result = body();
            } catch (...) {
                result = HResultFromException(std::current_exception());
            }
        });
        return ran ? result : refused;
    }
    // Runs `body` on the caller's thread without waiting for it, behind the calls that wait; the
    // binding thread waits only once a few such calls are still queued (a caller's thread that
    // falls behind). False once the request no longer takes calls.
    template <typename F>
    bool PostToCaller(F&& body)
    {
        return WaitForCaller(kNoticesAhead) && m_bridge.Post([this, body = std::forward<F>(body)] {
                   try {
                       body();
                   } catch (...) {
                       // Nobody waits for an answer: an event's failure ends at the event, as
                       // urlmon would ignore it.
                   }
               });
    }
    // The binding thread waits for the caller's thread (an answer, or its turn to hand something
    // over) while one lives: a silence spent so is ours, not the platform's.
    struct TCallerWait {
        TBSCB& Callback;
        const bool Marks;
        explicit TCallerWait(TBSCB& callback)
            : Callback(callback), Marks(!callback.m_bridge.OnOwnerThread() && !callback.m_callerWaitTick)
        {
            if (Marks)
                Callback.m_callerWaitTick = ::GetTickCount64();
        }
        ~TCallerWait()
        {
            if (Marks)
                Callback.m_callerWaitTick = 0;
        }
        TCallerWait(const TCallerWait&) = delete;
        TCallerWait& operator=(const TCallerWait&) = delete;
    };
    // From the binding thread: TCallerBridge::WaitPosted, marked as a wait for the caller.
    bool WaitForCaller(std::size_t left = 0)
    {
        const TCallerWait wait(*this);
        return m_bridge.WaitPosted(left);
    }
    // An event of the binding thread's own steps (connect, errors) on the caller's thread; false
    // once the request no longer takes calls.
    template <typename F>
    bool OnCaller(F&& body)
    {
        return AnswerOnCaller(E_ABORT, [&] {
            body();
            return S_OK;
        }) == S_OK;
    }

    void CopySettings();
    void PrepareBinding();
    bool StartBindingThread();
    static DWORD WINAPI BindingThreadMain(void* self);
    // --- on the binding thread
    void RunBinding();
    void BindToStorage();
    void PumpBinding();
    void TakeStop();
    // --- on the caller's thread
    void WaitForStop();
    // Ends the request without urlmon's stop notice (a binding thread stuck in the platform, or one
    // that never reported its stop after the abort).
    void GiveUpOnBinding();
    void StopBinding(HRESULT hresult, LPCWSTR error, bool fromBinding);
    void AskBindingToStop();
    void SetResultNames();
    void EndBinding();
    void MarkTimedOut(TObject* sender);
    // What the silence that ended the request in a time-out was spent waiting for, measured on the
    // binding thread: the platform's stream, or this thread.
    String SilenceCause() const;
    void RestartTimeOut();
    // Reads what the reply's stream holds, on the binding thread, inside urlmon's data notice and
    // nowhere else. When the stream runs dry, WinINet waits for more on a worker, and its completion
    // comes back to this thread as a task of Wine's urlmon, which posts the task's wake-up only when
    // this thread is in no call of urlmon's: during a read it is (the protocol's Read counts as
    // one), and then the task waits for the end of the notice around the read, which runs the
    // queued tasks. A read from outside a notice has no such end: the completion stays queued for
    // good, every later one queues behind it unannounced, and the stream answers "pending" for
    // ever; a large download stood still so now and then, on a quiet machine too.
    void ReadReply();
    void TakeChunk(BYTE* chunk, DWORD length);
    // Tells the caller's thread that the stream's data has ended, once urlmon's queued notices have run.
    void PostEndOfData();
    // The platform's stream says the reply's data has ended.
    void TakeEndOfData();
    void StoreChunk(BYTE* buffer, DWORD length);
    void CheckLimits();
    DWORD NextCheckIn() const;
    // The request has failed: report it once, end the binding, end with `result`.
    void Fail(HRESULT result, int errorCode, const String& text);
    // The reply is whole (its announced length or the stream's end has arrived): end with success at
    // once, without waiting for urlmon's stop.
    void EndWholeReply();
    HRESULT TakeProgress(ULONG progress, ULONG progressMax, ULONG statusCode, LPCWSTR statusText);
    void TakeDataNotice(DWORD flags);
    HRESULT TakeResponse(DWORD status, LPCWSTR responseHeaders, LPCWSTR requestHeaders, LPWSTR* additionalHeaders);
    bool JudgeReplyHead(DWORD status, const wchar_t* headers);
    bool IsRefusedStatus(DWORD status) const;
    void TakeServerFileName();
    bool KeepFileExistsPolicy(String& name);
    HRESULT FinalResult(HRESULT platformResult);
    bool IsHttpUrl() const;
    // Between two pieces of the request body, on the binding thread: false once the request should
    // stop. Each piece is activity: the time-out measures silence in both directions.
    bool KeepSending();
    String TargetPath();
    String NameFromUrl() const;
    void OpenTargetFile(bool resume);
    // Moves a finished download over its target; a failed one leaves the target as it was.
    bool FinishTargetFile(bool success);
    void ReportProgress(ULONG progress, ULONG progressMax, ULONG statusCode, LPCWSTR statusText);
    void FillBindInfo(BINDINFO& info);
    void FillBodyBlock(BINDINFO& info, std::string_view bytes);
    HRESULT DoAuthenticate(HWND* phwnd, LPWSTR* pszUsername, LPWSTR* pszPassword, AUTHENTICATEINFO* info);
    void Connect(HRESULT result, const String& step);
    void Error(int code, const String& text);

    std::atomic<ULONG> m_refCount{1};
    LARGE_INTEGER m_frequency{}, m_startCount{}, m_currentCount{};
    TCustomUrlDownload* m_owner;  // null once detached
    std::unique_ptr<TInfoData> m_info;
    std::unique_ptr<TTimer> m_timer;
    DWORD m_threadId;  // the caller's
    HANDLE m_callerWake = nullptr;  // a callback waits on the bridge, or the binding thread ended
    TCallerBridge m_bridge;

    // The binding thread's own: urlmon's objects and the reply's reading.
    HANDLE m_bindingWake = nullptr;  // the caller wants the binding to stop
    HANDLE m_bindingThread = nullptr;
    DWORD m_bindingThreadId = 0;
    ComPtr<IBindCtx> m_bindCtx;
    ComPtr<IMoniker> m_moniker;
    ComPtr<IBinding> m_binding;
    ComPtr<IStream> m_stream;
    // The object the binding made available (a document, when bound to one); the sink's question of
    // its ready state may come on any thread.
    std::mutex m_boundObjectLock;
    ComPtr<IUnknown> m_boundObject;
    ComPtr<IStream> m_body;  // the request body, as urlmon reads it (made on the caller's thread)
    std::vector<BYTE> m_chunks[2];  // one being read into, one with the caller's thread
    int m_fillingChunk = 0;
    bool m_dataEnded = false;  // the stream said that the reply's data has ended
    bool m_dataEndPosted = false;  // the caller's thread has heard that the data ended
    bool m_stopSeen = false;  // urlmon reported the stop
    bool m_abortTaken = false;  // the binding is aborted

    // Shared by both threads.
    std::atomic<bool> m_stopRequested{false};  // the binding should end: abort it, send no more
    std::atomic<bool> m_bindingEnded{false};   // the binding thread has let go of everything
    std::atomic<ULONGLONG> m_lastSentTick{0};  // when the last piece of the request body went out
    std::atomic<bool> m_sendingNoticeQueued{false};  // a "sending" notice waits for the caller's thread
    // The reply's reading as the binding thread last left it, for naming a silence.
    std::atomic<ULONGLONG> m_bytesRead{0};
    std::atomic<ULONGLONG> m_lastDataTick{0};     // when a read last gave bytes
    std::atomic<ULONGLONG> m_lastAskTick{0};      // when the stream was last asked for bytes
    std::atomic<ULONGLONG> m_lastNoticeTick{0};   // when urlmon last told of data (notice or progress)
    std::atomic<HRESULT> m_lastReadResult{S_OK};
    std::atomic<bool> m_insideRead{false};        // inside the platform's Read
    std::atomic<ULONGLONG> m_callerWaitTick{0};   // since when the binding thread waits for us; 0: it does not

    // The caller's thread's: the request as the component sees it.
    bool m_redirected = false;
    bool m_timedOut = false;
    bool m_failed = false;  // keep nothing more, end with m_failure
    HRESULT m_failure = S_OK;
    bool m_errorReported = false;
    bool m_stopReported = false;
    bool m_succeeded = false;  // the request ended with a whole reply
    bool m_responded = false;
    TReplyHead m_head;
    TReplyBody m_replyBody;
    bool m_wholeByLength = false;
    ULONGLONG m_wholeTick = 0;  // when the announced length had arrived
    ULONGLONG m_deadline = 0;   // TotalTimeOut, as a tick count; 0: none
    int m_redirects = 0;
    String m_hopUrl;            // where the last redirect led
    String m_targetPath, m_tempPath;
    bool m_abortRequested = false;
    bool m_downloadingReported = false;
    DWORD m_totalRead = 0;
    ComPtr<IBindStatusCallback> m_previous;
    std::unique_ptr<TFileStream> m_fileStream;
    TReplyStream m_memoryStream{MakeResident};
    int m_rangeBegin = 0;
    int m_stateByte = 1;  // 1 made, 0 running, 3 ended
};
