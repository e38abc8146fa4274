// The audio capture stand-in: the pins the recorder walks, and a stream of evenly stamped PCM, from the
// default sound input or, on a machine without one, as silence.
#include "encoder/tests/TestFeeder.h"
#include "filters/WaveInCapture.h"
#include "filters/WaveInMixer.h"
#include "filters/WaveInPin.h"
#include "TestSink.h"

#include <gtest/gtest.h>

#include <control.h>
#include <mmreg.h>
#include <uuids.h>
#include <wrl/client.h>

#include <string>

using Microsoft::WRL::ComPtr;

namespace {

// What the recorder's EnableAudioLine does: number the pins that are not outputs, enable one.
std::vector<ComPtr<IAMAudioInputMixer>> Lines(IBaseFilter* filter)
{
    std::vector<ComPtr<IAMAudioInputMixer>> lines;
    for (const ComPtr<IPin>& pin : PinsOf(filter)) {
        PIN_DIRECTION direction{};
        pin->QueryDirection(&direction);
        if (direction == PINDIR_OUTPUT)
            continue;
        ComPtr<IAMAudioInputMixer> mixer;
        EXPECT_EQ(pin->QueryInterface(IID_IAMAudioInputMixer, reinterpret_cast<void**>(mixer.GetAddressOf())), S_OK)
            << "every line has the mixer interface";
        lines.push_back(mixer);
    }
    return lines;
}

// The system mixer's source lines of the input, or the four usual names where it has none (Wine).
size_t ExpectedLineCount()
{
    const size_t mixerLines = TWaveInMixer().Lines().size();
    return mixerLines ? mixerLines : 4;
}

TEST(WaveInCaptureTest, ShowsLinesThatTheRecorderCanEnable)
{
    TComApartment apartment;
    auto* capture = new TWaveInCapture(nullptr);
    ComPtr<IBaseFilter> filter(capture->BaseFilter());
    const auto lines = Lines(filter.Get());
    ASSERT_EQ(lines.size(), ExpectedLineCount());
    ASSERT_GE(lines.size(), 2u);
    ASSERT_EQ(lines[1]->put_Enable(TRUE), S_OK);
    for (size_t i = 0; i < lines.size(); ++i) {
        BOOL enabled = TRUE;
        EXPECT_EQ(lines[i]->get_Enable(&enabled), S_OK);
        EXPECT_EQ(enabled != FALSE, i == 1) << i;
    }
    PIN_INFO info{};
    ASSERT_EQ(capture->GetPin(0)->QueryPinInfo(&info), S_OK);
    info.pFilter->Release();
    EXPECT_EQ(info.dir, PINDIR_OUTPUT) << "the output comes first";
}

TEST(WaveInCaptureTest, DeliversEvenlyStampedPcm)
{
    TComApartment apartment;
    ComPtr<IGraphBuilder> graph;
    ASSERT_EQ(::CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                 reinterpret_cast<void**>(graph.GetAddressOf())), S_OK);
    auto* capture = new TWaveInCapture(nullptr);
    ComPtr<IBaseFilter> captureFilter(capture->BaseFilter());
    auto* sink = new TTestSink;
    ComPtr<IBaseFilter> sinkFilter(sink->BaseFilter());
    ASSERT_EQ(graph->AddFilter(captureFilter.Get(), L"Audio Capture Filter"), S_OK);
    ASSERT_EQ(graph->AddFilter(sinkFilter.Get(), L"Sink"), S_OK);
    ASSERT_EQ(graph->ConnectDirect(capture->Output().Pin(), sink->Input().Pin(), nullptr), S_OK);

    AM_MEDIA_TYPE type{};
    ASSERT_EQ(sink->Input().ConnectionMediaType(&type), S_OK);
    const auto* wave = reinterpret_cast<const WAVEFORMATEX*>(type.pbFormat);
    EXPECT_EQ(wave->wFormatTag, WAVE_FORMAT_PCM);
    EXPECT_EQ(wave->nSamplesPerSec, 44100u);
    FreeMediaType(type);

    ComPtr<IMediaControl> control;
    ASSERT_EQ(graph.As(&control), S_OK);
    ASSERT_TRUE(SUCCEEDED(control->Run()));
    // Empty samples say only that the sound input has not started yet.
    const auto filled = [&sink] {
        auto samples = sink->Input().Samples();
        std::erase_if(samples, [](const auto& sample) { return sample.Data.empty(); });
        return samples;
    };
    // Bounded wait for a few chunks, however fast they come.
    for (int i = 0; i < 100 && filled().size() < 3; ++i)
        ::Sleep(50);
    control->Stop();

    const auto samples = filled();
    ASSERT_GE(samples.size(), 3u);
    // A sound input that started late begins where its sound came in; silence begins at once.
    EXPECT_GE(samples[0].Start, 0);
    for (size_t i = 0; i < samples.size(); ++i) {
        const REFERENCE_TIME length = REFERENCE_TIME(samples[i].Data.size()) * 10'000'000 / (44100 * 4);
        EXPECT_EQ(samples[i].Stop - samples[i].Start, length) << i;
        if (i > 0) {
            EXPECT_EQ(samples[i].Start, samples[i - 1].Stop) << "no gap, no overlap: " << i;
        }
        EXPECT_EQ(samples[i].Data.size() % 4, 0u) << "whole sample frames: " << i;
    }
}

TEST(WaveInCaptureTest, IsListedAmongTheAudioInputDevices)
{
    TComApartment apartment;
    ComPtr<ICreateDevEnum> devices;
    ASSERT_EQ(::CoCreateInstance(CLSID_SystemDeviceEnum, nullptr, CLSCTX_INPROC_SERVER, IID_ICreateDevEnum,
                                 reinterpret_cast<void**>(devices.GetAddressOf())), S_OK);
    ComPtr<IEnumMoniker> monikers;
    devices->CreateClassEnumerator(CLSID_AudioInputDeviceCategory, monikers.GetAddressOf(), 0);
    ComPtr<IMoniker> moniker;
    while (monikers && monikers->Next(1, moniker.ReleaseAndGetAddressOf(), nullptr) == S_OK) {
        ComPtr<IBaseFilter> filter;
        if (FAILED(moniker->BindToObject(nullptr, nullptr, IID_IBaseFilter, reinterpret_cast<void**>(filter.GetAddressOf()))))
            continue;
        CLSID clsid{};
        filter->GetClassID(&clsid);
        if (clsid == CLSID_WaveInCapture) {
            EXPECT_EQ(Lines(filter.Get()).size(), ExpectedLineCount());
            return;
        }
    }
    GTEST_SKIP() << "cvfilters.dll is not registered in this Wine prefix (scripts/prefix-hooks/20-filters.sh)";
}

}  // namespace
