#include "recorder/tests/EngineTesting.h"

#include "testing/MessagePump.h"
#include "toolkit/objects/Owned.h"

#include <windows.h>
#include <tlhelp32.h>

#include <filesystem>

int TDialogsDouble::MessageBox(const String& text, const String& caption, TskMsgDlgType type,
                               const TskMsgDlgButtons& buttons, bool showAgainBox, bool& dontShowAgain)
{
    Shown.push_back({text, caption, type, buttons, showAgainBox});
    if (WhileOpen)
        WhileOpen();
    if (!Answers.empty()) {
        const TAnswer answer = Answers.front();
        Answers.pop_front();
        dontShowAgain = answer.DontShowAgain;
        return answer.Result;
    }
    dontShowAgain = false;
    return buttons.Contains(skmbYes) ? mrYes : mrOk;
}

TEngineFixture::TEngineFixture()
    : ownInstallation(std::make_unique<TTestInstallation>()), installation(*ownInstallation)
{
    Start(&dialogs);
}

TEngineFixture::TEngineFixture(TTestInstallation& given) : installation(given)
{
    Start(&dialogs);
}

TEngineFixture::TEngineFixture(TSkinnedBoxes)
    : ownInstallation(std::make_unique<TTestInstallation>()), installation(*ownInstallation)
{
    Start(nullptr);
}

void TEngineFixture::Start(IEngineDialogs* boxes)
{
    settings = std::make_unique<TSettings>(
        TSettingsLocations{installation.Folder(), installation.UserAppData(), installation.CommonAppData()});
    mainForm = std::make_unique<TForm>(nullptr);
    mainForm->SetCaption(L"Chatvault main");
    frmMainForm = mainForm.get();
    engine = new TfrmEngineWnd(nullptr, settings.get(), boxes);
    frmEngineWnd = engine;
}

TEngineFixture::~TEngineFixture()
{
    delete engine;
    frmMainForm = nullptr;
    mainForm.reset();
}

String ReadRunValue(const String& name)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", 0, KEY_READ, &key) !=
        ERROR_SUCCESS)
        return String();
    TOwnedKey owned(key);
    wchar_t value[1024] = {};
    DWORD size = sizeof(value) - sizeof(wchar_t);
    if (::RegQueryValueExW(key, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size) != ERROR_SUCCESS)
        return String();
    return value;
}

namespace {

String StubBrowserLogName()
{
    wchar_t folder[MAX_PATH + 1] = {};
    ::GetTempPathW(MAX_PATH, folder);
    return String(folder) + L"stub-browser.log";
}

}  // namespace

void ClearStubBrowserLog()
{
    std::error_code error;
    std::filesystem::remove(std::filesystem::path(StubBrowserLogName()), error);
}

std::vector<String> StubBrowserLines()
{
    const std::string bytes = ReadWholeFile(StubBrowserLogName());
    std::vector<String> lines;
    size_t start = 0;
    for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
        const std::string line = bytes.substr(start, end - start);
        const int size = ::MultiByteToWideChar(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), nullptr, 0);
        String text(static_cast<size_t>(size), L'\0');
        ::MultiByteToWideChar(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), text.data(), size);
        lines.push_back(text);
    }
    return lines;
}

namespace {

bool WaitsForAPaint(HWND window)
{
    if (::GetUpdateRect(window, nullptr, FALSE))
        return true;
    bool waits = false;
    ::EnumChildWindows(
        window,
        [](HWND child, LPARAM found) -> BOOL {
            if (!::GetUpdateRect(child, nullptr, FALSE))
                return TRUE;
            *reinterpret_cast<bool*>(found) = true;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&waits));
    return waits;
}

bool SeenThrough(HWND window)
{
    if (!(::GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED))
        return false;
    BYTE alpha = 255;
    DWORD flags = 0;
    return ::GetLayeredWindowAttributes(window, nullptr, &alpha, &flags) && (flags & LWA_ALPHA) && alpha < 255;
}

}  // namespace

bool ShownWhole(HWND form)
{
    return testing_support::PumpUntil([form] {
        testing_support::PumpPending();
        return !SeenThrough(form) && !WaitsForAPaint(form) && HIWORD(::GetQueueStatus(QS_ALLINPUT)) == 0;
    });
}

bool ProcessRuns(const wchar_t* fileName)
{
    const HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return true;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    bool found = false;
    for (BOOL more = ::Process32FirstW(snapshot, &entry); more && !found; more = ::Process32NextW(snapshot, &entry))
        found = _wcsicmp(entry.szExeFile, fileName) == 0;
    ::CloseHandle(snapshot);
    return found;
}
