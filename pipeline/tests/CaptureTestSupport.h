#pragma once
// What the capture tests share: a recording host whose answers the test sets, and colour checks
// that allow for the grab bitmap's 5 bits per channel.
#include "pipeline/RecordingHost.h"

#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <functional>

namespace capture_test {

class TFakeRecordingHost : public IRecordingHost {
public:
    TFakeRecordingHost() { SetRecordingHost(this); }
    ~TFakeRecordingHost() override { SetRecordingHost(nullptr); }

    bool StopRequested() override { return Stop; }
    LONGLONG GetRecordedTime() override
    {
        ++TimeQueries;
        if (OnTimeQuery)
            OnTimeQuery();
        return Time;
    }
    int ShowMessageDlg(const String& key, int defaultResult, UINT, TRecordingMsgType, int showAgainSlot) override
    {
        LastMessage = key;
        LastSlot = showAgainSlot;
        ++Messages;
        return defaultResult;
    }

    std::atomic<bool> Stop{false};
    std::atomic<LONGLONG> Time{0};
    std::atomic<int> TimeQueries{0};
    std::function<void()> OnTimeQuery;
    String LastMessage;
    int LastSlot = -1;
    int Messages = 0;
};

inline bool NearColor(COLORREF a, COLORREF b, int tolerance = 10)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

}  // namespace capture_test
