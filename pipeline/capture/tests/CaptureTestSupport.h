#pragma once
// What the capture tests share: a recording host whose answers the test sets, and colour checks
// that allow for the grab bitmap's 5 bits per channel.
#include "pipeline/capture/FolderFilters.h"
#include "pipeline/capture/RecordingHost.h"

#include <windows.h>
#include <dshow.h>

#include <atomic>
#include <cstdlib>
#include <functional>

#include <wrl/client.h>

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
    void ShowMessageWithArgs(const String& key, const std::vector<String>& args, TRecordingMsgType type) override
    {
        LastArgs = args;
        IRecordingHost::ShowMessageWithArgs(key, args, type);
    }

    std::atomic<bool> Stop{false};
    std::atomic<LONGLONG> Time{0};
    std::atomic<int> TimeQueries{0};
    std::function<void()> OnTimeQuery;
    String LastMessage;
    std::vector<String> LastArgs;
    int LastSlot = -1;
    int Messages = 0;
};

inline bool NearColor(COLORREF a, COLORREF b, int tolerance = 10)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// The AVI multiplexer writes its file through the IStream of the file writer's input pin; Wine's file
// writer has none, and its multiplexer then writes through a null pointer. The writer asked is the one a
// recording uses (the system's, or the program folder's stand-in).
inline bool FileWriterTakesAStream()
{
    Microsoft::WRL::ComPtr<IBaseFilter> writer;
    if (FAILED(CreateRecordingFilter(CLSID_FileWriter, writer.GetAddressOf())))
        return false;
    Microsoft::WRL::ComPtr<IEnumPins> pins;
    Microsoft::WRL::ComPtr<IPin> input;
    if (FAILED(writer->EnumPins(pins.GetAddressOf())) || pins->Next(1, input.GetAddressOf(), nullptr) != S_OK)
        return false;
    Microsoft::WRL::ComPtr<IStream> stream;
    return SUCCEEDED(input.As(&stream));
}

}  // namespace capture_test
