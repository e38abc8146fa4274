// The COM side of the download callback: what urlmon and WinINet call during a binding. They are
// called on the binding thread and do their work on the caller's thread (AnswerOnCaller), all but
// the few that only touch urlmon's own objects. No exception leaves these methods; each turns into
// its HRESULT at the edge.
#include "web/download/BSCB.h"

#include "rtl/FileNames.h"
#include "rtl/FileSystem.h"
#include "rtl/Conversions.h"
#include "rtl/Exceptions.h"
#include "rtl/Format.h"
#include "rtl/StringRoutines.h"
#include "rtl/FileStream.h"
#include "toolkit/com/ComHelpers.h"
#include "toolkit/com/StreamAdapter.h"
#include "web/download/WebCoreTools.h"
#include "web/download/PostBody.h"
#include "web/download/UrlDownload.h"
#include "web/download/UrlDownloadTools.h"

#include <olectl.h>
#include <wininet.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace {

// Hops of a redirect chain the request follows; the one after them fails it.
constexpr int kMaxRedirects = 10;
// A POST body up to this size goes to urlmon as one memory block, a larger one as a stream it
// reads piece by piece (the block would be copied whole by urlmon and again by WinINet). Under load,
// Wine's urlmon sending a stream body mishandles a redirect of the request: the redirected request
// fails now and then, or its reply lands on a stack frame that is gone and the program crashes. A
// block body has neither fault, and small bodies (forms, update checks) are most requests.
constexpr std::size_t kMaxBlockBody = 64 * 1024;

template <typename F>
HRESULT Guarded(F&& body) noexcept
{
    try {
        return body();
    } catch (...) {
        return HResultFromException(std::current_exception());
    }
}

std::int64_t FileSize(const String& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return 0;
    return (static_cast<std::int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

}  // namespace

// --- IUnknown -------------------------------------------------------------------------------------

HRESULT STDMETHODCALLTYPE TBSCB::QueryInterface(REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (riid == IID_IUnknown || riid == IID_IBindStatusCallback || riid == IID_IBindStatusCallbackEx)
        *object = static_cast<IBindStatusCallbackEx*>(this);
    else if (riid == IID_IServiceProvider)
        *object = static_cast<IServiceProvider*>(this);
    else if (riid == IID_IPropertyNotifySink)
        *object = static_cast<IPropertyNotifySink*>(this);
    else if (riid == IID_IHttpSecurity || riid == IID_IWindowForBindingUI)
        *object = static_cast<IHttpSecurity*>(this);
    else if (riid == IID_IHttpNegotiate || riid == IID_IHttpNegotiate2 || riid == IID_IHttpNegotiate3)
        *object = static_cast<IHttpNegotiate3*>(this);
    else if (riid == IID_ICodeInstall)
        *object = static_cast<ICodeInstall*>(this);
    else if (riid == IID_IBindHost)
        *object = static_cast<IBindHost*>(this);
    else if (riid == IID_IMonikerProp)
        *object = static_cast<IMonikerProp*>(this);
    else if (riid == IID_IAuthenticate || riid == IID_IAuthenticateEx)
        *object = static_cast<IAuthenticateEx*>(this);
    if (*object) {
        AddRef();
        return S_OK;
    }
    // Only from the binding thread (or the caller's own): urlmon may ask from its workers too,
    // which must not wait for the caller's thread.
    const DWORD thread = ::GetCurrentThreadId();
    if (thread == m_threadId || thread == m_bindingThreadId) {
        void* offered = nullptr;
        const HRESULT hr = AnswerOnCaller(E_NOINTERFACE, [&] {
            Fire(&TCustomUrlDownload::OnQueryInterface, static_cast<TObject*>(this), riid, offered);
            return S_OK;
        });
        if (SUCCEEDED(hr) && offered) {
            *object = offered;  // the handler counted its reference
            return S_OK;
        }
    }
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE TBSCB::AddRef()
{
    return ++m_refCount;
}

ULONG STDMETHODCALLTYPE TBSCB::Release()
{
    const ULONG count = --m_refCount;
    if (count == 0)
        delete this;
    return count;
}

// --- services, security, windows -------------------------------------------------------------------

HRESULT STDMETHODCALLTYPE TBSCB::QueryService(REFGUID guidService, REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    return AnswerOnCaller(E_NOINTERFACE, [&] {
        void* offered = nullptr;
        Fire(&TCustomUrlDownload::OnQueryService, static_cast<TObject*>(this), guidService, riid, offered);
        *object = offered;
        return offered ? S_OK : E_NOINTERFACE;
    });
}

HRESULT STDMETHODCALLTYPE TBSCB::GetWindow(REFGUID reason, HWND* window)
{
    if (!window)
        return E_INVALIDARG;
    *window = nullptr;
    return AnswerOnCaller(S_OK, [&] { return Ask(&TCustomUrlDownload::OnGetWindow, S_OK, static_cast<TObject*>(this), reason, *window); });
}

HRESULT STDMETHODCALLTYPE TBSCB::OnSecurityProblem(DWORD problem)
{
    return AnswerOnCaller(E_ABORT, [&] {
        return Ask(&TCustomUrlDownload::OnSecurityProblem, S_FALSE, static_cast<TObject*>(this), problem,
                   ResponseCodeToText(static_cast<HRESULT>(problem)));
    });
}

HRESULT STDMETHODCALLTYPE TBSCB::GetRootSecurityId(BYTE* pbSecurityId, DWORD* pcbSecurityId, DWORD_PTR dwReserved)
{
    return AnswerOnCaller(E_NOTIMPL, [&] {
        return Ask(&TCustomUrlDownload::OnGetRootSecurityId, E_NOTIMPL, static_cast<TObject*>(this), pbSecurityId,
                   pcbSecurityId, dwReserved);
    });
}

HRESULT STDMETHODCALLTYPE TBSCB::GetSerializedClientCertContext(BYTE** ppbCert, DWORD* pcbCert)
{
    return AnswerOnCaller(S_FALSE, [&] {
        return Ask(&TCustomUrlDownload::OnGetSerializedClientCertContext, S_FALSE, static_cast<TObject*>(this),
                   ppbCert, pcbCert);
    });
}

HRESULT STDMETHODCALLTYPE TBSCB::OnCodeInstallProblem(ULONG ulStatusCode, LPCWSTR szDestination, LPCWSTR szSource,
                                                      DWORD dwReserved)
{
    return AnswerOnCaller(E_ABORT, [&] {
        return Ask(&TCustomUrlDownload::OnCodeInstallProblem, S_OK, static_cast<TObject*>(this), ulStatusCode,
                   szDestination, szSource, dwReserved, ResponseCodeToText(static_cast<HRESULT>(ulStatusCode)));
    });
}

HRESULT STDMETHODCALLTYPE TBSCB::PutProperty(MONIKERPROPERTY mkp, LPCWSTR val)
{
    return AnswerOnCaller(E_NOTIMPL, [&] { return Ask(&TCustomUrlDownload::OnPutProperty, E_NOTIMPL, static_cast<TObject*>(this), mkp, val); });
}

// --- the HTTP exchange ------------------------------------------------------------------------------

HRESULT STDMETHODCALLTYPE TBSCB::BeginningTransaction(LPCWSTR szURL, LPCWSTR szHeaders, DWORD dwReserved,
                                                      LPWSTR* szAdditionalHeaders)
{
    if (!szAdditionalHeaders)
        return E_INVALIDARG;
    *szAdditionalHeaders = nullptr;
    return AnswerOnCaller(E_ABORT, [&] {
        if (!m_owner || m_owner->m_cancel) {
            RequestAbort();
            return E_ABORT;
        }
        String block = m_owner->m_userAgentHeader + L"\r\n";
        int rangeBegin = m_info->RangeBegin;
        const int rangeEnd = m_info->RangeEnd;
        if (!m_info->FileName.empty() && m_owner->m_downloadMethod == dmFile) {
            const String path = m_info->DownloadFolder + m_info->FileName;
            DWORD action = 0;
            if (m_owner->OnResume && FileExists(path)) {
                if (!Fire(&TCustomUrlDownload::OnResume, static_cast<TObject*>(this), path, action))
                    return E_ABORT;
                // A handler that answers non-zero continues the file where it ends.
                if (action != 0)
                    rangeBegin = static_cast<int>(FileSize(path));
            }
        }
        m_rangeBegin = rangeBegin;
        if (rangeBegin != 0 || rangeEnd != 0)
            block += L"Range: bytes=" + std::to_wstring(rangeBegin) + L"-" +
                     (rangeEnd != 0 ? std::to_wstring(rangeEnd) : String()) + L"\r\n";
        for (const String& line : m_info->AdditionalHeader)
            block += line + L"\r\n";
        wchar_t* headers = WideToTaskMem(block);
        HRESULT result = S_OK;
        if (m_owner->OnBeginningTransaction) {
            const TBeginningTransactionEvent handler = m_owner->OnBeginningTransaction;
            result = handler(static_cast<TObject*>(this), szURL, szHeaders, dwReserved, headers);
        }
        *szAdditionalHeaders = headers;
        m_timedOut = false;
        RestartTimeOut();
        return result;
    });
}

HRESULT STDMETHODCALLTYPE TBSCB::OnResponse(DWORD dwResponseCode, LPCWSTR szResponseHeaders,
                                            LPCWSTR szRequestHeaders, LPWSTR* szAdditionalRequestHeaders)
{
    if (szAdditionalRequestHeaders)
        *szAdditionalRequestHeaders = nullptr;
    return AnswerOnCaller(E_ABORT, [&] { return TakeResponse(dwResponseCode, szResponseHeaders, szRequestHeaders,
                                                             szAdditionalRequestHeaders); });
}

HRESULT TBSCB::TakeResponse(DWORD dwResponseCode, LPCWSTR szResponseHeaders, LPCWSTR szRequestHeaders,
                            LPWSTR* szAdditionalRequestHeaders)
{
    if (!m_owner || m_owner->m_cancel) {
        RequestAbort();
        return E_ABORT;
    }
    const HRESULT result = Guarded([&] {
        // Read here, not when the binding starts: Wine has no reply headers by then.
        if (!JudgeReplyHead(dwResponseCode, szResponseHeaders))
            return E_ABORT;
        TakeServerFileName();
        HRESULT verdict = S_OK;
        const bool emptyReply = m_head.ContentLength == 0;
        if (IsRefusedStatus(dwResponseCode) || emptyReply) {
            verdict = E_ABORT;
            Error(static_cast<int>(dwResponseCode), ResponseCodeToText(static_cast<HRESULT>(dwResponseCode)));
            if (!m_owner)
                return E_ABORT;
        }
        if (m_owner->OnResponse) {
            const TOnResponseEvent handler = m_owner->OnResponse;
            wchar_t* extra = nullptr;
            verdict = handler(static_cast<TObject*>(this), dwResponseCode, szResponseHeaders, szRequestHeaders, extra);
            if (szAdditionalRequestHeaders)
                *szAdditionalRequestHeaders = extra;
            else
                ::CoTaskMemFree(extra);
            if (!m_owner)
                return E_ABORT;
        }
        if (FAILED(verdict))
            return verdict;
        if (m_owner->m_downloadMethod == dmFile && !m_failed)
            OpenTargetFile(m_rangeBegin != 0 && (LowerCase(m_head.AcceptRanges) == L"bytes" || dwResponseCode == 206));
        return verdict;
    });
    if (FAILED(result) && !m_failed) {
        // Wine's urlmon ignores a refusal here and would deliver the reply: we end the binding.
        m_failed = true;
        m_failure = E_ABORT;
        RequestAbort();
    }
    return result;
}

// --- binding notices --------------------------------------------------------------------------------

HRESULT STDMETHODCALLTYPE TBSCB::OnStartBinding(DWORD, IBinding* pib)
{
    m_binding = pib;  // the binding thread's: it aborts the binding
    return AnswerOnCaller(E_FAIL, [&] {
        if (!m_owner || m_owner->m_cancel)
            return E_FAIL;
        bool cancel = false;
        if (!Fire(&TCustomUrlDownload::OnBeforeDownload, m_info.get(), m_info->Url, m_info->FileName,
                  m_info->FileExtension, m_info->Host, m_info->DownloadFolder, m_info->ContentLength, cancel))
            return E_FAIL;
        m_owner->m_fileName = m_info->FileName;
        m_owner->m_downloadFolder = m_info->DownloadFolder;
        if (m_previous)
            m_previous->OnStopBinding(200, nullptr);
        if (m_owner->m_downloadMethod == dmStream)
            m_info->FileName.clear();  // the body goes to memory
        else if (m_info->FileName.empty() && !m_owner->m_newName)
            m_info->FileName = NameFromUrl();
        if (!cancel &&
            !Fire(&TCustomUrlDownload::OnStartBinding, static_cast<TObject*>(this), cancel, pib, m_info->FileName,
                  m_info->ContentLength))
            return E_FAIL;
        if (cancel) {
            m_owner->m_cancel = true;
            return E_FAIL;
        }
        return S_OK;
    });
}

String TBSCB::NameFromUrl() const
{
    const String name = m_owner->FileNameFromUrl(m_info->Url);
    return name.find(L'.') != String::npos ? name : m_owner->m_defaultUrlFileName;
}

HRESULT STDMETHODCALLTYPE TBSCB::GetPriority(LONG* pnPriority)
{
    if (pnPriority)
        *pnPriority = THREAD_PRIORITY_NORMAL;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TBSCB::OnLowResource(DWORD)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE TBSCB::OnProgress(ULONG ulProgress, ULONG ulProgressMax, ULONG ulStatusCode,
                                            LPCWSTR szStatusText)
{
    if (ulStatusCode == BINDSTATUS_DOWNLOADINGDATA) {
        m_lastNoticeTick = ::GetTickCount64();
        // One comes with every piece of the reply and answers nothing: the binding thread reads on
        // while the caller's thread hears of it.
        const String text = szStatusText ? szStatusText : L"";
        PostToCaller([this, ulProgress, ulProgressMax, text] {
            TakeProgress(ulProgress, ulProgressMax, BINDSTATUS_DOWNLOADINGDATA, text.c_str());
        });
        return S_OK;
    }
    if (ulStatusCode == BINDSTATUS_SENDINGREQUEST) {
        // One comes with every piece of a request body (urlmon writes it in pieces of 128 KiB), each
        // the same, and answers nothing: the binding thread sends on while the caller's thread hears
        // of it, once for the pieces that went out since it last heard. Waiting for the caller at
        // every piece would hold a large upload to the pace of thread switches.
        if (m_sendingNoticeQueued.exchange(true))
            return S_OK;
        const String text = szStatusText ? szStatusText : L"";
        PostToCaller([this, ulProgress, ulProgressMax, text] {
            m_sendingNoticeQueued = false;
            TakeProgress(ulProgress, ulProgressMax, BINDSTATUS_SENDINGREQUEST, text.c_str());
        });
        return S_OK;
    }
    return AnswerOnCaller(E_ABORT, [&] { return TakeProgress(ulProgress, ulProgressMax, ulStatusCode, szStatusText); });
}

HRESULT TBSCB::TakeProgress(ULONG ulProgress, ULONG ulProgressMax, ULONG ulStatusCode, LPCWSTR szStatusText)
{
    if (!m_owner)
        return S_OK;
    if (m_owner->m_cancel) {
        RequestAbort();
        return S_OK;
    }
    if (m_previous) {
        if (ulStatusCode == BINDSTATUS_CONTENTDISPOSITIONATTACH)
            return S_OK;
        m_previous->OnProgress(ulProgress, ulProgressMax, ulStatusCode, szStatusText);
    }
    if (ulStatusCode == BINDSTATUS_REDIRECTING) {
        m_redirected = true;
        m_info->BoundBindVerb = static_cast<std::uint32_t>(TBindVerb::Get);
        const String destination = szStatusText ? szStatusText : L"";
        const String from = m_hopUrl.empty() ? m_owner->m_url : m_hopUrl;
        m_hopUrl = destination;
        if (++m_redirects > kMaxRedirects) {
            Fail(INET_E_REDIRECT_FAILED, static_cast<int>(INET_E_REDIRECT_FAILED),
                 L"Error: More than " + std::to_wstring(kMaxRedirects) + L" redirects; the last one led to " +
                     destination);
            return E_ABORT;
        }
        // Every hop, also one back to the same address: a loop shows as what it is.
        if (m_owner->OnRedirect) {
            bool abortRedirect = false;
            if (!Fire(&TCustomUrlDownload::OnRedirect, static_cast<TObject*>(this), abortRedirect, from,
                      destination))
                return S_OK;
            if (abortRedirect) {
                m_owner->m_cancel = true;
                RequestAbort();
                return E_INVALIDARG;
            }
        }
    }
    if (ulStatusCode == BINDSTATUS_DOWNLOADINGDATA)
        m_downloadingReported = true;
    // Wine reports no "downloading" notice for a reply that arrives in one piece: give the
    // handler the one it would have had on Windows.
    if (ulStatusCode == BINDSTATUS_ENDDOWNLOADDATA && !m_downloadingReported) {
        m_downloadingReported = true;
        ReportProgress(ulProgress, ulProgressMax, BINDSTATUS_DOWNLOADINGDATA, szStatusText);
    }
    ReportProgress(ulProgress, ulProgressMax, ulStatusCode, szStatusText);
    return S_OK;
}

void TBSCB::ReportProgress(ULONG progress, ULONG progressMax, ULONG statusCode, LPCWSTR statusText)
{
    if (!m_owner || !m_owner->OnProgress)
        return;
    TProgressTexts texts;
    texts.Status = ResponseCodeToText(static_cast<HRESULT>(statusCode));
    if (progressMax < progress)
        progressMax = progress;
    const ULONG fileSize = progressMax;
    if (statusCode == BINDSTATUS_DOWNLOADINGDATA) {
        if (progress > 0)
            FormatByteSize(progress, texts.Downloaded);
        if (progress != 0 && progressMax != 0)
            texts.Percent = Format(L"%.1f %%", {static_cast<double>(progress) / progressMax * 100});
        ::QueryPerformanceCounter(&m_currentCount);
        const double elapsed = std::nearbyint(static_cast<double>(m_currentCount.QuadPart - m_startCount.QuadPart) /
                                              static_cast<double>(m_frequency.QuadPart));
        if (m_currentCount.QuadPart != m_startCount.QuadPart)
            texts.ElapsedTime = SecondsToTimeText(static_cast<std::int32_t>(elapsed));
        const double speed = progress > 0 && elapsed > 0 ? progress / 1024.0 / elapsed : 0;
        texts.Speed = Format(L"%.1f kb/sec", {speed});
        if (progressMax != 0 && speed > 0 && progress < progressMax)
            texts.RemainingTime = SecondsToTimeText(static_cast<std::int32_t>(
                std::nearbyint(progressMax / speed / 1000) - std::nearbyint(progress / speed / 1000)));
        else
            texts.RemainingTime = SecondsToTimeText(0);
    } else if (statusCode == BINDSTATUS_ENDDOWNLOADDATA) {
        progress = progressMax = 0;
        texts.Downloaded = texts.Status = L"Done.";
        texts.Percent = L"100%";
        texts.Speed = L"0/00kb/sec";
        texts.RemainingTime = L"00.00.00";
    }
    Fire(&TCustomUrlDownload::OnProgress, static_cast<TObject*>(this), progress, progressMax, statusCode, fileSize,
         statusText, texts);
}

HRESULT STDMETHODCALLTYPE TBSCB::OnDataAvailable(DWORD grfBSCF, DWORD, FORMATETC*, STGMEDIUM* pstgmed)
{
    m_lastNoticeTick = ::GetTickCount64();
    if (pstgmed && pstgmed->tymed == TYMED_ISTREAM && !m_stream)
        m_stream = pstgmed->pstm;
    // The caller's thread hears of the notice before it gets the data read after it (so a target
    // file is open by then); the binding thread reads at once instead of waiting for it.
    if (PostToCaller([this, grfBSCF] { TakeDataNotice(grfBSCF); }) && !m_stopRequested)
        ReadReply();  // here, on the binding thread: a long read holds no window of the caller's
    return S_OK;
}

void TBSCB::TakeDataNotice(DWORD grfBSCF)
{
    if (!m_owner || m_failed || m_wholeByLength)
        return;
    if (m_owner->m_cancel) {
        RequestAbort();
        return;
    }
    const HRESULT taken = Guarded([&] {
        if (!Fire(&TCustomUrlDownload::OnDataAvailableInfo, static_cast<TObject*>(this), grfBSCF,
                  DataAvailableFlagsToText(grfBSCF)))
            return S_OK;
        RestartTimeOut();
        // Also for a reply without HTTP's response step (another protocol): its file opens here.
        if (!m_fileStream && !m_info->FileName.empty() && m_owner->m_downloadMethod == dmFile)
            OpenTargetFile(false);
        return S_OK;
    });
    if (FAILED(taken))
        Fail(taken, static_cast<int>(taken), ResponseCodeToText(taken));
}

HRESULT STDMETHODCALLTYPE TBSCB::OnObjectAvailable(REFIID, IUnknown* punk)
{
    {
        const std::lock_guard lock(m_boundObjectLock);
        m_boundObject = punk;
    }
    if (m_stopRequested && m_binding)
        m_binding->Abort();
    return S_OK;
}

// --- the bound document's properties ---------------------------------------------------------------

HRESULT STDMETHODCALLTYPE TBSCB::OnChanged(DISPID dispID)
{
    if (dispID != DISPID_READYSTATE)
        return S_OK;
    ComPtr<IDispatch> document;
    {
        const std::lock_guard lock(m_boundObjectLock);
        if (!m_boundObject || FAILED(m_boundObject.As(&document)))
            return S_OK;
    }
    VARIANT state;
    ::VariantInit(&state);
    DISPPARAMS none{};
    if (SUCCEEDED(document->Invoke(DISPID_READYSTATE, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none,
                                   &state, nullptr, nullptr)) &&
        SUCCEEDED(::VariantChangeType(&state, &state, 0, VT_I4)) && state.lVal == READYSTATE_COMPLETE)
        ::PostThreadMessageW(::GetCurrentThreadId(), WM_USER + 1, 0, 0);
    ::VariantClear(&state);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TBSCB::OnRequestEdit(DISPID)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE TBSCB::OnStopBinding(HRESULT hresult, LPCWSTR szError)
{
    m_stopSeen = true;  // the binding thread's loop ends
    const HRESULT result = AnswerOnCaller(hresult, [&] {
        StopBinding(hresult, szError, true);
        return hresult;
    });
    m_binding.Reset();  // the binding holds us as well: let both go
    return result;
}

void TBSCB::StopBinding(HRESULT hresult, LPCWSTR szError, bool fromBinding)
{
    if (m_stopReported)
        return;  // the wait gave up on urlmon and ended the request itself; this is the late notice
    m_stopReported = true;
    Guarded([&] {
        // urlmon's objects are touched only while the binding thread waits for this call.
        if (m_previous && m_bindCtx && fromBinding) {
            const HRESULT hr = m_bindCtx->RegisterObjectParam(const_cast<wchar_t*>(kHolderParam), m_previous.Get());
            if (FAILED(hr))
                Error(static_cast<int>(::GetLastError()), SysErrorMessage(::GetLastError()));
            else
                Connect(hr, L"Registering new moniker: ");
            m_previous.Reset();
        }
        if (m_timer)
            m_timer->SetEnabled(false);
        if (fromBinding && m_binding && m_owner) {
            CLSID protocol{};
            DWORD result = 0;
            TCoTaskMemString text;
            const HRESULT hr = m_binding->GetBindResult(&protocol, &result, text.Put(), nullptr);
            if (FAILED(hr))
                Error(static_cast<int>(hr), ResponseCodeToText(hr));
            else
                Fire(&TCustomUrlDownload::OnGetBindResults, static_cast<TObject*>(this), protocol, result,
                     static_cast<const wchar_t*>(text.Get()), ResponseCodeToText(static_cast<HRESULT>(result)));
        }
        hresult = FinalResult(hresult);
        if (m_owner && m_owner->m_downloadMethod == dmFile && SUCCEEDED(hresult) && !m_fileStream && m_tempPath.empty() &&
            !m_info->FileName.empty())
            OpenTargetFile(false);  // a whole reply without a body is an empty file
        if (!FinishTargetFile(SUCCEEDED(hresult) && !m_failed))
            hresult = m_failure;
        m_succeeded = SUCCEEDED(hresult);
        if (Fire(&TCustomUrlDownload::OnStopBinding, static_cast<TObject*>(this), hresult, szError)) {
            m_owner->SetState(sStopped);
            if (m_owner)
                Fire(&TCustomUrlDownload::OnStreamComplete, static_cast<TObject*>(this),
                     static_cast<TStream*>(&m_memoryStream), hresult);
        }
        return S_OK;
    });
    FinishTargetFile(false);  // after a failure inside the events above: nothing half-written stays
    // Nothing may keep the request waiting, whatever a handler above did.
    m_stateByte = 3;
    Guarded([&] {
        EndBinding();
        return S_OK;
    });
}

// --- bind information -------------------------------------------------------------------------------

HRESULT STDMETHODCALLTYPE TBSCB::GetBindInfo(DWORD* grfBINDF, BINDINFO* pbindinfo)
{
    if (!grfBINDF || !pbindinfo)
        return E_INVALIDARG;
    if (!m_info)
        return E_UNEXPECTED;
    return AnswerOnCaller(E_ABORT, [&] {
        *grfBINDF = m_info->BindF;
        FillBindInfo(*pbindinfo);
        Fire(&TCustomUrlDownload::OnGetBindInfo, static_cast<TObject*>(this), *grfBINDF, *pbindinfo);
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE TBSCB::GetBindInfoEx(DWORD* grfBINDF, BINDINFO* pbindinfo, DWORD* grfBINDF2,
                                               DWORD* pdwReserved)
{
    if (!grfBINDF || !pbindinfo || !grfBINDF2)
        return E_INVALIDARG;
    if (!m_info)
        return E_UNEXPECTED;
    if (pdwReserved)
        *pdwReserved = 0;
    return AnswerOnCaller(E_ABORT, [&] {
        // Fired before filling, so the component's values win.
        Fire(&TCustomUrlDownload::OnGetBindInfoEx, static_cast<TObject*>(this), *grfBINDF, *pbindinfo, *grfBINDF2);
        *grfBINDF = m_info->BindF;
        *grfBINDF2 = m_info->BindF2;
        FillBindInfo(*pbindinfo);
        return S_OK;
    });
}

void TBSCB::FillBindInfo(BINDINFO& info)
{
    // The caller says how much of the structure it has; older callers have less than we know.
    const ULONG size = info.cbSize;
    if (size < offsetof(BINDINFO, iid))
        throw EOleSysError(E_INVALIDARG);
    std::memset(&info, 0, std::min<size_t>(size, sizeof(BINDINFO)));
    info.cbSize = size;
    const bool redirected = m_redirected;
    info.dwBindVerb = redirected ? static_cast<DWORD>(TBindVerb::Get) : m_info->BindVerb;
    info.grfBindInfoF = m_info->BindInfoF;
    info.dwCodePage = m_info->CodePage;
    info.szExtraInfo = m_info->ExtraInfo.empty() ? nullptr : WideToTaskMem(m_info->ExtraInfo);
    info.securityAttributes.nLength = sizeof(SECURITY_ATTRIBUTES);
    // The descriptor text is no SECURITY_DESCRIPTOR: handing its characters over would be garbage.
    info.securityAttributes.lpSecurityDescriptor = nullptr;
    info.securityAttributes.bInheritHandle = m_info->InheritHandle ? TRUE : FALSE;
    if (redirected)
        return;
    const auto verb = static_cast<TBindVerb>(m_info->BindVerb);
    if (verb == TBindVerb::Custom)
        info.szCustomVerb = m_info->CustomVerb.empty() ? nullptr : WideToTaskMem(m_info->CustomVerb);
    if (verb == TBindVerb::Post && m_info->PostData && m_info->PostData->Bytes().size() <= kMaxBlockBody) {
        FillBodyBlock(info, m_info->PostData->Bytes());
        return;
    }
    std::unique_ptr<TStream> body;
    if (!m_body && verb == TBindVerb::Post && m_info->PostData)
        body = std::make_unique<TRequestBodyReader>(m_info->PostData);
    else if (!m_body && verb == TBindVerb::Put && !m_info->PutFileName.empty())
        body = std::make_unique<TFileStream>(m_info->PutFileName, fmOpenRead | fmShareDenyWrite);
    if (body)
        m_body = TStreamAdapter::Create(
            std::make_unique<TPacedBody>(std::move(body), [this] { return KeepSending(); }).release(), soOwned);
    if (m_body && (verb == TBindVerb::Post || verb == TBindVerb::Put)) {
        // A stream, not one memory block: urlmon sends it piece by piece, where a block would be
        // copied whole by urlmon and again by WinINet. A Put streams straight from its file.
        STATSTG stat{};
        OleCheck(m_body->Stat(&stat, STATFLAG_NONAME));
        if (stat.cbSize.QuadPart > MAXDWORD) {
            // urlmon and WinINet announce the body's length in 32 bits: a longer body would go out
            // under a length cut to its low bits, and the server would take the wrong bytes.
            Fail(E_INVALIDARG, static_cast<int>(E_INVALIDARG),
                 L"Error: A request body of " + std::to_wstring(stat.cbSize.QuadPart) +
                     L" bytes is too large to send; the most is 4294967295 bytes.");
            throw EAbort(L"The request body is too large to send");
        }
        const LARGE_INTEGER start{};
        OleCheck(m_body->Seek(start, STREAM_SEEK_SET, nullptr));  // a repeated request reads from the start
        info.stgmedData.tymed = TYMED_ISTREAM;
        info.stgmedData.pstm = m_body.Get();
        info.stgmedData.pstm->AddRef();  // the medium's own reference, released with it
        info.cbstgmedData = static_cast<DWORD>(stat.cbSize.QuadPart);
    }
}

void TBSCB::FillBodyBlock(BINDINFO& info, std::string_view bytes)
{
    // urlmon frees the block with the binding information it copied (ReleaseBindInfo).
    const HGLOBAL block = ::GlobalAlloc(GMEM_FIXED, std::max<std::size_t>(bytes.size(), 1));
    if (!block)
        throw EOutOfMemory(L"Out of memory for the request body");
    std::memcpy(block, bytes.data(), bytes.size());
    info.stgmedData.tymed = TYMED_HGLOBAL;
    info.stgmedData.hGlobal = block;
    info.cbstgmedData = static_cast<DWORD>(bytes.size());
}

// --- bind host --------------------------------------------------------------------------------------

HRESULT STDMETHODCALLTYPE TBSCB::CreateMoniker(LPOLESTR, IBindCtx*, IMoniker** ppmk, DWORD)
{
    if (!ppmk || !m_info)
        return E_INVALIDARG;
    return ::CreateURLMonikerEx(nullptr, m_info->Url.c_str(), ppmk, URL_MK_UNIFORM);
}

HRESULT STDMETHODCALLTYPE TBSCB::MonikerBindToStorage(IMoniker*, IBindCtx*, IBindStatusCallback*, REFIID, void**)
{
    if (!m_moniker || !m_bindCtx)
        return E_UNEXPECTED;
    return m_moniker->BindToStorage(m_bindCtx.Get(), nullptr, IID_IStream,
                                    reinterpret_cast<void**>(m_stream.ReleaseAndGetAddressOf()));
}

HRESULT STDMETHODCALLTYPE TBSCB::MonikerBindToObject(IMoniker*, IBindCtx*, IBindStatusCallback*, REFIID, void**)
{
    if (!m_moniker || !m_bindCtx)
        return E_UNEXPECTED;
    return m_moniker->BindToObject(m_bindCtx.Get(), nullptr, IID_IStream,
                                   reinterpret_cast<void**>(m_stream.ReleaseAndGetAddressOf()));
}

// --- authentication ---------------------------------------------------------------------------------

HRESULT STDMETHODCALLTYPE TBSCB::Authenticate(HWND* phwnd, LPWSTR* pszUsername, LPWSTR* pszPassword)
{
    return DoAuthenticate(phwnd, pszUsername, pszPassword, nullptr);
}

HRESULT STDMETHODCALLTYPE TBSCB::AuthenticateEx(HWND* phwnd, LPWSTR* pszUsername, LPWSTR* pszPassword,
                                                AUTHENTICATEINFO* pauthinfo)
{
    return DoAuthenticate(phwnd, pszUsername, pszPassword, pauthinfo);
}

HRESULT TBSCB::DoAuthenticate(HWND* phwnd, LPWSTR* pszUsername, LPWSTR* pszPassword, AUTHENTICATEINFO* info)
{
    if (!phwnd || !pszUsername || !pszPassword)
        return E_INVALIDARG;
    *phwnd = nullptr;
    *pszUsername = *pszPassword = nullptr;
    return AnswerOnCaller(E_ABORT, [&] {
        HWND window = nullptr;
        String userName, password;
        HRESULT rezult = S_OK;
        if (info)
            Fire(&TCustomUrlDownload::OnAuthenticateEx, static_cast<TObject*>(this), window, userName, password,
                 static_cast<const AUTHENTICATEINFO*>(info), rezult);
        else
            Fire(&TCustomUrlDownload::OnAuthenticate, static_cast<TObject*>(this), window, userName, password, rezult);
        *phwnd = window;
        *pszUsername = userName.empty() ? nullptr : WideToTaskMem(userName);
        *pszPassword = password.empty() ? nullptr : WideToTaskMem(password);
        return rezult;
    });
}
