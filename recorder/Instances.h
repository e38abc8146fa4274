#pragma once
// One Chatvault a machine: the instance mark (a named mutex) and the talk with a copy that runs.
// A copy is recognised only by its answer to WM_QUERY_INSTANCE_ID; every message to it is sent with
// a time-out, so that a hung window of the same class cannot hang a start.
#include "rtl/String.h"
#include "toolkit/objects/Owned.h"

#include <windows.h>

// How long a starting copy waits for a running copy's answer to one message.
inline constexpr UINT kInstanceAnswerTimeout = 3000;
// How long "-r" waits for the old copy to end before it gives up and behaves as a second copy.
inline constexpr DWORD kRestartWaitTimeout = 15000;

enum class TInstanceClaim { First, Another, Failed };

// The instance mark, held for the life of the process (the system drops it when the process ends).
class TInstanceMutex {
public:
    explicit TInstanceMutex(const String& name);
    TInstanceMutex(const TInstanceMutex&) = delete;
    TInstanceMutex& operator=(const TInstanceMutex&) = delete;
    // First: this process holds the mark. Another: a copy holds it (also when its mutex refuses us
    // access). Failed: the mark could not be made for another reason; no copy is known to run.
    TInstanceClaim Claim() const { return m_claim; }
    DWORD Error() const { return m_error; }

private:
    TOwnedHandle m_mutex;
    TInstanceClaim m_claim = TInstanceClaim::Failed;
    DWORD m_error = 0;
};

// Whether a process holds the instance mark `name` (another user's copy counts).
bool InstanceMarkHeld(const String& name);
// Waits, at most `timeout` ms, until no process holds the instance mark `name`: a copy that is ending
// still holds it after its window has gone. True when the mark is free.
bool WaitForInstanceMarkFree(const String& name, DWORD timeout);

// The first top-level "TfrmMainForm" window that answers `appId` (never 0) in time; 0 when none.
HWND FindRunningInstance(int appId);
// Asks the running copy to close quietly; returns a handle on its process to wait for (empty when no
// copy answered).
TOwnedHandle CloseRunningInstance(int appId);
// The same, asked again while a copy holds the mark `markName` but none answers (still starting, or too
// busy to answer in time on a loaded machine), at most `timeout` ms: the caller would otherwise go on
// with that copy running.
TOwnedHandle CloseRunningInstance(int appId, const String& markName, DWORD timeout);
void ActivateRunningInstance(int appId);
// Hands `text` over as WM_COPYDATA: its 8-bit bytes, without a terminating zero, dwData 0.
void SendParamToRunningInstance(int appId, const String& text);
