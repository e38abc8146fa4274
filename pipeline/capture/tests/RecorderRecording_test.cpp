// The recorder's main road end to end, driven as the engine window drives it: a fake conversation
// window (once a region of the screen, once the whole screen) recorded for five seconds into each
// output format, with the cursor, the time stamp and the sound input on. probe_recordings.py reads each
// file back afterwards and checks it against the note left beside it: container, codecs, the aligned
// size, the length against the wall clock, decodable frames, the tone and that it is there from the
// start, the window's colour block in the first picture, and in a picture from the middle the block, the
// time stamp's strokes and the cursor. While recording, the window shows the wall clock as a code that
// every picture carries, and the audio test source's tone falls silent at logged moments: the probe reads
// both in the file and measures how far the sound is from the picture.
#include "pipeline/capture/tests/RecorderRoad.h"

#include <cctype>

using namespace recorder_road;

namespace {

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


// The recording's path in the recordings folder, with no file or logs of an earlier run left there.
std::filesystem::path FreshRecording(const char* name)
{
    const auto file = RecordingsFolder() / name;
    std::filesystem::remove(file);
    std::filesystem::remove(file.string() + ".mutes.log");
    std::filesystem::remove(file.string() + ".fills.log");
    return file;
}

class RecorderRecording : public RecorderRoad, public ::testing::WithParamInterface<TRecordingCase> {};

TEST_P(RecorderRecording, RecordsTheWindowWithCursorTimeStampAndSound)
{
    const TRecordingCase& c = GetParam();
    if (c.OutputType == otAviMux && !FileWriterTakesAStream())
        GTEST_SKIP() << "this system's file writer takes no stream from the AVI multiplexer";
    TFakeMessenger window(L"IMWindowClass", kWindow, kBackground, kBlock, kBlockRect);
    window.SetClockCode(kClockRect, 0);
    SettleOn(window);
    const auto file = FreshRecording(c.File);
    const TToneKeying keying;

    ASSERT_HRESULT_SUCCEEDED(m_recorder.StartRecord(SettingFor(c, window.Handle(), file), m_engine.Handle(), ShowTime()));
    EXPECT_EQ(0, m_host.Messages);
    ASSERT_TRUE(RecordClockedFor(window, kLength));
    EXPECT_GT(m_recorder.Renderer()->Form()->FramesPainted(), 0);
    const Microsoft::WRL::ComPtr<ISoundFills> fills = SoundFills(m_recorder);
    const double seconds = Stop();

    EXPECT_EQ(0, m_engine.Received(WM_STOP_RECORDING));
    ASSERT_TRUE(std::filesystem::exists(file));
    LeaveNote(c, file, seconds);
    KeepMutesBeside(file);
    KeepFillsBeside(file, fills.Get());
}

// The record-setup dialog builds the graph while the user chooses, and its sound input records from then
// on: after ten seconds its ring of buffers is full and the sound system holds on to what it could not
// hand over. The recording started then still has its sound in step with its picture from the start.
TEST_F(RecorderRoad, AGraphPreparedLongBeforeTheStartKeepsItsSoundInStep)
{
    const TRecordingCase c = {"recorder-prepared.mp4", otEncoder, fcMpeg4, roRegion, kMov, "mpeg4", "aac", 10};
    TFakeMessenger window(L"IMWindowClass", kWindow, kBackground, kBlock, kBlockRect);
    window.SetClockCode(kClockRect, 0);
    SettleOn(window);
    const auto file = FreshRecording(c.File);
    const TVCRRecordSetting setting = SettingFor(c, window.Handle(), file);
    ASSERT_EQ(S_OK, m_recorder.PrepareRecord(setting, m_engine.Handle(), ShowTime()));
    constexpr auto kRingFilled = std::chrono::seconds(12);  // the sound input's ring holds ten
    PumpFor(kRingFilled);
    const TToneKeying keying;

    ASSERT_HRESULT_SUCCEEDED(m_recorder.StartRecord(setting, m_engine.Handle(), ShowTime()));
    ASSERT_TRUE(RecordClockedFor(window, kLength));
    const Microsoft::WRL::ComPtr<ISoundFills> fills = SoundFills(m_recorder);
    const double seconds = Stop();

    ASSERT_TRUE(std::filesystem::exists(file));
    LeaveNote(c, file, seconds);
    KeepMutesBeside(file);
    KeepFillsBeside(file, fills.Get());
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
    // The graph has stopped: what its events still had to say is in our queue.
    PumpPending();
    EXPECT_EQ(1, m_engine.Received(WM_STOP_RECORDING));

    ASSERT_TRUE(std::filesystem::exists(file));
    // Under Wine the sound input starts a second or more late: the short recording may have none.
    LeaveNote(c, file, seconds, true);
}

// A full disk (Linux's full device takes the file and refuses every byte): the writer's abort reaches the
// graph's events, and the recorder asks the engine window once to stop, as when the window closes, and
// keeps the failure for it to show; the stop that follows adds no second notice.
TEST_F(RecorderRoad, AFullDiskStopsTheRecordingOnceAndKeepsTheError)
{
    const TRecordingCase cases[] = {
        {"full-disk.mp4", otEncoder, fcMpeg4, roConversationWindow, kMov, "mpeg4", "aac", 10},
        {"full-disk.avi", otAviMux, fcNoCompressAvi, roConversationWindow, "avi", "rawvideo", "pcm_s16le", 10},
    };
    TFakeMessenger window(L"IMWindowClass", kWindow, kBackground, kBlock, kBlockRect);
    SettleOn(window);
    for (const TRecordingCase& c : cases) {
        SCOPED_TRACE(c.File);
        if (c.OutputType == otAviMux && !FileWriterTakesAStream())
            continue;
        const int before = m_engine.Received(WM_STOP_RECORDING);
        TVCRRecordSetting setting = SettingFor(c, window.Handle(), L"Z:\\dev\\full");
        ASSERT_HRESULT_SUCCEEDED(m_recorder.StartRecord(setting, m_engine.Handle(), ShowTime()));
        ASSERT_TRUE(PumpUntil([&] { return m_engine.Received(WM_STOP_RECORDING) > before; }, kBoundedWait));
        EXPECT_TRUE(FAILED(m_recorder.GraphError()));
        Stop();
        // The graph has stopped: what its events still had to say is in our queue.
        PumpPending();
        EXPECT_EQ(before + 1, m_engine.Received(WM_STOP_RECORDING));
    }
}

}  // namespace

