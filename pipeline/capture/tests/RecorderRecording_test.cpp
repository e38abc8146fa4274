// The recorder's main road end to end, driven as the engine window drives it: a fake conversation
// window (once a region of the screen, once the whole screen) recorded for three seconds into each
// output format, with the cursor, the time stamp and the sound input on. probe_recordings.py reads each
// file back afterwards and checks it against the note left beside it: container, codecs, the aligned
// size, the length, decodable frames, the tone, and in a picture from the middle the window's colour
// block, the time stamp's strokes and the cursor.
#include "pipeline/capture/ChatRecorder.h"
#include "pipeline/capture/FrmRenderer.h"
#include "pipeline/capture/VideoRenderer.h"
#include "pipeline/capture/tests/CaptureTestSupport.h"
#include "testing/FakeMessenger.h"
#include "testing/MessagePump.h"
#include "testing/Windows.h"
#include "pipeline/encoder/tests/TestMedia.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>

using namespace capture_test;
using testing_support::PumpFor;
using testing_support::PumpUntil;
using testing_support::TFakeMessenger;
using testing_support::TTestWindow;

namespace {

// 325 x 245 aligns to 320 x 240. The block sits at (40, 60)-(140, 160) of the window; the time stamp
// is drawn at the picture's top left; the cursor's tip points at kCursor of the window.
constexpr RECT kWindow = {60, 80, 385, 325};
constexpr COLORREF kBackground = RGB(0, 96, 0);
constexpr COLORREF kBlock = RGB(200, 40, 40);
constexpr RECT kBlockRect = {40, 60, 140, 160};
constexpr POINT kCursor = {180, 100};
// Part of the window, from below the fake window's moving white band.
constexpr RECT kRegion = {kWindow.left + 20, kWindow.top + 40, kWindow.left + 245, kWindow.top + 165};

constexpr auto kLength = std::chrono::seconds(3);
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

const TRecordingCase kCases[] = {
    {"recorder-avi.avi", otAviMux, fcNoCompressAvi, roConversationWindow, "avi", "rawvideo", "pcm_s16le", 10},
    {"recorder-1.mpg", otEncoder, fcMpeg1, roConversationWindow, "mpeg", "mpeg1video", "mp2", 30},
    {"recorder-2.mpg", otEncoder, fcMpeg2, roConversationWindow, "mpeg", "mpeg2video", "mp2", 30},
    {"recorder-8.mp4", otEncoder, fcMpeg4, roConversationWindow, kMov, "mpeg4", "aac", 10},
    {"recorder-9.3gp", otEncoder, fc3gp, roConversationWindow, kMov, "mpeg4", "aac", 10},
    {"recorder-13.avi", otEncoder, fcMpeg4Avi, roConversationWindow, "avi", "mpeg4", "mp2", 10},
    {"recorder-16.flv", otEncoder, fcFlv, roConversationWindow, "flv", "flv1", "aac", 10},
    {"recorder-region.mp4", otEncoder, fcMpeg4, roRegion, kMov, "mpeg4", "aac", 10},
    {"recorder-screen.mp4", otEncoder, fcMpeg4, roFullScreen, kMov, "mpeg4", "aac", 10},
};

int ScreenWidth()
{
    return ::GetSystemMetrics(SM_CXSCREEN);
}

int ScreenHeight()
{
    return ::GetSystemMetrics(SM_CYSCREEN);
}

// Where the window's top left lands in the recorded picture.
POINT WindowOrigin(int recordObject)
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

RECT CapturedRect(int recordObject)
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

TPictureCheck Check(const char* what, POINT at, int width, int height, COLORREF colour, bool solid)
{
    return {what, static_cast<int>(at.x), static_cast<int>(at.y), width, height,
            {GetRValue(colour), GetGValue(colour), GetBValue(colour)}, solid};
}

// The block's middle in a solid colour; white strokes of the time stamp's digits in the rows below
// the moving band, where the window is green; the arrow cursor's white inside.
std::vector<TPictureCheck> MiddlePictureChecks(int recordObject)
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
        PumpFor(std::chrono::milliseconds(150));
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        ASSERT_GT(window.Paints(), 0);
    }

    // As the engine window stops: the source is told first, then the graph stops and lets go.
    // Returns the recorded length in seconds.
    double Stop()
    {
        const double seconds = m_recorder.GetPosition() / 1e7;
        m_host.Stop = true;
        PumpFor(std::chrono::milliseconds(200));
        EXPECT_EQ(S_OK, m_recorder.StopRecord());
        m_host.Stop = false;
        return seconds;
    }

    bool RecordedFor(std::chrono::milliseconds length)
    {
        const LONGLONG wanted = std::chrono::duration_cast<std::chrono::microseconds>(length).count() * 10;
        return PumpUntil([&] { return m_recorder.GetPosition() >= wanted; }, kBoundedWait);
    }

    static void LeaveNote(const TRecordingCase& c, const std::filesystem::path& file, double seconds,
                          bool soundMayBeMissing = false)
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
        WriteExpectationNote(file, expected);
    }

    TFakeRecordingHost m_host;
    TTestWindow m_preview{L"preview panel", WS_POPUP | WS_VISIBLE};
    TTestWindow m_engine{L"engine"};
    TChatRecorder m_recorder;
};

class RecorderRecording : public RecorderRoad, public ::testing::WithParamInterface<TRecordingCase> {};

TEST_P(RecorderRecording, RecordsTheWindowWithCursorTimeStampAndSound)
{
    const TRecordingCase& c = GetParam();
    if (c.OutputType == otAviMux && !FileWriterTakesAStream())
        GTEST_SKIP() << "this system's file writer takes no stream from the AVI multiplexer";
    TFakeMessenger window(L"IMWindowClass", kWindow, kBackground, kBlock, kBlockRect);
    SettleOn(window);
    const auto file = RecordingsFolder() / c.File;
    std::filesystem::remove(file);

    ASSERT_HRESULT_SUCCEEDED(m_recorder.StartRecord(SettingFor(c, window.Handle(), file), m_engine.Handle(), ShowTime()));
    EXPECT_EQ(0, m_host.Messages);
    ASSERT_TRUE(RecordedFor(kLength));
    EXPECT_GT(m_recorder.Renderer()->Form()->FramesPainted(), 0);
    const double seconds = Stop();

    EXPECT_EQ(0, m_engine.Received(WM_STOP_RECORDING));
    ASSERT_TRUE(std::filesystem::exists(file));
    LeaveNote(c, file, seconds);
}

INSTANTIATE_TEST_SUITE_P(Outputs, RecorderRecording, ::testing::ValuesIn(kCases), [](const auto& info) {
    const std::string file = info.param.File;
    std::string name;
    for (const char ch : file.substr(file.find('-') + 1))
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
});

TEST_F(RecorderRoad, ClosingTheWindowAsksTheEngineOnceToStopAndLeavesACompleteFile)
{
    const TRecordingCase c = {"recorder-closed.mp4", otEncoder, fcMpeg4, roConversationWindow, kMov, "mpeg4", "aac", 10};
    TFakeMessenger window(L"IMWindowClass", kWindow, kBackground, kBlock, kBlockRect);
    SettleOn(window);
    const auto file = RecordingsFolder() / c.File;
    std::filesystem::remove(file);

    ASSERT_HRESULT_SUCCEEDED(m_recorder.StartRecord(SettingFor(c, window.Handle(), file), m_engine.Handle(), ShowTime()));
    ASSERT_TRUE(RecordedFor(std::chrono::milliseconds(1500)));
    window.Close();
    ASSERT_TRUE(PumpUntil([&] { return m_engine.Received(WM_STOP_RECORDING) > 0; }, kBoundedWait));
    const double seconds = Stop();
    PumpFor(std::chrono::milliseconds(300));
    EXPECT_EQ(1, m_engine.Received(WM_STOP_RECORDING));

    ASSERT_TRUE(std::filesystem::exists(file));
    // Under Wine the sound input starts a second or more late: the short recording may have none.
    LeaveNote(c, file, seconds, true);
}

}  // namespace
