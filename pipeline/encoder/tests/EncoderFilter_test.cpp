// The encoder filter as the recorder meets it: loaded from "VevoduZidizo.DLL" through its class factory
// without registration, set up through its interfaces, and run in a filter graph that ends in the
// system's file writer.
#include "pipeline/encoder/EncoderInterfaces.h"
#include "pipeline/encoder/EncoderMediaTypes.h"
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
#include <evcode.h>
#include <uuids.h>
#include <wrl/client.h>

#include <string>
#include <tuple>
#include <vector>

using Microsoft::WRL::ComPtr;

namespace {

constexpr REFERENCE_TIME kFrame = 1'000'000;  // 100 ms
constexpr int kWidth = 320, kHeight = 240;

class EncoderFilterTest : public ::testing::Test {
protected:
    TComApartment m_apartment;
};

TEST_F(EncoderFilterTest, ComesFromTheDllWithoutRegistration)
{
    ComPtr<IBaseFilter> encoder;
    ASSERT_EQ(CreateEncoder(encoder), S_OK);
    CLSID clsid{};
    encoder->GetClassID(&clsid);
    EXPECT_EQ(clsid, CLSID_VevoduEncoder);

    // inputs first, so that the recorder's first-free-input search finds video, then sound
    ComPtr<IEnumPins> pins;
    ASSERT_EQ(encoder->EnumPins(pins.GetAddressOf()), S_OK);
    const PIN_DIRECTION expected[] = {PINDIR_INPUT, PINDIR_INPUT, PINDIR_OUTPUT};
    for (const PIN_DIRECTION direction : expected) {
        ComPtr<IPin> pin;
        ASSERT_EQ(pins->Next(1, pin.GetAddressOf(), nullptr), S_OK);
        PIN_DIRECTION got{};
        pin->QueryDirection(&got);
        EXPECT_EQ(got, direction);
    }
    ComPtr<IPin> extra;
    EXPECT_EQ(pins->Next(1, extra.GetAddressOf(), nullptr), S_FALSE);
}

TEST_F(EncoderFilterTest, SetupRefusesWhatItCannotDo)
{
    ComPtr<IBaseFilter> encoder;
    ASSERT_EQ(CreateEncoder(encoder), S_OK);
    ComPtr<IEncoderSetup> setup;
    ASSERT_EQ(encoder.As(&setup), S_OK);
    for (const int code : {0, -1, 3, 17})
        EXPECT_EQ(setup->SelectFormat(code, 0), E_INVALIDARG) << code;

    ComPtr<IEncoderVideoSettings> settings;
    ASSERT_EQ(setup->GetVideoSettings(settings.GetAddressOf()), S_OK);
    EXPECT_EQ(settings->SetWidth(-8), E_INVALIDARG);
    EXPECT_EQ(settings->SetBitRate(-1), E_INVALIDARG);  // what an overflowing rate would look like
    EXPECT_EQ(settings->SetQuality(101), E_INVALIDARG);
    EXPECT_EQ(setup->GetVideoSettings(nullptr), E_POINTER);

    ComPtr<IBaseFilter> other;
    ASSERT_EQ(CreateEncoder(other), S_OK);
    ComPtr<IEncoderSetup> otherSetup;
    ASSERT_EQ(other.As(&otherSetup), S_OK);
    EXPECT_EQ(otherSetup->SetVideoSettings(settings.Get()), E_INVALIDARG);
}

TEST(EncoderMediaTypesTest, InputPinsTakeOnlyWhatTheEncoderReads)
{
    struct TCase {
        const char* Type;
        GUID Subtype;
        int Bits;
        int Height;
        bool Accepted;
    };
    const TCase cases[] = {
        {"RGB24 bottom-up", MEDIASUBTYPE_RGB24, 24, 240, true},
        {"RGB32 top-down", MEDIASUBTYPE_RGB32, 32, -240, true},
        {"RGB565", MEDIASUBTYPE_RGB565, 16, 240, true},
        {"RGB555", MEDIASUBTYPE_RGB555, 16, 240, true},
        {"subtype and bit count disagree", MEDIASUBTYPE_RGB24, 32, 240, false},
        {"8-bit palette", MEDIASUBTYPE_RGB8, 8, 240, false},
        {"frame too small", MEDIASUBTYPE_RGB24, 24, 8, false},
    };
    for (const auto& c : cases) {
        TMFMediaType type;
        MakeRgbVideoType(type, c.Subtype, c.Bits, 320, c.Height, kFrame);
        TVideoInput input;
        EXPECT_EQ(VideoInputFromMediaType(type, input), c.Accepted) << c.Type;
        if (c.Accepted) {
            EXPECT_EQ(input.TopDown, c.Height < 0) << c.Type;
        }
    }
    TMFMediaType truncated;
    MakeRgbVideoType(truncated, MEDIASUBTYPE_RGB24, 24, 320, 240, kFrame);
    truncated.cbFormat = sizeof(VIDEOINFOHEADER) - 1;
    TVideoInput video;
    EXPECT_FALSE(VideoInputFromMediaType(truncated, video)) << "format block shorter than VIDEOINFOHEADER";

    struct TSoundCase {
        const char* Type;
        int Rate, Channels, Bits;
        bool Accepted;
    };
    const TSoundCase sounds[] = {
        {"16-bit stereo", 44100, 2, 16, true},
        {"8-bit mono", 11025, 1, 8, true},
        {"24-bit", 48000, 2, 24, false},
        {"no channels", 44100, 0, 16, false},
    };
    for (const auto& c : sounds) {
        TMFMediaType type;
        MakePcmType(type, c.Rate, c.Channels, c.Bits);
        TAudioInput input;
        EXPECT_EQ(AudioInputFromMediaType(type, input), c.Accepted) << c.Type;
    }
}

// A graph with the encoder set up for `formatCode`, the file writer writing to `path`, and a feeder of 24-bit
// video and 16-bit stereo sound (owned by the graph) whose video is connected to the encoder.
void NewFedGraph(int formatCode, int bitRate, const std::filesystem::path& path, ComPtr<IGraphBuilder>& graph,
                 ComPtr<IBaseFilter>& encoder, ComPtr<IBaseFilter>& writer, TFeeder*& feeder)
{
    NewGraphWithEncoder(graph, encoder, formatCode, kWidth, kHeight, bitRate);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    AddFileWriter(graph.Get(), path, writer);
    ASSERT_TRUE(writer);
    TMFMediaType videoType, audioType;
    MakeRgbVideoType(videoType, MEDIASUBTYPE_RGB24, 24, kWidth, kHeight, kFrame);
    MakePcmType(audioType, kToneSampleRate, 2, 16);
    feeder = new TFeeder(videoType, audioType);
    ComPtr<IBaseFilter> feederFilter(feeder->BaseFilter());
    ASSERT_EQ(graph->AddFilter(feederFilter.Get(), L"Feeder"), S_OK);
    ASSERT_EQ(graph->Connect(feeder->Video().Pin(), PinNamed(encoder.Get(), L"Video").Get()), S_OK);
}

// A graph as the recorder builds it for the encoder: frames and sound in, the file writer after it; three
// seconds in every format, ended by an end of stream then the graph's stop, or by the stop alone, as when
// the recorder stops a recording at once. Either way the file must be complete.
class EncoderGraphTest : public ::testing::TestWithParam<std::tuple<TRecorderFormat, bool>> {
protected:
    TComApartment m_apartment;
};

TEST_P(EncoderGraphTest, WritesTheFileThroughTheFileWriter)
{
    const auto& [format, endOfStream] = GetParam();
    const auto path = RecordingsFolder() /
        ("graph-" + std::to_string(format.Code) + (endOfStream ? "-eos" : "-stop") + format.Extension);
    std::filesystem::remove(path);

    ComPtr<IGraphBuilder> graph;
    ComPtr<IBaseFilter> encoder, writer;
    TFeeder* feeder = nullptr;
    NewFedGraph(format.Code, format.BitRate, path, graph, encoder, writer, feeder);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(graph->Connect(feeder->Audio().Pin(), PinNamed(encoder.Get(), L"Audio").Get()), S_OK);
    ASSERT_EQ(graph->Connect(PinNamed(encoder.Get(), L"Output").Get(), PinNamed(writer.Get(), L"in").Get()), S_OK);

    ComPtr<IMediaControl> control;
    ASSERT_EQ(graph.As(&control), S_OK);
    ASSERT_TRUE(SUCCEEDED(control->Run()));
    const TVideoInput video{kWidth, kHeight, TPixelLayout::Rgb24, false, kFrame};
    const auto frame = MakeTwoColourFrame(video);
    constexpr int kFrames = 30;
    constexpr int kSamplesPerFrame = kToneSampleRate / 10;
    // A grey preroll picture, as a capture source sends to complete the pause: no part of the file, whose
    // first picture is the first two-colour one.
    ASSERT_EQ(feeder->Video().Send(std::vector<uint8_t>(frame.size(), 0x80), 0, kFrame, true), S_OK);
    for (int i = 0; i < kFrames; ++i) {
        ASSERT_EQ(feeder->Video().Send(frame, i * kFrame, (i + 1) * kFrame), S_OK) << i;
        const auto tone = MakeTone(kToneSampleRate, 2, kSamplesPerFrame, int64_t(i) * kSamplesPerFrame);
        ASSERT_EQ(feeder->Audio().Send(tone, i * kFrame, (i + 1) * kFrame), S_OK) << i;
    }
    if (endOfStream) {
        EXPECT_EQ(feeder->Video().DeliverEndOfStream(), S_OK);
    }
    control->Stop();
    control.Reset();
    graph.Reset();

    ASSERT_TRUE(std::filesystem::exists(path));
    WriteExpectationNote(path, {format.Container, format.VideoCodec, format.AudioCodec, kWidth, kHeight,
                                kFrames * format.FramesPerSourceFrame, kFrames / 10.0, kToneHz});
}

INSTANTIATE_TEST_SUITE_P(Formats, EncoderGraphTest,
                         ::testing::Combine(::testing::ValuesIn(kRecorderFormats), ::testing::Bool()),
                         [](const auto& info) {
                             return "Format" + std::to_string(std::get<0>(info.param).Code) +
                                    (std::get<1>(info.param) ? "AtEndOfStream" : "AtStop");
                         });

// The encoder is opened ahead once the graph is connected; a setting changed after that still holds. The
// file is written at the size and in the format chosen last.
TEST(EncoderPreparedGraphTest, ChangesAfterTheConnectionHold)
{
    TComApartment apartment;
    const auto path = RecordingsFolder() / "graph-changed-after-connection.mp4";
    std::filesystem::remove(path);
    ComPtr<IGraphBuilder> graph;
    ComPtr<IBaseFilter> encoder, writer;
    TFeeder* feeder = nullptr;
    NewFedGraph(1, 2048000, path, graph, encoder, writer, feeder);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(graph->Connect(PinNamed(encoder.Get(), L"Output").Get(), PinNamed(writer.Get(), L"in").Get()), S_OK);

    SetUpEncoder(encoder.Get(), 8, kWidth / 2, kHeight / 2, 5120000);
    ASSERT_FALSE(HasFatalFailure());
    ComPtr<IMediaControl> control;
    ASSERT_EQ(graph.As(&control), S_OK);
    ASSERT_TRUE(SUCCEEDED(control->Run()));
    const auto frame = MakeTwoColourFrame({kWidth, kHeight, TPixelLayout::Rgb24, false, kFrame});
    constexpr int kFrames = 10;
    for (int i = 0; i < kFrames; ++i)
        ASSERT_EQ(feeder->Video().Send(frame, i * kFrame, (i + 1) * kFrame), S_OK) << i;
    EXPECT_EQ(feeder->Video().DeliverEndOfStream(), S_OK);
    control->Stop();
    control.Reset();
    graph.Reset();

    ASSERT_TRUE(std::filesystem::exists(path));
    WriteExpectationNote(path, {"mov,mp4,m4a,3gp,3g2,mj2", "mpeg4", nullptr, kWidth / 2, kHeight / 2, kFrames,
                                kFrames / 10.0});
}

// The recorder's graph on our stand-ins: RGB32 frames into a tee, one branch to the encoder, the other into
// the colour converter that would feed the preview; the sound input into the encoder; stopped at once,
// without an end of stream.
TEST(EncoderRecorderGraphTest, RecordsThroughTeeConverterAndSoundInput)
{
    TComApartment apartment;
    const auto path = RecordingsFolder() / "recorder-graph.mp4";
    std::filesystem::remove(path);
    ComPtr<IGraphBuilder> graph;
    TFeeder* source = NewGraphWithVideoFeeder(graph, MEDIASUBTYPE_RGB32, 32, kWidth, kHeight, kFrame);
    ASSERT_TRUE(source);
    auto* tee = new TInfTeeFilter(nullptr);
    auto* converter = new TColourConverter(nullptr);
    auto* sound = new TWaveInCapture(nullptr);
    ComPtr<IBaseFilter> filters[] = {tee->BaseFilter(), converter->BaseFilter(), sound->BaseFilter()};
    const wchar_t* names[] = {L"Tee", L"Converter", L"Audio Capture Filter"};
    for (size_t i = 0; i < std::size(filters); ++i)
        ASSERT_EQ(graph->AddFilter(filters[i].Get(), names[i]), S_OK);
    ComPtr<IBaseFilter> encoder;
    ASSERT_EQ(CreateEncoder(encoder), S_OK);
    ASSERT_EQ(graph->AddFilter(encoder.Get(), L"Video Comp"), S_OK);
    SetUpEncoder(encoder.Get(), 8, kWidth, kHeight, 5120000);
    ComPtr<IBaseFilter> writer;
    AddFileWriter(graph.Get(), path, writer);
    ASSERT_TRUE(writer);

    ASSERT_EQ(graph->ConnectDirect(source->Video().Pin(), PinNamed(tee->BaseFilter(), L"Input").Get(), nullptr), S_OK);
    ASSERT_EQ(graph->ConnectDirect(PinNamed(tee->BaseFilter(), L"Output1").Get(), PinNamed(encoder.Get(), L"Video").Get(), nullptr), S_OK);
    ASSERT_EQ(graph->ConnectDirect(PinNamed(tee->BaseFilter(), L"Output2").Get(), PinNamed(converter->BaseFilter(), L"Input").Get(), nullptr), S_OK);
    ASSERT_EQ(graph->ConnectDirect(sound->Output().Pin(), PinNamed(encoder.Get(), L"Audio").Get(), nullptr), S_OK);
    ASSERT_EQ(graph->ConnectDirect(PinNamed(encoder.Get(), L"Output").Get(), PinNamed(writer.Get(), L"in").Get(), nullptr), S_OK);

    ComPtr<IMediaControl> control;
    ASSERT_EQ(graph.As(&control), S_OK);
    ASSERT_TRUE(SUCCEEDED(control->Run()));
    const TVideoInput video{kWidth, kHeight, TPixelLayout::Rgb32, false, kFrame};
    const auto frame = MakeTwoColourFrame(video);
    constexpr int kFrames = 10;
    for (int i = 0; i < kFrames; ++i) {
        ASSERT_EQ(source->Video().Send(frame, i * kFrame, (i + 1) * kFrame), S_OK) << i;
        ::Sleep(50);  // lets the sound input deliver alongside, when it has started
    }
    control->Stop();
    control.Reset();
    graph.Reset();
    WriteExpectationNote(path, {"mov,mp4,m4a,3gp,3g2,mj2", "mpeg4", "aac", kWidth, kHeight, kFrames, kFrames / 10.0,
                                0, true});
}

// A full disk: the writer refuses the data. The graph's event sink hears of it once, as an error and
// never as a completion, whether the disk fills while the recording runs or when its end is written.
enum class TDiskFills { WhileRunning, AtEndOfStream, AtStop };

std::string NameOf(TDiskFills when)
{
    switch (when) {
    case TDiskFills::WhileRunning: return "WhileRunning";
    case TDiskFills::AtEndOfStream: return "AtEndOfStream";
    case TDiskFills::AtStop: return "AtStop";
    }
    return "";
}

// Frames that do not compress, so that the file's data reaches the writer while the recording runs.
std::vector<uint8_t> MakeNoiseFrame(size_t size)
{
    std::vector<uint8_t> frame(size);
    uint32_t state = 12345;
    for (uint8_t& byte : frame) {
        state = state * 1664525 + 1013904223;
        byte = uint8_t(state >> 24);
    }
    return frame;
}

class EncoderWriteFailureTest : public ::testing::TestWithParam<TDiskFills> {
protected:
    TComApartment m_apartment;
};

TEST_P(EncoderWriteFailureTest, ReachesTheGraphAsAnErrorOnce)
{
    const TDiskFills when = GetParam();
    const HRESULT diskFull = HRESULT_FROM_WIN32(ERROR_DISK_FULL);
    ComPtr<IGraphBuilder> graph;
    ComPtr<IBaseFilter> encoder;
    NewGraphWithEncoder(graph, encoder, 8, kWidth, kHeight, 5120000);
    ASSERT_FALSE(HasFatalFailure());
    TMFMediaType videoType, unusedAudio;
    MakeRgbVideoType(videoType, MEDIASUBTYPE_RGB24, 24, kWidth, kHeight, kFrame);
    MakePcmType(unusedAudio, kToneSampleRate, 2, 16);
    auto* feeder = new TFeeder(videoType, unusedAudio);
    auto* disk = new TTestSink;
    const ComPtr<IBaseFilter> feederFilter(feeder->BaseFilter()), diskFilter(disk->BaseFilter());
    ASSERT_EQ(graph->AddFilter(feederFilter.Get(), L"Feeder"), S_OK);
    ASSERT_EQ(graph->AddFilter(diskFilter.Get(), L"Full disk"), S_OK);
    ASSERT_EQ(graph->ConnectDirect(feeder->Video().Pin(), PinNamed(encoder.Get(), L"Video").Get(), nullptr), S_OK);
    ASSERT_EQ(graph->ConnectDirect(PinNamed(encoder.Get(), L"Output").Get(), disk->Input().Pin(), nullptr), S_OK);

    ComPtr<IMediaControl> control;
    ASSERT_EQ(graph.As(&control), S_OK);
    ASSERT_TRUE(SUCCEEDED(control->Run()));
    if (when == TDiskFills::WhileRunning)
        disk->Input().SetAnswer(diskFull);
    const auto frame = MakeNoiseFrame(size_t(kWidth) * kHeight * 3);
    HRESULT sent = S_OK;
    for (int i = 0; i < 30 && sent == S_OK; ++i)
        sent = feeder->Video().Send(frame, i * kFrame, (i + 1) * kFrame);
    if (when == TDiskFills::WhileRunning) {
        EXPECT_EQ(sent, diskFull) << "the source learns that its pictures were not recorded";
    } else {
        ASSERT_EQ(sent, S_OK);
        disk->Input().SetAnswer(diskFull);
        if (when == TDiskFills::AtEndOfStream)
            feeder->Video().DeliverEndOfStream();
    }
    control->Stop();

    ComPtr<IMediaEvent> events;
    ASSERT_EQ(graph->QueryInterface(IID_IMediaEvent, reinterpret_cast<void**>(events.GetAddressOf())), S_OK);
    int errors = 0;
    long code = 0;
    LONG_PTR param1 = 0, param2 = 0;
    while (events->GetEvent(&code, &param1, &param2, 0) == S_OK) {
        EXPECT_NE(code, EC_COMPLETE);
        if (code == EC_ERRORABORT) {
            EXPECT_EQ(HRESULT(param1), diskFull);
            ++errors;
        }
        events->FreeEventParams(code, param1, param2);
    }
    EXPECT_EQ(errors, 1);
}

INSTANTIATE_TEST_SUITE_P(Moments, EncoderWriteFailureTest,
                         ::testing::Values(TDiskFills::WhileRunning, TDiskFills::AtEndOfStream, TDiskFills::AtStop),
                         [](const auto& info) { return NameOf(info.param); });

}  // namespace
