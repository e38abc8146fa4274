#include "uploader/core/InternetAsync.h"

#include "rtl/Exceptions.h"
#include "uploader/core/PostBody.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

// Held by its TInternetAsync, by every handle made with it as context (WinINet's last word on a
// handle is its closing) and by a write in progress, so it outlives every call that may still end.
class TInternetAsyncState {
public:
    TInternetAsyncState()
        : Done(::CreateEventW(nullptr, TRUE, FALSE, nullptr)), Stop(::CreateEventW(nullptr, TRUE, FALSE, nullptr))
    {
    }
    ~TInternetAsyncState()
    {
        ::CloseHandle(Done);
        ::CloseHandle(Stop);
    }

    void AddRef() { ++m_refs; }
    void Release()
    {
        if (--m_refs == 0)
            delete this;
    }

    void Keep(HINTERNET handle)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_handles.push_back(handle);
    }

    // Closing the handles also ends what WinINet still does for them.
    void CloseHandles()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_closeWhenWritten = m_writing;
        if (!m_writing)
            CloseHandlesLocked();
    }

    // InternetWriteFile may keep its caller until the server reads, so it runs on a pool thread
    // that the worker need not wait for.
    bool StartWrite(HINTERNET request, DWORD size)
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            if (m_writing || m_handles.empty())
                return false;
            m_writing = true;
            m_writeTarget = request;
            m_writeSize = size;
        }
        AddRef();
        if (::QueueUserWorkItem(&TInternetAsyncState::WriteOnPool, this, WT_EXECUTELONGFUNCTION))
            return true;
        std::lock_guard<std::mutex> lock(m_lock);
        m_writing = false;
        Release();
        return false;
    }

    HANDLE Done;
    HANDLE Stop;
    INTERNET_ASYNC_RESULT Result{};
    std::wstring Headers;
    INTERNET_BUFFERSW Buffers{};
    std::string Bytes;  // sent or read by the call in progress
    DWORD Count = 0;

private:
    static DWORD WINAPI WriteOnPool(void* context)
    {
        auto* state = static_cast<TInternetAsyncState*>(context);
        state->Write();
        state->Release();
        return 0;
    }

    void Write()
    {
        // The handles stay open while m_writing is set; it is cleared before the worker hears of
        // the end, which may start the next write at once.
        const BOOL written = ::InternetWriteFile(m_writeTarget, Bytes.data(), m_writeSize, &Count);
        const DWORD error = written ? ERROR_SUCCESS : ::GetLastError();
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_writing = false;
            if (m_closeWhenWritten)
                CloseHandlesLocked();
        }
        if (error == ERROR_IO_PENDING)
            return;  // the status callback reports the end
        Result = INTERNET_ASYNC_RESULT{written ? DWORD_PTR{1} : DWORD_PTR{0}, error};
        ::SetEvent(Done);
    }

    void CloseHandlesLocked()
    {
        for (auto handle = m_handles.rbegin(); handle != m_handles.rend(); ++handle)
            ::InternetCloseHandle(*handle);
        m_handles.clear();
    }

    std::atomic<int> m_refs{1};
    std::mutex m_lock;
    std::vector<HINTERNET> m_handles;  // parents first
    bool m_writing = false;
    bool m_closeWhenWritten = false;
    HINTERNET m_writeTarget = nullptr;
    DWORD m_writeSize = 0;
};

namespace {

void CALLBACK StatusCallback(HINTERNET, DWORD_PTR context, DWORD status, void* info, DWORD)
{
    auto* state = reinterpret_cast<TInternetAsyncState*>(context);
    if (!state)
        return;
    if (status == INTERNET_STATUS_REQUEST_COMPLETE) {
        state->Result = *static_cast<const INTERNET_ASYNC_RESULT*>(info);
        ::SetEvent(state->Done);
    } else if (status == INTERNET_STATUS_HANDLE_CLOSING) {
        state->Release();
    }
}

}  // namespace

TInternetAsync::TInternetAsync() : m_state(new TInternetAsyncState) {}

TInternetAsync::~TInternetAsync()
{
    Close();
    m_state->Release();
}

void TInternetAsync::Close()
{
    m_state->CloseHandles();
}

HINTERNET TInternetAsync::OpenSession(const wchar_t* agent)
{
    HINTERNET session = ::InternetOpenW(agent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, INTERNET_FLAG_ASYNC);
    if (session) {
        ::InternetSetStatusCallbackW(session, &StatusCallback);
        m_state->Keep(session);
    }
    return session;
}

HINTERNET TInternetAsync::OpenChild(const std::function<HINTERNET(DWORD_PTR context)>& make)
{
    m_state->AddRef();
    HINTERNET handle = make(reinterpret_cast<DWORD_PTR>(m_state));
    if (handle)
        m_state->Keep(handle);
    else
        m_state->Release();
    return handle;
}

void TInternetAsync::SetIdleLimit(DWORD milliseconds)
{
    m_idleLimit = milliseconds;
}

void TInternetAsync::Stop()
{
    ::SetEvent(m_state->Stop);
}

bool TInternetAsync::Stopped() const
{
    return ::WaitForSingleObject(m_state->Stop, 0) == WAIT_OBJECT_0;
}

bool TInternetAsync::Await(BOOL finished)
{
    if (finished)
        return !Stopped();
    if (::GetLastError() != ERROR_IO_PENDING)
        return false;
    const HANDLE events[] = {m_state->Stop, m_state->Done};
    const DWORD woken = ::WaitForMultipleObjects(2, events, FALSE, m_idleLimit);
    if (woken == WAIT_TIMEOUT) {
        // The call may still end later; nothing of this transfer may follow it.
        Stop();
        ::SetLastError(ERROR_INTERNET_TIMEOUT);
        return false;
    }
    if (woken != WAIT_OBJECT_0 + 1)
        return false;
    ::SetLastError(m_state->Result.dwError);
    return m_state->Result.dwResult != 0;
}

bool TInternetAsync::SendRequest(HINTERNET request)
{
    if (Stopped())
        return false;
    ::ResetEvent(m_state->Done);
    return Await(::HttpSendRequestW(request, nullptr, 0, nullptr, 0));
}

bool TInternetAsync::SendRequestEx(HINTERNET request, const std::wstring& headers, DWORD bodySize)
{
    if (Stopped())
        return false;
    m_state->Headers = headers;
    m_state->Buffers = INTERNET_BUFFERSW{};
    m_state->Buffers.dwStructSize = sizeof(INTERNET_BUFFERSW);
    m_state->Buffers.lpcszHeader = m_state->Headers.c_str();
    m_state->Buffers.dwHeadersLength = static_cast<DWORD>(m_state->Headers.size());
    m_state->Buffers.dwBufferTotal = bodySize;
    ::ResetEvent(m_state->Done);
    return Await(::HttpSendRequestExW(request, &m_state->Buffers, nullptr, 0, 0));
}

bool TInternetAsync::Write(HINTERNET request, const char* data, DWORD size, DWORD& written)
{
    written = 0;
    if (Stopped())
        return false;
    m_state->Bytes.assign(data, size);
    m_state->Count = 0;
    ::ResetEvent(m_state->Done);
    if (!m_state->StartWrite(request, size))
        return false;
    ::SetLastError(ERROR_IO_PENDING);
    const bool ok = Await(FALSE);
    if (ok)
        written = m_state->Count;
    return ok;
}

bool TInternetAsync::EndRequest(HINTERNET request)
{
    if (Stopped())
        return false;
    ::ResetEvent(m_state->Done);
    return Await(::HttpEndRequestW(request, nullptr, 0, 0));
}

bool TInternetAsync::SendBody(HINTERNET request, const std::wstring& headers, const TPostBody& body,
                              const std::function<bool(std::uint64_t sent)>& afterPiece)
{
    if (body.Size() > MAXDWORD)
        throw Exception(L"A request body of " + std::to_wstring(body.Size()) + L" bytes is too large to send.");
    TPostBodyReader reader(body, kSendPiece);
    if (!SendRequestEx(request, headers, static_cast<DWORD>(body.Size())))
        return false;
    std::uint64_t sent = 0;
    for (std::string_view stretch = reader.Next(); !stretch.empty(); stretch = reader.Next()) {
        while (!stretch.empty()) {
            const auto piece = static_cast<DWORD>(std::min(kSendPiece, stretch.size()));
            DWORD written = 0;
            if (!Write(request, stretch.data(), piece, written) || written == 0)
                return false;
            stretch.remove_prefix(written);
            sent += written;
            if (!afterPiece(sent))
                return false;
        }
    }
    return EndRequest(request);
}

bool TInternetAsync::Read(HINTERNET request, DWORD size, const char*& data, DWORD& got)
{
    got = 0;
    if (Stopped())
        return false;
    m_state->Bytes.resize(size);
    m_state->Count = 0;
    ::ResetEvent(m_state->Done);
    const bool ok = Await(::InternetReadFile(request, m_state->Bytes.data(), size, &m_state->Count));
    data = m_state->Bytes.data();
    if (ok)
        got = m_state->Count;
    return ok;
}
