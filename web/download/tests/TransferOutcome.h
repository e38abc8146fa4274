#pragma once
// What one large transfer of a test ended with, and the silence that ends one that stands still: such
// a transfer fails at once, saying what the silence was spent waiting for.
#include "web/download/UrlDownload.h"

#include <windows.h>

#include <string>

namespace download_test {

// A large transfer's test ends it at this much silence, with a time-out whose report names what the
// silence was spent waiting for (the server, the platform's reply stream, or the caller's thread).
// Far above the gaps of a running transfer on a busy machine, far below the minute of the default
// limit.
inline constexpr int kStallGuardMs = 15000;
// The longest the caller's thread may stand still while a transfer runs, beyond what a thread that did
// nothing else stood still in the same time (a loaded machine's scheduler): far below the seconds of a
// stuck thread.
inline constexpr ULONGLONG kGuiGapMs = 400;

// What a transfer ended with: its result, the time-out's report when a silence ended it, and the
// longest the caller's thread stood still meanwhile.
struct TTransferOutcome {
    HRESULT Result = S_FALSE;
    String TimeOut;
    ULONGLONG GuiGapMs = 0;

    // Keeps the time-out's report of `download`; a handler set before still hears every error.
    void Watch(TCustomUrlDownload& download)
    {
        download.OnError = [this, before = download.OnError](int code, const String& text) {
            if (text.starts_with(L"Error: Timeout."))
                TimeOut = text;
            if (before)
                before(code, text);
        };
    }
    std::string Said() const
    {
        return TimeOut.empty() ? std::string("no time-out")
                               : std::string(TimeOut.begin(), TimeOut.end()) + " (GUI gap " +
                                     std::to_string(GuiGapMs) + " ms)";
    }
};

}  // namespace download_test
