// The engine window's named web addresses and the update check. The reply comes from the network
// and is judged by the rules of TUpdateReply; nothing of it reaches a command line unchecked.
#include "recorder/EngineWnd.h"

#include "apptools/SPTools.h"
#include "recorder/AnsiText.h"
#include "recorder/core/ServerQuery.h"
#include "recorder/core/UpdateReply.h"
#include "rtl/DateTime.h"
#include "rtl/StringRoutines.h"
#include "toolkit/objects/Owned.h"
#include "recorder/RecorderMessages.h"
#include "recorder/UpdateTransfer.h"
#include "web/download/UrlDownload.h"

#include <cmath>
#include <cstdio>

namespace {

// The maker's update server, for an installation whose constants name none.
constexpr wchar_t kBuiltInUpdateUrl[] = L"http://update.example.com/update/";

// The channel value, read with read access only: a normal user may read the machine's key.
std::string ChannelValue(const String& regPath)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, (L"Software\\" + regPath).c_str(), 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS)
        return "unknow";
    TOwnedKey owned(key);
    wchar_t value[512] = {};
    DWORD size = sizeof(value) - sizeof(wchar_t);
    DWORD type = 0;
    if (::RegQueryValueExW(key, L"CHL", nullptr, &type, reinterpret_cast<BYTE*>(value), &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return "unknow";
    return ToAnsi(value);
}

}  // namespace

String TfrmEngineWnd::GetNamedUrl(const String& name, bool withQuery)
{
    String url = m_settings->ReadConst(L"URL." + name);
    if (url.empty() && SameText(name, L"update"))
        url = kBuiltInUpdateUrl;
    if (!Trim(url).empty())
        url = StringReplaceAll(url, L"%exepath%", ProgramFolder(), true);
    else
        url = m_settings->ReadConst(L"URL.Redirect");
    if (withQuery && StartsWithText(url, L"http"))
        url = AppendUrlParam(url, L"&ACTION=" + name + BuildServerQuery());
    return url;
}

String TfrmEngineWnd::BuildServerQuery()
{
    recorder::TServerQueryValues values;
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    char stamp[8];
    std::snprintf(stamp, sizeof(stamp), "%02u%03u", now.wSecond, now.wMilliseconds);
    values.TimeStamp = stamp;
    values.MagicWord = ToAnsi(m_settings->ReadConst(L"App.MagicWord"));
    values.Language = ToAnsi(m_settings->ReadString(L"Language", L"English"));
    values.PackedVersion = m_settings->PackedVersion();
    values.SubVersion = m_settings->SubVersion();
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof(version);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (::GetVersionExW(&version)) {
#pragma GCC diagnostic pop
        values.WindowsMajor = version.dwMajorVersion;
        values.WindowsMinor = version.dwMinorVersion;
        values.ServicePack = ToAnsi(version.szCSDVersion);
    }
    values.SystemLanguageId = ::GetSystemDefaultLangID();
    values.Channel = ChannelValue(m_settings->ReadConst(L"App.RegPath"));
    return FromAnsi(recorder::BuildServerQuery(values));
}

void TfrmEngineWnd::OpenUrl(const String& url)
{
    OpenUrlInBrowser(frmMainForm && frmMainForm->HandleAllocated() ? frmMainForm->Handle() : Handle(), url);
}

void TfrmEngineWnd::OpenNamedUrl(const String& name)
{
    OpenUrl(GetNamedUrl(name, true));
}

void TfrmEngineWnd::CheckForUpdate(bool manual)
{
    if (manual)
        m_manualUpdateCheck = true;
    if (m_updateBusy)
        return;  // the running check's reply is handled as manual when this call was
    m_updateBusy = true;
    m_updateCancelled = false;
    // The request runs on a worker; its end comes back as WM_UPDATE_CHECK_ENDED, whatever loop (a
    // modal dialog's too) the GUI thread is in by then.
    try {
        auto connection = std::make_unique<TUrlDownload>(nullptr);
        SetUpUpdateConnection(*connection);
        m_updateTransfer = std::make_unique<TUpdateTransfer>(std::move(connection), GetNamedUrl(L"update", true),
                                                             Handle(), WM_UPDATE_CHECK_ENDED, ++m_updateTransferId);
        m_updateTransfer->Start();
    } catch (...) {
        m_updateTransfer.reset();
        HandleUpdateReply({});  // no worker: a failed check
    }
}

void TfrmEngineWnd::SetUpUpdateConnection(TUrlDownload& connection)
{
    connection.SetName(L"iedNetConnection");
    connection.SetDownloadMethod(dmStream);
    // A hostile or broken server can neither hold memory nor keep the check busy: a small reply, a
    // few seconds in all, and at most 5 s of silence.
    connection.SetTimeOut(5000);
    connection.SetTotalTimeOut(15000);
    connection.SetMaxReplySize(16 * 1024);
    TStringList header;
    header.Add(L"Content-Type: application/x-www-form-urlencoded");
    connection.SetAdditionalHeader(&header);
    connection.SetDefaultProtocol(L"http://");
    connection.SetDefaultUrlFileName(L"index.html");
    connection.SetUserAgent(L"Chatvault/1.0 (+http://www.example.com/chatvault/)");
}

void TfrmEngineWnd::UpdateTransferEnded(WPARAM id)
{
    if (!m_updateTransfer || id != m_updateTransferId)
        return;  // a transfer let go of at a close that came too late
    const std::unique_ptr<TUpdateTransfer> transfer = std::move(m_updateTransfer);
    transfer->WaitUntilEnded(INFINITE);  // it posted as its last step
    HandleUpdateReply(transfer->Result());
}

void TfrmEngineWnd::AutoCheckForUpdate()
{
    // Turned off, the check sends nothing at all: the user's choice covers the request, not only
    // what is shown of its reply.
    if (!m_settings->ReadConstBool(L"Update.Enable", false) || m_settings->ReadConstBool(L"Update.NoAutoCheck", false) ||
        !m_settings->ReadBool(L"AutoCheckUpdate", true))
        return;
    CheckForUpdate(false);
}

void TfrmEngineWnd::CancelUpdateCheck()
{
    if (!m_updateBusy)
        return;
    m_updateCancelled = true;  // the program is closing: the ended check shows nothing
    if (m_updateTransfer) {
        m_updateTransfer->Cancel();
        if (m_updateTransfer->WaitUntilEnded(kUpdateCancelLimit)) {
            UpdateTransferEnded(m_updateTransferId);
            return;
        }
        // A worker that does not come back in time is let go of: the program does not wait for it,
        // and what it posts at its end finds no transfer.
        (void)m_updateTransfer.release();
    }
    m_updateBusy = false;
}

void TfrmEngineWnd::HandleUpdateReply(const TUpdateTransferResult& transfer)
{
    m_settings->WriteInteger(L"LastUpdateDate", static_cast<int>(std::floor(Now())));
    if (!m_updateBusy)
        return;
    // Whatever happens below (a box, an exception), the check is over.
    struct TBusyReset {
        bool& busy;
        ~TBusyReset() { busy = false; }
    } busyReset{m_updateBusy};

    if (m_updateCancelled)
        return;
    const bool manual = m_manualUpdateCheck;
    const std::string& body = transfer.Body;
    bool failed = false;
    if (manual && (transfer.Result != S_OK || !transfer.HasStream || body.empty())) {
        failed = true;
    } else if (transfer.HasStream) {
        const recorder::TUpdateReply reply(body);
        if (!reply.MagicWordMatches(ToAnsi(m_settings->ReadConst(L"App.MagicWord")))) {
            failed = true;
        } else if (manual || (m_settings->ReadBool(L"AutoCheckUpdate", true) &&
                              !m_settings->ReadConstBool(L"Update.NoAutoCheck", false))) {
            const int answer = reply.Result();
            if (answer == 0 && manual) {
                ShowMessageDlg(L"MSGBOX_LastVersionAlready", {}, 0, skmtInformation, {skmbOK}, 0);
            } else if (answer == 1) {
                const std::string page = reply.Value("page");
                if (ShowMessageDlg(FromAnsi(reply.Value("info")), {}, 0, skmtConfirmation, {skmbOK, skmbCancel},
                                   0) == mrOk) {
                    if (recorder::IsSafeBrowserUrl(page))
                        OpenUrl(FromAnsi(page));
                } else if (!manual && ShowMessageDlg(L"MSGBOX_AutoCheckUpdate", {}, 0, skmtConfirmation,
                                                     {skmbYes, skmbNo}, 0) == mrNo) {
                    m_settings->WriteBool(L"AutoCheckUpdate", false);
                }
            }
        }
    }
    if (failed && manual) {
        m_updateBusy = false;
        ShowErrorCode(1011, L"");
    }
}
