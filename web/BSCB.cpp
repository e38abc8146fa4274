#include "web/BSCB.h"

#include "rtl/FileNames.h"
#include "rtl/FileStream.h"
#include "rtl/FileSystem.h"
#include "rtl/FormatSettings.h"
#include "rtl/StringRoutines.h"
#include "web/WebCoreTools.h"
#include "web/WebUrl.h"
#include "web/PostBody.h"
#include "web/UrlDownload.h"
#include "web/UrlDownloadTools.h"

#include <wininet.h>

namespace {

constexpr ULONG kChunkSize = 1024 * 1024;
// After an abort, how long the wait still gives urlmon to report the stop.
constexpr DWORD kStopGraceMs = 10000;

}  // namespace

TBSCB::TBSCB(TCustomUrlDownload* owner, IBindCtx* bindCtx, IMoniker* moniker)
    : m_owner(owner), m_bindCtx(bindCtx), m_moniker(moniker), m_threadId(::GetCurrentThreadId())
{
}

TBSCB::~TBSCB()
{
    if (m_bindingEvent)
        ::CloseHandle(m_bindingEvent);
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
}

void TBSCB::Execute()
{
    if (Ended())
        return;
    const TOleInitScope ole;
    m_stateByte = 0;
    CopySettings();
    PrepareBinding();
    BindToStorage();
    // The reply stream leads back to us through urlmon's binding: let go of it, or neither side
    // is ever freed.
    m_stream.Reset();
    m_binding.Reset();
    m_bindCtx.Reset();
    m_moniker.Reset();
    m_timer.reset();
    if (m_owner)
        SetResultNames();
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
    if (m_info->TimeOut > 0) {
        m_timer = std::make_unique<TTimer>(nullptr);
        m_timer->SetInterval(static_cast<unsigned>(m_info->TimeOut));
        m_timer->OnTimer = TNotifyEvent(this, &TBSCB::MarkTimedOut);
        m_timer->SetEnabled(true);
    }
    // Minutes, not the month: "mm" right after nothing would read as the month.
    FormatSettings.LongTimeFormat = L"nn:ss.zzz";
}

void TBSCB::MarkTimedOut(TObject*)
{
    m_timedOut = true;
    m_timer->SetEnabled(false);
    RequestAbort();
    if (m_owner)
        m_owner->ReportTimeOut();
}

void TBSCB::RestartTimeOut()
{
    if (m_timer) {
        m_timer->SetEnabled(false);
        m_timer->SetEnabled(true);
    }
}

void TBSCB::Connect(HRESULT result, const String& step)
{
    Fire(&TCustomUrlDownload::OnConnect, static_cast<TObject*>(this), result, step + ResponseCodeToText(result));
}

void TBSCB::Error(int code, const String& text)
{
    if (m_owner)
        m_owner->ReportError(code, text);
}

void TBSCB::BindToStorage()
{
    HRESULT hr = ::CreateURLMonikerEx(nullptr, m_info->Url.c_str(), m_moniker.ReleaseAndGetAddressOf(), URL_MK_UNIFORM);
    if (FAILED(hr)) {
        Error(static_cast<int>(::GetLastError()), L"Error while CreateURLMonikerEx: " + ResponseCodeToText(hr));
        return;
    }
    Connect(hr, L"CreateURLMonikerEx: ");
    hr = ::CreateAsyncBindCtx(0, static_cast<IBindStatusCallback*>(this), nullptr, m_bindCtx.ReleaseAndGetAddressOf());
    if (FAILED(hr)) {
        Error(static_cast<int>(::GetLastError()), L"Error while CreateAsyncBindCtx: " + ResponseCodeToText(hr));
        return;
    }
    Connect(hr, L"CreateAsyncBindCtx: ");
    if (!m_owner)
        return;
    if (m_moniker->IsRunning(m_bindCtx.Get(), nullptr, nullptr) == S_OK) {
        TCoTaskMemString name;
        if (SUCCEEDED(m_moniker->GetDisplayName(m_bindCtx.Get(), nullptr, name.Put())) && name.Get())
            m_info->Url = m_owner->m_url = name.Get();
    }
    TUrl parts;
    parts.ParseUrl(m_info->Url);
    // A name the caller chose (or a renamed target) stays; only a missing one comes from the URL.
    if (m_info->FileName.empty())
        m_info->FileName = parts.Document;
    m_info->Host = parts.Host;

    IBindStatusCallback* self = this;
    ComPtr<IBindStatusCallback> previous;
    hr = ::RegisterBindStatusCallback(m_bindCtx.Get(), self, previous.GetAddressOf(), 0);
    if (FAILED(hr) && previous && previous.Get() != self) {
        m_bindCtx->RevokeObjectParam(const_cast<wchar_t*>(kHolderParam));
        ComPtr<IBindStatusCallback> again;
        hr = ::RegisterBindStatusCallback(m_bindCtx.Get(), self, again.GetAddressOf(), 0);
        if (FAILED(hr)) {
            Error(static_cast<int>(::GetLastError()), L"Error while RegisterBindStatusCallback: " + ResponseCodeToText(hr));
        } else {
            m_previous = previous;  // notices go on to it, and it is put back when we stop
            Connect(hr, L"RegisterBindStatusCallback: ");
        }
    } else {
        Connect(hr, L"RegisterBindStatusCallback: ");
    }
    if (!m_owner)
        return;

    m_bindingEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ComPtr<IStream> stream;
    hr = m_moniker->BindToStorage(m_bindCtx.Get(), nullptr, IID_IStream, reinterpret_cast<void**>(stream.GetAddressOf()));
    if (FAILED(hr)) {
        Error(static_cast<int>(::GetLastError()), L"Error while MonikerBindToStorage " + ResponseCodeToText(hr));
    } else {
        if (stream && !m_stream)
            m_stream = stream;
        Connect(hr, L"MonikerBindToStorage: ");
        WaitForStop();
    }
    // Always revoked, also after a failed bind: the bind context holds us until then.
    hr = ::RevokeBindStatusCallback(m_bindCtx.Get(), self);
    if (FAILED(hr))
        Error(static_cast<int>(hr), L"Error while RevokeBindStatusCallback. " + ResponseCodeToText(hr));
    else
        Connect(S_OK, L"RevokeBindStatusCallback: ");
}

void TBSCB::WaitForStop()
{
    bool stopping = false;
    DWORD stopTick = 0;
    while (!Ended() && m_owner) {
        const bool wantAbort = m_owner->m_cancel || m_abortRequested;
        if (wantAbort && !stopping) {
            stopping = true;
            stopTick = ::GetTickCount();
        }
        // Aborted from here, between callbacks: urlmon (Wine's, at least) does not expect an abort
        // from inside its own notices, and a stalled server sends none that could carry it.
        if (wantAbort && !m_abortSent && m_binding) {
            m_abortSent = true;
            const ComPtr<IBinding> binding = m_binding;
            binding->Abort();
            continue;
        }
        if (stopping && ::GetTickCount() - stopTick > kStopGraceMs)
            break;
        try {
            m_owner->WaitForEvents(m_bindingEvent);
        } catch (...) {
            Error(E_FAIL, L"ProcessEvents fails to wait until complete.");
            throw;
        }
    }
    if (!m_owner && m_binding && !m_abortSent) {
        m_abortSent = true;
        const ComPtr<IBinding> binding = m_binding;
        binding->Abort();
    }
}

void TBSCB::SetResultNames()
{
    TCustomUrlDownload& owner = *m_owner;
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
    if (resume && FileExists(path)) {
        m_fileStream = std::make_unique<TFileStream>(path, fmOpenReadWrite | fmShareDenyWrite);
        m_fileStream->Seek(0, soEnd);
    } else {
        m_fileStream = std::make_unique<TFileStream>(path, fmCreate);
    }
}

void TBSCB::ReadReply()
{
    m_chunk.resize(kChunkSize);
    // In pull mode urlmon sends the next notice only after a read has come back empty or pending.
    for (;;) {
        ULONG read = 0;
        const HRESULT hr = m_stream->Read(m_chunk.data(), kChunkSize, &read);
        if (read > 0) {
            StoreChunk(m_chunk.data(), read);
            if (!m_owner || m_refused)
                return;
        }
        if (hr != S_OK || read == 0)
            return;
    }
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
