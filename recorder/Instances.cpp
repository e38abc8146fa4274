#include "recorder/Instances.h"

#include "recorder/AnsiText.h"
#include "recorder/RecorderMessages.h"
#include "apptools/SPTools.h"

#include <string>

TInstanceMutex::TInstanceMutex(const String& name)
{
    m_mutex.Reset(::CreateMutexW(nullptr, FALSE, name.c_str()));
    m_error = ::GetLastError();
    if (m_mutex && m_error != ERROR_ALREADY_EXISTS)
        m_claim = TInstanceClaim::First;
    else if (m_error == ERROR_ALREADY_EXISTS || m_error == ERROR_ACCESS_DENIED)
        m_claim = TInstanceClaim::Another;  // another user's copy may refuse us its mutex
    else
        m_claim = TInstanceClaim::Failed;
    if (m_claim != TInstanceClaim::First)
        m_mutex.Reset();
}

bool InstanceMarkHeld(const String& name)
{
    const TOwnedHandle held(::OpenMutexW(SYNCHRONIZE, FALSE, name.c_str()));
    return held || ::GetLastError() == ERROR_ACCESS_DENIED;  // another user's mark refuses us access
}

bool WaitForInstanceMarkFree(const String& name, DWORD timeout)
{
    const ULONGLONG end = ::GetTickCount64() + timeout;
    for (;;) {
        if (!InstanceMarkHeld(name))
            return true;
        if (::GetTickCount64() >= end)
            return false;
        ::Sleep(100);
    }
}

HWND FindRunningInstance(int appId)
{
    if (appId == 0)
        return nullptr;  // an identity of 0 is every window's answer to a message it does not know
    HWND window = nullptr;
    while ((window = ::FindWindowExW(nullptr, window, L"TfrmMainForm", nullptr)) != nullptr) {
        DWORD_PTR answer = 0;
        if (::SendMessageTimeoutW(window, WM_QUERY_INSTANCE_ID, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK,
                                  kInstanceAnswerTimeout, &answer) &&
            static_cast<int>(answer) == appId)
            return window;
    }
    return nullptr;
}

TOwnedHandle CloseRunningInstance(int appId)
{
    HWND window = FindRunningInstance(appId);
    if (!window)
        return TOwnedHandle();
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);
    TOwnedHandle process(::OpenProcess(SYNCHRONIZE, FALSE, processId));
    DWORD_PTR answer = 0;
    ::SendMessageTimeoutW(window, WM_CLOSE_INSTANCE, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, kInstanceAnswerTimeout,
                          &answer);
    return process;
}

TOwnedHandle CloseRunningInstance(int appId, const String& markName, DWORD timeout)
{
    const ULONGLONG end = ::GetTickCount64() + timeout;
    for (;;) {
        TOwnedHandle process = CloseRunningInstance(appId);
        if (process || appId == 0 || !InstanceMarkHeld(markName) || ::GetTickCount64() >= end)
            return process;
        ::Sleep(100);
    }
}

void ActivateRunningInstance(int appId)
{
    if (HWND window = FindRunningInstance(appId))
        ForceForegroundWindow(window);
}

void SendParamToRunningInstance(int appId, const String& text)
{
    HWND window = FindRunningInstance(appId);
    if (!window)
        return;
    std::string bytes = ToAnsi(text);
    COPYDATASTRUCT data{};
    data.dwData = 0;
    data.cbData = static_cast<DWORD>(bytes.size());
    data.lpData = bytes.empty() ? nullptr : bytes.data();
    DWORD_PTR answer = 0;
    ::SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG | SMTO_BLOCK,
                          kInstanceAnswerTimeout, &answer);
}
