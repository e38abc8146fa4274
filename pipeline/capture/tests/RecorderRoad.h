#pragma once
// The recorder's road as the engine window drives it, shared by the recording tests: a fake conversation
// window that shows the wall clock as a code every picture carries, a preview panel, the audio test source's
// tone muted at logged moments, and the note beside each file that probe_recordings.py checks it against.
#include "pipeline/capture/ChatRecorder.h"
#include "pipeline/capture/FrmRenderer.h"
#include "pipeline/capture/VideoRenderer.h"
#include "pipeline/system_filters/SoundFills.h"
#include "pipeline/capture/tests/CaptureTestSupport.h"
#include "testing/FakeMessenger.h"
#include "testing/MessagePump.h"
#include "testing/Windows.h"
#include "pipeline/encoder/tests/TestMedia.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace recorder_road {

using namespace capture_test;
using testing_support::PumpFor;
using testing_support::PumpPending;
using testing_support::PumpUntil;
using testing_support::TFakeMessenger;
using testing_support::TTestWindow;

// 325 x 245 aligns to 320 x 240. The block sits at (40, 60)-(140, 160) of the window; the time stamp
// is drawn at the picture's top left; the cursor's tip points at kCursor of the window.
constexpr RECT kWindow = {60, 80, 385, 325};
constexpr COLORREF kBackground = RGB(0, 96, 0);
constexpr COLORREF kBlock = RGB(200, 40, 40);
constexpr RECT kBlockRect = {40, 60, 140, 160};
constexpr POINT kCursor = {180, 76};
// Part of the window, from below the fake window's moving white band.
constexpr RECT kRegion = {kWindow.left + 20, kWindow.top + 40, kWindow.left + 245, kWindow.top + 165};

// The clock code, below the cursor's arrow and inside the recorded region: the test draws the wall clock
// there every few milliseconds, so that every picture tells when it was grabbed (TFakeMessenger's cells
// of 16 x 10 pixels, large enough to keep black and white through every codec).
constexpr RECT kClockRect = {150, 120, 230, 160};
// Between draws the test thread waits this long; a picture is known to within that and the draw itself.
constexpr auto kClockStep = std::chrono::milliseconds(2);

constexpr auto kLength = std::chrono::seconds(5);
constexpr auto kBoundedWait = std::chrono::seconds(20);
const char* const kMov = "mov,mp4,m4a,3gp,3g2,mj2";

struct TRecordingCase {
    const char* File;
    int OutputType;
    int FormatCode;
    int RecordObject;
    const char* Container;  // ffprobe's names
    const char* VideoCodec;
    const char* AudioCodec;
    int FramesPerSecond;  // MPEG-1 and MPEG-2 run at 30 frames a second whatever the source's rate
};


inline int ScreenWidth()
{
    return ::GetSystemMetrics(SM_CXSCREEN);
}

inline int ScreenHeight()
{
    return ::GetSystemMetrics(SM_CYSCREEN);
}

// Where the window's top left lands in the recorded picture.
inline POINT WindowOrigin(int recordObject)
{
    switch (recordObject) {
    case roRegion:
        return {kWindow.left - kRegion.left, kWindow.top - kRegion.top};
    case roFullScreen:
        return {kWindow.left, kWindow.top};
    default:
        return {0, 0};
    }
}

inline RECT CapturedRect(int recordObject)
{
    switch (recordObject) {
    case roRegion:
        return AlignSize8(kRegion);
    case roFullScreen:
        return AlignSize8({0, 0, ScreenWidth(), ScreenHeight()});
    default:
        return AlignSize8(kWindow);
    }
}

inline TPictureCheck Check(const char* what, POINT at, int width, int height, COLORREF colour, bool solid)
{
    return {what, static_cast<int>(at.x), static_cast<int>(at.y), width, height,
            {GetRValue(colour), GetGValue(colour), GetBValue(colour)}, solid};
}

// The block's middle in a solid colour; white strokes of the time stamp's digits in the rows below
// the moving band, where the window is green; the arrow cursor's white inside.
inline std::vector<TPictureCheck> MiddlePictureChecks(int recordObject)
{
    const POINT origin = WindowOrigin(recordObject);
    const POINT block = {origin.x + (kBlockRect.left + kBlockRect.right) / 2 - 10,
                         origin.y + (kBlockRect.top + kBlockRect.bottom) / 2 - 10};
    const POINT cursor = {origin.x + kCursor.x, origin.y + kCursor.y};
    std::vector<TPictureCheck> checks = {Check("colour block", block, 20, 20, kBlock, true),
                                         Check("cursor", cursor, 12, 18, RGB(255, 255, 255), false)};
    // On the full screen the stamp lies on whatever the desktop shows there.
    if (recordObject != roFullScreen)
        checks.push_back(Check("time stamp", {0, TFakeMessenger::kBandHeight + 1}, 40, 4, RGB(255, 255, 255), false));
    return checks;
}

// Where the picture shows the clock code that TFakeMessenger::SetClockCode draws at `box` of a window whose
// top left lands at `origin` in the picture.
inline void PlaceClockCode(TPictureClock& clock, POINT origin, const RECT& box)
{
    clock.X = origin.x + box.left;
    clock.Y = origin.y + box.top;
    clock.Width = box.right - box.left;
    clock.Height = box.bottom - box.top;
    clock.Columns = TFakeMessenger::kClockColumns;
    clock.Rows = TFakeMessenger::kClockRows;
}

inline double WallClockSeconds()
{
    FILETIME now;
    ::GetSystemTimePreciseAsFileTime(&now);
    const ULONGLONG ticks = ULONGLONG(now.dwHighDateTime) << 32 | now.dwLowDateTime;
    return double(ticks - 116444736000000000ULL) / 1e7;  // from 1601 to the Unix epoch
}

// Asks the audio test source's keyer to mute the tone at every whole second while it lives: a request
// file, named by CV_TONE_KEYING as a path of the host. Without the variable nothing is muted.
class TToneKeying {
public:
    TToneKeying()
    {
        const char* request = std::getenv("CV_TONE_KEYING");
        if (!request || !*request)
            return;
        m_path = std::string("Z:") + request;
        for (char& ch : m_path)
            ch = ch == '/' ? '\\' : ch;
        std::ofstream(m_path) << "keying\n";
    }
    ~TToneKeying()
    {
        if (!m_path.empty())
            std::filesystem::remove(m_path);
    }
    TToneKeying(const TToneKeying&) = delete;
    TToneKeying& operator=(const TToneKeying&) = delete;

private:
    std::string m_path;
};

// The audio test source's logs of the tone's mutes, kept beside a recording so that the probe reads the
// moments of the source this recording heard, whenever and wherever it runs (each display slot of a test
// run has its own source, and the logs themselves go with the run): the keyer's (".mutes.log") and, where
// the source logs it, where each mute began in the source's own sound (".heard.log"), a check of the first.
inline void KeepMutesBeside(const std::filesystem::path& recording)
{
    const std::pair<const char*, const char*> logs[] = {{"CV_TONE_MUTES", ".mutes.log"},
                                                        {"CV_TONE_HEARD", ".heard.log"}};
    for (const auto& [variable, suffix] : logs) {
        const char* log = std::getenv(variable);
        if (!log || !*log)
            continue;
        std::string path = std::string("Z:") + log;
        for (char& ch : path)
            ch = ch == '/' ? '\\' : ch;
        // Copied anew: Wine's copy does not overwrite, and a log from an earlier run would name other moments.
        std::error_code error;
        std::filesystem::remove(recording.string() + suffix, error);
        std::filesystem::copy_file(path, recording.string() + suffix, error);
        EXPECT_FALSE(error) << "the log " << suffix << " was not kept beside " << recording.string() << ": "
                            << error.message();
    }
}

// The sound capture pin of a recorder's graph, held so that it can still be asked after the graph is gone.
inline Microsoft::WRL::ComPtr<ISoundFills> SoundFills(TChatRecorder& recorder)
{
    Microsoft::WRL::ComPtr<IBaseFilter> device;
    Microsoft::WRL::ComPtr<IPin> pin;
    Microsoft::WRL::ComPtr<ISoundFills> fills;
    if (recorder.Graph() &&
        SUCCEEDED(recorder.Graph()->FindFilterByName(L"Audio Capture Filter", device.GetAddressOf())) &&
        SUCCEEDED(device->FindPin(L"Capture", pin.GetAddressOf())))
        pin.As(&fills);
    return fills;
}

// Where the sound input lost sound and the file has silence instead, one stretch a line beside the
// recording: seconds of the stream, start and end, then 1 when our ring of buffers had filled up since the
// stretch before (0: the sound was lost below it) and the most sound that waited in the ring, in
// milliseconds. The probe skips the tone's mutes that fall there.
struct TFillsKept {
    size_t Stretches = 0;
    size_t RingFull = 0;  // of them, those after our ring had filled up
    DWORD MostWaitingMs = 0;
};

inline TFillsKept KeepFillsBeside(const std::filesystem::path& recording, ISoundFills* source)
{
    std::ofstream log(recording.string() + ".fills.log", std::ios::trunc);
    TFillsKept kept;
    ULONG count = 0;
    if (!source || FAILED(source->GetFills(0, nullptr, &count)))
        return kept;
    std::vector<TSoundFill> fills(count);
    if (count && FAILED(source->GetFills(count, fills.data(), &count)))
        return kept;
    fills.resize(std::min<size_t>(count, fills.size()));
    for (const TSoundFill& fill : fills) {
        log << fill.Start / 1e7 << ' ' << fill.Stop / 1e7 << ' ' << (fill.RingFull ? 1 : 0) << ' '
            << fill.MostWaitingMs << '\n';
        kept.RingFull += fill.RingFull ? 1 : 0;
        kept.MostWaitingMs = std::max(kept.MostWaitingMs, fill.MostWaitingMs);
    }
    kept.Stretches = fills.size();
    EXPECT_TRUE(log.good()) << recording.string();
    return kept;
}

class RecorderRoad : public ::testing::Test {
protected:
    RecorderRoad()
    {
        ::SetWindowPos(m_preview.Handle(), HWND_TOPMOST, 700, 560, 400, 300, SWP_SHOWWINDOW);
        m_host.OnTimeQuery = [this] { m_host.Time = m_recorder.GetPosition(); };
    }

    TVCRRecordSetting SettingFor(const TRecordingCase& c, HWND target, const std::filesystem::path& file)
    {
        TVCRRecordSetting setting;
        setting.TargetWindow = target;
        setting.RecordObject = c.RecordObject;
        setting.CaptureRect = c.RecordObject == roRegion ? kRegion : RECT{0, 0, ScreenWidth(), ScreenHeight()};
        setting.OutputType = c.OutputType;
        setting.FormatCode = c.FormatCode;
        setting.OutputFile = file.wstring();
        setting.CaptureAudio = true;
        setting.PreviewWindow = m_preview.Handle();
        setting.PreviewWidth = 400;
        setting.PreviewHeight = 300;
        return setting;
    }

    static TTimeStampSettings ShowTime()
    {
        TTimeStampSettings settings = {};
        settings.DisplayTimeStamp = true;
        settings.TimeStampColor = RGB(255, 255, 255);
        return settings;
    }

    // The window drawn, the pointer resting on it with the arrow the window's class gives it.
    static void SettleOn(const TFakeMessenger& window)
    {
        ::SetCursorPos(kWindow.left + kCursor.x, kWindow.top + kCursor.y);
        ASSERT_TRUE(window.WaitUntilShown());
        ASSERT_TRUE(testing_support::TakeQueuedInput());
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    }

    // As the engine window stops: the host's stop is raised and every recording starts ending at that
    // moment, so that the sound of each ends at the stop, not after another's drain and release. Returns the
    // recorded lengths in seconds, by each stream's clock at the stop.
    double Stop() { return StopAll({&m_recorder}).front(); }
    std::vector<double> StopAll(const std::vector<TChatRecorder*>& recorders)
    {
        std::vector<double> seconds;
        for (TChatRecorder* recorder : recorders)
            seconds.push_back(recorder->GetPosition() / 1e7);
        m_wallAtStop = WallClockSeconds();
        m_host.Stop = true;
        size_t stopped = 0;
        for (TChatRecorder* recorder : recorders)
            recorder->BeginStopRecord([&stopped] { ++stopped; });
        EXPECT_TRUE(PumpUntil([&] { return stopped == recorders.size(); }, kBoundedWait));
        // Released in any case: a stop still waiting no longer calls back.
        for (TChatRecorder* recorder : recorders)
            EXPECT_EQ(S_OK, recorder->StopRecord());
        m_host.Stop = false;
        return seconds;
    }

    bool RecordedFor(std::chrono::milliseconds length)
    {
        const LONGLONG wanted = std::chrono::duration_cast<std::chrono::microseconds>(length).count() * 10;
        return PumpUntil([&] { return m_recorder.GetPosition() >= wanted; }, kBoundedWait);
    }

    // A recording running beside the others, and how its stream's clock stands to the wall clock.
    struct TClockedRecording {
        TChatRecorder* Recorder;
        TPictureClock* Clock;
    };

    // Records for `length` while the window shows the wall clock's milliseconds (modulo 65536) as a
    // code; notes how each stream's clock stands to the wall clock. Without recordings, the fixture's own.
    bool RecordClockedFor(TFakeMessenger& window, std::chrono::milliseconds length,
                          std::vector<TClockedRecording> recordings = {})
    {
        if (recordings.empty())
            recordings = {{&m_recorder, &m_clock}};
        const LONGLONG wanted = std::chrono::duration_cast<std::chrono::microseconds>(length).count() * 10;
        const auto bound = std::chrono::steady_clock::now() + length + kBoundedWait;
        std::vector<double> wallMinusStream(recordings.size());
        int readings = 0;
        auto nextReading = std::chrono::steady_clock::now();
        // The gaps between draws: a moment picked at random falls into a gap g with a chance of g / sum,
        // and then finds the code g / 2 old on average, so the mean age is sum(g^2) / (2 sum(g)).
        double lastDraw = 0, gaps = 0, squaredGaps = 0;
        for (;;) {
            const double wall = WallClockSeconds();
            window.SetClockCode(kClockRect, static_cast<uint16_t>(static_cast<uint64_t>(wall * 1000) & 0xFFFF));
            if (lastDraw != 0) {
                gaps += wall - lastDraw;
                squaredGaps += (wall - lastDraw) * (wall - lastDraw);
            }
            lastDraw = wall;
            // Wine hands a window's drawing to the display when its thread waits: a wait of nothing puts
            // the code on the screen now.
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT);
            const auto now = std::chrono::steady_clock::now();
            if (now >= nextReading) {
                std::vector<LONGLONG> positions;
                for (const TClockedRecording& recording : recordings)
                    positions.push_back(recording.Recorder->GetPosition());
                if (*std::min_element(positions.begin(), positions.end()) >= wanted)
                    break;
                const double wallNow = WallClockSeconds();
                for (size_t i = 0; i < recordings.size(); ++i)
                    wallMinusStream[i] += wallNow - positions[i] / 1e7;
                ++readings;
                nextReading = now + std::chrono::milliseconds(50);
            }
            if (now > bound)
                return false;
            PumpFor(kClockStep);  // the clock's pace while recording, inside the bound above
        }
        for (size_t i = 0; i < recordings.size(); ++i) {
            recordings[i].Clock->WallMinusStream = readings ? wallMinusStream[i] / readings : 0;
            recordings[i].Clock->Shown = readings > 0;
            recordings[i].Clock->ShownAge = gaps > 0 ? squaredGaps / (2 * gaps) : 0;
        }
        return true;
    }

    void LeaveNote(const TRecordingCase& c, const std::filesystem::path& file, double seconds,
                   bool soundMayBeMissing = false)
    {
        WriteExpectationNote(file, Expectation(c, seconds, soundMayBeMissing, m_clock));
    }

    // What the probe must find in the recording of case `c`, `seconds` long by its stream's clock.
    TExpectedRecording Expectation(const TRecordingCase& c, double seconds, bool soundMayBeMissing,
                                   TPictureClock clock) const
    {
        const RECT captured = CapturedRect(c.RecordObject);
        TExpectedRecording expected = {c.Container, c.VideoCodec, c.AudioCodec,
                                       static_cast<int>(captured.right - captured.left),
                                       static_cast<int>(captured.bottom - captured.top), 0, seconds,
                                       TestSourceToneHz()};
        // The pictures come in real time on a shared machine; the sound input may start late.
        expected.SecondsTolerance = 0.7;
        expected.FramesPerSecond = c.FramesPerSecond;
        expected.SoundMayBeMissing = soundMayBeMissing;
        expected.MiddlePicture = MiddlePictureChecks(c.RecordObject);
        const POINT origin = WindowOrigin(c.RecordObject);
        expected.FirstPicture = {Check("colour block in the first picture",
                                       {origin.x + kBlockRect.left + 10, origin.y + kBlockRect.top + 10}, 20, 20,
                                       kBlock, true)};
        if (clock.Shown) {
            PlaceClockCode(clock, origin, kClockRect);
            expected.PictureClock = clock;
            expected.WallSeconds = m_wallAtStop - clock.WallMinusStream;
        }
        return expected;
    }

    TFakeRecordingHost m_host;
    TTestWindow m_preview{L"preview panel", WS_POPUP | WS_VISIBLE};
    TTestWindow m_engine{L"engine"};
    TChatRecorder m_recorder;
    TPictureClock m_clock;
    double m_wallAtStop = 0;
};


}  // namespace recorder_road
