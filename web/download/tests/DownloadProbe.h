#pragma once
// Test helpers for the download component: a probe that records every event of one component, and
// direct WinINet access to the loopback server's record of the requests it received.
#include "toolkit/objects/Timer.h"
#include "web/download/UrlDownload.h"

#include <windows.h>

#include <atomic>
#include <functional>
#include <future>
#include <initializer_list>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace download_test {

struct TErrorReport {
    int Code;
    String Text;
};

struct TProgressReport {
    ULONG Progress, ProgressMax, StatusCode;
    TProgressTexts Texts;
};

// Hooks every event of `download` (handlers set later by a test replace the probe's).
class TDownloadProbe {
public:
    explicit TDownloadProbe(TCustomUrlDownload& download);

    // Names of the events in the order they fired; OnConnect and OnStateChange carry their text.
    std::vector<String> Events;
    std::vector<TErrorReport> Errors;
    std::vector<TProgressReport> Progress;
    std::vector<TState> States;
    std::string Body;  // the stream of OnStreamComplete
    HRESULT Result = S_FALSE;
    int StreamCompletes = 0;
    int Completes = 0;
    std::vector<String> Redirects;

    // Index of the first event named `name` at or after `from`; -1 when there is none.
    int IndexOf(const String& name, int from = 0) const;
    bool HasError(int code, const String& text) const;
    bool HasStatus(ULONG statusCode) const;
};

// A 10 ms timer of the thread that runs a request, running while the watch lives: the longest it
// stood still shows whether the thread kept serving its messages. `onTick` runs at every tick.
// Beside it the same timer runs on a thread that does nothing else: the longest that one stood still
// is what the machine's load cost any message loop meanwhile, which no fault of the request explains.
// Each long stand-still also keeps how much of it the thread spent running its own code: on a busy
// machine a thread that works even briefly waits its turn for a processor many times over.
class TTimerWatch {
public:
    struct TStandStill {
        ULONGLONG Ms;
        ULONGLONG OwnWorkMs;  // the thread's processor time within it
    };

    explicit TTimerWatch(std::function<void(ULONGLONG now)> onTick = {});
    ~TTimerWatch();
    ULONGLONG MaxGapMs() const { return m_maxGap; }
    ULONGLONG IdleThreadMaxGapMs() const { return m_idleMaxGap.load(); }
    // The stand-stills longer than kNotedStandStillMs, in the order they happened.
    const std::vector<TStandStill>& LongStandStills() const { return m_longStandStills; }
    // The longest stand-still, its own work in it, and the idle thread's, for a failure's message.
    std::string Said() const;

    static constexpr ULONGLONG kNotedStandStillMs = 100;

private:
    void RunIdleThread(std::promise<DWORD>& started);

    TTimer m_timer{nullptr};
    ULONGLONG m_lastTick;
    ULONGLONG m_lastWorkMs;
    ULONGLONG m_maxGap = 0;
    std::vector<TStandStill> m_longStandStills;
    std::atomic<ULONGLONG> m_idleMaxGap{0};
    DWORD m_idleThreadId = 0;
    std::thread m_idleThread;
};

// The calling thread's processor time, user and kernel, in ms.
ULONGLONG ThreadWorkMs();

// Whether the caller's thread kept serving its messages: in every stand-still it stood still no
// longer than `limitMs` beyond what a thread that did nothing else stood still in the same time, or,
// where longer, ran no more than `limitMs` of its own code in it, waiting the rest for the machine
// (a processor, a lock of Wine's that a preempted thread held). What a store costs the thread is its
// own processor time, judged alike on a quiet machine and a busy one; a wait of the thread on a worker
// of ours would pass under load, and is judged by the same tests on a quiet machine.
bool KeptServing(const TTimerWatch& watch, ULONGLONG limitMs);

// Pattern byte i of the server's large replies.
inline char PatternByte(std::size_t i)
{
    return static_cast<char>(i % 251);
}

// GET through WinINet, past any cache; the reply body.
std::string FetchDirect(const std::wstring& url);
// The server's JSON record of every request since the last reset.
std::string RecordedRequests();
void ResetRecordedRequests();
// The last request the server recorded, as it arrived: request line, header lines, body.
struct TReceivedRequest {
    std::string RequestLine;
    std::vector<std::string> HeaderLines;  // "Name: value", in the order received
    std::string Body;

    // The lines whose name is one of `names` (any letter case), in the order received.
    std::vector<std::string> LinesNamed(std::initializer_list<std::string_view> names) const;
};
TReceivedRequest LastRequest();
// The lower-case hex SHA-256 of bytes, as the server reports bodies.
std::string Sha256Hex(std::string_view bytes);

}  // namespace download_test
