// Uploads a video through Clipferry's video upload dialog (sign-in, then the multipart/related body
// streamed from the file) to the loopback video service, and writes the body's parts around the file
// (prefix.bin, suffix.bin in the current folder) so that curl can post the very same bytes.
//   upload_video_bench PORT FILE  ->  "seconds S", "total_seconds S": sign-in and upload
//                                     "idle_mb M", "peak_above_idle_mb M": private memory
//                                     "video_id ID" on success
#include "bench/common/VideoUploadJob.h"
#include "uploader/forms/CFY_YAPIUploader.h"
#include "uploader/upload/VideoRequest.h"

#include "toolkit/forms/Application.h"
#include "toolkit/objects/Timer.h"

#include <windows.h>
#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

PROCESS_MEMORY_COUNTERS Memory()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters));
    return counters;
}

double Megabytes(std::size_t bytes)
{
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: upload_video_bench PORT FILE\n");
        return 2;
    }
    Application->Initialize();

    bench::TVideoUploadJob upload = bench::VideoUploadJob(argv[1], argv[2], L"bench upload");
    TYTRec& job = upload.Job;
    const TVideoServiceAddresses& addresses = upload.Addresses;

    // The same body's bytes around the file, for curl.
    std::ofstream("prefix.bin", std::ios::binary) << VideoBodyHead(MakeVideoEntry(job));
    std::ofstream("suffix.bin", std::ios::binary) << VideoBodyTail();

    TCFY_YAPIUploader dialog(nullptr, job, addresses);
    dialog.StartTimer()->SetEnabled(false);
    dialog.Services().ShowError = [](const String& key, const std::vector<String>&) {
        std::fprintf(stderr, "error box %ls\n", key.c_str());
    };
    const std::size_t idle = Memory().PagefileUsage;
    const auto start = std::chrono::steady_clock::now();
    const bool uploaded = dialog.DoUpload();
    const auto end = std::chrono::steady_clock::now();
    if (!uploaded) {
        std::fprintf(stderr, "the upload failed\n");
        return 1;
    }
    // Sign-in and upload: the loopback sign-in is a few milliseconds of it.
    const double seconds = std::chrono::duration<double>(end - start).count();
    std::printf("seconds %.3f\n", seconds);
    std::printf("total_seconds %.3f\n", seconds);
    std::printf("idle_mb %.1f\n", Megabytes(idle));
    std::printf("peak_above_idle_mb %.1f\n", Megabytes(Memory().PeakPagefileUsage - idle));
    std::printf("video_id %ls\n", dialog.VideoId().c_str());
    return 0;
}
