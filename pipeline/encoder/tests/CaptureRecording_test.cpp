// Three seconds of the recorder's graph on the stand-in filters, in every output format: RGB32 pictures
// from the test in real time into the tee, one branch to the encoder, the other through the colour
// converter to an RGB24-only renderer as the preview; the sound from the audio capture filter, whose
// waveIn on the test machine records the harness's tone (scripts/lib/audio.sh). probe_recordings.py then
// checks the length of each file and the pitch of its sound.
#include "pipeline/system_filters/ColourConverterFilter.h"
#include "pipeline/system_filters/InfTeeFilter.h"
#include "pipeline/system_filters/WaveInCapture.h"
#include "pipeline/system_filters/WaveInPin.h"
#include "pipeline/framework/tests/TestSink.h"
#include "EncoderGraph.h"
#include "pipeline/framework/tests/TestFeeder.h"
#include "TestMedia.h"

#include <gtest/gtest.h>

#include <control.h>
#include <uuids.h>

using Microsoft::WRL::ComPtr;

namespace {

constexpr REFERENCE_TIME kFrame = 1'000'000;  // 100 ms
constexpr int kWidth = 320, kHeight = 240;
constexpr int kFrames = 30;

void SleepUntil(ULONGLONG tick)
{
    const ULONGLONG now = ::GetTickCount64();
    if (tick > now)
        ::Sleep(DWORD(tick - now));  // pacing the frames to their ticks, as a grab does: the scenario
}

class CaptureRecordingTest : public ::testing::TestWithParam<TRecorderFormat> {
protected:
    TComApartment m_apartment;
};

TEST_P(CaptureRecordingTest, RecordsTheSoundInputBesideThePictures)
{
    const TRecorderFormat& format = GetParam();
    const auto path = RecordingsFolder() / ("capture-" + std::to_string(format.Code) + format.Extension);
    std::filesystem::remove(path);
    ComPtr<IGraphBuilder> graph;
    ASSERT_EQ(::CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                 reinterpret_cast<void**>(graph.GetAddressOf())), S_OK);
    TMFMediaType videoType, unusedAudio;
    MakeRgbVideoType(videoType, MEDIASUBTYPE_RGB32, 32, kWidth, kHeight, kFrame);
    MakePcmType(unusedAudio, kToneSampleRate, 2, 16);
    auto* source = new TFeeder(videoType, unusedAudio);
    auto* tee = new TInfTeeFilter(nullptr);
    auto* converter = new TColourConverter(nullptr);
    auto* preview = new TTestSink;
    preview->Input().RequireSubtype(MEDIASUBTYPE_RGB24);
    auto* sound = new TWaveInCapture(nullptr);
    const ComPtr<IBaseFilter> filters[] = {source->BaseFilter(), tee->BaseFilter(), converter->BaseFilter(),
                                           preview->BaseFilter(), sound->BaseFilter()};
    const wchar_t* names[] = {L"VCRSource", L"Tee", L"Converter", L"Preview", L"Audio Capture Filter"};
    for (size_t i = 0; i < std::size(filters); ++i)
        ASSERT_EQ(graph->AddFilter(filters[i].Get(), names[i]), S_OK);
    ComPtr<IBaseFilter> encoder;
    ASSERT_EQ(CreateEncoder(encoder), S_OK);
    ASSERT_EQ(graph->AddFilter(encoder.Get(), L"Video Comp"), S_OK);
    SetUpEncoder(encoder.Get(), format.Code, kWidth, kHeight, format.BitRate);
    ComPtr<IBaseFilter> writer;
    AddFileWriter(graph.Get(), path, writer);
    ASSERT_TRUE(writer);
    // in this order: the tee's second output appears once the first is connected
    const struct {
        IBaseFilter* From;
        const wchar_t* Output;
        IBaseFilter* To;
        const wchar_t* Input;
    } links[] = {
        {source->BaseFilter(), L"Video", tee->BaseFilter(), L"Input"},
        {tee->BaseFilter(), L"Output1", encoder.Get(), L"Video"},
        {tee->BaseFilter(), L"Output2", converter->BaseFilter(), L"Input"},
        {converter->BaseFilter(), L"XForm Out", preview->BaseFilter(), L"In"},
        {sound->BaseFilter(), L"Capture", encoder.Get(), L"Audio"},
        {encoder.Get(), L"Output", writer.Get(), L"in"},
    };
    for (const auto& link : links) {
        const auto from = PinNamed(link.From, link.Output), to = PinNamed(link.To, link.Input);
        ASSERT_TRUE(from && to) << "no pin " << (from ? "" : "\"output\"") << (to ? "" : "\"input\"");
        ASSERT_EQ(graph->ConnectDirect(from.Get(), to.Get(), nullptr), S_OK);
    }

    ComPtr<IMediaControl> control;
    ASSERT_EQ(graph.As(&control), S_OK);
    ASSERT_TRUE(SUCCEEDED(control->Run()));
    // The pictures keep pace with the sound input, which comes in real time.
    const ULONGLONG started = ::GetTickCount64();
    const auto frame = MakeTwoColourFrame({kWidth, kHeight, TPixelLayout::Rgb32, false, kFrame});
    for (int i = 0; i < kFrames; ++i) {
        SleepUntil(started + ULONGLONG(i) * 100);
        ASSERT_EQ(source->Video().Send(frame, i * kFrame, (i + 1) * kFrame), S_OK) << i;
    }
    SleepUntil(started + kFrames * 100);
    control->Stop();  // at once, without an end of stream, as the recorder stops
    control.Reset();
    graph.Reset();

    EXPECT_EQ(preview->Input().Samples().size(), size_t(kFrames)) << "the preview's branch";
    ASSERT_TRUE(std::filesystem::exists(path));
    WriteExpectationNote(path, {format.Container, format.VideoCodec, format.AudioCodec, kWidth, kHeight,
                                kFrames * format.FramesPerSourceFrame, kFrames / 10.0, TestSourceToneHz()});
}

INSTANTIATE_TEST_SUITE_P(Formats, CaptureRecordingTest, ::testing::ValuesIn(kRecorderFormats),
                         [](const auto& info) { return "Format" + std::to_string(info.param.Code); });

}  // namespace
