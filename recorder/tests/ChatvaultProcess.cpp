#include "recorder/tests/ChatvaultProcess.h"

#include "testing/MessagePump.h"
#include "testing/SecondChance.h"
#include "testing/Mouse.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "rtl/String.h"

#include <algorithm>
#include <cstdio>

#include <initializer_list>
#include <vector>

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
    const bool started = testing_support::StartProcessWithSecondChance("Chatvault.exe", [&] {
        return ::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                                &startup, &process);
    });
    if (started) {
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

namespace {

// The top-level windows of process `id`, by class, for the message of a failed wait: a start that made
// no window at all is another fault than one whose window stayed hidden.
std::string WindowsOf(DWORD id)
{
    struct TFound {
        DWORD id;
        std::string names;
    } found{id, {}};
    ::EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* found = reinterpret_cast<TFound*>(data);
            DWORD processId = 0;
            ::GetWindowThreadProcessId(window, &processId);
            if (processId == found->id) {
                wchar_t className[64] = {};
                ::GetClassNameW(window, className, 64);
                found->names += " " + StringToUtf8(className) + (::IsWindowVisible(window) ? "" : " (hidden)");
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found.names.empty() ? std::string(" none") : found.names;
}

// A wait of the whole limit that found nothing fails the test: a box the program showed instead is said.
void SayBoxesAfterAFailedWait(TChatvaultProcess& program, const std::wstring& wanted, milliseconds timeout)
{
    if (timeout < testing_support::kStuckLimit)
        return;
    const std::string boxes = program.ShownBoxes();
    if (!boxes.empty())
        std::printf("[ boxes    ] no %s came; instead:%s\n", StringToUtf8(wanted).c_str(), boxes.c_str());
}

}  // namespace

HWND TChatvaultProcess::MainWindow(bool visible, milliseconds timeout)
{
    const HWND main = FindMainWindow([this](DWORD processId) { return processId == m_id; }, visible, timeout);
    if (!main && timeout >= testing_support::kStuckLimit) {
        // A program that ended at its start (another copy took its command line, a fault) is not one
        // that is still starting on a busy machine.
        DWORD exitCode = STILL_ACTIVE;
        if (m_process && ::WaitForSingleObject(m_process, 0) == WAIT_OBJECT_0 &&
            ::GetExitCodeProcess(m_process, &exitCode))
            std::printf("[ program  ] no main window came: the program ended with exit code %lu\n", exitCode);
        else
            std::printf("[ program  ] no main window came: the program still runs; its windows:%s\n",
                        WindowsOf(m_id).c_str());
        SayBoxesAfterAFailedWait(*this, L"main window", timeout);
    }
    return main;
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
    if (!search.found && className != L"TskMessageForm")
        SayBoxesAfterAFailedWait(*this, className.empty() ? L"window" : className, timeout);
    return search.found;
}

namespace {

// `window` as the screen shows it, saved as a bitmap in the working folder (where the golden pictures'
// differing looks go too); the file's name.
std::string SavedPicture(HWND window, const std::wstring& name)
{
    RECT r{};
    ::GetWindowRect(window, &r);
    TBitmap picture;
    picture.SetPixelFormat(pf24bit);
    picture.SetSize(r.right - r.left, r.bottom - r.top);
    const HDC screen = ::GetDC(nullptr);
    ::BitBlt(picture.Canvas()->Handle(), 0, 0, picture.Width(), picture.Height(), screen, r.left, r.top, SRCCOPY);
    ::ReleaseDC(nullptr, screen);
    picture.SaveToFile(name);
    return StringToUtf8(name);
}

}  // namespace

std::string TChatvaultProcess::ShownBoxes()
{
    static int saved = 0;
    std::string shown;
    // Boxes come one over another: each found is left out of the next look.
    std::vector<HWND> boxes;
    for (HWND box = nullptr; (box = WaitForWindow(L"TskMessageForm", box, milliseconds(0))) != nullptr &&
                             std::find(boxes.begin(), boxes.end(), box) == boxes.end();) {
        boxes.push_back(box);
        shown += "\na message box \"" + StringToUtf8(user_input::TextOf(box)) + "\" showing" +
                 user_input::ShownTexts(box) + "; its message as shown: " +
                 SavedPicture(box, L"message-box-" + std::to_wstring(m_id) + L"-" + std::to_wstring(++saved) + L".bmp");
    }
    return shown;
}

namespace user_input {

namespace {

void Send(INPUT input)
{
    ::SendInput(1, &input, sizeof(input));
}

INPUT KeyInput(WORD virtualKey, bool up)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

// Waits until the thread of `window` has taken the input sent to it before: a speck of the window at
// `speck` (client coordinates) is made dirty, and a thread paints only once no input waits in its
// queue, so the speck painted again means the input has been handled (or its handler runs a loop of its
// own, as a menu or a dialog does, and takes what comes next there). A window the input hid or closed
// has taken it too. A reply to a sent message would prove less: a thread answers sent messages before
// it reads its input. False when the thread does not paint within the limit.
bool Taken(HWND window, RECT speck)
{
    if (!window || !::IsWindow(window))
        return true;
    ::RedrawWindow(window, &speck, nullptr, RDW_INVALIDATE);
    return testing_support::PumpUntil([window] {
        return !::IsWindow(window) || !::IsWindowVisible(window) || !::GetUpdateRect(window, nullptr, FALSE);
    });
}

// The same for a mouse input at the screen point `at`, taken by the window under it: the speck is the
// point itself where it lies in the client area (no child covers it there), else the whole client area.
bool TakenAt(HWND window, POINT at)
{
    RECT client{};
    ::GetClientRect(window, &client);
    ::ScreenToClient(window, &at);
    if (::PtInRect(&client, at))
        return Taken(window, {at.x, at.y, at.x + 1, at.y + 1});
    return Taken(window, client);
}

// The window the keys sent now go to: the one with the keyboard focus in the active window's thread,
// else the active window itself; waited for until that thread takes messages (a window just shown may
// still be making what belongs to it).
HWND KeyTarget()
{
    HWND target = nullptr;
    testing_support::PumpUntil([&] {
        const HWND active = ::GetForegroundWindow();
        const HWND focus = active ? testing_support::KeyboardFocusOf(active) : nullptr;
        target = focus ? focus : active;
        return target && testing_support::WaitUntilAnswering(target);
    });
    return target;
}

// The window a mouse input at `at` goes to: the one under it, or, where that is a glow lying over a
// skinned form (layered and transparent to the mouse), the innermost shown child of the form beneath.
HWND MouseTarget(POINT at)
{
    constexpr LONG_PTR kClickThrough = WS_EX_LAYERED | WS_EX_TRANSPARENT;
    HWND target = ::WindowFromPoint(at);
    if (!target || (::GetWindowLongPtrW(target, GWL_EXSTYLE) & kClickThrough) != kClickThrough ||
        !::GetWindow(target, GW_OWNER))
        return target;
    for (HWND child = ::GetWindow(target, GW_OWNER); child && child != target;) {
        target = child;
        POINT local = at;
        ::ScreenToClient(target, &local);
        child = ::ChildWindowFromPointEx(target, local, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
    }
    return target;
}

// Keys sent in one go and waited until their window has taken them.
bool SendKeys(std::vector<INPUT> keys)
{
    const HWND target = KeyTarget();
    ::SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
    RECT client{};
    ::GetClientRect(target, &client);
    return Taken(target, client);
}

// The keys that type `text` on this keyboard, Shift held where a character needs it.
std::vector<INPUT> TypingKeys(const std::wstring& text)
{
    std::vector<INPUT> keys;
    for (wchar_t ch : text) {
        const SHORT key = ::VkKeyScanW(ch);
        if (key == -1)
            continue;
        const bool shifted = (key >> 8) & 1;
        if (shifted)
            keys.push_back(KeyInput(VK_SHIFT, false));
        keys.push_back(KeyInput(static_cast<WORD>(key & 0xFF), false));
        keys.push_back(KeyInput(static_cast<WORD>(key & 0xFF), true));
        if (shifted)
            keys.push_back(KeyInput(VK_SHIFT, true));
    }
    return keys;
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

std::string ShownTexts(HWND window)
{
    std::string texts;
    ::EnumChildWindows(
        window,
        [](HWND child, LPARAM found) -> BOOL {
            if (::IsWindowVisible(child))
                *reinterpret_cast<std::string*>(found) += " \"" + StringToUtf8(TextOf(child)) + "\"";
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&texts));
    return texts;
}

HWND WaitForChildWithText(HWND parent, const std::wstring& text)
{
    HWND found = nullptr;
    testing_support::PumpUntil([&] { return (found = ChildWithText(parent, text)) != nullptr; });
    return found;
}

std::wstring TextOf(HWND window)
{
    return testing_support::AskedWindowText(window);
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

namespace {

// Moves the mouse to `screen` and sends the left button's `buttonFlags` there in one go, once the window
// under the point takes messages again; whether that window took them.
bool MouseAt(POINT screen, std::initializer_list<DWORD> buttonFlags)
{
    const HWND target = MouseTarget(screen);
    if (target)
        WaitUntilAnswering(target);
    testing_support::MouseAt(screen, buttonFlags);
    return TakenAt(target, screen);
}

}  // namespace

bool MoveTo(POINT screen)
{
    return MouseAt(screen, {});
}

bool Click(POINT screen)
{
    // Pressed and released with the move, as a quick click is.
    return MouseAt(screen, {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
}

bool PressLeft(POINT screen)
{
    return MouseAt(screen, {MOUSEEVENTF_LEFTDOWN});
}

bool ReleaseLeft(POINT screen)
{
    const HWND target = MouseTarget(screen);
    Send(testing_support::AbsoluteMouse(screen, MOUSEEVENTF_LEFTUP));
    return TakenAt(target, screen);
}

bool Click(HWND window)
{
    const bool ready = testing_support::ReadyForTheClick(::GetAncestor(window, GA_ROOT), window);
    const bool taken = Click(Centre(window));
    return ready && taken;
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
    Send(testing_support::AbsoluteMouse(from, MOUSEEVENTF_LEFTDOWN));
    // The moves go where the mouse is held once the window under it has taken the press: sent before, on
    // a busy machine, they and the release would reach the windows under the path instead.
    HWND holder = nullptr;
    if (!testing_support::PumpUntil([&] { return (holder = capture()) != nullptr; }))
        return "the window under the press never held the mouse";
    RECT held{};
    ::GetClientRect(holder, &held);
    for (int step = 1; step <= 8; ++step) {
        const POINT at{from.x + (to.x - from.x) * step / 8, from.y + (to.y - from.y) * step / 8};
        testing_support::MouseAt(at);
        if (!Taken(holder, held))
            return "the window holding the mouse never took a move";
    }
    // The program looks where the mouse is in its own time (a timer, late on a busy machine); a release
    // before it has would end the drag where it last looked.
    const bool seen = !arrived || testing_support::PumpUntil(arrived);
    Send(testing_support::AbsoluteMouse(to, MOUSEEVENTF_LEFTUP));
    const bool released = testing_support::PumpUntil([&] { return capture() == nullptr; });
    if (!seen)
        return "the program never showed that it saw the mouse at the end of the drag";
    if (!released)
        return "the program kept holding the mouse after the release";
    return {};
}

bool Key(WORD virtualKey)
{
    return SendKeys({KeyInput(virtualKey, false), KeyInput(virtualKey, true)});
}

bool KeyWith(WORD modifier, WORD virtualKey)
{
    return SendKeys({KeyInput(modifier, false), KeyInput(virtualKey, false), KeyInput(virtualKey, true),
                     KeyInput(modifier, true)});
}

bool Type(const std::wstring& text)
{
    return SendKeys(TypingKeys(text));
}

bool TypeInto(HWND edit, const std::wstring& text)
{
    Click(edit);
    // Keys go where the focus is when they are read: the field's, once the click has given it.
    const bool focused = testing_support::WaitForKeyboardFocus(edit);
    // Back over whatever the field holds, then the text, in one go.
    std::vector<INPUT> keys = {KeyInput(VK_END, false), KeyInput(VK_END, true)};
    for (int i = 0; i < 80; ++i) {
        keys.push_back(KeyInput(VK_BACK, false));
        keys.push_back(KeyInput(VK_BACK, true));
    }
    const std::vector<INPUT> typing = TypingKeys(text);
    keys.insert(keys.end(), typing.begin(), typing.end());
    if (!focused) {
        wchar_t className[64] = {};
        ::GetClassNameW(testing_support::KeyboardFocusOf(edit), className, 64);
        std::printf("[ keys     ] the click on the field never gave it the focus; the focus is on a %s\n",
                    StringToUtf8(className).c_str());
    }
    if (!SendKeys(keys) || !focused)
        return false;
    // A password field shows dots: its keys taken are all there is to see.
    wchar_t className[64] = {};
    ::GetClassNameW(edit, className, 64);
    return std::wstring(className) == L"TskSkinPasswordEdit" ||
           testing_support::PumpUntil([&] { return TextOf(edit) == text; });
}

}  // namespace user_input
