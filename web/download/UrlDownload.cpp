#include "web/download/UrlDownload.h"

#include "rtl/Conversions.h"
#include "rtl/DateTime.h"
#include "rtl/FileNames.h"
#include "rtl/FileSystem.h"
#include "rtl/FormatDateTime.h"
#include "rtl/StringRoutines.h"
#include "toolkit/forms/Application.h"
#include "toolkit/com/ComHelpers.h"
#include "web/download/BSCB.h"
#include "web/download/WebTools.h"
#include "web/download/WebUrl.h"
#include "web/download/PostBody.h"
#include "web/download/ServerFileName.h"
#include "web/download/UrlCheck.h"
#include "web/download/UrlDownloadProperties.h"
#include "web/download/UrlDownloadTools.h"

#include <shellapi.h>
#include <wininet.h>

#include <algorithm>
#include <array>
#include <climits>

namespace {

// COM for the GUI thread for the life of the process, as the programs' start-up expects it before
// any form exists.
const TComInitScope gComForGuiThread;

constexpr int kNoTimeOut = INT_MAX;
// How often the wait for the URL check looks at Cancel and the limits, whatever wakes it or not.
constexpr ULONGLONG kUrlCheckSliceMs = 100;

constexpr std::array<const wchar_t*, 23> kProtocolWords{
    L"ABOUT", L"CDL", L"DVD", L"FILE", L"FTP", L"GOPHER", L"HTTP", L"IPP", L"ITS", L"JAVASCRIPT", L"LOCAL", L"MAILTO",
    L"MK", L"MSDAIPP", L"MS-HELP", L"MS-ITS", L"MSO", L"RES", L"SYSIMAGE", L"TV", L"VBSCRIPT", L"VIA", L"HTTPS"};

String ProgramFolder()
{
    wchar_t path[MAX_PATH + 1] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return ExtractFilePath(path);
}

}  // namespace

TCustomUrlDownload::TCustomUrlDownload(TComponent* owner)
    : TComponent(owner),
      m_about(L"Chatvault download component - chatvault.example"),
      m_additionalHeader(std::make_unique<TStringList>()),
      m_bindF{TBindF::Asynchronous, TBindF::AsyncStorage, TBindF::GetNewestVersion, TBindF::NoWriteCache,
              TBindF::PullData},
      m_bindF2{TBindF2::ReadDataOver4GB},
      m_bindInfoOptions{TBindInfoOption::UseBindInfoOptions, TBindInfoOption::AllowConnectMessages},
      m_proxySettings(std::make_unique<TProxySettings>()),
      m_range(std::make_unique<TRange>()),
      m_security(std::make_unique<TSecurity>())
{
    PublishUrlDownloadProperties(this);
    m_additionalHeader->Add(L"Content-Type: application/x-www-form-urlencoded ");
    UpdateBindFlags();
    m_userAgentHeader = BuildUserAgentHeader();
}

TCustomUrlDownload::~TCustomUrlDownload()
{
    BeforeDestruction();
    BeginDestroy();
}

void TCustomUrlDownload::BeforeDestruction()
{
    if (m_proxySettings->AutoLoadProxy)
        ApplyProxy(m_userAgentHeader, String());
    // Freed from an event handler while its request pumps messages: the request's frames below us
    // on the stack see m_alive and leave without touching this object again.
    *m_alive = false;
    if (m_running)
        m_running->Detach();
}

void TCustomUrlDownload::Loaded()
{
    TComponent::Loaded();
    if (m_timeOut == 0)
        m_timeOut = kNoTimeOut;
    if (m_proxySettings->AutoLoadProxy && !m_proxySettings->Server.empty())
        ApplyProxy(m_userAgentHeader, m_proxySettings->Server + L":" + std::to_wstring(m_proxySettings->Port));
}

String TCustomUrlDownload::BuildUserAgentHeader() const
{
    return L"User-agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1)(" + m_userAgent + L")";
}

void TCustomUrlDownload::SetBindF(const TBindF_Options& options)
{
    m_bindF = options;
    UpdateBindFlags();
}

void TCustomUrlDownload::SetBindF2(const TBindF2_Options& options)
{
    m_bindF2 = options;
    UpdateBindFlags();
}

void TCustomUrlDownload::SetBindInfoF(const TBindInfoF_Options& options)
{
    m_bindInfoF = options;
    UpdateBindFlags();
}

void TCustomUrlDownload::SetBindInfoOptions(const TBindInfoOptions_Options& options)
{
    m_bindInfoOptions = options;
    UpdateBindFlags();
}

void TCustomUrlDownload::UpdateBindFlags()
{
    m_bindFMask = BindFMask(m_bindF);
    m_bindF2Mask = BindF2Mask(m_bindF2);
    m_bindInfoFMask = BindInfoFMask(m_bindInfoF);
    m_bindInfoOptionsMask = BindInfoOptionsMask(m_bindInfoOptions);
}

void TCustomUrlDownload::SetDefaultProtocol(const String& protocol)
{
    m_defaultProtocol = protocol.empty() ? String(L"http://") : protocol;
}

std::string TCustomUrlDownload::PostData() const
{
    return m_postData ? std::string(m_postData->Bytes()) : std::string();
}

void TCustomUrlDownload::SetPostData(std::string bytes)
{
    // A request that runs keeps the block it was given; this one serves the next request.
    m_postData = bytes.empty() ? nullptr : std::make_shared<const TRequestBody>(std::move(bytes));
}

String TCustomUrlDownload::CompleteUrlProtocol(const String& url)
{
    const String upper = UpperCase(url);
    for (const wchar_t* word : kProtocolWords)
        if (upper.find(word) != String::npos)
            return url;
    return L"http://" + url;
}

void TCustomUrlDownload::DownloadUrl(const String& url)
{
    const auto alive = m_alive;
    DoDownload(url, String(), String());
    if (*alive && m_openDownloadFolder)
        ExploreFolder();
}

bool TCustomUrlDownload::DoDownload(const String& url, const String& fileName, const String& folder,
                                    IBindCtx* bindCtx, IMoniker* moniker)
{
    if (m_busy) {
        // Started from an event handler of our own request: one request at a time per component.
        ReportError(E_ACCESSDENIED, L"Error: A request of this component is already running.");
        return false;
    }
    const auto alive = m_alive;
    ResetDownloadState();
    if (!*alive || !PrepareDownload(url, fileName, folder)) {
        if (*alive)
            GiveBackQuit();  // a quit during the URL check
        return false;
    }
    const ComPtr<TBSCB> callback = AdoptNew(new TBSCB(this, bindCtx, moniker));
    m_running = callback.Get();
    try {
        callback->Execute();
    } catch (...) {
        callback->Detach();
        if (*alive) {
            m_running = nullptr;
            FinishDownload();
        }
        throw;
    }
    // urlmon may still hold the callback (a binding that never reported its stop): whatever it
    // calls later must not reach this component, which may be gone by then.
    callback->Detach();
    if (!*alive)
        return false;
    m_running = nullptr;
    FinishDownload();
    if (*alive)
        GiveBackQuit();
    return true;
}

void TCustomUrlDownload::GiveBackQuit()
{
    if (!m_quitPending)
        return;
    // The program's loop ends once the request no longer holds the thread.
    m_quitPending = false;
    ::PostQuitMessage(m_quitCode);
}

void TCustomUrlDownload::ResetDownloadState()
{
    m_busy = true;
    m_newName = false;
    m_cancel = false;
    m_timeOutReported = false;
    m_resultPath.clear();
    m_resultFolder.clear();
    m_resultFileName.clear();
    m_resultExtension.clear();
    m_fileName.clear();
    m_downloadFolder.clear();
    m_url.clear();
    m_startTick = ::GetTickCount();
    ++m_activeConnections;
    SetState(sBusy);
}

bool TCustomUrlDownload::PrepareDownload(const String& url, const String& fileName, const String& folder)
{
    const auto alive = m_alive;
    if (url.empty()) {
        FinishDownload();
        return false;
    }
    m_url = CompleteUrlProtocol(url);
    if (m_validateUrl && !CheckUrl()) {
        if (*alive)
            FinishDownload();
        return false;
    }
    if (m_bindVerb == TBindVerb::Put && !m_putFileName.empty() && !FileExists(m_putFileName)) {
        ReportError(ERROR_FILE_NOT_FOUND, SysErrorMessage(ERROR_FILE_NOT_FOUND) + L" " + m_putFileName);
        if (*alive)
            FinishDownload();
        return false;
    }
    if (m_downloadMethod == dmFile) {
        if (!PrepareDownloadFolder(folder)) {
            if (*alive)
                FinishDownload();
            return false;
        }
        m_callerNamedFile = !fileName.empty();
        m_fileName = fileName.empty() ? FileNameFromUrl(m_url) : fileName;
        if (m_fileName.empty())
            m_fileName = m_defaultUrlFileName;
        const String path = m_downloadFolder + m_fileName;
        if (FileExists(path)) {
            TFileExistsOption action = m_fileExistsOption;
            String newFileName;
            if (OnFileExists) {
                const TFileExistsEvent handler = OnFileExists;
                handler(action, path, newFileName);
                if (!*alive)
                    return false;
            }
            if (action == feSkip) {
                FinishDownload();
                return false;
            }
            if (action == feRename) {
                m_fileName = RenamedFileName(m_fileName, newFileName);
                m_newName = true;
            } else {
                m_bindF.Include(TBindF::GetNewestVersion);
            }
        }
    } else {
        m_bindF.Include(TBindF::GetNewestVersion);
    }
    UpdateBindFlags();
    return true;
}

bool TCustomUrlDownload::PrepareDownloadFolder(const String& folder)
{
    String target = folder;
    if (target.empty())
        target = ProgramFolder() + L"Downloads\\";
    target = IncludeTrailingPathDelimiter(target);
    if (!ForceDirectories(target)) {
        const DWORD error = ::GetLastError();
        const auto alive = m_alive;
        ReportError(static_cast<int>(error), SysErrorMessage(error) + L" while creating download folder");
        if (!*alive)
            return false;
        target.clear();
    }
    m_downloadFolder = target;
    return !target.empty();
}

String TCustomUrlDownload::FileNameFromUrl(const String& url) const
{
    // A query and decoded "%2F" or "%5C" can hold anything: only a plain name is ever used.
    TUrl parts;
    parts.CrackUrl(url, ICU_DECODE);
    if (parts.ExtraInfo.find(L'.') != String::npos)
        return PlainFileName(parts.ExtraInfo);
    parts.ParseUrl(url);
    return PlainFileName(parts.Document);
}

String TCustomUrlDownload::RenamedFileName(const String& fileName, const String& newFileName) const
{
    // Minutes, seconds and milliseconds, with "_" where a file name cannot hold ":". The format is the
    // component's own: the process's time settings are the program's, never changed here.
    const String name = newFileName.empty() ? FormatDateTime(L"nn_ss.zzz", Now()) + L"_" + fileName : newFileName;
    return m_callerNamedFile ? name : PlainFileName(name);
}

bool TCustomUrlDownload::CheckUrl()
{
    const auto alive = m_alive;
    TUrlCheck check(m_url);
    if (!check.Started()) {
        const DWORD error = ::GetLastError();
        ReportError(static_cast<int>(error), SysErrorMessage(error) + m_url);
        return false;
    }
    // The server may accept and never answer: the wait ends at the request's own limits (silence
    // and total), or at Cancel, while this thread keeps serving its messages.
    ULONGLONG limit = ULLONG_MAX;
    if (m_timeOut > 0)
        limit = static_cast<ULONGLONG>(m_timeOut);
    if (m_totalTimeOut > 0)
        limit = std::min(limit, static_cast<ULONGLONG>(m_totalTimeOut));
    const ULONGLONG start = ::GetTickCount64();
    while (!check.Done()) {
        if (m_cancel)
            return false;
        const ULONGLONG elapsed = ::GetTickCount64() - start;
        if (elapsed >= limit) {
            ReportError(static_cast<int>(ERROR_INTERNET_TIMEOUT),
                        L"Error: The server did not answer the URL check within " + std::to_wstring(limit) + L" ms: " +
                            m_url);
            return false;
        }
        WaitForEvents(check.Finished(), static_cast<DWORD>(std::min<ULONGLONG>(limit - elapsed, kUrlCheckSliceMs)));
        if (!*alive)
            return false;
    }
    const String status = check.Status();
    if (status == L"200" || status == L"401")
        return true;
    // A server that answered says what; one that did not left the reason with WinINet.
    if (!status.empty()) {
        const int code = static_cast<int>(StrToIntDef(status, 0));
        ReportError(code, ResponseCodeToText(code) + L" " + m_url);
    } else {
        const DWORD error = check.Error() ? check.Error() : ERROR_INTERNET_CANNOT_CONNECT;
        ReportError(static_cast<int>(error), SysErrorMessage(error) + m_url);
    }
    return false;
}

void TCustomUrlDownload::FinishDownload()
{
    if (m_busy && m_activeConnections > 0)
        --m_activeConnections;
    m_busy = m_activeConnections > 0;
    const auto alive = m_alive;
    if (OnComplete) {
        const TOnCompleteEvent handler = OnComplete;
        handler(this, m_resultPath, m_fileName, m_downloadFolder, m_resultExtension, m_activeConnections);
        if (!*alive)
            return;
    }
    SetState(sReady);
}

void TCustomUrlDownload::CancelDownload()
{
    if (!m_busy || m_state != sBusy)
        return;
    m_cancel = true;
    if (m_running)
        m_running->RequestAbort();
    if (Application)
        Application->ProcessMessages();
}

void TCustomUrlDownload::CancelAll()
{
    CancelDownload();
}

void TCustomUrlDownload::ExploreFolder()
{
    const HWND parent = Application ? Application->Handle() : nullptr;
    const auto result = reinterpret_cast<INT_PTR>(
        ::ShellExecuteW(parent, L"explore", m_downloadFolder.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (result <= 32)
        ReportError(static_cast<int>(result), L"Error while opening folder");
}

void TCustomUrlDownload::SetState(TState state)
{
    m_state = state;
    if (OnStateChange) {
        const TStateChangeEvent handler = OnStateChange;
        handler(state);
    }
}

void TCustomUrlDownload::ReportError(int code, const String& text)
{
    if (OnError) {
        const TErrorEvent handler = OnError;
        handler(code, text);
    }
}

void TCustomUrlDownload::ReportTimeOut(const String& cause)
{
    // Once per request: the request ends with it (the callback aborts its binding).
    if (m_timeOutReported)
        return;
    m_timeOutReported = true;
    ReportError(static_cast<int>(INET_E_CONNECTION_TIMEOUT), L"Error: Timeout." + (cause.empty() ? String() : L" " + cause));
}

bool TCustomUrlDownload::WaitForEvents(HANDLE event, DWORD limit)
{
    if (m_timeOut > 0)
        limit = std::min(limit, static_cast<DWORD>(m_timeOut));
    // Sent messages wake the wait too, so a thread that sends to one of our windows cannot hang us.
    const DWORD result = ::MsgWaitForMultipleObjectsEx(1, &event, limit, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (result == WAIT_OBJECT_0 || result == WAIT_OBJECT_0 + 1) {
        // The messages are served on every turn, also one that the event ended: an event set again
        // on every turn (a binding thread handing over piece after piece) must not starve the
        // caller's timers and input.
        DispatchPending(0, 0);
        return result == WAIT_OBJECT_0;
    }
    if (result == WAIT_TIMEOUT)
        return false;  // the caller's slice has passed; the time-outs are reported where they act
    const DWORD error = ::GetLastError();
    ReportError(static_cast<int>(error), SysErrorMessage(error));
    return false;
}

bool TCustomUrlDownload::DispatchPending(UINT first, UINT last)
{
    const auto alive = m_alive;
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, first, last, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // The program is ending: the request stops, and the loop gets its quit back once the
            // request is over (posted now, it would wake every later wait at once).
            m_cancel = true;
            m_quitPending = true;
            m_quitCode = static_cast<int>(msg.wParam);
            if (m_running)
                m_running->RequestAbort();
            break;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
        if (!*alive)
            return false;  // a handler freed us: the request's frames leave without us
    }
    return true;
}

TUrlDownload::TUrlDownload(TComponent* owner) : TCustomUrlDownload(owner)
{
    PublishUrlDownloadProperties(this);
}
