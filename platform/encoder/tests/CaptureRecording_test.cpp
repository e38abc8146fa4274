// Three seconds of the recorder's encoder graph with the sound from the audio capture filter, in every
// output format: the pictures come from the test in real time, the sound from waveIn, which on the test
// machine records the harness's tone (scripts/lib/audio.sh). probe_recordings.py then checks the length
// of each file and the pitch of its sound.
#include "filters/WaveInCapture.h"
#include "filters/WaveInPin.h"
#include "EncoderGraph.h"
#include "TestFeeder.h"
#include "TestMedia.h"

#include <gtest/gtest.h>

#include <control.h>
#include <uuids.h>

using Microsoft::WRL::ComPtr;

namespace {

constexpr REFERENCE_TIME kFrame = 1'000'000;  // 100 ms
constexpr int kWidth = 320, kHeight = 240;
constexpr int kFrames = 30;

struct TCaptureCase {
    const char* File;
    int FormatCode;
    int BitRate;
    const char* Container;  // ffprobe's names
    const char* VideoCodec;
    const char* AudioCodec;
    int Frames;  // MPEG-1 and MPEG-2 run at 30 frames a second whatever the source's rate
};

const char* const kMov = "mov,mp4,m4a,3gp,3g2,mj2";

const TCaptureCase kCases[] = {
    {"capture-1.mpg", 1, 2048000, "mpeg", "mpeg1video", "mp2", kFrames * 3},
    {"capture-2.mpg", 2, 4096000, "mpeg", "mpeg2video", "mp2", kFrames * 3},
    {"capture-8.mp4", 8, 5120000, kMov, "mpeg4", "aac", kFrames},
    {"capture-9.3gp", 9, 5120000, kMov, "mpeg4", "aac", kFrames},
    {"capture-13.avi", 13, 5120000, "avi", "mpeg4", "mp2", kFrames},
    {"capture-16.flv", 16, 4096000, "flv", "flv1", "aac", kFrames},
};

void SleepUntil(ULONGLONG tick)
{
    const ULONGLONG now = ::GetTickCount64();
    if (tick > now)
        ::Sleep(DWORD(tick - now));
}

class CaptureRecordingTest : public ::testing::TestWithParam<TCaptureCase> {
protected:
    TComApartment m_apartment;
};

TEST_P(CaptureRecordingTest, RecordsTheSoundInputBesideThePictures)
{
    const TCaptureCase& c = GetParam();
    const auto path = RecordingsFolder() / c.File;
    std::filesystem::remove(path);
    ComPtr<IGraphBuilder> graph;
    TFeeder* source = NewGraphWithVideoFeeder(graph, MEDIASUBTYPE_RGB24, 24, kWidth, kHeight, kFrame);
    ASSERT_TRUE(source);
    auto* sound = new TWaveInCapture(nullptr);
    ComPtr<IBaseFilter> soundFilter(sound->BaseFilter());
    ASSERT_EQ(graph->AddFilter(soundFilter.Get(), L"Audio Capture Filter"), S_OK);
    ComPtr<IBaseFilter> encoder;
    ASSERT_EQ(CreateEncoder(encoder), S_OK);
    ASSERT_EQ(graph->AddFilter(encoder.Get(), L"Video Comp"), S_OK);
    SetUpEncoder(encoder.Get(), c.FormatCode, kWidth, kHeight, c.BitRate);
    ComPtr<IBaseFilter> writer;
    AddFileWriter(graph.Get(), path, writer);
    ASSERT_TRUE(writer);
    ASSERT_EQ(graph->ConnectDirect(source->Video().Pin(), PinNamed(encoder.Get(), L"Video").Get(), nullptr), S_OK);
    ASSERT_EQ(graph->ConnectDirect(sound->Output().Pin(), PinNamed(encoder.Get(), L"Audio").Get(), nullptr), S_OK);
    ASSERT_EQ(graph->ConnectDirect(PinNamed(encoder.Get(), L"Output").Get(), PinNamed(writer.Get(), L"in").Get(), nullptr), S_OK);

    ComPtr<IMediaControl> control;
    ASSERT_EQ(graph.As(&control), S_OK);
    ASSERT_TRUE(SUCCEEDED(control->Run()));
    // The pictures keep pace with the sound input, which comes in real time.
    const ULONGLONG started = ::GetTickCount64();
    const auto frame = MakeTwoColourFrame({kWidth, kHeight, TPixelLayout::Rgb24, false, kFrame});
    for (int i = 0; i < kFrames; ++i) {
        SleepUntil(started + ULONGLONG(i) * 100);
        ASSERT_EQ(source->Video().Send(frame, i * kFrame, (i + 1) * kFrame), S_OK) << i;
    }
    SleepUntil(started + kFrames * 100);
    control->Stop();  // at once, without an end of stream, as the recorder stops
    control.Reset();
    graph.Reset();

    ASSERT_TRUE(std::filesystem::exists(path));
    WriteExpectationNote(path, {c.Container, c.VideoCodec, c.AudioCodec, kWidth, kHeight, c.Frames,
                                kFrames / 10.0, TestSourceToneHz()});
}

INSTANTIATE_TEST_SUITE_P(Formats, CaptureRecordingTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return "Format" + std::to_string(info.param.FormatCode); });

}  // namespace
