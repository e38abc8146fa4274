// Times one transfer through the download component as the programs run it (stream target, the
// GUI thread pumping messages) and prints what it measured:
//   download_bench download URL BYTES   ->  "seconds S" after a download of BYTES bytes (with or
//                                           without a Content-Length, as the URL asks the server)
//   download_bench upload URL BYTES     ->  "seconds S" and "peak_ratio R", the process's peak
//                                           memory above its start, in units of the body size
//   download_bench urlmon URL BYTES     ->  "seconds S" after the same download read straight from a
//                                           blocking urlmon stream, without the component: what the
//                                           platform's URL monikers allow at best
//   download_bench urlmon-kept URL BYTES  ->  the same, each piece kept in memory as the component
//                                           keeps a reply (TReplyStream, blocks made resident as
//                                           the component makes them): what holding the reply costs
//                                           on its own, which urlmon alone never pays
//   download_bench cancel URL BYTES     ->  "cancel_ms M": an endless reply is read until BYTES have
//                                           come, then Cancel is pressed (a timer's tick on the GUI
//                                           thread, as a click arrives); M runs from the press to the
//                                           component's return
//   download_bench urlmon-cancel URL BYTES  ->  "cancel_ms M": the same reply read from a blocking
//                                           urlmon stream until BYTES have come; M is what dropping
//                                           the stream costs, the platform's own end of a transfer
//   download_bench soak URL BYTES COUNT ->  COUNT downloads through the component, one after the
//                                           other in this process, each ended by 15 s of silence:
//                                           "run I seconds S" for each whole one, "run I stood
//                                           still: <what the silence was spent waiting for>" for
//                                           one that stood still, then "stood_still K of COUNT"
#include "toolkit/com/ComHelpers.h"
#include "toolkit/objects/Timer.h"
#include "web/download/ReplyStream.h"
#include "web/download/ResidentMemory.h"
#include "web/download/UrlDownload.h"

#include <windows.h>
#include <psapi.h>
#include <urlmon.h>

#include <climits>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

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

// The download through urlmon alone, each piece also written to `kept` when there is one; the number
// of bytes read, -1 when it failed.
std::int64_t ReadThroughUrlmon(const wchar_t* url, TStream* kept)
{
    ComPtr<IStream> stream;
    if (FAILED(::URLOpenBlockingStreamW(nullptr, url, stream.GetAddressOf(), 0, nullptr)))
        return -1;
    std::vector<char> buffer(1 << 20);
    std::int64_t total = 0;
    ULONG read = 0;
    while (SUCCEEDED(stream->Read(buffer.data(), static_cast<ULONG>(buffer.size()), &read)) && read > 0) {
        if (kept)
            kept->WriteBuffer(buffer.data(), read);
        total += read;
    }
    return total;
}

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to)
{
    return Seconds(from, to) * 1000.0;
}

// Urlmon alone: reads until `bytes` have come, then lets go of the stream; false when the reply
// ended or failed before.
bool CancelThroughUrlmon(const wchar_t* url, std::int64_t bytes, double& milliseconds)
{
    ComPtr<IStream> stream;
    if (FAILED(::URLOpenBlockingStreamW(nullptr, url, stream.GetAddressOf(), 0, nullptr)))
        return false;
    std::vector<char> buffer(1 << 20);
    std::int64_t total = 0;
    ULONG read = 0;
    while (total < bytes) {
        if (FAILED(stream->Read(buffer.data(), static_cast<ULONG>(buffer.size()), &read)) || read == 0)
            return false;
        total += read;
    }
    LARGE_INTEGER start, end;
    ::QueryPerformanceCounter(&start);
    stream.Reset();
    ::QueryPerformanceCounter(&end);
    milliseconds = Milliseconds(start, end);
    return true;
}

// The component: Cancel pressed on a timer's tick once `bytes` have come; false when the request
// ended otherwise.
bool CancelThroughComponent(const wchar_t* url, std::int64_t bytes, double& milliseconds)
{
    TUrlDownload download(nullptr);
    download.SetDownloadMethod(dmStream);
    download.SetTimeOut(INT_MAX);
    download.SetTotalTimeOut(0);
    download.SetMaxReplySize(0);
    std::int64_t received = 0;
    download.OnDataAvailable = [&](TObject*, BYTE*&, DWORD& size) { received += size; };
    HRESULT result = S_OK;
    download.OnStreamComplete = [&](TObject*, TStream*, HRESULT hr) { result = hr; };
    LARGE_INTEGER pressed{}, end;
    TTimer timer(nullptr);
    timer.SetInterval(10);
    timer.OnTimer = [&](TObject*) {
        if (pressed.QuadPart || received < bytes)
            return;
        ::QueryPerformanceCounter(&pressed);
        download.CancelDownload();
    };
    timer.SetEnabled(true);
    download.DownloadUrl(url);
    ::QueryPerformanceCounter(&end);
    timer.SetEnabled(false);
    if (!pressed.QuadPart || SUCCEEDED(result))
        return false;
    milliseconds = Milliseconds(pressed, end);
    return true;
}

// The component as the bench drives it: the reply into memory, no limit but the silence given, and
// what the request ended with.
struct TBenchRequest {
    TUrlDownload Download{nullptr};
    std::int64_t Received = -1;
    HRESULT Result = E_FAIL;

    explicit TBenchRequest(int silenceMs)
    {
        Download.SetDownloadMethod(dmStream);
        Download.SetTimeOut(silenceMs);
        Download.SetTotalTimeOut(0);
        Download.SetMaxReplySize(0);
        Download.OnStreamComplete = [this](TObject*, TStream* stream, HRESULT hr) {
            Received = stream->Size();
            Result = hr;
        };
    }
    TBenchRequest(const TBenchRequest&) = delete;
    TBenchRequest& operator=(const TBenchRequest&) = delete;
};

// One download of `bytes` through the component into memory, as the programs make one; a silence of
// `silenceMs` ends it. Seconds it took, or -1 with what ended it in `failure`.
double DownloadThroughComponent(const wchar_t* url, std::size_t bytes, int silenceMs, std::wstring& failure)
{
    TBenchRequest request(silenceMs);
    request.Download.OnError = [&](int, const String& text) { failure = text; };
    LARGE_INTEGER start, end;
    ::QueryPerformanceCounter(&start);
    request.Download.DownloadUrl(url);
    ::QueryPerformanceCounter(&end);
    if (SUCCEEDED(request.Result) && request.Received == static_cast<std::int64_t>(bytes))
        return Seconds(start, end);
    if (failure.empty())
        failure = L"result " + std::to_wstring(request.Result) + L", " + std::to_wstring(request.Received) + L" bytes";
    return -1;
}

// Many large downloads in a row: how often one stands still, and what for.
int Soak(const wchar_t* url, std::size_t bytes, int count)
{
    int stood = 0;
    for (int i = 0; i < count; ++i) {
        std::wstring failure;
        const double seconds = DownloadThroughComponent(url, bytes, 15000, failure);
        if (seconds >= 0) {
            std::printf("run %d seconds %.3f\n", i, seconds);
        } else {
            stood += failure.find(L"Timeout") != std::wstring::npos;
            std::printf("run %d stood still: %ls\n", i, failure.c_str());
        }
    }
    std::printf("stood_still %d of %d\n", stood, count);
    return stood ? 1 : 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc == 5 && std::wcscmp(argv[1], L"soak") == 0) {
        std::setvbuf(stdout, nullptr, _IONBF, 0);
        return Soak(argv[2], std::wcstoull(argv[3], nullptr, 10), std::wcstol(argv[4], nullptr, 10));
    }
    if (argc != 4) {
        std::fprintf(stderr, "usage: download_bench download|upload|urlmon|urlmon-kept|cancel|urlmon-cancel URL BYTES\n"
                             "       download_bench soak URL BYTES COUNT\n");
        return 2;
    }
    // Every line leaves at once: a run that stands still at its exit, after the transfer, then says
    // so to the script instead of losing what it measured.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const bool upload = std::wcscmp(argv[1], L"upload") == 0;
    const std::size_t size = std::wcstoull(argv[3], nullptr, 10);
    if (std::wcscmp(argv[1], L"cancel") == 0 || std::wcscmp(argv[1], L"urlmon-cancel") == 0) {
        double milliseconds = 0;
        const auto bytes = static_cast<std::int64_t>(size);
        if (!(argv[1][0] == L'c' ? CancelThroughComponent(argv[2], bytes, milliseconds)
                                 : CancelThroughUrlmon(argv[2], bytes, milliseconds))) {
            std::fprintf(stderr, "the transfer ended before Cancel\n");
            return 1;
        }
        std::printf("cancel_ms %.1f\n", milliseconds);
        return 0;
    }
    if (std::wcscmp(argv[1], L"urlmon") == 0 || std::wcscmp(argv[1], L"urlmon-kept") == 0) {
        TReplyStream kept(MakeResident);
        LARGE_INTEGER start, end;
        ::QueryPerformanceCounter(&start);
        const std::int64_t received = ReadThroughUrlmon(argv[2], argv[1][6] == L'-' ? &kept : nullptr);
        ::QueryPerformanceCounter(&end);
        if (received != static_cast<std::int64_t>(size)) {
            std::fprintf(stderr, "transfer failed: %lld bytes\n", static_cast<long long>(received));
            return 1;
        }
        std::printf("seconds %.3f\n", Seconds(start, end));
        return 0;
    }
    TBenchRequest request(INT_MAX);
    TUrlDownload& download = request.Download;
    const std::int64_t& received = request.Received;
    const HRESULT& result = request.Result;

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
