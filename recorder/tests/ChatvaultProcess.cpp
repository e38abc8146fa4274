#include "recorder/tests/ChatvaultProcess.h"

#include "testing/MessagePump.h"

using namespace std::chrono_literals;
using std::chrono::milliseconds;

TChatvaultProcess::TChatvaultProcess(const TTestInstallation& installation, const std::wstring& arguments)
    : TChatvaultProcess(installation.Folder(), arguments)
{
}

TChatvaultProcess::TChatvaultProcess(const String& folder, const std::wstring& arguments)
{
    std::wstring commandLine = L"\"" + folder + L"Chatvault.exe\"";
    if (!arguments.empty())
        commandLine += L" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                         folder.c_str(), &startup, &process)) {
        ::CloseHandle(process.hThread);
        m_process = process.hProcess;
        m_id = process.dwProcessId;
    }
}

TChatvaultProcess::~TChatvaultProcess()
{
    if (m_process) {
        if (::WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT) {
            ::TerminateProcess(m_process, 99);
            ::WaitForSingleObject(m_process, 5000);
        }
        ::CloseHandle(m_process);
    }
}

bool TChatvaultProcess::Ended(milliseconds timeout)
{
    return testing_support::PumpUntil([this] { return ::WaitForSingleObject(m_process, 0) == WAIT_OBJECT_0; },
                                      timeout);
}

DWORD TChatvaultProcess::ExitCode() const
{
    DWORD code = 0;
    ::GetExitCodeProcess(m_process, &code);
    return code;
}

HWND FindMainWindow(const std::function<bool(DWORD processId)>& owner, bool visible, milliseconds timeout)
{
    HWND found = nullptr;
    testing_support::PumpUntil(
        [&] {
            found = nullptr;
            HWND window = nullptr;
            while (!found && (window = ::FindWindowExW(nullptr, window, L"TfrmMainForm", nullptr))) {
                DWORD processId = 0;
                ::GetWindowThreadProcessId(window, &processId);
                if (owner(processId) && (!visible || ::IsWindowVisible(window)))
                    found = window;
            }
            return found != nullptr;
        },
        timeout);
    return found;
}

HWND TChatvaultProcess::MainWindow(bool visible, milliseconds timeout)
{
    return FindMainWindow([this](DWORD processId) { return processId == m_id; }, visible, timeout);
}

HWND TChatvaultProcess::WaitForWindow(const std::wstring& className, HWND except, milliseconds timeout)
{
    struct TSearch {
        DWORD id;
        const std::wstring* className;
        HWND except;
        HWND found;
    } search{m_id, &className, except, nullptr};
    testing_support::PumpUntil(
        [&] {
            search.found = nullptr;
            ::EnumWindows(
                [](HWND window, LPARAM data) -> BOOL {
                    auto* s = reinterpret_cast<TSearch*>(data);
                    DWORD owner = 0;
                    ::GetWindowThreadProcessId(window, &owner);
                    wchar_t name[128] = {};
                    ::GetClassNameW(window, name, 128);
                    RECT r{};
                    ::GetWindowRect(window, &r);
                    const bool classMatches = s->className->empty()
                                                  ? (window != s->except && std::wstring(name) != L"TfrmMainForm" &&
                                                     r.right - r.left > 50)
                                                  : *s->className == name;
                    if (owner == s->id && ::IsWindowVisible(window) && classMatches && window != s->except) {
                        s->found = window;
                        return FALSE;
                    }
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(&search));
            return search.found != nullptr;
        },
        timeout);
    return search.found;
}

namespace user_input {

namespace {

void Send(INPUT input)
{
    ::SendInput(1, &input, sizeof(input));
}

void Settle()
{
    testing_support::PumpFor(80ms);
}

std::wstring WithoutAmpersands(const std::wstring& text)
{
    std::wstring result;
    for (wchar_t ch : text)
        if (ch != L'&')
            result += ch;
    return result;
}

}  // namespace

std::vector<HWND> Children(HWND parent, const std::wstring& className)
{
    struct TSearch {
        const std::wstring* className;
        std::vector<HWND> found;
    } search{&className, {}};
    ::EnumChildWindows(
        parent,
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<TSearch*>(data);
            wchar_t name[128] = {};
            ::GetClassNameW(window, name, 128);
            if (*s->className == name && ::IsWindowVisible(window))
                s->found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND ChildWithText(HWND parent, const std::wstring& text)
{
    struct TSearch {
        std::wstring text;
        HWND found;
    } search{text, nullptr};
    ::EnumChildWindows(
        parent,
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<TSearch*>(data);
            wchar_t caption[256] = {};
            ::GetWindowTextW(window, caption, 256);
            if (::IsWindowVisible(window) && WithoutAmpersands(caption) == s->text) {
                s->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForChildWithText(HWND parent, const std::wstring& text)
{
    HWND found = nullptr;
    testing_support::PumpUntil([&] { return (found = ChildWithText(parent, text)) != nullptr; });
    return found;
}

POINT Centre(HWND window)
{
    RECT r{};
    ::GetWindowRect(window, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

POINT ScreenPoint(HWND window, int x, int y)
{
    POINT p{x, y};
    ::ClientToScreen(window, &p);
    return p;
}

void MoveTo(POINT screen)
{
    ::SetCursorPos(screen.x, screen.y);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = screen.x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = screen.y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    Send(input);
    Settle();
}

void Click(POINT screen)
{
    // Moved, pressed and released in one go, as a quick click is.
    ::SetCursorPos(screen.x, screen.y);
    INPUT inputs[3] = {};
    inputs[0].type = inputs[1].type = inputs[2].type = INPUT_MOUSE;
    inputs[0].mi.dx = screen.x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
    inputs[0].mi.dy = screen.y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(3, inputs, sizeof(INPUT));
    Settle();
}

void Click(HWND window)
{
    Click(Centre(window));
}

std::string Drag(POINT from, POINT to, const std::function<bool()>& arrived)
{
    MoveTo(from);
    const DWORD thread = ::GetWindowThreadProcessId(::WindowFromPoint(from), nullptr);
    const auto capture = [thread] {
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        return ::GetGUIThreadInfo(thread, &info) ? info.hwndCapture : nullptr;
    };
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    Send(input);
    // The moves go where the mouse is held once the window under it has taken the press: sent before, on
    // a busy machine, they and the release would reach the windows under the path instead.
    if (!testing_support::PumpUntil([&] { return capture() != nullptr; }))
        return "the window under the press never held the mouse";
    for (int step = 1; step <= 8; ++step)
        MoveTo({from.x + (to.x - from.x) * step / 8, from.y + (to.y - from.y) * step / 8});
    // The program looks where the mouse is in its own time (a timer, late on a busy machine); a release
    // before it has would end the drag where it last looked.
    const bool seen = !arrived || testing_support::PumpUntil(arrived);
    input.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    Send(input);
    const bool released = testing_support::PumpUntil([&] { return capture() == nullptr; });
    Settle();
    if (!seen)
        return "the program never showed that it saw the mouse at the end of the drag";
    if (!released)
        return "the program kept holding the mouse after the release";
    return {};
}

void Key(WORD virtualKey)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    Send(input);
    input.ki.dwFlags = KEYEVENTF_KEYUP;
    Send(input);
    testing_support::PumpFor(30ms);
}

void KeyWith(WORD modifier, WORD virtualKey)
{
    INPUT held{};
    held.type = INPUT_KEYBOARD;
    held.ki.wVk = modifier;
    Send(held);
    Key(virtualKey);
    held.ki.dwFlags = KEYEVENTF_KEYUP;
    Send(held);
    testing_support::PumpFor(30ms);
}

void Type(const std::wstring& text)
{
    for (wchar_t ch : text) {
        const SHORT key = ::VkKeyScanW(ch);
        if (key == -1)
            continue;
        if ((key >> 8) & 1)
            KeyWith(VK_SHIFT, static_cast<WORD>(key & 0xFF));
        else
            Key(static_cast<WORD>(key & 0xFF));
    }
    Settle();
}

void TypeInto(HWND edit, const std::wstring& text)
{
    Click(edit);
    Key(VK_END);
    // Back over whatever the field holds, in one go.
    std::vector<INPUT> keys(2 * 80);
    for (size_t i = 0; i < keys.size(); ++i) {
        keys[i].type = INPUT_KEYBOARD;
        keys[i].ki.wVk = VK_BACK;
        keys[i].ki.dwFlags = i % 2 ? KEYEVENTF_KEYUP : 0;
    }
    ::SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
    Settle();
    Type(text);
}

}  // namespace user_input
