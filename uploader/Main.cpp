// Clipferry's entry point. It prepares the upload job from the command line first: a refused
// command line ends the program before any window exists. Until the uploader's forms exist it then
// opens its main window, empty, under the main form's class name.
#include "rtl/Exceptions.h"
#include "uploader/core/UploaderStart.h"

#include <windows.h>

namespace {

constexpr wchar_t kMainClass[] = L"TCFY_MainForm";
constexpr wchar_t kTitle[] = L"Clipferry";

LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    if (msg == WM_DESTROY) {
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcW(hwnd, msg, wparam, lparam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    constexpr int kRefusedExitCode = 2;
    try {
        const TCommandLineVerdict verdict = PrepareUploadJob(::GetCommandLineW());
        if (!verdict.Accepted) {
            ReportRefusedCommandLine(verdict.Message);
            return kRefusedExitCode;
        }
    } catch (const Exception& error) {
        // No window exists yet to show it in.
        ReportRefusedCommandLine(error.Message());
        return 1;
    }

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = MainWndProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kMainClass;
    if (!::RegisterClassExW(&windowClass))
        return 1;

    HWND window = ::CreateWindowExW(0, kMainClass, kTitle, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                    640, 480, nullptr, nullptr, instance, nullptr);
    if (!window)
        return 1;
    ::ShowWindow(window, showCommand);

    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
