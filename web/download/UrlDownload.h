#pragma once
// The download component: every HTTP exchange of both programs goes through it. One call runs one
// request to its end while the calling (GUI) thread keeps dispatching its window messages, and the
// reply arrives through events. TCustomUrlDownload holds the behaviour; TUrlDownload publishes it.
#include "rtl/StringList.h"
#include "toolkit/objects/Classes.h"
#include "web/download/UrlDownloadEvents.h"
#include "web/download/UrlDownloadOptions.h"

#include <windows.h>
#include <urlmon.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TBSCB;
class TRequestBody;
class TStream;

class TCustomUrlDownload : public TComponent {
public:
    explicit TCustomUrlDownload(TComponent* owner);
    ~TCustomUrlDownload() override;

    // One request to its end; returns when it has ended (also when it was refused or cancelled).
    void DownloadUrl(const String& url);
    // True when the request was prepared and run. A component that is already running a request
    // refuses another one (OnError) and leaves the running one alone.
    bool DoDownload(const String& url, const String& fileName, const String& folder, IBindCtx* bindCtx = nullptr,
                    IMoniker* moniker = nullptr);
    // Ends the running request: its binding is aborted and the wait returns. Nothing without one.
    void CancelDownload();
    void CancelAll();

    bool Busy() const { return m_busy; }
    TState State() const { return m_state; }

    const String& About() const { return m_about; }
    void SetAbout(const String&) {}
    TStrings* AdditionalHeader() const { return m_additionalHeader.get(); }
    void SetAdditionalHeader(TStrings* lines) { m_additionalHeader->Assign(lines); }
    const TBindF_Options& BindF() const { return m_bindF; }
    void SetBindF(const TBindF_Options& options);
    const TBindF2_Options& BindF2() const { return m_bindF2; }
    void SetBindF2(const TBindF2_Options& options);
    const TBindInfoF_Options& BindInfoF() const { return m_bindInfoF; }
    void SetBindInfoF(const TBindInfoF_Options& options);
    const TBindInfoOptions_Options& BindInfoOptions() const { return m_bindInfoOptions; }
    void SetBindInfoOptions(const TBindInfoOptions_Options& options);
    TBindVerb BindVerb() const { return m_bindVerb; }
    void SetBindVerb(TBindVerb verb) { m_bindVerb = verb; }
    TCodePageOption CodePage() const { return m_codePage; }
    void SetCodePage(TCodePageOption codePage) { m_codePage = codePage; }
    const String& CustomVerb() const { return m_customVerb; }
    void SetCustomVerb(const String& verb) { m_customVerb = verb; }
    const String& DefaultProtocol() const { return m_defaultProtocol; }
    void SetDefaultProtocol(const String& protocol);
    const String& DefaultUrlFileName() const { return m_defaultUrlFileName; }
    void SetDefaultUrlFileName(const String& fileName) { m_defaultUrlFileName = fileName; }
    const String& DownloadFolder() const { return m_downloadFolder; }
    void SetDownloadFolder(const String& folder) { m_downloadFolder = folder; }
    TDownloadMethod DownloadMethod() const { return m_downloadMethod; }
    void SetDownloadMethod(TDownloadMethod method) { m_downloadMethod = method; }
    const String& ExtraInfo() const { return m_extraInfo; }
    void SetExtraInfo(const String& text) { m_extraInfo = text; }
    TFileExistsOption FileExistsOption() const { return m_fileExistsOption; }
    void SetFileExistsOption(TFileExistsOption option) { m_fileExistsOption = option; }
    const String& FileName() const { return m_fileName; }
    void SetFileName(const String& fileName) { m_fileName = fileName; }
    bool OpenDownloadFolder() const { return m_openDownloadFolder; }
    void SetOpenDownloadFolder(bool open) { m_openDownloadFolder = open; }
    const String& Password() const { return m_password; }
    void SetPassword(const String& password) { m_password = password; }
    const String& UserName() const { return m_userName; }
    void SetUserName(const String& userName) { m_userName = userName; }
    // The request body of a Post, as bytes. Pass a large body with std::move: the component keeps
    // that very string and the binding reads from it.
    std::string PostData() const;
    void SetPostData(std::string bytes);
    TProxySettings* ProxySettings() const { return m_proxySettings.get(); }
    const String& PutFileName() const { return m_putFileName; }
    void SetPutFileName(const String& fileName) { m_putFileName = fileName; }
    TRange* Range() const { return m_range.get(); }
    TSecurity* Security() const { return m_security.get(); }
    // The most silence between two pieces of a reply, in milliseconds.
    int TimeOut() const { return m_timeOut; }
    void SetTimeOut(int milliseconds) { m_timeOut = milliseconds; }
    // Limits a caller that sets none still gets, so that no request is unbounded by oversight: an
    // exchange of more than a minute, or a reply of more than 64 MiB, is not what such a caller
    // planned for. Callers set the limits that fit their use.
    static constexpr int kDefaultTotalTimeOut = 60 * 1000;
    static constexpr std::int64_t kDefaultMaxReplySize = 64 << 20;

    // The most time a whole request may take, in milliseconds; 0: no limit.
    int TotalTimeOut() const { return m_totalTimeOut; }
    void SetTotalTimeOut(int milliseconds) { m_totalTimeOut = milliseconds; }
    // The most bytes of a reply body a request takes (after the platform has decoded a compressed
    // one); a larger reply ends the request with an error. 0: no limit.
    std::int64_t MaxReplySize() const { return m_maxReplySize; }
    void SetMaxReplySize(std::int64_t bytes) { m_maxReplySize = bytes; }
    const String& Url() const { return m_url; }
    void SetUrl(const String& url) { m_url = url; }
    const String& UserAgent() const { return m_userAgent; }
    void SetUserAgent(const String& text) { m_userAgent = text; }
    bool UseSystemDownloadFolder() const { return m_useSystemDownloadFolder; }
    void SetUseSystemDownloadFolder(bool use) { m_useSystemDownloadFolder = use; }
    bool ValidateUrl() const { return m_validateUrl; }
    void SetValidateUrl(bool validate) { m_validateUrl = validate; }

    // The URL with "http://" in front unless it names one of the known protocols somewhere.
    static String CompleteUrlProtocol(const String& url);

    TStateChangeEvent OnStateChange;
    TErrorEvent OnError;
    TOnConnectEvent OnConnect;
    TOnBeforeDownloadEvent OnBeforeDownload;
    TOnStartBindingEvent OnStartBinding;
    TBeginningTransactionEvent OnBeginningTransaction;
    TOnResponseEvent OnResponse;
    TRedirect OnRedirect;
    TOnProgressEvent OnProgress;
    TOnDataAvailableInfoEvent OnDataAvailableInfo;
    TOnDataAvailableEvent OnDataAvailable;
    TOnGetBindInfoEvent OnGetBindInfo;
    TOnGetBindInfoExEvent OnGetBindInfoEx;
    TOnGetBindResultsEvent OnGetBindResults;
    TOnStopBindingEvent OnStopBinding;
    TOnStreamCompleteEvent OnStreamComplete;
    TTerminateEvent OnTerminate;
    TOnCompleteEvent OnComplete;
    TFileExistsEvent OnFileExists;
    TOnResumeEvent OnResume;
    TAuthenticateEvent OnAuthenticate;
    TAuthenticateExEvent OnAuthenticateEx;
    TOnGetWindowEvent OnGetWindow;
    TOnQueryInterfaceEvent OnQueryInterface;
    TOnQueryServiceEvent OnQueryService;
    TOnPutPropertyEvent OnPutProperty;
    TOnSecurityProblemEvent OnSecurityProblem;
    TOnCodeInstallProblemEvent OnCodeInstallProblem;
    TOnGetRootSecurityIdEvent OnGetRootSecurityId;
    TOnGetClientCertEvent OnGetSerializedClientCertContext;

protected:
    void Loaded() override;

private:
    friend class TBSCB;

    void BeforeDestruction();
    void ResetDownloadState();
    bool PrepareDownload(const String& url, const String& fileName, const String& folder);
    bool PrepareDownloadFolder(const String& folder);
    void FinishDownload();
    void ExploreFolder();
    void UpdateBindFlags();
    void SetState(TState state);
    String BuildUserAgentHeader() const;
    // The plain file name a URL suggests (its query when that names a file, else its document).
    String FileNameFromUrl(const String& url) const;
    // The target's name after an OnFileExists rename (`newFileName`, or the time before `fileName`).
    String RenamedFileName(const String& fileName, const String& newFileName) const;
    bool CheckUrl();  // ValidateUrl: false, with OnError, when the URL does not answer 200 or 401
    // One round of the message-pumping wait, at most `limit` ms: true when `event` was signalled.
    bool WaitForEvents(HANDLE event, DWORD limit);
    // Dispatches the pending messages numbered first..last; false when a handler freed us.
    bool DispatchPending(UINT first, UINT last);
    // `cause`: what the silence was spent waiting for, said after the time-out itself.
    void ReportTimeOut(const String& cause);
    void ReportError(int code, const String& text);
    // Posts the quit message that arrived during the request, now that it no longer holds the thread.
    void GiveBackQuit();

    String m_about;
    std::unique_ptr<TStringList> m_additionalHeader;
    TBindF_Options m_bindF;
    TBindF2_Options m_bindF2;
    TBindInfoF_Options m_bindInfoF;
    TBindInfoOptions_Options m_bindInfoOptions;
    TBindVerb m_bindVerb = TBindVerb::Get;
    TCodePageOption m_codePage = TCodePageOption::Ansi;
    String m_customVerb;
    String m_defaultProtocol = L"http://";
    String m_defaultUrlFileName = L"index.html";
    String m_downloadFolder;
    TDownloadMethod m_downloadMethod = dmFile;
    String m_extraInfo;
    TFileExistsOption m_fileExistsOption = feOverWrite;
    String m_fileName;
    bool m_openDownloadFolder = false;
    String m_password;
    String m_userName;
    std::shared_ptr<const TRequestBody> m_postData;
    std::unique_ptr<TProxySettings> m_proxySettings;
    String m_putFileName;
    std::unique_ptr<TRange> m_range;
    std::unique_ptr<TSecurity> m_security;
    int m_timeOut = 0;
    int m_totalTimeOut = kDefaultTotalTimeOut;
    std::int64_t m_maxReplySize = kDefaultMaxReplySize;
    String m_url;
    String m_userAgent;
    bool m_useSystemDownloadFolder = false;
    bool m_validateUrl = false;

    // The running request.
    bool m_busy = false;
    bool m_cancel = false;
    TState m_state = sReady;
    bool m_done = false;
    bool m_newName = false;
    bool m_callerNamedFile = false;  // the caller chose the target's name: no server renames it
    bool m_quitPending = false;      // a WM_QUIT arrived during the request: given back at its end
    int m_quitCode = 0;
    bool m_timeOutReported = false;
    int m_activeConnections = 0;
    int m_asyncBindings = 0;
    DWORD m_startTick = 0;
    String m_userAgentHeader;
    std::uint32_t m_bindFMask = 0, m_bindF2Mask = 0, m_bindInfoFMask = 0, m_bindInfoOptionsMask = 0;
    String m_resultPath, m_resultFolder, m_resultFileName, m_resultExtension;
    TBSCB* m_running = nullptr;
    std::vector<TBSCB*> m_runningBindings;
    std::unique_ptr<TStringList> m_requestedUrls;
    // Shared with the frames of a running request, which must not touch a freed component.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// Publishes the behaviour of TCustomUrlDownload; adds nothing of its own.
class TUrlDownload : public TCustomUrlDownload {
public:
    explicit TUrlDownload(TComponent* owner);
};
