// What the platform allows for the video upload: the very body Clipferry sends (read from a file that
// holds it whole, through one reused buffer) posted with WinINet alone to the loopback video service's
// upload feed, written in pieces of a given size. With 128 KiB pieces it is the floor under
// Clipferry's upload, which goes through urlmon, and urlmon hands WinINet the body in pieces of that
// size; with 1 MiB pieces, what a sender of its own could reach.
//   upload_video_ceiling PORT BODY_FILE TOKEN PIECE  ->  "seconds S" from the connection to the end of
//                                                       the reply
#include <windows.h>
#include <wininet.h>

#include "toolkit/objects/Owned.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct TInternetTraits {
    static HINTERNET Invalid() noexcept { return nullptr; }
    static void Close(HINTERNET handle) noexcept { ::InternetCloseHandle(handle); }
};
using TInternetHandle = TOwned<HINTERNET, TInternetTraits>;

struct TFileTraits {
    static HANDLE Invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static void Close(HANDLE handle) noexcept { ::CloseHandle(handle); }
};

const wchar_t kDeveloperKey[] =
    L"JX87orIc5Gv0Jd6Rv1Vv8Iq6Rz2Ah5Gm5Uz4Tl3O-Uq8Fi9Wk3By7Jn4Qd7Ao0Ai1Ua2Tt5Ec0Nq3Rf7Nl6Uf5Pq5Zm-Mx2Wi6";

bool Post(unsigned short port, const wchar_t* bodyFile, const std::wstring& token, std::size_t piece)
{
    TOwned<HANDLE, TFileTraits> file(::CreateFileW(bodyFile, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                                   FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    LARGE_INTEGER size{};
    if (file.Get() == INVALID_HANDLE_VALUE || !::GetFileSizeEx(file.Get(), &size))
        return false;
    TInternetHandle session(::InternetOpenW(L"ceiling", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0));
    TInternetHandle connection(
        ::InternetConnectW(session.Get(), L"127.0.0.1", port, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0));
    TInternetHandle request(::HttpOpenRequestW(connection.Get(), L"POST", L"/feeds/api/users/default/uploads",
                                               nullptr, nullptr, nullptr, INTERNET_FLAG_RELOAD, 0));
    if (!request)
        return false;
    const std::wstring headers =
        L"Authorization: GoogleLogin auth=" + token + L"\r\nX-GData-Key: key=" + kDeveloperKey +
        L"\r\nGData-Version: 2\r\nSlug: video.bin\r\n"
        L"Content-Type: multipart/related; boundary=\"=_221f3c20a22369f8b9c2d304dea57362\"";
    INTERNET_BUFFERSW buffers{};
    buffers.dwStructSize = sizeof(buffers);
    buffers.lpcszHeader = headers.c_str();
    buffers.dwHeadersLength = static_cast<DWORD>(headers.size());
    buffers.dwBufferTotal = static_cast<DWORD>(size.QuadPart);
    if (!::HttpSendRequestExW(request.Get(), &buffers, nullptr, 0, 0))
        return false;
    std::vector<char> buffer(piece);
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(file.Get(), buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr))
            return false;
        if (got == 0)
            break;
        DWORD written = 0;
        if (!::InternetWriteFile(request.Get(), buffer.data(), got, &written) || written != got)
            return false;
    }
    if (!::HttpEndRequestW(request.Get(), nullptr, 0, 0))
        return false;
    DWORD status = 0;
    DWORD length = sizeof(status);
    ::HttpQueryInfoW(request.Get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &length, nullptr);
    char reply[16384];
    DWORD got = 0;
    while (::InternetReadFile(request.Get(), reply, sizeof(reply), &got) && got > 0) {
    }
    return status / 100 == 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: upload_video_ceiling PORT BODY_FILE TOKEN PIECE\n");
        return 2;
    }
    const auto port = static_cast<unsigned short>(std::wcstoul(argv[1], nullptr, 10));
    const std::size_t piece = std::wcstoull(argv[4], nullptr, 10);
    if (piece == 0)
        return 2;
    const auto start = std::chrono::steady_clock::now();
    if (!Post(port, argv[2], argv[3], piece)) {
        std::fprintf(stderr, "the post failed\n");
        return 1;
    }
    std::printf("seconds %.3f\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return 0;
}
