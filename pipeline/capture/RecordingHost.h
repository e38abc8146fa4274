#pragma once
// What the recording road asks of the application around it: whether the user has asked to stop,
// how long the running recording is, and the application's message box. The engine window
// implements it and registers itself; tests register a double.
#include "rtl/String.h"

#include <windows.h>

#include <vector>

enum TRecordingMsgType { rmtWarning, rmtError, rmtInformation, rmtConfirmation };

class IRecordingHost {
public:
    virtual ~IRecordingHost() = default;
    // Read by the capture source's streaming thread.
    virtual bool StopRequested() = 0;
    // The running recording's position in 100-ns units; read by the grab thread.
    virtual LONGLONG GetRecordedTime() = 0;
    // The language text of `key` in the application's message box, with a show-again slot
    // (0: none); returns the button pressed (IDOK...). GUI thread only.
    virtual int ShowMessageDlg(const String& key, int defaultResult, UINT buttons, TRecordingMsgType type,
                               int showAgainSlot) = 0;
    // The language text of `key` with its "%1".."%9" filled from `args`, with an OK button and no
    // show-again slot. GUI thread only.
    virtual void ShowMessageWithArgs(const String& key, const std::vector<String>& args, TRecordingMsgType type)
    {
        (void)args;
        ShowMessageDlg(key, 0, MB_OK, type, 0);
    }
};

// The process's host, or null (then nothing is stopped and the time is 0).
IRecordingHost* RecordingHost();
void SetRecordingHost(IRecordingHost* host);
