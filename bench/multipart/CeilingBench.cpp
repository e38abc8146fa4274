// What the platform itself allows: how fast a Windows program sends a body of the given size to the
// loopback server's /upload when the body costs nothing to make. The reference lines beside the
// multipart bench.
//   multipart_ceiling PORT SIZE MODE [BLOCK [SOURCE]]  ->  "seconds S" from the connection to the end
//                                                          of the reply
// MODE: "inet-stream" (HttpSendRequestEx, then InternetWriteFile in blocks of BLOCK bytes),
//       "inet-once" (HttpSendRequest with the whole body), "socket" (plain send() in blocks of BLOCK).
// SOURCE: "memory" (the default: the whole body lies in memory, allocated and touched before the
//         clock starts) or "reused" (one block of BLOCK bytes is sent again and again, as a sender
//         that streams from the disk through one buffer sends; not for "inet-once").
#include <winsock2.h>
#include <windows.h>
#include <wininet.h>

#include "toolkit/objects/Owned.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

namespace {

struct TInternetTraits {
    static HINTERNET Invalid() noexcept { return nullptr; }
    static void Close(HINTERNET handle) noexcept { ::InternetCloseHandle(handle); }
};
using TInternetHandle = TOwned<HINTERNET, TInternetTraits>;

struct TSocketTraits {
    static SOCKET Invalid() noexcept { return INVALID_SOCKET; }
    static void Close(SOCKET socket) noexcept { ::closesocket(socket); }
};

const wchar_t kHeaders[] = L"Content-Type: application/octet-stream";

bool ReadWholeReply(HINTERNET request)
{
    char block[16384];
    DWORD got = 0;
    std::size_t total = 0;
    while (::InternetReadFile(request, block, sizeof(block), &got) && got > 0)
        total += got;
    return total > 0;
}

// The body to send: either all of it in memory, or one block standing for every block of it.
struct TBodySource {
    const std::string& Bytes;
    std::size_t Size;
    bool Reused;
    const char* At(std::size_t offset) const { return Bytes.data() + (Reused ? offset % Bytes.size() : offset); }
};

bool SendThroughWinInet(unsigned short port, const TBodySource& body, bool inOneCall, std::size_t block)
{
    TInternetHandle session(::InternetOpenW(L"ceiling", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0));
    TInternetHandle connection(
        ::InternetConnectW(session.Get(), L"127.0.0.1", port, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0));
    TInternetHandle request(::HttpOpenRequestW(connection.Get(), L"POST", L"/upload", L"HTTP/1.0", nullptr, nullptr,
                                               INTERNET_FLAG_RELOAD, 0));
    if (!request)
        return false;
    if (inOneCall) {
        if (!::HttpSendRequestW(request.Get(), kHeaders, static_cast<DWORD>(-1), const_cast<char*>(body.At(0)),
                                static_cast<DWORD>(body.Size)))
            return false;
        return ReadWholeReply(request.Get());
    }
    INTERNET_BUFFERSW buffers{};
    buffers.dwStructSize = sizeof(buffers);
    buffers.lpcszHeader = kHeaders;
    buffers.dwHeadersLength = static_cast<DWORD>(std::wcslen(kHeaders));
    buffers.dwBufferTotal = static_cast<DWORD>(body.Size);
    if (!::HttpSendRequestExW(request.Get(), &buffers, nullptr, 0, 0))
        return false;
    for (std::size_t sent = 0; sent < body.Size;) {
        DWORD written = 0;
        const auto piece = static_cast<DWORD>(std::min(block - sent % block, body.Size - sent));
        if (!::InternetWriteFile(request.Get(), body.At(sent), piece, &written) ||
            written == 0)
            return false;
        sent += written;
    }
    return ::HttpEndRequestW(request.Get(), nullptr, 0, 0) && ReadWholeReply(request.Get());
}

bool SendAll(SOCKET socket, const TBodySource& body, std::size_t block)
{
    for (std::size_t done = 0; done < body.Size;) {
        const int sent =
            ::send(socket, body.At(done), static_cast<int>(std::min(block - done % block, body.Size - done)), 0);
        if (sent <= 0)
            return false;
        done += static_cast<std::size_t>(sent);
    }
    return true;
}

bool SendThroughSocket(unsigned short port, const TBodySource& body, std::size_t block)
{
    TOwned<SOCKET, TSocketTraits> socket(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = ::htons(port);
    address.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
    if (::connect(socket.Get(), reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
        return false;
    const std::string head = "POST /upload HTTP/1.0\r\nHost: 127.0.0.1\r\nContent-Type: application/octet-stream\r\n"
                             "Content-Length: " + std::to_string(body.Size) + "\r\n\r\n";
    if (!SendAll(socket.Get(), TBodySource{head, head.size(), false}, block) || !SendAll(socket.Get(), body, block))
        return false;
    char reply[16384];
    std::size_t total = 0;
    for (int got; (got = ::recv(socket.Get(), reply, sizeof(reply), 0)) > 0;)
        total += static_cast<std::size_t>(got);
    return total > 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: multipart_ceiling PORT SIZE inet-stream|inet-once|socket [BLOCK]\n");
        return 2;
    }
    const auto port = static_cast<unsigned short>(std::wcstoul(argv[1], nullptr, 10));
    const auto size = static_cast<std::size_t>(std::wcstoull(argv[2], nullptr, 10));
    const std::wstring mode = argv[3];
    const std::size_t block = std::max<std::size_t>(argc > 4 ? std::wcstoull(argv[4], nullptr, 10) : 1 << 20, 1);
    const bool reused = argc > 5 && std::wstring(argv[5]) == L"reused";
    WSADATA winsock;
    ::WSAStartup(MAKEWORD(2, 2), &winsock);
    std::string bytes(reused ? std::min(block, size) : size, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i % 251);
    const TBodySource body{bytes, size, reused};

    const auto start = std::chrono::steady_clock::now();
    bool sent = false;
    if (mode == L"inet-stream" || mode == L"inet-once")
        sent = SendThroughWinInet(port, body, mode == L"inet-once", block);
    else if (mode == L"socket")
        sent = SendThroughSocket(port, body, block);
    const auto end = std::chrono::steady_clock::now();
    if (!sent) {
        std::fprintf(stderr, "the post failed\n");
        return 1;
    }
    std::printf("seconds %.3f\n", std::chrono::duration<double>(end - start).count());
    return 0;
}
