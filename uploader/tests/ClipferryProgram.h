#pragma once
// Clipferry.exe as the user meets it, for the program's tests: an installation of its own whose
// defaults file points at the loopback video service, one run of the program, and the user's hands
// (real clicks and keys at the places of its skinned controls, texts read from its windows).
#include "testing/MessagePump.h"
#include "testing/SecondChance.h"
#include "testing/Mouse.h"
#include "testing/Windows.h"
#include "testing/video/VideoService.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace clipferry_test {

namespace fs = std::filesystem;
using testing_support::ReadyForTheClick;
using testing_support::VideoServiceUrl;
inline std::string g_clicks;  // where each click landed, for a failure's message

inline fs::path BuiltProgram()
{
    std::wstring path = L"Z:" CLIPFERRY_EXE;
    std::replace(path.begin(), path.end(), L'/', L'\\');
    return path;
}

inline fs::path TempFolder()
{
    wchar_t folder[MAX_PATH + 1] = {};
    ::GetTempPathW(MAX_PATH, folder);
    return folder;
}

inline bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = testing_support::kStuckLimit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the poll's pace, inside the limit
    }
    return done();
}

// The program in a folder of its own: its defaults file names the loopback service's addresses and a
// settings folder of this test's own, so the real user's settings are never touched.
class TInstallation {
public:
    explicit TInstallation(const std::wstring& name)
    {
        m_folder = TempFolder() / (L"cfy-e2e-" + name + L"-" + std::to_wstring(::GetCurrentProcessId()));
        fs::create_directories(m_folder);
        fs::copy_file(BuiltProgram(), Program(), fs::copy_options::overwrite_existing);
        std::ofstream defaults(m_folder / L"cfy.dat", std::ios::binary);
        const auto line = [&defaults](const std::wstring& key, const std::wstring& value) {
            defaults << std::string(key.begin(), key.end()) << "=" << std::string(value.begin(), value.end()) << "\r\n";
        };
        defaults << "[setting]\r\n";
        m_configName = L"ClipferryE2E-" + name + L"-" + std::to_wstring(::GetCurrentProcessId());
        line(L"App.ConfigPath", m_configName);
        line(L"Video.SignInUrl", VideoServiceUrl(L"/youtube/accounts/ClientLogin"));
        line(L"Video.UploadUrl", VideoServiceUrl(L"/feeds/api/users/default/uploads"));
        line(L"Video.WatchUrl", VideoServiceUrl(L"/watch"));
        line(L"Video.SignUpUrl", VideoServiceUrl(L"/signup?action_logout=1"));
    }
    ~TInstallation()
    {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }
    fs::path Program() const { return m_folder / L"Clipferry.exe"; }
    fs::path Folder() const { return m_folder; }
    // The settings folder's name below the application-data folders.
    const std::wstring& ConfigName() const { return m_configName; }

private:
    fs::path m_folder;
    std::wstring m_configName;
};

// One run of the program; ended by force (bounded) if a test leaves it running.
class TProgram {
public:
    TProgram(const TInstallation& installation, const std::wstring& arguments)
    {
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        std::wstring commandLine = L"\"" + installation.Program().wstring() + L"\" " + arguments;
        m_started = testing_support::StartProcessWithSecondChance("Clipferry.exe", [&] {
            return ::CreateProcessW(installation.Program().c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                                    nullptr, installation.Folder().c_str(), &startup, &m_process);
        });
    }
    ~TProgram()
    {
        if (!m_started)
            return;
        if (!Ended()) {
            ::TerminateProcess(m_process.hProcess, 99);
            ::WaitForSingleObject(m_process.hProcess, 5000);
        }
        ::CloseHandle(m_process.hThread);
        ::CloseHandle(m_process.hProcess);
    }
    bool Started() const { return m_started; }
    bool Ended() const { return ::WaitForSingleObject(m_process.hProcess, 0) == WAIT_OBJECT_0; }
    DWORD ExitCode() const
    {
        DWORD code = STILL_ACTIVE;
        ::GetExitCodeProcess(m_process.hProcess, &code);
        return code;
    }

    // A visible top-level window of the program with that class ("" for a message box).
    HWND Window(const std::wstring& className) const
    {
        struct TSearch {
            DWORD ProcessId;
            const std::wstring* ClassName;
            HWND Found = nullptr;
        } search{m_process.dwProcessId, &className};
        ::EnumWindows(
            [](HWND window, LPARAM data) -> BOOL {
                auto& s = *reinterpret_cast<TSearch*>(data);
                DWORD owner = 0;
                ::GetWindowThreadProcessId(window, &owner);
                if (owner != s.ProcessId || !::IsWindowVisible(window))
                    return TRUE;
                wchar_t name[256] = {};
                ::GetClassNameW(window, name, 256);
                const bool wanted = s.ClassName->empty()
                                        ? std::wstring(name) == L"TskMessageForm"
                                        : *s.ClassName == name;
                if (wanted)
                    s.Found = window;
                return !wanted;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.Found;
    }

    // Every top-level window of the program with its class, caption and visibility, for a failure.
    std::string Describe() const
    {
        struct TList {
            DWORD ProcessId;
            std::string Text;
            std::string Focus;
        } list{m_process.dwProcessId, {}, {}};
        ::EnumWindows(
            [](HWND window, LPARAM data) -> BOOL {
                auto& l = *reinterpret_cast<TList*>(data);
                DWORD owner = 0;
                ::GetWindowThreadProcessId(window, &owner);
                if (owner != l.ProcessId)
                    return TRUE;
                char name[256] = {}, title[256] = {};
                ::GetClassNameA(window, name, 256);
                ::GetWindowTextA(window, title, 256);
                l.Text += std::string(name) + " \"" + title + "\" " + (::IsWindowVisible(window) ? "visible" : "hidden") +
                          (::IsWindowEnabled(window) ? "" : " disabled") + "\n";
                if (!l.Focus.empty() || !::IsWindowVisible(window))
                    return TRUE;
                // Where its input goes, once: the thread's active window, focus and mouse capture.
                GUITHREADINFO info{};
                info.cbSize = sizeof(info);
                if (::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info)) {
                    const auto nameOf = [](HWND w) {
                        char n[256] = "none";
                        if (w)
                            ::GetClassNameA(w, n, 256);
                        return std::string(n);
                    };
                    l.Focus = "active " + nameOf(info.hwndActive) + ", focus " + nameOf(info.hwndFocus) + ", capture " +
                              nameOf(info.hwndCapture) + "; foreground " + nameOf(::GetForegroundWindow()) + "\n";
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&list));
        return list.Text + list.Focus + (Ended() ? "ended with " + std::to_string(ExitCode()) : "running") + "\n" + g_clicks;
    }

private:
    PROCESS_INFORMATION m_process{};
    bool m_started = false;
};

// The child windows of a class inside `parent`, top to bottom.
inline std::vector<HWND> Children(HWND parent, const std::wstring& className)
{
    struct TSearch {
        const std::wstring* ClassName;
        std::vector<HWND> Found;
    } search{&className, {}};
    ::EnumChildWindows(
        parent,
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<TSearch*>(data);
            wchar_t name[256] = {};
            ::GetClassNameW(window, name, 256);
            if (*s.ClassName == name && ::IsWindowVisible(window))
                s.Found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    std::sort(search.Found.begin(), search.Found.end(), [](HWND a, HWND b) {
        RECT ra, rb;
        ::GetWindowRect(a, &ra);
        ::GetWindowRect(b, &rb);
        return ra.top != rb.top ? ra.top < rb.top : ra.left < rb.left;
    });
    return search.Found;
}

inline HWND ButtonNamed(HWND parent, const std::wstring& caption)
{
    if (!parent)
        return nullptr;
    for (HWND button : Children(parent, L"TskSkinButton")) {
        wchar_t text[128] = {};
        ::GetWindowTextW(button, text, 128);
        if (caption == text)
            return button;
    }
    return nullptr;
}

// A real left click at a point of the screen: moved there, pressed and released in one go, as a quick
// click is. What the click must cause (a box, a dialog, the focus in a field) the caller waits for.
inline void ClickAt(POINT at)
{
    wchar_t under[128] = {};
    ::GetClassNameW(::WindowFromPoint(at), under, 128);
    g_clicks += "click at " + std::to_string(at.x) + "," + std::to_string(at.y) + " on " +
                std::string(under, under + wcslen(under)) + "\n";
    testing_support::MouseAt(at, {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
}

// A real left click at the middle of a control as it lies on the screen, once it would be taken: its
// form takes input, the control has come to rest and nothing covers it.
inline void ClickOn(HWND control)
{
    EXPECT_TRUE(control && ReadyForTheClick(::GetAncestor(control, GA_ROOT), control))
        << "the control to click never took input\n" << g_clicks;
    RECT r{};
    ::GetWindowRect(control, &r);
    ClickAt({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

// The mouse moved onto the button `control` as a user moves it, and waited for until the program has
// taken the move: the glow its skin lays over a button under the mouse shows. Input sent before the
// move has been handled by then, and what that input posted as well (the glow comes of a message
// posted behind it): a test that must see that something did not happen asks after this.
inline bool HoverOn(HWND control)
{
    RECT r{};
    ::GetWindowRect(control, &r);
    const POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    testing_support::MouseAt(at);
    const HWND form = ::GetAncestor(control, GA_ROOT);
    return WaitFor([&] {
        for (HWND glow = nullptr; (glow = ::FindWindowExW(nullptr, glow, L"TskLayerWindow", nullptr)) != nullptr;) {
            RECT lies{};
            if (::IsWindowVisible(glow) && ::GetWindow(glow, GW_OWNER) == form && ::GetWindowRect(glow, &lies) &&
                ::PtInRect(&lies, at))
                return true;
        }
        return false;
    });
}

// A key pressed and released; it goes to the window that has the focus.
inline void PressKey(WORD key)
{
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
    inputs[0].ki.wVk = inputs[1].ki.wVk = key;
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, inputs, sizeof(INPUT));
}

// What a field of the program holds (see testing_support::AskedWindowText).
inline std::wstring TextOf(HWND window)
{
    return testing_support::AskedWindowText(window);
}

// Typed as the keyboard types it: select what the field holds, then the characters. The keys are sent
// once the click has given the field the focus (sent before, they would go where the focus was); a field
// that shows its text is waited for until it holds the typed text. (A password field shows none to
// anyone: what the test does next is queued behind its keys.)
inline void TypeInto(HWND field, const std::wstring& text)
{
    wchar_t className[64] = {};
    ::GetClassNameW(field, className, 64);
    const bool showsText = std::wstring(className) != L"TskSkinPasswordEdit";
    ClickOn(field);
    EXPECT_TRUE(testing_support::WaitForKeyboardFocus(field)) << "the click gave the field no focus\n" << g_clicks;
    std::vector<INPUT> keys;
    const auto key = [&keys](WORD virtualKey, wchar_t character) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = virtualKey;
        input.ki.wScan = character;
        input.ki.dwFlags = character ? KEYEVENTF_UNICODE : 0;
        keys.push_back(input);
        input.ki.dwFlags |= KEYEVENTF_KEYUP;
        keys.push_back(input);
    };
    key(VK_END, 0);
    for (int i = 0; i < 64; ++i)
        key(VK_BACK, 0);
    for (wchar_t c : text)
        key(0, c);
    ::SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
    if (showsText)
        EXPECT_TRUE(WaitFor([&] { return TextOf(field) == text; })) << "the field never showed what was typed";
}

// How many requests took that route of the loopback video service.
inline int Count(const std::wstring& route)
{
    return std::stoi("0" + testing_support::VideoServiceGet(L"/_count?route=" + route));
}

inline std::string StubBrowserLog()
{
    std::ifstream file(TempFolder() / L"stub-browser.log", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace clipferry_test
