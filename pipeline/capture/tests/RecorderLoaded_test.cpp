// The recorder on a busy machine, as a user's is during a video call: one CPU-bound helper process per
// processor, at normal priority, for the whole recording. The window is recorded into MP4 and into plain
// AVI at once for a minute; the probe checks that both keep time (the video's length and the sound's
// against the wall clock, the sound against the picture at every mute of the tone from the first second
// to the last) and reports the pictures the capture pin dropped. Then every output format at full screen
// and at a region, five seconds each on the same busy machine: each file's picture and sound keep to the
// wall clock, and so to each other.
#include "pipeline/capture/tests/CpuLoad.h"
#include "pipeline/capture/tests/RecorderRoad.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace recorder_road;

namespace {

constexpr auto kLoadedLength = std::chrono::seconds(60);
// The helpers end by themselves this long after they start, should the test not end them.
constexpr auto kLoadBound = kLoadedLength + std::chrono::seconds(30);
constexpr double kLengthShare = 0.02;   // of the wall time, for the video's length and the sound's
constexpr double kOffsetLimit = 0.150;  // sound against picture, at every mute
// Every format's short recording: the picture's length and the sound's against the wall clock.
constexpr double kShortLengthTolerance = 0.2;

// The pictures the capture pin of a recorder's graph dropped; -1 when it cannot tell.
long DroppedFrames(TChatRecorder& recorder)
{
    Microsoft::WRL::ComPtr<IBaseFilter> source;
    Microsoft::WRL::ComPtr<IPin> pin;
    Microsoft::WRL::ComPtr<IAMDroppedFrames> dropped;
    long count = -1;
    if (!recorder.Graph() || FAILED(recorder.Graph()->FindFilterByName(L"VCRSource", source.GetAddressOf())) ||
        FAILED(source->FindPin(L"Out", pin.GetAddressOf())) || FAILED(pin.As(&dropped)) ||
        FAILED(dropped->GetNumDropped(&count)))
        return -1;
    return count;
}

// The note for the probe beside a recording made on the busy machine, with the mutes' and the fills' logs;
// what the capture counted is said on the test's output too.
void LeaveLoadedNote(const char* name, TExpectedRecording expected, long dropped, ISoundFills* fills, size_t helpers)
{
    const auto file = RecordingsFolder() / name;
    ASSERT_TRUE(std::filesystem::exists(file)) << name;
    expected.DroppedFrames = dropped;
    WriteExpectationNote(file, expected);
    KeepMutesBeside(file);
    const TFillsKept filled = KeepFillsBeside(file, fills);
    std::printf("%s: %.2f s by the stream's clock, %ld pictures dropped, %zu stretches of lost sound "
                "(%zu after our ring filled up; at most %lu ms waited in it), %zu helpers\n",
                name, expected.Seconds, dropped, filled.Stretches, filled.RingFull,
                static_cast<unsigned long>(filled.MostWaitingMs), helpers);
}

TEST_F(RecorderRoad, KeepsTimeInMp4AndAviWhileTheMachineIsBusy)
{
    const TRecordingCase cases[] = {
        {"loaded-8.mp4", otEncoder, fcMpeg4, roConversationWindow, kMov, "mpeg4", "aac", 10},
        {"loaded-avi.avi", otAviMux, fcNoCompressAvi, roConversationWindow, "avi", "rawvideo", "pcm_s16le", 10},
    };
    if (!FileWriterTakesAStream())
        GTEST_SKIP() << "this system's file writer takes no stream from the AVI multiplexer";
    TFakeMessenger window(L"IMWindowClass", kWindow, kBackground, kBlock, kBlockRect);
    window.SetClockCode(kClockRect, 0);
    SettleOn(window);
    TChatRecorder aviRecorder;
    TPictureClock aviClock;
    TChatRecorder* recorders[] = {&m_recorder, &aviRecorder};
    TPictureClock* clocks[] = {&m_clock, &aviClock};
    for (const TRecordingCase& c : cases) {
        std::filesystem::remove(RecordingsFolder() / c.File);
        std::filesystem::remove(RecordingsFolder() / (std::string(c.File) + ".mutes.log"));
        std::filesystem::remove(RecordingsFolder() / (std::string(c.File) + ".fills.log"));
    }

    const TCpuLoad load(std::chrono::duration_cast<std::chrono::seconds>(kLoadBound));
    ASSERT_EQ(load.Wanted(), load.Helpers()) << "helpers that did not start, errors:" << load.Failures();
    const TToneKeying keying;
    for (size_t i = 0; i < std::size(cases); ++i)
        ASSERT_HRESULT_SUCCEEDED(recorders[i]->StartRecord(
            SettingFor(cases[i], window.Handle(), RecordingsFolder() / cases[i].File), m_engine.Handle(), ShowTime()));
    ASSERT_TRUE(RecordClockedFor(window, kLoadedLength, {{&m_recorder, &m_clock}, {&aviRecorder, &aviClock}}));
    const long dropped[] = {DroppedFrames(m_recorder), DroppedFrames(aviRecorder)};
    const Microsoft::WRL::ComPtr<ISoundFills> fills[] = {SoundFills(m_recorder), SoundFills(aviRecorder)};
    const std::vector<double> seconds = StopAll({&m_recorder, &aviRecorder});

    EXPECT_EQ(0, m_engine.Received(WM_STOP_RECORDING));
    for (size_t i = 0; i < std::size(cases); ++i) {
        TExpectedRecording expected = Expectation(cases[i], seconds[i], false, *clocks[i]);
        expected.SecondsTolerance = kLengthShare * seconds[i];
        expected.WallSecondsTolerance = kLengthShare * expected.WallSeconds;
        expected.OffsetLimit = kOffsetLimit;
        LeaveLoadedNote(cases[i].File, expected, dropped[i], fills[i].Get(), load.Helpers());
    }
}

// Every output format at full screen and at a region, both at once (the full screen's uncompressed AVI is
// the most a writer has to keep up with), on the machine made busy as above: a slot the writer could not
// fill keeps its time in the file, so picture, sound and wall clock agree within kShortLengthTolerance.
TEST_F(RecorderRoad, EveryFormatKeepsStepAtFullScreenAndAtARegionWhileTheMachineIsBusy)
{
    struct TFormat {
        const char* Name;
        int OutputType;
        int FormatCode;
        const char* Container;
        const char* VideoCodec;
        const char* AudioCodec;
        int FramesPerSecond;
    };
    const TFormat formats[] = {
        {"avi", otAviMux, fcNoCompressAvi, "avi", "rawvideo", "pcm_s16le", 10},
        {"1.mpg", otEncoder, fcMpeg1, "mpeg", "mpeg1video", "mp2", 30},
        {"2.mpg", otEncoder, fcMpeg2, "mpeg", "mpeg2video", "mp2", 30},
        {"8.mp4", otEncoder, fcMpeg4, kMov, "mpeg4", "aac", 10},
        {"9.3gp", otEncoder, fc3gp, kMov, "mpeg4", "aac", 10},
        {"13.avi", otEncoder, fcMpeg4Avi, "avi", "mpeg4", "mp2", 10},
        {"16.flv", otEncoder, fcFlv, "flv", "flv1", "aac", 10},
    };
    if (!FileWriterTakesAStream())
        GTEST_SKIP() << "this system's file writer takes no stream from the AVI multiplexer";
    TFakeMessenger window(L"IMWindowClass", kWindow, kBackground, kBlock, kBlockRect);
    window.SetClockCode(kClockRect, 0);
    SettleOn(window);
    // Each pair's start and stop costs a few seconds more than its recording.
    const auto bound = std::size(formats) * (kLength + std::chrono::seconds(15));
    const TCpuLoad load(std::chrono::duration_cast<std::chrono::seconds>(bound));
    ASSERT_EQ(load.Wanted(), load.Helpers()) << "helpers that did not start, errors:" << load.Failures();
    for (const TFormat& format : formats) {
        SCOPED_TRACE(format.Name);
        const std::string names[] = {std::string("loaded-screen-") + format.Name,
                                     std::string("loaded-region-") + format.Name};
        const TRecordingCase cases[] = {
            {names[0].c_str(), format.OutputType, format.FormatCode, roFullScreen, format.Container,
             format.VideoCodec, format.AudioCodec, format.FramesPerSecond},
            {names[1].c_str(), format.OutputType, format.FormatCode, roRegion, format.Container, format.VideoCodec,
             format.AudioCodec, format.FramesPerSecond},
        };
        for (const TRecordingCase& c : cases) {
            std::filesystem::remove(RecordingsFolder() / c.File);
            std::filesystem::remove(RecordingsFolder() / (std::string(c.File) + ".mutes.log"));
            std::filesystem::remove(RecordingsFolder() / (std::string(c.File) + ".fills.log"));
        }
        TChatRecorder regionRecorder;
        TPictureClock screenClock, regionClock;
        TChatRecorder* recorders[] = {&m_recorder, &regionRecorder};
        TPictureClock* clocks[] = {&screenClock, &regionClock};
        const TToneKeying keying;
        for (size_t i = 0; i < std::size(cases); ++i)
            ASSERT_HRESULT_SUCCEEDED(recorders[i]->StartRecord(
                SettingFor(cases[i], window.Handle(), RecordingsFolder() / cases[i].File), m_engine.Handle(),
                ShowTime()));
        ASSERT_TRUE(
            RecordClockedFor(window, kLength, {{&m_recorder, &screenClock}, {&regionRecorder, &regionClock}}));
        const long dropped[] = {DroppedFrames(m_recorder), DroppedFrames(regionRecorder)};
        const Microsoft::WRL::ComPtr<ISoundFills> fills[] = {SoundFills(m_recorder), SoundFills(regionRecorder)};
        const std::vector<double> seconds = StopAll({&m_recorder, &regionRecorder});

        EXPECT_EQ(0, m_engine.Received(WM_STOP_RECORDING));
        for (size_t i = 0; i < std::size(cases); ++i) {
            TExpectedRecording expected = Expectation(cases[i], seconds[i], false, *clocks[i]);
            expected.SecondsTolerance = kShortLengthTolerance;
            expected.WallSecondsTolerance = kShortLengthTolerance;
            LeaveLoadedNote(cases[i].File, expected, dropped[i], fills[i].Get(), load.Helpers());
        }
    }
}

}  // namespace
