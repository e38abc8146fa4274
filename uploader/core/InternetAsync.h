#pragma once
// WinINet in its asynchronous mode, for a transfer's worker thread: a call that WinINet finishes on
// a thread of its own is awaited together with a stop request, so a server that takes the
// connection and never answers keeps no worker waiting after Stop. WinINet may finish an abandoned
// call after its worker is gone; what it writes then (its result, the bytes it read, the bytes it
// sends) lives in a state that the transfer's handles keep alive until WinINet has closed the last
// of them. The handles are made and closed here, each once, and never while a call of this object
// still uses them.
#include <windows.h>
#include <wininet.h>

#include <cstdint>
#include <functional>
#include <string>

class TInternetAsyncState;
class TPostBody;

class TInternetAsync {
public:
    TInternetAsync();
    ~TInternetAsync();
    TInternetAsync(const TInternetAsync&) = delete;
    TInternetAsync& operator=(const TInternetAsync&) = delete;

    // A session handle in asynchronous mode whose callback reaches this object's state.
    HINTERNET OpenSession(const wchar_t* agent);
    // A handle made by `make` with this object's state as its context (InternetConnect,
    // HttpOpenRequest); it is closed with the session.
    HINTERNET OpenChild(const std::function<HINTERNET(DWORD_PTR context)>& make);

    // A call that WinINet has not finished after this long fails with ERROR_INTERNET_TIMEOUT and
    // stops the transfer. Each call awaited counts on its own: a body sent piece by piece is idle
    // only while one piece waits. INFINITE (the default): no limit.
    void SetIdleLimit(DWORD milliseconds);

    // Any thread: a call awaited now or later returns false at once.
    void Stop();
    // The worker is done with the handles: they are closed now, or by a write still in progress.
    void Close();

    // Each false when the call failed or the transfer was stopped.
    bool SendRequest(HINTERNET request);
    bool SendRequestEx(HINTERNET request, const std::wstring& headers, DWORD bodySize);
    bool Write(HINTERNET request, const char* data, DWORD size, DWORD& written);
    bool EndRequest(HINTERNET request);
    // The whole request with `body`: its length is stated once (by WinINet, from the size given), the
    // body goes out in pieces of kSendPiece from where it lies in memory or through one reused buffer
    // from its files, which are opened and checked before anything is sent (a vanished or changed
    // file raises EFOpenError and sends nothing). `afterPiece` hears the bytes sent so far after
    // each piece; false from it stops the transfer. A body of 4 GiB or more raises Exception: its
    // length cannot be stated.
    bool SendBody(HINTERNET request, const std::wstring& headers, const TPostBody& body,
                  const std::function<bool(std::uint64_t sent)>& afterPiece);
    // The bytes read stay valid until the next call; none at the end of the reply.
    bool Read(HINTERNET request, DWORD size, const char*& data, DWORD& got);

    static constexpr std::size_t kSendPiece = std::size_t{1} << 20;

private:
    bool Stopped() const;
    bool Await(BOOL finished);

    TInternetAsyncState* m_state;  // shared with WinINet's callbacks and a write in progress
    DWORD m_idleLimit = INFINITE;
};
