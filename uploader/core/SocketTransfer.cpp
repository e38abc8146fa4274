// Winsock 2 before anything that may bring in <windows.h> and with it the old Winsock.
#include <winsock2.h>
#include <ws2tcpip.h>

#include "uploader/core/SocketTransfer.h"

#include "rtl/Exceptions.h"
#include "uploader/core/HttpReply.h"
#include "uploader/core/SendAllowance.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <functional>
#include <memory>
#include <string_view>

namespace {

// The most handed to the system in one call; never more than the allowance, as a system may take a
// whole call into a buffer that is not yet full.
constexpr std::size_t kSocketSendBlock = 1024 * 1024;
constexpr int kSocketReadPiece = 64 * 1024;

std::string Ascii(const String& text)
{
    return StringToUtf8(text);
}

bool HasHeader(const std::vector<String>& lines, const wchar_t* name)
{
    const std::size_t length = wcslen(name);
    return std::any_of(lines.begin(), lines.end(), [&](const String& line) {
        return line.size() > length && line[length] == L':' && _wcsnicmp(line.c_str(), name, length) == 0;
    });
}

std::string RequestHead(const TStreamedPostRequest& request, const TSocketTarget& target, std::uint64_t bodySize)
{
    std::string head = Ascii(request.Verb) + " " + target.Object + " HTTP/1.1\r\n";
    head += "Host: " + target.Host + (target.Port == 80 ? std::string() : ":" + std::to_string(target.Port)) + "\r\n";
    if (!request.Agent.empty() && !HasHeader(request.HeaderLines, L"User-Agent"))
        head += "User-Agent: " + Ascii(request.Agent) + "\r\n";
    for (const String& line : request.HeaderLines)
        head += Ascii(line) + "\r\n";
    if (!HasHeader(request.HeaderLines, L"Connection"))
        head += "Connection: close\r\n";
    if (bodySize > 0 || request.Verb != L"GET")
        head += "Content-Length: " + std::to_string(bodySize) + "\r\n";
    return head + "\r\n";
}

// One connected socket with its network event; the worker waits on it and on the stop event.
class TConnection {
public:
    enum class TWait { Ready, Stopped, Idle, Failed };

    TConnection(HANDLE stop, DWORD idle) : m_stop(stop), m_idle(idle), m_lastMove(::GetTickCount64()) {}
    ~TConnection()
    {
        if (m_socket != INVALID_SOCKET) {
            if (m_abort) {
                // Reset, not closed: what still lies in the send buffer is dropped, and the server
                // hears at once that the body will not come whole.
                const linger reset{1, 0};
                ::setsockopt(m_socket, SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&reset), sizeof(reset));
            }
            ::closesocket(m_socket);
        }
        if (m_event != WSA_INVALID_EVENT)
            ::WSACloseEvent(m_event);
    }

    // Tries each address in turn; false when none took the connection (or on Stop).
    bool Connect(const TSocketTarget& target, String& error)
    {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        hints.ai_protocol = IPPROTO_TCP;
        addrinfo* found = nullptr;
        const int resolved = ::getaddrinfo(target.Host.c_str(), std::to_string(target.Port).c_str(), &hints, &found);
        if (resolved != 0) {
            error = L"The name " + Utf8ToString(target.Host) + L" could not be resolved (error " +
                    std::to_wstring(resolved) + L")";
            return false;
        }
        m_event = ::WSACreateEvent();
        int lastError = 0;
        for (addrinfo* address = found; address && m_socket == INVALID_SOCKET; address = address->ai_next) {
            SOCKET candidate = ::socket(address->ai_family, address->ai_socktype, address->ai_protocol);
            if (candidate == INVALID_SOCKET)
                continue;
            m_socket = candidate;
            SetSendBuffer();
            ::WSAEventSelect(m_socket, m_event, FD_CONNECT | FD_WRITE | FD_READ | FD_CLOSE);
            if (::connect(m_socket, address->ai_addr, static_cast<int>(address->ai_addrlen)) == 0 ||
                ::WSAGetLastError() == WSAEWOULDBLOCK) {
                while (!m_connected && m_connectError == 0) {
                    const TWait woken = Wait();
                    if (woken == TWait::Stopped || woken == TWait::Idle) {
                        ::freeaddrinfo(found);
                        error = woken == TWait::Idle ? L"The connection was not taken in time" : L"Stopped";
                        return false;
                    }
                    if (woken == TWait::Failed)
                        break;
                }
                if (m_connected)
                    break;
                lastError = m_connectError;
            } else {
                lastError = ::WSAGetLastError();
            }
            ::closesocket(m_socket);
            m_socket = INVALID_SOCKET;
            m_connectError = 0;
            ::WSAResetEvent(m_event);
        }
        ::freeaddrinfo(found);
        if (m_socket == INVALID_SOCKET)
            error = L"No connection to " + Utf8ToString(target.Host) + L" (error " + std::to_wstring(lastError) + L")";
        return m_socket != INVALID_SOCKET;
    }

    // Sends all of `bytes`; false when the connection broke, fell idle or was stopped.
    TWait Send(std::string_view bytes, const std::function<void(std::size_t)>& moved)
    {
        while (!bytes.empty()) {
            const std::size_t most = std::min<std::size_t>(kSocketSendBlock, m_allowance.Bytes());
            const int chunk = static_cast<int>(std::min(bytes.size(), most));
            const int sent = ::send(m_socket, bytes.data(), chunk, 0);
            if (sent > 0) {
                bytes.remove_prefix(static_cast<std::size_t>(sent));
                m_handed += static_cast<std::uint64_t>(sent);
                Moved();
                moved(static_cast<std::size_t>(sent));
                continue;
            }
            if (::WSAGetLastError() != WSAEWOULDBLOCK)
                return TWait::Failed;
            if (m_allowance.Full(m_handed, ::GetTickCount64()))
                SetSendBuffer();
            m_writable = false;
            while (!m_writable) {
                const TWait woken = Wait();
                if (woken != TWait::Ready)
                    return woken;
                if (m_closed)
                    return TWait::Failed;
            }
        }
        return TWait::Ready;
    }

    // Feeds the reply until it is complete or broken; Ready when it ended either way.
    TWait Receive(THttpReply& reply, TTransferCounters& counters)
    {
        std::string piece(kSocketReadPiece, '\0');
        for (;;) {
            const int got = ::recv(m_socket, piece.data(), kSocketReadPiece, 0);
            if (got > 0) {
                Moved();
                reply.Feed(std::string_view(piece.data(), static_cast<std::size_t>(got)));
                counters.Received = reply.Body().size();
                counters.ReplyLength = reply.AnnouncedLength();
                if (reply.Complete() || reply.Failed())
                    return TWait::Ready;
                continue;
            }
            if (got == 0 || ::WSAGetLastError() != WSAEWOULDBLOCK) {
                reply.FeedEnd();
                return TWait::Ready;
            }
            m_readable = false;
            while (!m_readable && !m_closed) {
                const TWait woken = Wait();
                if (woken != TWait::Ready)
                    return woken;
            }
        }
    }

    void Abort() { m_abort = true; }

private:
    void Moved() { m_lastMove = ::GetTickCount64(); }

    void SetSendBuffer()
    {
        const int buffer = static_cast<int>(m_allowance.Bytes());
        ::setsockopt(m_socket, SOL_SOCKET, SO_SNDBUF, reinterpret_cast<const char*>(&buffer), sizeof(buffer));
    }

    // Until a network event, the stop event or the idle limit counted from the last byte that moved.
    TWait Wait()
    {
        const ULONGLONG idleFor = ::GetTickCount64() - m_lastMove;
        if (m_idle != INFINITE && idleFor >= m_idle)
            return TWait::Idle;
        const DWORD limit = m_idle == INFINITE ? WSA_INFINITE : static_cast<DWORD>(m_idle - idleFor);
        const HANDLE events[] = {m_stop, m_event};
        const DWORD woken = ::WSAWaitForMultipleEvents(2, events, FALSE, limit, FALSE);
        if (woken == WSA_WAIT_EVENT_0)
            return TWait::Stopped;
        if (woken == WSA_WAIT_TIMEOUT)
            return TWait::Idle;
        if (woken != WSA_WAIT_EVENT_0 + 1)
            return TWait::Failed;
        WSANETWORKEVENTS happened{};
        if (::WSAEnumNetworkEvents(m_socket, m_event, &happened) != 0)
            return TWait::Failed;
        if (happened.lNetworkEvents & FD_CONNECT) {
            m_connectError = happened.iErrorCode[FD_CONNECT_BIT];
            m_connected = m_connectError == 0;
            if (m_connected)
                m_writable = true;
        }
        if (happened.lNetworkEvents & FD_WRITE)
            m_writable = true;
        if (happened.lNetworkEvents & FD_READ)
            m_readable = true;
        if (happened.lNetworkEvents & FD_CLOSE) {
            m_closed = true;
            m_readable = true;  // what is left to read comes before the end
        }
        return TWait::Ready;
    }

    HANDLE m_stop;
    DWORD m_idle;
    ULONGLONG m_lastMove;
    SOCKET m_socket = INVALID_SOCKET;
    WSAEVENT m_event = WSA_INVALID_EVENT;
    bool m_connected = false;
    int m_connectError = 0;
    bool m_writable = false;
    bool m_readable = false;
    bool m_closed = false;
    bool m_abort = false;
    TSendAllowance m_allowance;
    std::uint64_t m_handed = 0;
};

}  // namespace

TSocketTransfer::TSocketTransfer() : m_stop(::CreateEventW(nullptr, TRUE, FALSE, nullptr))
{
    WSADATA data{};
    ::WSAStartup(MAKEWORD(2, 2), &data);
}

TSocketTransfer::~TSocketTransfer()
{
    ::CloseHandle(m_stop);
    ::WSACleanup();
}

void TSocketTransfer::Stop()
{
    ::SetEvent(m_stop);
}

bool TSocketTransfer::Run(const TStreamedPostRequest& request, const TSocketTarget& target,
                          TTransferCounters& counters, TStreamedPostReply& reply)
{
    using TWait = TConnection::TWait;
    const TPostBody empty;
    const TPostBody& body = request.Body ? *request.Body : empty;
    // The files are opened and checked before anything goes out.
    std::unique_ptr<TPostBodyReader> reader;
    try {
        reader = std::make_unique<TPostBodyReader>(body, TPostBodyReader::kDefaultBlock);
    } catch (const Exception& fault) {
        reply.Failure = TPostFailure::File;
        reply.Error = fault.Message();
        return false;
    }
    TConnection connection(m_stop, request.IdleMilliseconds);
    const auto failed = [&](TWait why, TPostFailure failure, const String& error) {
        if (why == TWait::Stopped) {
            reply.Failure = TPostFailure::Cancelled;
            reply.Error = L"Cancelled";
        } else {
            reply.Failure = why == TWait::Idle ? TPostFailure::NoReply : failure;
            reply.Error = why == TWait::Idle ? L"Nothing moved for " + std::to_wstring(request.IdleMilliseconds) + L" ms"
                                             : error;
        }
        connection.Abort();
        return false;
    };
    if (::WaitForSingleObject(m_stop, 0) == WAIT_OBJECT_0)
        return failed(TWait::Stopped, TPostFailure::Cancelled, String());
    String error;
    if (!connection.Connect(target, error))
        return failed(::WaitForSingleObject(m_stop, 0) == WAIT_OBJECT_0 ? TWait::Stopped : TWait::Failed,
                      TPostFailure::Unreachable, error);

    THttpReply parsed(request.MaxReply);
    const auto noCount = [](std::size_t) {};
    TWait sending = connection.Send(RequestHead(request, target, body.Size()), noCount);
    const auto countSent = [&counters](std::size_t bytes) { counters.Sent += bytes; };
    try {
        for (std::string_view stretch = sending == TWait::Ready ? reader->Next() : std::string_view();
             sending == TWait::Ready && !stretch.empty(); stretch = reader->Next())
            sending = connection.Send(stretch, countSent);
    } catch (const Exception& fault) {
        reply.Failure = TPostFailure::File;
        reply.Error = fault.Message();
        connection.Abort();
        return false;
    }
    if (sending == TWait::Stopped || sending == TWait::Idle)
        return failed(sending, TPostFailure::NoReply, String());
    if (sending == TWait::Ready)
        counters.BodyHandedOver = true;
    // A server may answer and close before it has read the whole body (a refusal): its reply is
    // read all the same.
    const TWait receiving = connection.Receive(parsed, counters);
    if (receiving == TWait::Stopped || receiving == TWait::Idle)
        return failed(receiving, TPostFailure::NoReply, String());
    reply.Status = parsed.Status();
    reply.Reason = Utf8ToString(parsed.Reason());
    reply.ContentType = Utf8ToString(parsed.Header("Content-Type"));
    reply.Headers = Utf8ToString(parsed.Head());
    reply.Body = parsed.Body();
    if (!parsed.HasStatus()) {
        reply.Status = 0;
        return failed(TWait::Failed, TPostFailure::NoReply,
                      sending == TWait::Ready ? Utf8ToString(parsed.Error()) : String(L"The connection broke while sending"));
    }
    if (!parsed.Complete())
        return failed(TWait::Failed, parsed.Error().find("longer") != std::string::npos ? TPostFailure::BadReply
                                                                                       : TPostFailure::NoReply,
                      Utf8ToString(parsed.Error()));
    // A reply before the whole body left is the server's refusal: its status tells why. A success
    // that came early is no success: the body did not arrive.
    if (sending != TWait::Ready && reply.Status < 300)
        return failed(TWait::Failed, TPostFailure::NoReply, L"The connection broke while sending");
    return true;
}
