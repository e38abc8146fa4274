// What the download callback accepts: whether a reply is HTTP, whole and wanted, which file name a
// server may give it, and the final result of a request.
#include "web/download/BSCB.h"

#include "rtl/FileSystem.h"
#include "rtl/StringRoutines.h"
#include "web/download/ServerFileName.h"
#include "web/download/UrlDownload.h"
#include "web/download/UrlDownloadTools.h"

#include <wininet.h>

#include <algorithm>
#include <climits>

bool TBSCB::IsHttpUrl() const
{
    const String url = LowerCase(m_info ? m_info->Url : String());
    return url.starts_with(L"http://") || url.starts_with(L"https://");
}

bool TBSCB::JudgeReplyHead(DWORD status, const wchar_t* headers)
{
    m_responded = true;
    m_head = ReadReplyHead(headers ? headers : L"");
    m_info->ContentLength = m_head.ContentLength < 0 ? 0 : static_cast<int>(std::min<std::int64_t>(m_head.ContentLength, INT_MAX));
    m_replyBody.Start(m_head, m_owner->m_maxReplySize);
    // Wine makes "HTTP/1.0 200 OK" of any bytes that are no HTTP, and passes a lone interim reply
    // (100 Continue and nothing after it) off as the answer.
    if (!m_head.IsHttp) {
        Fail(INET_E_DOWNLOAD_FAILURE, static_cast<int>(INET_E_DOWNLOAD_FAILURE), L"Error: The server's reply is not HTTP.");
        return false;
    }
    if (status < 200) {
        Fail(INET_E_DOWNLOAD_FAILURE, static_cast<int>(status),
             L"Error: The server sent only an interim reply (" + std::to_wstring(status) + L").");
        return false;
    }
    if (m_replyBody.AnnouncedOverLimit()) {
        Fail(HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE), static_cast<int>(HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE)),
             L"Error: The reply announces " + std::to_wstring(m_head.ContentLength) + L" bytes, more than the " +
                 std::to_wstring(m_owner->m_maxReplySize) + L" this request takes.");
        return false;
    }
    return true;
}

bool TBSCB::IsRefusedStatus(DWORD status) const
{
    // A redirect that reaches us was not followed (another scheme, or no Location): its own body
    // is not what was asked for.
    return status >= 400 || (status >= 300 && status < 400);
}

void TBSCB::TakeServerFileName()
{
    // A name the caller chose, or chose again by renaming, stays the caller's.
    if (m_owner->m_downloadMethod != dmFile || m_owner->m_callerNamedFile || m_owner->m_newName)
        return;
    String name = PlainFileName(DispositionFileName(m_head.Disposition));
    if (name.empty() || name == m_info->FileName)
        return;
    if (!KeepFileExistsPolicy(name)) {
        // The caller's policy skips an existing file: the request ends quietly, as when it was
        // skipped before it was sent.
        m_failed = true;
        m_failure = E_ABORT;
        RequestAbort();
        return;
    }
    m_info->FileName = m_owner->m_fileName = name;
}

bool TBSCB::KeepFileExistsPolicy(String& name)
{
    const String path = m_info->DownloadFolder + name;
    if (!FileExists(path))
        return true;
    TFileExistsOption action = m_owner->m_fileExistsOption;
    String newName;
    if (!Fire(&TCustomUrlDownload::OnFileExists, action, path, newName))
        return false;
    if (action == feSkip)
        return false;
    if (action == feRename) {
        name = m_owner->RenamedFileName(name, newName);
        if (name.empty())
            return false;
    }
    return true;  // overwritten, but only once the download has succeeded
}

HRESULT TBSCB::FinalResult(HRESULT platformResult)
{
    if (m_timedOut) {
        Error(static_cast<int>(INET_E_CONNECTION_TIMEOUT), ResponseCodeToText(INET_E_CONNECTION_TIMEOUT));
        return INET_E_CONNECTION_TIMEOUT;
    }
    if (m_failed)
        return m_failure;
    if (m_wholeByLength)
        return S_OK;  // we ended the binding ourselves once the announced length had arrived
    if (FAILED(platformResult)) {
        const bool cancelled = m_owner && m_owner->m_cancel;
        if (!m_errorReported && !cancelled) {
            // A server may answer an upload it refuses and close at once; Wine's urlmon then fails
            // the sending and never reads the answer. Say where it broke off, not just "Failed".
            const bool brokeOffSending = !m_responded && m_lastSentTick != 0;
            Error(static_cast<int>(platformResult),
                  (brokeOffSending ? String(L"Error: The server ended the connection while the request body was being "
                                            L"sent, before any answer: ")
                                   : String()) +
                      ResponseCodeToText(platformResult));
        }
        return platformResult;
    }
    if (!IsHttpUrl())
        return platformResult;
    // Wine ends these with success: the component knows better.
    if (!m_responded) {
        Error(static_cast<int>(INET_E_DOWNLOAD_FAILURE), L"Error: The server closed the connection without an answer.");
        return INET_E_DOWNLOAD_FAILURE;
    }
    if (m_replyBody.Short()) {
        Error(static_cast<int>(INET_E_DOWNLOAD_FAILURE),
              L"Error: The reply ended after " + std::to_wstring(m_replyBody.Received()) + L" of its " +
                  std::to_wstring(m_head.ContentLength) + L" bytes.");
        return INET_E_DOWNLOAD_FAILURE;
    }
    return platformResult;
}
