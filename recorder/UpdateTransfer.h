#pragma once
// The update check's request, run on a worker thread of its own. The GUI thread never waits for the
// update server: the check's end is posted back to a window as a message, which every message loop
// serves, a modal dialog's included. So a box the check shows comes when the check ends, not when the
// dialog the user opened meanwhile closes.
#include "rtl/String.h"
#include "toolkit/objects/Thread.h"

#include <windows.h>

#include <memory>
#include <string>

class TUrlDownload;

// What one request got, for the reply handler.
struct TUpdateTransferResult {
    // The component reported the transfer's end (refused, cancelled or failed early: not).
    bool Completed = false;
    bool HasStream = false;
    // The reply body, at most recorder::kMaxUpdateReplySize bytes of it.
    std::string Body;
    HRESULT Result = E_FAIL;
};

class TUpdateTransfer : public TThread {
public:
    // Runs `connection`'s request of `url` (the component is the worker's from now on, and goes with
    // the transfer); when it has ended, `message` is posted to `window` with `id` as its wParam.
    TUpdateTransfer(std::unique_ptr<TUrlDownload> connection, String url, HWND window, UINT message, WPARAM id);
    ~TUpdateTransfer() override;

    // On the GUI thread: the request ends at once (its message-pumping wait takes the quit as a
    // cancel); an end message still follows.
    void Cancel();
    // On the GUI thread, up to `milliseconds`: true once the worker has ended. Synchronised work of
    // other threads is served meanwhile.
    bool WaitUntilEnded(DWORD milliseconds);
    // Read once the worker has ended.
    const TUpdateTransferResult& Result() const { return m_result; }

protected:
    void Execute() override;

private:
    std::unique_ptr<TUrlDownload> m_connection;
    const String m_url;
    const HWND m_window;
    const UINT m_message;
    const WPARAM m_id;
    TUpdateTransferResult m_result;
};
