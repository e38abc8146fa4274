// The recorder's plain AVI road: uncompressed frames and PCM sound through the system's AVI multiplexer
// into the file writer, both as registered here; and a file in OpenDML segments, written as our
// multiplexer writes one past 1 GB but with small segments. probe_recordings.py then reads the file back: every
// frame, its size, rate and colours, the tone, and no complaint from ffprobe or ffmpeg.
#include "EncoderGraph.h"
#include "pipeline/framework/MFMediaType.h"
#include "pipeline/framework/tests/TestFeeder.h"
#include "pipeline/framework/tests/TestSink.h"
#include "pipeline/system_filters/AviFileWriter.h"
#include "pipeline/system_filters/tests/TestGraph.h"
#include "TestMedia.h"

#include <gtest/gtest.h>

#include <control.h>
#include <mmreg.h>
#include <uuids.h>

#include <fstream>

using Microsoft::WRL::ComPtr;

namespace {

constexpr REFERENCE_TIME kFrame = 1'000'000;  // 100 ms
constexpr int kWidth = 160, kHeight = 120;
constexpr int kFrames = 20;

TEST(AviMuxRecording, UncompressedFramesAndSoundMakeAFileThatPlays)
{
    TComApartment apartment;
    const auto path = RecordingsFolder() / "avimux.avi";
    std::filesystem::remove(path);
    ComPtr<IGraphBuilder> graph;
    TFeeder* source = NewGraphWithVideoFeeder(graph, MEDIASUBTYPE_RGB24, 24, kWidth, kHeight, kFrame);
    ASSERT_TRUE(source);
    ComPtr<IBaseFilter> mux;
    ASSERT_EQ(CreateFolderFilter(CLSID_AviDest, mux.GetAddressOf()), S_OK);
    ASSERT_EQ(graph->AddFilter(mux.Get(), L"AVI Mux"), S_OK);
    ComPtr<IConfigInterleaving> interleaving;
    if (SUCCEEDED(mux.As(&interleaving)))
        interleaving->put_Mode(INTERLEAVE_FULL);  // the only mode Wine's multiplexer runs in
    ComPtr<IBaseFilter> writer;
    AddFileWriter(graph.Get(), path, writer);
    ASSERT_TRUE(writer);
    // As the recorder connects them: the multiplexer's output first.
    ASSERT_EQ(graph->ConnectDirect(PinNamed(mux.Get(), L"AVI Out").Get(), PinNamed(writer.Get(), L"in").Get(), nullptr),
              S_OK);
    ASSERT_EQ(graph->ConnectDirect(source->Video().Pin(), PinNamed(mux.Get(), L"Input 01").Get(), nullptr), S_OK);
    ASSERT_EQ(graph->ConnectDirect(source->Audio().Pin(), PinNamed(mux.Get(), L"Input 02").Get(), nullptr), S_OK);

    ComPtr<IMediaControl> control;
    ASSERT_EQ(graph.As(&control), S_OK);
    ASSERT_TRUE(SUCCEEDED(control->Run()));
    const auto frame = MakeTwoColourFrame({kWidth, kHeight, TPixelLayout::Rgb24, false, kFrame});
    constexpr int kSoundPerFrame = kToneSampleRate / 10;
    for (int i = 0; i < kFrames; ++i) {
        ASSERT_EQ(source->Video().Send(frame, i * kFrame, (i + 1) * kFrame), S_OK) << i;
        ASSERT_EQ(source->Audio().Send(MakeTone(kToneSampleRate, 2, kSoundPerFrame, i * kSoundPerFrame),
                                       i * kFrame, (i + 1) * kFrame), S_OK) << i;
    }
    control->Stop();  // at once, without an end of stream, as the recorder stops
    control.Reset();
    graph.Reset();

    ASSERT_TRUE(std::filesystem::exists(path));
    WriteExpectationNote(path, {"avi", "rawvideo", "pcm_s16le", kWidth, kHeight, kFrames,
                                kFrames / 10.0, kToneHz});
}

TEST(AviMuxRecording, AFileInOpenDmlSegmentsPlaysWholeWithSoundToTheEnd)
{
    constexpr int kLongFrames = 80;
    constexpr ULONGLONG kSegment = 512 * 1024;  // a few frames each, where a recording has 1 GB
    const auto path = RecordingsFolder() / "avimux-opendml.avi";
    std::filesystem::remove(path);
    const TVideoInput input{kWidth, kHeight, TPixelLayout::Rgb24, false, kFrame};
    TMFMediaType videoType, soundType;
    MakeRgbVideoType(videoType, MEDIASUBTYPE_RGB24, 24, kWidth, kHeight, kFrame);
    MakePcmType(soundType, kToneSampleRate, 2, 16);
    TAviStreamInfo video, sound;
    ASSERT_EQ(AviStreamInfoFromType(videoType, video), S_OK);
    ASSERT_EQ(AviStreamInfoFromType(soundType, sound), S_OK);
    ComPtr<IStream> stream;
    ASSERT_EQ(::CreateStreamOnHGlobal(nullptr, TRUE, stream.GetAddressOf()), S_OK);
    TAviFileWriter writer(stream.Get(), {video, sound}, kSegment);
    const auto frame = MakeTwoColourFrame(input);
    constexpr int kSoundPerFrame = kToneSampleRate / 10;
    for (int i = 0; i < kLongFrames; ++i) {
        ASSERT_EQ(writer.WriteChunk(0, frame.data(), ULONG(frame.size()), true, i * kFrame), S_OK) << i;
        const auto tone = MakeTone(kToneSampleRate, 2, kSoundPerFrame, i * kSoundPerFrame);
        ASSERT_EQ(writer.WriteChunk(1, tone.data(), ULONG(tone.size()), true, i * kFrame), S_OK) << i;
    }
    ASSERT_EQ(writer.Finish(), S_OK);
    const std::vector<uint8_t> bytes = HGlobalStreamContents(stream.Get());
    ASSERT_GT(bytes.size(), 8 * kSegment) << "segments enough to cross several";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));

    TExpectedRecording expected = {"avi", "rawvideo", "pcm_s16le", kWidth, kHeight, kLongFrames,
                                   kLongFrames / 10.0, kToneHz};
    expected.SoundToTheEnd = true;
    WriteExpectationNote(path, expected);
}

}  // namespace
