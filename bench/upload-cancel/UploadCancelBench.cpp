// Cancels Clipferry's video upload (sign-in, then the body streamed from the file) once the loopback
// video service has read a share of the file, and says on the service's clock when Cancel was clicked,
// so that run.sh can set it against the moment the service saw the connection end ("closed_at").
// The click goes to the Cancel button's own handler on the GUI thread, through a message that the
// upload's message pump takes as it would take the button's mouse message.
//   upload_cancel_bench PORT FILE SHARE  ->  "clicked_at T" (the service's clock), "cancelled 1|0"
#include "bench/common/VideoUploadJob.h"
#include "uploader/forms/CFY_YAPIUploader.h"

#include "skin/controls/SkinButton.h"
#include "toolkit/forms/Application.h"
#include "toolkit/objects/Owned.h"
#include "toolkit/objects/Timer.h"

#include <windows.h>
#include <wininet.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

struct TInternetTraits {
    static HINTERNET Invalid() noexcept { return nullptr; }
    static void Close(HINTERNET handle) noexcept { ::InternetCloseHandle(handle); }
};
using TInternetHandle = TOwned<HINTERNET, TInternetTraits>;

// A control request's reply read as a number; -1 when there is none (no upload yet: 404).
double ServiceNumber(HINTERNET session, const std::wstring& url)
{
    TInternetHandle request(::InternetOpenUrlW(session, url.c_str(), nullptr, 0,
                                               INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE, 0));
    if (!request)
        return -1;
    DWORD status = 0;
    DWORD length = sizeof(status);
    ::HttpQueryInfoW(request.Get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &length, nullptr);
    std::string text;
    char buffer[256];
    DWORD got = 0;
    while (::InternetReadFile(request.Get(), buffer, sizeof(buffer), &got) && got > 0)
        text.append(buffer, got);
    return status == 200 ? std::strtod(text.c_str(), nullptr) : -1;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: upload_cancel_bench PORT FILE SHARE\n");
        return 2;
    }
    const std::wstring base = L"http://127.0.0.1:" + std::wstring(argv[1]);
    const double wanted = std::wcstod(argv[3], nullptr) * static_cast<double>(std::filesystem::file_size(argv[2]));
    Application->Initialize();

    bench::TVideoUploadJob upload = bench::VideoUploadJob(argv[1], argv[2], L"bench cancel");
    TYTRec& job = upload.Job;
    const TVideoServiceAddresses& addresses = upload.Addresses;

    TCFY_YAPIUploader dialog(nullptr, job, addresses);
    dialog.StartTimer()->SetEnabled(false);
    dialog.Services().ShowError = [](const String& key, const std::vector<String>&) {
        std::fprintf(stderr, "error box %ls\n", key.c_str());
    };
    dialog.Services().ShowNote = [](const String& key, const std::vector<String>&) {
        std::fprintf(stderr, "note box %ls\n", key.c_str());
    };

    // The watcher's click, a thread message to the GUI thread (the dialog is not on the screen here).
    const UINT clickCancel = WM_APP + 70;
    const DWORD guiThread = ::GetCurrentThreadId();
    Application->OnMessage = [&](MSG& message, bool& handled) {
        if (message.message == clickCancel && !message.hwnd) {
            dialog.CancelButton()->ButtonClick();
            handled = true;
        }
    };

    // Watches the service from a thread of its own while the GUI thread runs the upload.
    std::atomic<double> clickedAt{-1};
    std::atomic<bool> uploadEnded{false};
    std::thread watcher([&] {
        TInternetHandle session(::InternetOpenW(L"cancel-bench", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0));
        const std::wstring received = base + L"/_fact?route=upload&key=received";
        while (!uploadEnded && ServiceNumber(session.Get(), received) < wanted)
            ::Sleep(2);
        if (uploadEnded)
            return;
        clickedAt = ServiceNumber(session.Get(), base + L"/_clock");
        ::PostThreadMessageW(guiThread, clickCancel, 0, 0);
    });
    const bool uploaded = dialog.DoUpload();
    uploadEnded = true;
    watcher.join();
    if (uploaded || clickedAt < 0) {
        std::fprintf(stderr, "the upload ended before the click (%s, clicked at %.3f)\n",
                     uploaded ? "uploaded" : "failed", clickedAt.load());
        return 1;
    }
    std::printf("clicked_at %.6f\n", clickedAt.load());
    std::printf("cancelled %d\n", dialog.Cancelled() ? 1 : 0);
    return 0;
}
