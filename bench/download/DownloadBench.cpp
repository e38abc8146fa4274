// Times one transfer through the download component as the programs run it (stream target, the
// GUI thread pumping messages) and prints what it measured:
//   download_bench download URL BYTES   ->  "seconds S" after a download of BYTES bytes
//   download_bench upload URL BYTES     ->  "seconds S" and "peak_ratio R", the process's peak
//                                           memory above its start, in units of the body size
#include "web/UrlDownload.h"

#include <windows.h>
#include <psapi.h>

#include <climits>
#include <cstdio>
#include <cwchar>
#include <string>

namespace {

std::size_t PeakWorkingSet()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters));
    return counters.PeakWorkingSetSize;
}

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to)
{
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: download_bench download|upload URL BYTES\n");
        return 2;
    }
    const bool upload = std::wcscmp(argv[1], L"upload") == 0;
    const std::size_t size = std::wcstoull(argv[3], nullptr, 10);
    TUrlDownload download(nullptr);
    download.SetDownloadMethod(dmStream);
    download.SetTimeOut(INT_MAX);
    std::int64_t received = -1;
    HRESULT result = E_FAIL;
    download.OnStreamComplete = [&](TObject*, TStream* stream, HRESULT hr) {
        received = stream->Size();
        result = hr;
    };

    const std::size_t baseline = PeakWorkingSet();
    if (upload) {
        std::string body(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
            body[i] = static_cast<char>(i % 251);
        download.SetBindVerb(TBindVerb::Post);
        download.AdditionalHeader()->SetText(L"Content-Type: application/octet-stream");
        download.SetPostData(std::move(body));
    }
    LARGE_INTEGER start, end;
    ::QueryPerformanceCounter(&start);
    download.DownloadUrl(argv[2]);
    ::QueryPerformanceCounter(&end);

    if (FAILED(result) || (!upload && received != static_cast<std::int64_t>(size))) {
        std::fprintf(stderr, "transfer failed: result %08lx, %lld bytes\n", static_cast<unsigned long>(result),
                     static_cast<long long>(received));
        return 1;
    }
    std::printf("seconds %.3f\n", Seconds(start, end));
    if (upload)
        std::printf("peak_ratio %.2f\n", static_cast<double>(PeakWorkingSet() - baseline) / static_cast<double>(size));
    return 0;
}
