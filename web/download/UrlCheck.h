#pragma once
// The URL check of a request (ValidateUrl): asks the server for the URL's status on a thread of its
// own, so that the thread that waits for the answer keeps serving its messages and can stop waiting
// (WinINet's blocking open has no limit that a server that accepts and stays silent cannot outlast).
// A check that is no longer waited for ends by itself whenever the server lets go, and touches
// nothing but its own state.
#include "rtl/String.h"

#include <windows.h>

#include <memory>

class TUrlCheck {
public:
    // Starts the check of `url`; Started() is false when no thread could be made.
    explicit TUrlCheck(const String& url);
    ~TUrlCheck();
    TUrlCheck(const TUrlCheck&) = delete;
    TUrlCheck& operator=(const TUrlCheck&) = delete;

    bool Started() const;
    // Signalled once the answer is there.
    HANDLE Finished() const;
    bool Done() const;
    // Once Done(): the status the server answered (empty when none), and WinINet's error when it
    // did not answer.
    String Status() const;
    DWORD Error() const;

private:
    struct TState;
    static DWORD WINAPI Run(void* state);

    std::shared_ptr<TState> m_state;
    bool m_started = false;
};
