// Builds the multipart body of a form with one field and one file, and posts it with the worker-thread
// downloader, the file streamed from the disk while it is sent (or, with "whole", read into the body
// in one string first, for callers that ask for the body).
//   multipart_bench PORT FILE [whole]  ->  "seconds S" from the start of the build to the end of the reply,
//                                   "peak_ratio R": the process's peak private memory above what it
//                                   used before, in units of the file's size
//                                   "build_seconds S": the part of it spent building the body
//                                   "reply TEXT": the server's answer (length and digest of the body)
// The port reaches the downloader as the setting of a bench installation, in the current folder.
#include "apptools/SPTools.h"
#include "rtl/StringList.h"
#include "toolkit/forms/Application.h"
#include "toolkit/objects/Thread.h"
#include "uploader/core/FilePostGen.h"
#include "uploader/core/KitSettings.h"
#include "uploader/core/SingleDownloader.h"

#include <windows.h>
#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::size_t PeakPrivateBytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters));
    return counters.PeakPagefileUsage;
}

void UseBenchInstallation(const std::wstring& port)
{
    wchar_t folder[MAX_PATH];
    ::GetCurrentDirectoryW(MAX_PATH, folder);
    const String program = String(folder) + L"\\";
    std::ofstream(std::filesystem::path(program + L"cfy.dat"), std::ios::binary)
        << "[setting]\r\nHttp.Port=" << std::string(port.begin(), port.end()) << "\r\n";
    TKitSettingsLocations locations;
    locations.ProgramFolder = program;
    locations.ExeFileName = GetExeFileName();
    locations.UserAppData = program + L"user";
    locations.CommonAppData = program + L"common";
    CreateSettingsInstance(L"cfy.dat", locations);
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3 && !(argc == 4 && std::wstring(argv[3]) == L"whole")) {
        std::fprintf(stderr, "usage: multipart_bench PORT FILE [whole]\n");
        return 2;
    }
    UseBenchInstallation(argv[1]);
    Application->Initialize();
    const std::size_t baseline = PeakPrivateBytes();
    const auto start = std::chrono::steady_clock::now();

    TStringList fields;
    fields.Add(L"title=bench upload");
    TStringList files;
    files.Add(L"file=" + String(argv[2]));
    TFilePostGen post;
    post.Build(&fields, &files);
    std::string wholeBody;
    if (argc == 4)
        wholeBody = post.TakeBody();
    const auto built = std::chrono::steady_clock::now();

    TSingleDownloader downloader(nullptr);
    bool done = false;
    String reply;
    downloader.OnDoneString = TDownloadDoneStringEvent([&](TObject*, const String& text) {
        reply = text;
        done = true;
    });
    downloader.OnError = TNotifyEvent([&](TObject*) { done = true; });
    downloader.SetURL(L"http://127.0.0.1/upload");
    downloader.SetContentType(post.ContentTypeHeader());
    if (argc == 4)
        downloader.SetPostQuery(std::move(wholeBody));
    else
        downloader.SetPostBody(post.PostBody());
    downloader.DownloadToString();
    while (!done)
        CheckSynchronize(100);
    const auto end = std::chrono::steady_clock::now();

    if (!downloader.Succeeded()) {
        std::fprintf(stderr, "the post failed\n");
        return 1;
    }
    const double seconds = std::chrono::duration<double>(end - start).count();
    const auto size = static_cast<double>(std::filesystem::file_size(argv[2]));
    std::printf("seconds %.3f\n", seconds);
    std::printf("build_seconds %.3f\n", std::chrono::duration<double>(built - start).count());
    std::printf("peak_ratio %.2f\n", static_cast<double>(PeakPrivateBytes() - baseline) / size);
    std::printf("reply %ls\n", reply.c_str());
    return 0;
}
