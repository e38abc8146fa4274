#pragma once
// The events of the download component. The Sender of most is the request's callback object; the
// out-strings of the COM-facing ones are task-memory wide strings, as the platform takes them.
#include "rtl/Event.h"
#include "rtl/Stream.h"
#include "rtl/String.h"
#include "web/download/UrlDownloadOptions.h"

#include <windows.h>
#include <urlmon.h>

class TCustomUrlDownload;
class TInfoData;

using TStateChangeEvent = TEvent<void(TState state)>;
using TErrorEvent = TEvent<void(int errorCode, const String& stError)>;
using TOnConnectEvent = TEvent<void(TObject* sender, HRESULT res, const String& stMessage)>;
using TOnBeforeDownloadEvent =
    TEvent<void(TInfoData* sender, const String& url, const String& fileName, const String& fileExtension,
                const String& host, const String& downloadFolder, int fileSize, bool& cancel)>;
using TOnStartBindingEvent =
    TEvent<void(TObject* sender, bool& cancel, IBinding* pib, const String& fileName, int fileSize)>;
// szAdditionalHeaders holds the composed block on entry; a handler that replaces it frees the old one.
using TBeginningTransactionEvent = TEvent<HRESULT(TObject* sender, const wchar_t* szURL, const wchar_t* szHeaders,
                                                  DWORD dwReserved, wchar_t*& szAdditionalHeaders)>;
using TOnResponseEvent = TEvent<HRESULT(TObject* sender, DWORD dwResponseCode, const wchar_t* szResponseHeaders,
                                        const wchar_t* szRequestHeaders, wchar_t*& szAdditionalRequestHeaders)>;
using TRedirect = TEvent<void(TObject* sender, bool& abortRedirect, const String& fromUrl, const String& destUrl)>;

// The texts of one progress notice, formatted for display.
struct TProgressTexts {
    String Downloaded, ElapsedTime, Speed, RemainingTime, Status, Percent;
};
using TOnProgressEvent = TEvent<void(TObject* sender, ULONG ulProgress, ULONG ulProgressMax, ULONG ulStatusCode,
                                     ULONG fileSize, const wchar_t* szStatusText, const TProgressTexts& texts)>;
using TOnDataAvailableInfoEvent = TEvent<void(TObject* sender, DWORD grfBSCF, const String& status)>;
// A handler may point Buffer at bytes of its own (which it keeps owning) to store those instead.
using TOnDataAvailableEvent = TEvent<void(TObject* sender, BYTE*& buffer, DWORD& bufLength)>;
using TOnGetBindInfoEvent = TEvent<void(TObject* sender, DWORD& grfBINDF, BINDINFO& bindInfo)>;
using TOnGetBindInfoExEvent =
    TEvent<void(TObject* sender, DWORD& grfBINDF, BINDINFO& bindInfo, DWORD& grfBINDF2)>;
using TOnGetBindResultsEvent = TEvent<void(TObject* sender, const CLSID& clsidProtocol, DWORD dwResult,
                                           const wchar_t* szResult, const String& stResult)>;
using TOnStopBindingEvent = TEvent<void(TObject* sender, HRESULT result, const wchar_t* szError)>;
using TOnStreamCompleteEvent = TEvent<void(TObject* sender, TStream* stream, HRESULT result)>;
using TTerminateEvent = TEvent<void(TObject* sender, int threadId, const String& fileName, bool& cancel)>;
using TOnCompleteEvent =
    TEvent<void(TCustomUrlDownload* sender, const String& fileNameAndPath, const String& fileName,
                const String& folderName, const String& extension, int activeConnections)>;
using TFileExistsEvent = TEvent<void(TFileExistsOption& action, const String& fileName, String& newFileName)>;
using TOnResumeEvent = TEvent<void(TObject* sender, const String& fileName, DWORD& action)>;

using TAuthenticateEvent =
    TEvent<void(TObject* sender, HWND& window, String& userName, String& password, HRESULT& rezult)>;
using TAuthenticateExEvent = TEvent<void(TObject* sender, HWND& window, String& userName, String& password,
                                         const AUTHENTICATEINFO* info, HRESULT& rezult)>;
using TOnGetWindowEvent = TEvent<HRESULT(TObject* sender, const GUID& reason, HWND& window)>;
using TOnQueryInterfaceEvent = TEvent<void(TObject* sender, const IID& iid, void*& obj)>;
using TOnQueryServiceEvent =
    TEvent<void(TObject* sender, const GUID& guidService, const IID& riid, void*& obj)>;
using TOnPutPropertyEvent = TEvent<HRESULT(TObject* sender, MONIKERPROPERTY mkp, const wchar_t* val)>;
using TOnSecurityProblemEvent = TEvent<HRESULT(TObject* sender, DWORD dwProblem, const String& problemText)>;
using TOnCodeInstallProblemEvent = TEvent<HRESULT(TObject* sender, ULONG ulStatusCode, const wchar_t* szDestination,
                                                  const wchar_t* szSource, DWORD dwReserved, const String& stResult)>;
using TOnGetRootSecurityIdEvent =
    TEvent<HRESULT(TObject* sender, BYTE* pbSecurityId, DWORD* pcbSecurityId, DWORD_PTR dwReserved)>;
using TOnGetClientCertEvent = TEvent<HRESULT(TObject* sender, BYTE** ppbCert, DWORD* pcbCert)>;
