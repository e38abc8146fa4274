#include "recorder/UpdateTransfer.h"

#include "recorder/core/UpdateReply.h"
#include "rtl/Stream.h"
#include "toolkit/com/ComHelpers.h"
#include "web/download/UrlDownload.h"

namespace {

std::string StreamText(TStream* stream)
{
    std::string bytes;
    if (!stream)
        return bytes;
    stream->Seek(0, soBeginning);
    char buffer[4096];
    for (std::int64_t read; bytes.size() < recorder::kMaxUpdateReplySize &&
                            (read = stream->Read(buffer, sizeof(buffer))) > 0;)
        bytes.append(buffer, static_cast<size_t>(read));
    return bytes.substr(0, recorder::kMaxUpdateReplySize);
}

}  // namespace

TUpdateTransfer::TUpdateTransfer(std::unique_ptr<TUrlDownload> connection, String url, HWND window, UINT message,
                                 WPARAM id)
    : m_connection(std::move(connection)), m_url(std::move(url)), m_window(window), m_message(message), m_id(id)
{
}

TUpdateTransfer::~TUpdateTransfer()
{
    // The worker uses this object's members to its end.
    if (Started()) {
        Cancel();
        WaitUntilEnded(INFINITE);
    }
}

void TUpdateTransfer::Cancel()
{
    Terminate();
    // The worker made its queue before it looked at Terminated: the quit finds the queue, or the
    // worker sees Terminated and never starts the request.
    if (ThreadID())
        ::PostThreadMessageW(ThreadID(), WM_QUIT, 0, 0);
}

bool TUpdateTransfer::WaitUntilEnded(DWORD milliseconds)
{
    const ULONGLONG start = ::GetTickCount64();
    const HANDLE handles[2] = {Handle(), SyncEvent()};
    for (;;) {
        const ULONGLONG elapsed = ::GetTickCount64() - start;
        if (milliseconds != INFINITE && elapsed >= milliseconds)
            return false;
        const DWORD limit = milliseconds == INFINITE ? INFINITE : static_cast<DWORD>(milliseconds - elapsed);
        const DWORD result = ::MsgWaitForMultipleObjects(2, handles, FALSE, limit, QS_SENDMESSAGE);
        if (result == WAIT_OBJECT_0 || result == WAIT_FAILED)
            return true;
        if (result == WAIT_OBJECT_0 + 1) {
            CheckSynchronize();
        } else if (result == WAIT_OBJECT_0 + 2) {
            MSG message;  // serves the messages sent to this thread's windows
            ::PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        }
    }
}

void TUpdateTransfer::Execute()
{
    MSG message;
    ::PeekMessageW(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE);  // this thread's queue, for Cancel
    {
        const TComInitScope com;
        if (!Terminated()) {
            m_connection->OnStreamComplete = TOnStreamCompleteEvent([this](TObject*, TStream* stream, HRESULT result) {
                m_result.Completed = true;
                m_result.HasStream = stream != nullptr;
                m_result.Body = StreamText(stream);
                m_result.Result = result;
            });
            try {
                m_connection->DownloadUrl(m_url);
            } catch (...) {
                // A transfer that ended in an exception is a failed one: what it got so far is judged.
            }
        }
        // Its windows and COM objects are this thread's: they go here.
        m_connection.reset();
    }
    ::PostMessageW(m_window, m_message, m_id, 0);
}
