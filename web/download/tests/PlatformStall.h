#pragma once
// Wine's urlmon stall, told apart from a fault of ours: a transfer that the component's silence guard
// ended while the platform's reply stream held the reply back is declared and tried once more.
#include "testing/SecondChance.h"
#include "web/download/UrlDownload.h"

#include <windows.h>

#include <string>

namespace download_test {

// On a loaded machine Wine's urlmon now and then stops handing over a large reply in mid-transfer:
// the data wait in the socket, its stream answers "pending" to every read of ours and no notice
// comes (README, the download component's list). A transfer ends at this much silence with a
// time-out whose report names what the silence was spent waiting for. Far above the gaps of a
// running transfer on a busy machine, far below the minute a stall used to cost.
inline constexpr int kStallGuardMs = 15000;
// The longest the caller's thread may stand still while a transfer runs: above what a loaded
// machine's scheduler costs a timer now and then, far below the seconds of a stuck thread.
inline constexpr ULONGLONG kGuiGapMs = 400;

inline std::string Narrow(const String& text)
{
    return std::string(text.begin(), text.end());
}

// What one try of a transfer ended with: its result, the time-out's report when a silence ended
// it, and the longest the caller's thread stood still meanwhile.
struct TTry {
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
    // The silence was urlmon's alone: its stream held the reply back while the component asked it on
    // every slice, no thread of ours waited for another, and the caller's thread kept serving its
    // messages. Anything else that ended in a time-out is a fault of ours.
    bool PlatformStall() const
    {
        return Result == INET_E_CONNECTION_TIMEOUT && TimeOut.find(L"The platform's reply stream") != String::npos &&
               GuiGapMs <= kGuiGapMs;
    }
    std::string Said() const
    {
        return TimeOut.empty() ? std::string("no time-out") : Narrow(TimeOut) + " (GUI gap " + std::to_string(GuiGapMs) + " ms)";
    }
};

// The outcome of `transfer` (one whole request, from a fresh component). A try that urlmon's stall
// ended, as measured by the component and the caller's timer, is declared with what was measured
// and run once more; a silence of ours fails at once, and whatever arrives is checked as it is, so a
// lost or wrong byte fails at once too.
template <typename Transfer>
inline TTry TriedAgainAfterAStall(const std::string& what, Transfer transfer)
{
    const TTry first = transfer();
    if (!first.PlatformStall())
        return first;
    testing_support::NoteSecondChance(what + ": urlmon's stall, tried once more; measured: " + first.Said());
    return transfer();
}

}  // namespace download_test
