#include "web/download/BSCB.h"

#include "rtl/FileNames.h"
#include "rtl/FileStream.h"
#include "rtl/FileSystem.h"
#include "rtl/Conversions.h"
#include "rtl/Exceptions.h"
#include "rtl/StringRoutines.h"
#include "web/download/WebCoreTools.h"
#include "web/download/WebUrl.h"
#include "web/download/PostBody.h"
#include "web/download/UrlDownload.h"
#include "web/download/UrlDownloadTools.h"

#include <wininet.h>

#include <algorithm>
#include <utility>

namespace {

constexpr ULONG kChunkSize = 1024 * 1024;
// After Cancel, a limit or a refused reply, how long the wait still gives urlmon to report the
// stop, and how often it looks. A binding thread that has not answered by then is held up (inside
// the platform: a send to a server that reads no more, a long read; or by a loaded machine): the
// request ends without it, so Cancel acts within a bound, and the thread ends by itself later.
constexpr ULONGLONG kStopAnswerMs = 150;
constexpr DWORD kStopSliceMs = 25;
// The longest the caller's thread sleeps between two looks at the bridge, whatever woke it or not:
// a binding thread that waits for it (a chunk to be stored) must never wait on a wake that the
// platform did not deliver. A 256 MB download without any other message once stood still for good.
constexpr DWORD kCallerSliceMs = 100;
// How long a binding thread whose request was given up on may go on before it leaves urlmon's
// stop notice unheard.
constexpr ULONGLONG kStopGraceMs = 2000;
// How long a request that has ended waits for its binding thread to let go of urlmon's objects.
constexpr ULONGLONG kBindingEndMs = 1000;
// How often the binding thread looks for a stop when nothing else wakes it.
constexpr DWORD kBindingSliceMs = 100;
// How long a reply whose announced length has arrived may still keep its binding open when its
// stream never says that the data ended.
constexpr ULONGLONG kWholeGraceMs = 300;

}  // namespace

TBSCB::TBSCB(TCustomUrlDownload* owner, IBindCtx* bindCtx, IMoniker* moniker)
    : m_owner(owner),
      m_threadId(::GetCurrentThreadId()),
      m_callerWake(::CreateEventW(nullptr, FALSE, FALSE, nullptr)),
      m_bridge([this] { ::SetEvent(m_callerWake); }),
      m_bindingWake(::CreateEventW(nullptr, FALSE, FALSE, nullptr)),
      m_bindCtx(bindCtx),
      m_moniker(moniker)
{
}

TBSCB::~TBSCB()
{
    if (m_bindingThread)
        ::CloseHandle(m_bindingThread);
    if (m_bindingWake)
        ::CloseHandle(m_bindingWake);
    if (m_callerWake)
        ::CloseHandle(m_callerWake);
}

void TBSCB::Detach()
{
    m_owner = nullptr;
    // Only stopped: we may be inside its own tick (a time-out report whose handler freed the owner).
    if (m_timer)
        m_timer->SetEnabled(false);
}

void TBSCB::RequestAbort()
{
    m_abortRequested = true;
    AskBindingToStop();
}

void TBSCB::AskBindingToStop()
{
    m_stopRequested = true;
    ::SetEvent(m_bindingWake);
}

void TBSCB::Execute()
{
    if (Ended())
        return;
    m_stateByte = 0;
    CopySettings();
    PrepareBinding();
    {
        // However the wait ends (also by an exception of a handler), nothing of the binding thread
        // reaches the component after it, and the binding ends by itself.
        struct TLetGo {
            TBSCB& Callback;
            ~TLetGo()
            {
                Callback.m_bridge.Close();
                Callback.AskBindingToStop();
                Callback.m_timer.reset();  // a window of this thread's: the last reference may go elsewhere
            }
        } letGo{*this};
        if (StartBindingThread())
            WaitForStop();
    }
    if (m_owner)
        SetResultNames();
}

bool TBSCB::StartBindingThread()
{
    if (!m_callerWake || !m_bindingWake) {
        Error(static_cast<int>(::GetLastError()), L"Error while creating the request's events: " + SysErrorMessage(::GetLastError()));
        return false;
    }
    AddRef();  // the binding thread's own reference, released when it ends
    m_bindingThread = ::CreateThread(nullptr, 0, &TBSCB::BindingThreadMain, this, 0, nullptr);
    if (!m_bindingThread) {
        const DWORD error = ::GetLastError();
        Release();
        Error(static_cast<int>(error), L"Error while starting the request's thread: " + SysErrorMessage(error));
        return false;
    }
    return true;
}

DWORD WINAPI TBSCB::BindingThreadMain(void* self)
{
    auto* callback = static_cast<TBSCB*>(self);
    callback->m_bindingThreadId = ::GetCurrentThreadId();
    try {
        callback->RunBinding();
    } catch (...) {
        // Nothing may leave a thread's entry; the caller's thread learns of the end all the same.
    }
    callback->m_bindingEnded = true;
    ::SetEvent(callback->m_callerWake);
    callback->Release();
    return 0;
}

void TBSCB::RunBinding()
{
    const TOleInitScope ole;
    BindToStorage();
    // The reply stream leads back to us through urlmon's binding: let go of it, or neither side
    // is ever freed. urlmon's objects are let go on the thread they were made on.
    m_stream.Reset();
    m_binding.Reset();
    m_body.Reset();
    {
        const std::lock_guard lock(m_boundObjectLock);
        m_boundObject.Reset();  // a document that took us as its sink holds us too
    }
    m_bindCtx.Reset();
    m_moniker.Reset();
}

void TBSCB::CopySettings()
{
    const TCustomUrlDownload& owner = *m_owner;
    m_info = std::make_unique<TInfoData>();
    TInfoData& info = *m_info;
    for (int i = 0; i < owner.m_additionalHeader->Count(); ++i)
        info.AdditionalHeader.push_back(owner.m_additionalHeader->Strings(i));
    info.BindF = owner.m_bindFMask;
    info.BindF2 = owner.m_bindF2Mask;
    info.BindInfoF = owner.m_bindInfoFMask;
    info.BindVerb = info.BoundBindVerb = static_cast<std::uint32_t>(owner.m_bindVerb);
    info.CodePage = static_cast<std::uint32_t>(owner.m_codePage);
    info.CustomVerb = owner.m_customVerb;
    info.SecurityDescriptor = owner.m_security->Descriptor;
    info.InheritHandle = owner.m_security->InheritHandle;
    info.DownloadFolder = owner.m_downloadFolder;
    info.ExtraInfo = owner.m_extraInfo;
    info.FileName = owner.m_fileName;
    info.Password = owner.m_password;
    info.PostData = owner.m_postData;
    info.PutFileName = owner.m_putFileName;
    if (owner.m_downloadMethod == dmFile) {
        info.RangeBegin = owner.m_range->RangeBegin;
        info.RangeEnd = owner.m_range->RangeEnd;
    }
    info.TimeOut = owner.m_timeOut;
    info.Url = owner.m_url;
    info.UserName = owner.m_userName;
    info.Owner = m_owner;
}

void TBSCB::PrepareBinding()
{
    ::QueryPerformanceFrequency(&m_frequency);
    ::QueryPerformanceCounter(&m_startCount);
    m_totalRead = 0;
    m_timedOut = false;
    m_replyBody.Start(TReplyHead{}, m_owner->m_maxReplySize);
    if (m_owner->m_totalTimeOut > 0)
        m_deadline = ::GetTickCount64() + static_cast<ULONGLONG>(m_owner->m_totalTimeOut);
    if (m_info->TimeOut > 0) {
        m_timer = std::make_unique<TTimer>(nullptr);
        m_timer->SetInterval(static_cast<unsigned>(m_info->TimeOut));
        m_timer->OnTimer = TNotifyEvent(this, &TBSCB::MarkTimedOut);
        m_timer->SetEnabled(true);
    }
}

void TBSCB::MarkTimedOut(TObject*)
{
    // The body still going out is no silence: wait for what is left of the time-out after its
    // last piece.
    const ULONGLONG sent = m_lastSentTick;
    const ULONGLONG idle = ::GetTickCount64() - sent;
    if (sent && idle < static_cast<ULONGLONG>(m_info->TimeOut)) {
        m_timer->SetEnabled(false);
        m_timer->SetInterval(static_cast<unsigned>(static_cast<ULONGLONG>(m_info->TimeOut) - idle));
        m_timer->SetEnabled(true);
        return;
    }
    m_timedOut = true;
    m_timer->SetEnabled(false);
    const String cause = SilenceCause();
    RequestAbort();
    if (m_owner)
        m_owner->ReportTimeOut(cause);
}

String TBSCB::SilenceCause() const
{
    const ULONGLONG now = ::GetTickCount64();
    const auto ago = [now](ULONGLONG tick) {
        return tick && tick <= now ? std::to_wstring(now - tick) + L" ms ago" : String(L"never");
    };
    const String after = L", after " + std::to_wstring(m_bytesRead.load()) + L" bytes of the reply.";
    if (const ULONGLONG waiting = m_callerWaitTick)
        return L"The request's thread has waited for the caller's thread since " + ago(waiting) + after;
    if (!m_responded)
        return L"The server has not answered.";
    if (m_insideRead)
        return L"The platform's reply stream has not come back from a read begun " + ago(m_lastAskTick) + after;
    // The stream is read at every notice of data until it answers "pending": one that gave its last
    // answer so and has told of no data since holds the reply back (or the server sends no more).
    const HRESULT last = m_lastReadResult;
    return L"The platform's reply stream gave data last " + ago(m_lastDataTick) + L", answered " +
           (last == E_PENDING ? String(L"\"pending\"") : ResponseCodeToText(last)) + L" when asked " +
           ago(m_lastAskTick) + L" and told of data last " + ago(m_lastNoticeTick) + after;
}

void TBSCB::RestartTimeOut()
{
    if (m_timer) {
        m_timer->SetEnabled(false);
        m_timer->SetInterval(static_cast<unsigned>(m_info->TimeOut));
        m_timer->SetEnabled(true);
    }
}

bool TBSCB::KeepSending()
{
    m_lastSentTick = ::GetTickCount64();
    return !m_stopRequested;
}

void TBSCB::Connect(HRESULT result, const String& step)
{
    Fire(&TCustomUrlDownload::OnConnect, static_cast<TObject*>(this), result, step + ResponseCodeToText(result));
}

void TBSCB::Error(int code, const String& text)
{
    m_errorReported = true;
    if (m_owner)
        m_owner->ReportError(code, text);
}

void TBSCB::BindToStorage()
{
    const String url = m_info->Url;
    HRESULT hr = ::CreateURLMonikerEx(nullptr, url.c_str(), m_moniker.ReleaseAndGetAddressOf(), URL_MK_UNIFORM);
    if (FAILED(hr)) {
        const int error = static_cast<int>(::GetLastError());
        OnCaller([&] { Error(error, L"Error while CreateURLMonikerEx: " + ResponseCodeToText(hr)); });
        return;
    }
    OnCaller([&] { Connect(hr, L"CreateURLMonikerEx: "); });
    hr = ::CreateAsyncBindCtx(0, static_cast<IBindStatusCallback*>(this), nullptr, m_bindCtx.ReleaseAndGetAddressOf());
    if (FAILED(hr)) {
        const int error = static_cast<int>(::GetLastError());
        OnCaller([&] { Error(error, L"Error while CreateAsyncBindCtx: " + ResponseCodeToText(hr)); });
        return;
    }
    String runningName;
    if (m_moniker->IsRunning(m_bindCtx.Get(), nullptr, nullptr) == S_OK) {
        TCoTaskMemString name;
        if (SUCCEEDED(m_moniker->GetDisplayName(m_bindCtx.Get(), nullptr, name.Put())) && name.Get())
            runningName = name.Get();
    }
    const bool going = OnCaller([&] {
        Connect(hr, L"CreateAsyncBindCtx: ");
        if (!m_owner)
            return;
        if (!runningName.empty())
            m_info->Url = m_owner->m_url = runningName;
        TUrl parts;
        parts.ParseUrl(m_info->Url);
        // A name the caller chose (or a renamed target) stays; only a missing one comes from the URL.
        if (m_info->FileName.empty())
            m_info->FileName = parts.Document;
        m_info->Host = parts.Host;
    });
    if (!going)
        return;

    IBindStatusCallback* self = this;
    ComPtr<IBindStatusCallback> previous;
    hr = ::RegisterBindStatusCallback(m_bindCtx.Get(), self, previous.GetAddressOf(), 0);
    if (FAILED(hr) && previous && previous.Get() != self) {
        m_bindCtx->RevokeObjectParam(const_cast<wchar_t*>(kHolderParam));
        ComPtr<IBindStatusCallback> again;
        hr = ::RegisterBindStatusCallback(m_bindCtx.Get(), self, again.GetAddressOf(), 0);
        const int error = static_cast<int>(::GetLastError());
        OnCaller([&] {
            if (FAILED(hr)) {
                Error(error, L"Error while RegisterBindStatusCallback: " + ResponseCodeToText(hr));
            } else {
                m_previous = previous;  // notices go on to it, and it is put back when we stop
                Connect(hr, L"RegisterBindStatusCallback: ");
            }
        });
    } else {
        OnCaller([&] { Connect(hr, L"RegisterBindStatusCallback: "); });
    }
    if (m_bridge.Closed())
        return;

    ComPtr<IStream> stream;
    hr = m_moniker->BindToStorage(m_bindCtx.Get(), nullptr, IID_IStream, reinterpret_cast<void**>(stream.GetAddressOf()));
    if (FAILED(hr)) {
        const int error = static_cast<int>(::GetLastError());
        OnCaller([&] { Error(error, L"Error while MonikerBindToStorage " + ResponseCodeToText(hr)); });
    } else {
        if (stream && !m_stream)
            m_stream = stream;
        OnCaller([&] { Connect(hr, L"MonikerBindToStorage: "); });
        PumpBinding();
    }
    // Always revoked, also after a failed bind: the bind context holds us until then.
    hr = ::RevokeBindStatusCallback(m_bindCtx.Get(), self);
    OnCaller([&] {
        if (FAILED(hr))
            Error(static_cast<int>(hr), L"Error while RevokeBindStatusCallback. " + ResponseCodeToText(hr));
        else
            Connect(S_OK, L"RevokeBindStatusCallback: ");
    });
}

void TBSCB::PumpBinding()
{
    ULONGLONG abortTick = 0;
    while (!m_stopSeen) {
        if (m_stopRequested && !m_abortTaken && m_binding) {
            // Aborted from here, between callbacks: urlmon (Wine's, at least) does not expect an
            // abort from inside its own notices, and a stalled server sends none that could carry it.
            m_abortTaken = true;
            abortTick = ::GetTickCount64();
            const ComPtr<IBinding> binding = m_binding;
            binding->Abort();
            continue;
        }
        // Nobody waits for this request any more and urlmon never reported its stop: leave it.
        if (abortTick && m_bridge.Closed() && ::GetTickCount64() - abortTick > kStopGraceMs)
            break;
        if (m_stopRequested && !m_binding && m_bridge.Closed())
            break;  // stopped before urlmon started the binding, and nobody waits any more
        // The reply is read only inside urlmon's data notices (OnDataAvailable), never from here:
        // see ReadReply.
        const DWORD woken =
            ::MsgWaitForMultipleObjectsEx(1, &m_bindingWake, kBindingSliceMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (woken == WAIT_OBJECT_0 + 1) {
            MSG msg;
            while (!m_stopSeen && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
        }
        if (m_dataEnded && !m_dataEndPosted && !m_stopSeen && !m_stopRequested)
            PostEndOfData();
    }
}

void TBSCB::PostEndOfData()
{
    // Wine reports the stop of a reply that has ended, when it reports one at all, among the notices
    // already queued here: they run first, so that the caller's thread hears of the end only when no
    // stop of urlmon's follows it, and ends the request at once instead of waiting for one.
    MSG msg;
    while (!m_stopSeen && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    if (m_dataEnded && !m_stopSeen)
        m_dataEndPosted = m_bridge.Post([this] { TakeEndOfData(); });
}

void TBSCB::WaitForStop()
{
    ULONGLONG stopTick = 0;
    ULONGLONG endTick = 0;
    while (m_owner && !m_bindingEnded) {
        m_bridge.RunPending();
        if (!m_owner)
            break;
        const ULONGLONG now = ::GetTickCount64();
        if (Ended()) {
            // The request is over; the binding thread still reports its last steps, unless the
            // request was stopped short: then the caller has waited long enough.
            if (stopTick && (m_owner->m_cancel || m_failed || m_timedOut))
                break;
            if (!endTick)
                endTick = now;
            if (now - endTick > kBindingEndMs)
                break;
        } else {
            CheckLimits();
            if (!m_owner)
                break;
            if (m_wholeByLength) {
                // The reply is whole: urlmon's stop, if it ever comes, has nothing more to say.
                GiveUpOnBinding();
                break;
            }
            if ((m_owner->m_cancel || m_abortRequested) && !stopTick) {
                stopTick = now;
                AskBindingToStop();
            }
            if (stopTick && now - stopTick > kStopAnswerMs) {
                GiveUpOnBinding();
                break;
            }
        }
        const DWORD slice = stopTick || endTick ? kStopSliceMs : std::min(NextCheckIn(), kCallerSliceMs);
        try {
            m_owner->WaitForEvents(m_callerWake, slice);
        } catch (...) {
            Error(E_FAIL, L"ProcessEvents fails to wait until complete.");
            throw;
        }
    }
    if (!m_owner)
        AskBindingToStop();  // the component is gone: the binding ends by itself
    // The binding thread is not waited for: it has let go of everything but its own reference,
    // and a thread's exit can take a while on a loaded machine.
}

void TBSCB::GiveUpOnBinding()
{
    m_bridge.Close();
    StopBinding(E_ABORT, nullptr, false);
}

void TBSCB::CheckLimits()
{
    const ULONGLONG now = ::GetTickCount64();
    if (m_deadline && now >= m_deadline && !m_failed && !m_wholeByLength)
        Fail(INET_E_CONNECTION_TIMEOUT, static_cast<int>(INET_E_CONNECTION_TIMEOUT),
             L"Error: The request took longer than its time limit of " + std::to_wstring(m_owner->m_totalTimeOut) +
                 L" ms.");
    // Wine keeps a reply whose announced length has arrived open until the server closes it.
    if (m_wholeTick && now - m_wholeTick >= kWholeGraceMs && !m_wholeByLength && !m_failed)
        EndWholeReply();
}

DWORD TBSCB::NextCheckIn() const
{
    const ULONGLONG now = ::GetTickCount64();
    ULONGLONG next = INFINITE;
    if (m_deadline)
        next = std::min<ULONGLONG>(next, m_deadline > now ? m_deadline - now : 0);
    if (m_wholeTick)
        next = std::min<ULONGLONG>(next, m_wholeTick + kWholeGraceMs > now ? m_wholeTick + kWholeGraceMs - now : 0);
    return static_cast<DWORD>(next);
}

void TBSCB::Fail(HRESULT result, int errorCode, const String& text)
{
    if (m_failed)
        return;
    m_failed = true;
    m_failure = result;
    RequestAbort();
    Error(errorCode, text);
}

void TBSCB::EndWholeReply()
{
    m_wholeByLength = true;
    AskBindingToStop();
}

void TBSCB::SetResultNames()
{
    TCustomUrlDownload& owner = *m_owner;
    if (owner.m_downloadMethod == dmFile && !m_succeeded) {
        // A failed download names no file: nothing of it was kept.
        owner.m_resultPath.clear();
        owner.m_resultFileName.clear();
        owner.m_resultExtension.clear();
        owner.m_fileName.clear();
        owner.m_downloadFolder = m_info->DownloadFolder;
        return;
    }
    if (!m_info->FileName.empty()) {
        owner.m_resultFolder = m_info->DownloadFolder;
        owner.m_resultFileName = m_info->FileName;
        owner.m_resultPath = ReplaceChar(m_info->DownloadFolder + m_info->FileName, L'?', L'_');
        owner.m_resultExtension = ExtractFileExt(m_info->FileName);
    }
    owner.m_fileName = m_info->FileName;
    owner.m_downloadFolder = m_info->DownloadFolder;
}

void TBSCB::EndBinding()
{
    m_stateByte = 3;
    bool cancel = false;
    const String fileName = m_info ? m_info->FileName : String();
    Fire(&TCustomUrlDownload::OnTerminate, static_cast<TObject*>(this), static_cast<int>(::GetCurrentThreadId()),
         fileName, cancel);
    if (cancel && m_owner)
        m_owner->CancelAll();
}

String TBSCB::TargetPath()
{
    TCustomUrlDownload& owner = *m_owner;
    String name = m_info->FileName;
    if (name.empty())
        name = owner.FileNameFromUrl(m_info->Url);
    if (name.empty())
        name = owner.m_defaultUrlFileName;
    m_info->FileName = name;
    owner.m_resultFolder = m_info->DownloadFolder;
    owner.m_resultFileName = name;
    owner.m_resultExtension = ExtractFileExt(name);
    owner.m_resultPath = ReplaceChar(m_info->DownloadFolder + name, L'?', L'_');
    return owner.m_resultPath;
}

void TBSCB::OpenTargetFile(bool resume)
{
    const String path = TargetPath();
    m_targetPath = path;
    try {
        if (resume && FileExists(path)) {
            m_fileStream = std::make_unique<TFileStream>(path, fmOpenReadWrite | fmShareDenyWrite);
            m_fileStream->Seek(0, soEnd);
            return;
        }
        // Written beside the target and moved over it only once the reply is whole: a failed
        // download leaves an existing file as it was.
        wchar_t temp[MAX_PATH + 1] = {};
        if (!::GetTempFileNameW(ExtractFilePath(path).c_str(), L"cvd", 0, temp))
            throw EOleSysError(HRESULT_FROM_WIN32(::GetLastError()));
        m_tempPath = temp;
        m_fileStream = std::make_unique<TFileStream>(m_tempPath, fmCreate);
    } catch (const Exception&) {
        const DWORD error = ::GetLastError() ? ::GetLastError() : ERROR_CANNOT_MAKE;
        if (!m_tempPath.empty())
            ::DeleteFileW(m_tempPath.c_str());
        m_tempPath.clear();
        Fail(HRESULT_FROM_WIN32(error), static_cast<int>(error), SysErrorMessage(error) + L" while creating " + path);
    }
}

bool TBSCB::FinishTargetFile(bool success)
{
    m_fileStream.reset();
    if (m_tempPath.empty())
        return true;
    const String temp = std::exchange(m_tempPath, String());
    if (!success) {
        ::DeleteFileW(temp.c_str());
        return true;
    }
    if (::MoveFileExW(temp.c_str(), m_targetPath.c_str(), MOVEFILE_REPLACE_EXISTING))
        return true;
    const DWORD error = ::GetLastError();
    ::DeleteFileW(temp.c_str());
    Fail(HRESULT_FROM_WIN32(error), static_cast<int>(error), SysErrorMessage(error) + L" while replacing " + m_targetPath);
    return false;
}

void TBSCB::ReadReply()
{
    if (!m_stream || m_stopRequested)
        return;
    ULONG filled = 0;
    // Pieces are gathered into one chunk before they go over to the caller's thread: urlmon hands
    // out what has arrived, often a few KiB, and a crossing per piece would cost more than the piece.
    // The caller's thread stores one chunk while this thread reads into the other; it waits only
    // when the caller has not yet stored the one before, so at most two chunks are ever held.
    const auto handOver = [&] {
        const ULONG length = std::exchange(filled, 0);
        if (length == 0)
            return true;
        if (!WaitForCaller())
            return false;
        std::vector<BYTE>& chunk = m_chunks[m_fillingChunk];
        m_fillingChunk ^= 1;
        return m_bridge.Post([this, &chunk, length] { TakeChunk(chunk.data(), length); }) && !m_stopRequested;
    };
    // Read on until the stream has nothing more for now ("pending"), has ended or failed, or the
    // request should stop: in pull mode urlmon sends its next notice only after a read has come
    // back empty or pending, and no read may happen outside a notice (where an abort is heard:
    // each read takes only what has arrived).
    for (;;) {
        std::vector<BYTE>& chunk = m_chunks[m_fillingChunk];
        chunk.resize(kChunkSize);
        ULONG read = 0;
        m_insideRead = true;
        const HRESULT hr = m_stream->Read(chunk.data() + filled, kChunkSize - filled, &read);
        m_insideRead = false;
        const ULONGLONG asked = ::GetTickCount64();
        m_lastAskTick = asked;
        m_lastReadResult = hr;
        if (read > 0) {
            m_bytesRead += read;
            m_lastDataTick = asked;
        }
        filled += read;
        if (read > 0)
            m_dataEnded = m_dataEndPosted = false;  // data after an end: the end is still to come
        if (filled == kChunkSize && !handOver())
            return;
        if (FAILED(hr) && hr != E_PENDING) {
            // Wine reports a connection reset only to the reader, never as the binding's end.
            if (handOver())
                OnCaller([&] {
                    Fail(INET_E_DOWNLOAD_FAILURE, static_cast<int>(hr),
                         L"Error: The connection broke off during the reply: " + ResponseCodeToText(hr));
                });
            return;
        }
        m_dataEnded = hr == S_FALSE;  // the stream's own word that the data has ended
        if (hr != S_OK || read == 0 || m_stopRequested)
            break;
    }
    if (!handOver())
        m_dataEnded = false;
}

void TBSCB::TakeChunk(BYTE* chunk, DWORD length)
{
    if (!m_owner || m_failed || m_wholeByLength)
        return;
    if (m_owner->m_cancel) {
        RequestAbort();
        return;
    }
    RestartTimeOut();  // the time-out measures silence, and this piece broke it
    const DWORD taken = static_cast<DWORD>(m_replyBody.Take(length));
    if (m_replyBody.OverLimit()) {
        Fail(HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE), static_cast<int>(HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE)),
             L"Error: The reply is larger than " + std::to_wstring(m_owner->m_maxReplySize) +
                 L" bytes, the most this request takes.");
        return;
    }
    if (taken > 0)
        StoreChunk(chunk, taken);
    if (!m_owner)
        return;
    if (m_replyBody.PastLength())
        EndWholeReply();  // what follows the announced length is not this reply's
    else if (m_replyBody.Complete() && !m_wholeTick)
        m_wholeTick = ::GetTickCount64();
}

void TBSCB::TakeEndOfData()
{
    if (!m_owner || m_failed || m_wholeByLength || !m_responded)
        return;
    // Fewer bytes than announced make no whole reply, whatever the stream says.
    if (m_head.LengthBindsBody() && !m_replyBody.Complete())
        return;
    // Wine does not report the stop of a reply whose data has ended (with a length, it keeps the
    // connection until the server closes it; without one, a large reply's end goes unreported);
    // the binding thread ran urlmon's queued notices before this, so no stop is coming.
    EndWholeReply();
}

void TBSCB::StoreChunk(BYTE* buffer, DWORD length)
{
    BYTE* data = buffer;
    DWORD size = length;
    if (!Fire(&TCustomUrlDownload::OnDataAvailable, static_cast<TObject*>(this), data, size))
        return;
    if (data && size) {
        if (m_fileStream)
            m_fileStream->WriteBuffer(data, size);
        else
            m_memoryStream.WriteBuffer(data, size);
    }
    m_totalRead += length;
}
