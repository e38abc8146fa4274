// The audio capture stand-in: the pins the recorder walks, and a stream of evenly stamped PCM, from the
// default sound input or, on a machine without one, as silence.
#include "TestGraph.h"
#include "pipeline/framework/tests/TestFeeder.h"
#include "pipeline/system_filters/WaveInCapture.h"
#include "pipeline/system_filters/WaveInMixer.h"
#include "pipeline/system_filters/WaveInPin.h"
#include "pipeline/framework/tests/TestSink.h"
#include "testing/Watchdog.h"

#include <gtest/gtest.h>

#include <control.h>
#include <mmreg.h>
#include <uuids.h>
#include <vfwmsgs.h>
#include <wrl/client.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <mutex>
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

// Runs the graph until the sink has a few chunks of sound and returns them; empty samples say only that
// the sound input has not started yet.
std::vector<TReceivedSample> RecordAFewChunks(IGraphBuilder* graph, TTestSink& sink)
{
    ComPtr<IMediaControl> control;
    EXPECT_EQ(graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(control.GetAddressOf())), S_OK);
    EXPECT_TRUE(control && SUCCEEDED(control->Run()));
    const auto filled = [&sink] {
        auto samples = sink.Input().Samples();
        std::erase_if(samples, [](const auto& sample) { return sample.Data.empty(); });
        return samples;
    };
    // Bounded wait for a few chunks, however fast they come: half a minute, for a busy machine.
    for (int i = 0; i < 600 && filled().size() < 3; ++i)
        ::Sleep(50);
    if (control)
        control->Stop();
    return filled();
}

// `holesAllowed`: the sound input may lose sound on a busy machine, which leaves a hole in the stamps.
void ExpectEvenlyStamped(const std::vector<TReceivedSample>& samples, const WAVEFORMATEX& format,
                         bool holesAllowed = false)
{
    ASSERT_GE(samples.size(), 3u);
    // A sound input that started late begins where its sound came in; silence begins at once.
    EXPECT_GE(samples[0].Start, 0);
    for (size_t i = 0; i < samples.size(); ++i) {
        const REFERENCE_TIME length = REFERENCE_TIME(samples[i].Data.size()) * 10'000'000 / format.nAvgBytesPerSec;
        EXPECT_EQ(samples[i].Stop - samples[i].Start, length) << i;
        if (i > 0 && holesAllowed) {
            EXPECT_GE(samples[i].Start, samples[i - 1].Stop) << "no overlap: " << i;
        } else if (i > 0) {
            EXPECT_EQ(samples[i].Start, samples[i - 1].Stop) << "no gap, no overlap: " << i;
        }
        EXPECT_EQ(samples[i].Data.size() % format.nBlockAlign, 0u) << "whole sample frames: " << i;
    }
}

class WaveInGraphTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(::CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                     reinterpret_cast<void**>(m_graph.GetAddressOf())), S_OK);
        m_capture = new TWaveInCapture(nullptr);
        m_captureFilter = m_capture->BaseFilter();
        m_sink = new TTestSink;
        m_sinkFilter = m_sink->BaseFilter();
        ASSERT_EQ(m_graph->AddFilter(m_captureFilter.Get(), L"Audio Capture Filter"), S_OK);
        ASSERT_EQ(m_graph->AddFilter(m_sinkFilter.Get(), L"Sink"), S_OK);
    }

    // The connection's format, after connecting the capture pin to the sink.
    WAVEFORMATEX Connect()
    {
        EXPECT_EQ(m_graph->ConnectDirect(m_capture->Output().Pin(), m_sink->Input().Pin(), nullptr), S_OK);
        AM_MEDIA_TYPE type{};
        EXPECT_EQ(m_sink->Input().ConnectionMediaType(&type), S_OK);
        WAVEFORMATEX wave{};
        if (type.pbFormat && type.cbFormat >= sizeof(PCMWAVEFORMAT))
            std::memcpy(&wave, type.pbFormat, sizeof(PCMWAVEFORMAT));
        FreeMediaType(type);
        return wave;
    }

    ComPtr<IAMStreamControl> StreamControl()
    {
        ComPtr<IAMStreamControl> control;
        EXPECT_EQ(m_capture->Output().Pin()->QueryInterface(IID_IAMStreamControl,
                                                            reinterpret_cast<void**>(control.GetAddressOf())), S_OK);
        return control;
    }

    // Whether the sink has `count` chunks of sound, after waiting for them half a minute at most (a busy
    // machine takes far less).
    bool WaitForChunks(size_t count)
    {
        const auto filled = [this] {
            const auto samples = m_sink->Input().Samples();
            return size_t(std::count_if(samples.begin(), samples.end(),
                                        [](const auto& sample) { return !sample.Data.empty(); }));
        };
        for (int i = 0; i < 600 && filled() < count; ++i)
            ::Sleep(50);
        return filled() >= count;
    }

    // StopAt(now) with `cookie`, then the stream's state once it has ended or half a minute has passed
    // (a stuck stream; a busy machine takes far less).
    static AM_STREAM_INFO StopNowAndWait(IAMStreamControl* control, DWORD cookie)
    {
        EXPECT_EQ(control->StopAt(nullptr, FALSE, cookie), S_OK);
        AM_STREAM_INFO info{};
        for (int i = 0; i < 3000 && !(info.dwFlags & AM_STREAM_INFO_DISCARDING); ++i) {
            ::Sleep(10);  // the poll's pace, inside half a minute
            EXPECT_EQ(control->GetInfo(&info), S_OK);
        }
        return info;
    }

    TComApartment m_apartment;
    ComPtr<IGraphBuilder> m_graph;
    TWaveInCapture* m_capture = nullptr;
    ComPtr<IBaseFilter> m_captureFilter;
    TTestSink* m_sink = nullptr;
    ComPtr<IBaseFilter> m_sinkFilter;
};

TEST_F(WaveInGraphTest, DeliversEvenlyStampedPcm)
{
    const WAVEFORMATEX wave = Connect();
    EXPECT_EQ(wave.wFormatTag, WAVE_FORMAT_PCM);
    EXPECT_EQ(wave.nSamplesPerSec, 44100u);
    EXPECT_EQ(wave.nChannels, 2);
    EXPECT_EQ(wave.wBitsPerSample, 16);
    ExpectEvenlyStamped(RecordAFewChunks(m_graph.Get(), *m_sink), wave);
}

TEST_F(WaveInGraphTest, StreamConfigChoosesAListedFormatBeforeConnecting)
{
    ComPtr<IAMStreamConfig> config;
    ASSERT_EQ(m_capture->Output().Pin()->QueryInterface(IID_IAMStreamConfig, reinterpret_cast<void**>(config.GetAddressOf())), S_OK);
    int count = 0, size = 0;
    ASSERT_EQ(config->GetNumberOfCapabilities(&count, &size), S_OK);
    ASSERT_EQ(size, int(sizeof(AUDIO_STREAM_CONFIG_CAPS)));
    TOwnedMediaType chosen;
    for (int i = 0; i < count && !chosen; ++i) {
        AM_MEDIA_TYPE* type = nullptr;
        AUDIO_STREAM_CONFIG_CAPS caps{};
        ASSERT_EQ(config->GetStreamCaps(i, &type, reinterpret_cast<BYTE*>(&caps)), S_OK) << i;
        TOwnedMediaType owned(type);
        const auto* wave = reinterpret_cast<const WAVEFORMATEX*>(type->pbFormat);
        EXPECT_EQ(caps.MinimumSampleFrequency, wave->nSamplesPerSec) << i;
        if (wave->nSamplesPerSec == 22050 && wave->nChannels == 1 && wave->wBitsPerSample == 16)
            chosen = std::move(owned);
    }
    ASSERT_TRUE(chosen) << "22050 Hz 16-bit mono is among the listed formats";

    // what no waveIn device is sure to record is refused, and changes nothing
    TMFMediaType unlisted(*chosen);
    reinterpret_cast<WAVEFORMATEX*>(unlisted.pbFormat)->nSamplesPerSec = 96000;
    EXPECT_EQ(config->SetFormat(&unlisted), VFW_E_INVALIDMEDIATYPE);
    TMFMediaType video;
    video.majortype = MEDIATYPE_Video;
    EXPECT_EQ(config->SetFormat(&video), VFW_E_INVALIDMEDIATYPE);
    EXPECT_EQ(config->SetFormat(nullptr), E_POINTER);
    AM_MEDIA_TYPE* current = nullptr;
    ASSERT_EQ(config->GetFormat(&current), S_OK);
    EXPECT_EQ(reinterpret_cast<const WAVEFORMATEX*>(current->pbFormat)->nSamplesPerSec, 44100u);
    DeleteMediaType(current);

    ASSERT_EQ(config->SetFormat(chosen.get()), S_OK);
    const WAVEFORMATEX wave = Connect();
    EXPECT_EQ(wave.nSamplesPerSec, 22050u);
    EXPECT_EQ(wave.nChannels, 1);
    EXPECT_EQ(config->SetFormat(chosen.get()), VFW_E_ALREADY_CONNECTED) << "the connection keeps its format";
    ExpectEvenlyStamped(RecordAFewChunks(m_graph.Get(), *m_sink), wave);
}

// Told to stop, the capture still delivers the sound recorded until then, though its deliveries waited
// downstream and its reader fell behind, and then ends its stream; the graph's stop loses nothing, and the
// sound lasts until the stop (what the device has not handed out a while after it is silence).
TEST_F(WaveInGraphTest, StopAtDeliversTheSoundRecordedUntilTheStopThenEnds)
{
    const WAVEFORMATEX wave = Connect();
    const ComPtr<IAMStreamControl> control = StreamControl();
    ASSERT_TRUE(control);
    ComPtr<IMediaControl> graph;
    ASSERT_EQ(m_graph.As(&graph), S_OK);
    m_sink->Input().SetReceiveDelay(300);  // a chunk of 100 ms taken every 300 ms: the reader falls behind
    ASSERT_TRUE(SUCCEEDED(graph->Run()));
    ::Sleep(2000);  // recording for a while with the slow reader: the falling behind under test
    m_sink->Input().SetReceiveDelay(0);
    const AM_STREAM_INFO info = StopNowAndWait(control.Get(), 7);
    graph->Stop();

    EXPECT_TRUE(info.dwFlags & AM_STREAM_INFO_DISCARDING) << "the stream ended";
    EXPECT_TRUE(info.dwFlags & AM_STREAM_INFO_STOP_DEFINED);
    EXPECT_EQ(info.dwStopCookie, 7u);
    EXPECT_EQ(m_sink->Input().EndOfStreams(), 1);
    auto samples = m_sink->Input().Samples();
    std::erase_if(samples, [](const auto& sample) { return sample.Data.empty(); });
    ExpectEvenlyStamped(samples, wave, true);
    ASSERT_FALSE(samples.empty());
    // All the sound up to the stop, and none after it.
    EXPECT_LE(samples.back().Stop, info.tStop);
    EXPECT_GE(samples.back().Stop, info.tStop - 10'000) << "the sound ends before the stop";
    EXPECT_GT(info.tStop, 15'000'000);
}

// Told to stop as soon as the graph runs, before the input has handed out any sound: the stream ends at
// once, with no sound after the stop, and never waits for sound to come.
TEST_F(WaveInGraphTest, AStopBeforeTheFirstSoundEndsTheStream)
{
    Connect();
    const ComPtr<IAMStreamControl> control = StreamControl();
    ASSERT_TRUE(control);
    ComPtr<IMediaControl> graph;
    ASSERT_EQ(m_graph.As(&graph), S_OK);
    ASSERT_TRUE(SUCCEEDED(graph->Run()));
    const AM_STREAM_INFO info = StopNowAndWait(control.Get(), 3);
    graph->Stop();

    EXPECT_TRUE(info.dwFlags & AM_STREAM_INFO_DISCARDING) << "the stream ended";
    EXPECT_EQ(m_sink->Input().EndOfStreams(), 1);
    for (const auto& sample : m_sink->Input().Samples())
        if (!sample.Data.empty()) {
            EXPECT_LE(sample.Stop, info.tStop);
        }
}

// A graph stops a running graph by pausing every filter first. Paused, the sound input goes on recording
// and its chunks hold no place in the stream: the streaming thread must still come back for its requests
// between them, or the stop waits as long as the input records.
TEST_F(WaveInGraphTest, StopsAtOnceFromAPauseWhileTheInputRecords)
{
    Connect();
    ComPtr<IMediaControl> graph;
    ASSERT_EQ(m_graph.As(&graph), S_OK);
    ASSERT_TRUE(SUCCEEDED(graph->Run()));
    WaitForChunks(3);
    const testing_support::TWatchdog watchdog("the stop from a pause while the input records", std::chrono::seconds(20));
    ASSERT_TRUE(SUCCEEDED(graph->Pause()));
    ::Sleep(1000);  // paused for a while as the input records on: the pause under test
    EXPECT_EQ(graph->Stop(), S_OK);
}

// A sound input that records in real time from its start, except for a stretch it is told to lose: what
// it records there never reaches the reader, nor its count of recorded sound (as when the platform's
// reader is starved on a busy machine).
class TLosingSoundInput : public ISoundInput {
public:
    TLosingSoundInput(const WAVEFORMATEX& format, DWORD chunkBytes) : m_format(format), m_chunkBytes(chunkBytes) {}

    bool IsOpen() const override { return true; }
    void Start() override
    {
        const std::lock_guard lock(m_lock);
        m_start = ::GetTickCount64();
    }
    size_t Read(uint8_t* to, size_t size, DWORD timeout) override
    {
        const ULONGLONG bound = ::GetTickCount64() + timeout;
        for (;;) {
            {
                const std::lock_guard lock(m_lock);
                if (RecordedLocked() - m_read >= m_chunkBytes) {
                    const size_t count = std::min<size_t>(size, m_chunkBytes);
                    std::memset(to, 0x11, count);
                    m_read += count;
                    return count;
                }
            }
            if (::GetTickCount64() >= bound)
                return 0;
            ::Sleep(5);
        }
    }
    uint64_t RecordedSinceRead() const override
    {
        const std::lock_guard lock(m_lock);
        return RecordedLocked() - m_read;
    }
    bool Full() const override { return false; }

    // The sound of the next `ms` milliseconds from now is lost.
    void LoseFromNow(ULONGLONG ms)
    {
        const std::lock_guard lock(m_lock);
        m_loseFrom = ::GetTickCount64() - m_start;
        m_loseTo = m_loseFrom + ms;
    }

private:
    uint64_t RecordedLocked() const
    {
        const ULONGLONG elapsed = ::GetTickCount64() - m_start;
        const ULONGLONG lost = elapsed <= m_loseFrom ? 0 : std::min(elapsed, m_loseTo) - m_loseFrom;
        return (elapsed - lost) * m_format.nAvgBytesPerSec / 1000 / m_format.nBlockAlign * m_format.nBlockAlign;
    }

    const WAVEFORMATEX m_format;
    const DWORD m_chunkBytes;
    mutable std::mutex m_lock;
    ULONGLONG m_start = 0;
    ULONGLONG m_loseFrom = 0, m_loseTo = 0;
    uint64_t m_read = 0;
};

// The input loses the sound around the stop: the sound after the loss shows the hole only once the stop has
// passed, and lies after it. The stretch from the last sound to the stop is silence, so that the sound still
// lasts until the stop, and it is noted as a fill.
TEST_F(WaveInGraphTest, SoundLostUpToTheStopIsSilenceUntilTheStop)
{
    TLosingSoundInput* input = nullptr;
    m_capture->Output().UseSoundInput([&input](const WAVEFORMATEX& format, DWORD chunkBytes) {
        auto made = std::make_unique<TLosingSoundInput>(format, chunkBytes);
        input = made.get();
        return made;
    });
    const WAVEFORMATEX wave = Connect();
    const ComPtr<IAMStreamControl> control = StreamControl();
    ASSERT_TRUE(control);
    ComPtr<IMediaControl> graph;
    ASSERT_EQ(m_graph.As(&graph), S_OK);
    ASSERT_TRUE(SUCCEEDED(graph->Run()));
    ASSERT_TRUE(WaitForChunks(5));
    ASSERT_TRUE(input);
    // The sound after the loss comes 0.4 s after the stop: well before the wait for late sound gives up.
    input->LoseFromNow(800);
    ::Sleep(400);
    const AM_STREAM_INFO info = StopNowAndWait(control.Get(), 5);
    graph->Stop();

    EXPECT_TRUE(info.dwFlags & AM_STREAM_INFO_DISCARDING) << "the stream ended";
    EXPECT_EQ(m_sink->Input().EndOfStreams(), 1);
    auto samples = m_sink->Input().Samples();
    std::erase_if(samples, [](const auto& sample) { return sample.Data.empty(); });
    ASSERT_GE(samples.size(), 4u);
    // The last silence ends at the stop itself, less than a sample frame from its bytes' length.
    const TReceivedSample last = samples.back();
    samples.pop_back();
    ExpectEvenlyStamped(samples, wave, true);
    EXPECT_GE(last.Start, samples.back().Stop);
    EXPECT_NEAR(double(last.Stop - last.Start), double(last.Data.size()) * 1e7 / wave.nAvgBytesPerSec,
                1e7 / wave.nSamplesPerSec);
    EXPECT_LE(last.Stop, info.tStop);
    EXPECT_GE(last.Stop, info.tStop - 10'000) << "the sound ends before the stop";
    ComPtr<ISoundFills> fills;
    ASSERT_EQ(m_capture->Output().Pin()->QueryInterface(__uuidof(ISoundFills), reinterpret_cast<void**>(fills.GetAddressOf())), S_OK);
    TSoundFill noted[64]{};
    ULONG count = 0;
    ASSERT_EQ(fills->GetFills(ULONG(std::size(noted)), noted, &count), S_OK);
    ASSERT_GE(count, 1u);
    EXPECT_GE(noted[count - 1].Stop, info.tStop - 10'000) << "the stretch up to the stop is noted";
    EXPECT_LE(noted[count - 1].Start, info.tStop - 2'000'000) << "from where the sound was lost";
}

TEST(WaveInCaptureTest, RegisteredItIsListedAmongTheAudioInputDevices)
{
    TComApartment apartment;
    const TRegisteredFolderFilters registration;  // as a developer may register it
    ASSERT_TRUE(registration.Registered());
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
    ADD_FAILURE() << "not listed";
}

}  // namespace
