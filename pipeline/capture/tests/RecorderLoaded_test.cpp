// The recorder on a busy machine, as a user's is during a video call: one CPU-bound helper process per
// processor, at normal priority, for the whole recording. The window is recorded into MP4 and into plain
// AVI at once for a minute; the probe checks that both keep time (the video's length and the sound's
// against the wall clock, the sound against the picture at every mute of the tone from the first second
// to the last) and reports the pictures the capture pin dropped.
#include "pipeline/capture/tests/RecorderRoad.h"

#include "pipeline/system_filters/SoundFills.h"
#include "toolkit/objects/Owned.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

using namespace recorder_road;

namespace {

constexpr auto kLoadedLength = std::chrono::seconds(60);
// The helpers end by themselves this long after they start, should the test not end them.
constexpr auto kLoadBound = kLoadedLength + std::chrono::seconds(30);
constexpr double kLengthShare = 0.02;   // of the wall time, for the video's length and the sound's
constexpr double kOffsetLimit = 0.150;  // sound against picture, at every mute

// One helper per processor, in a job that ends them all when the load goes out of scope. CV_LOAD_HELPERS
// gives another number (0 measures the same recording on an idle machine).
class TCpuLoad {
public:
    explicit TCpuLoad(std::chrono::seconds bound) : m_job(::CreateJobObjectW(nullptr, nullptr))
    {
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        if (m_job)
            ::SetInformationJobObject(m_job.Get(), JobObjectExtendedLimitInformation, &limits, sizeof limits);
        wchar_t self[MAX_PATH] = {};
        ::GetModuleFileNameW(nullptr, self, MAX_PATH);
        const std::wstring helper = (std::filesystem::path(self).parent_path() / L"cpu_load_helper.exe").wstring();
        SYSTEM_INFO system = {};
        ::GetSystemInfo(&system);
        const char* wanted = std::getenv("CV_LOAD_HELPERS");
        m_wanted = wanted && *wanted ? std::strtoul(wanted, nullptr, 10) : system.dwNumberOfProcessors;
        for (DWORD i = 0; i < m_wanted; ++i) {
            std::wstring command = L"\"" + helper + L"\" " + std::to_wstring(bound.count());
            STARTUPINFOW startup = {};
            startup.cb = sizeof startup;
            PROCESS_INFORMATION process = {};
            if (!::CreateProcessW(helper.c_str(), command.data(), nullptr, nullptr, FALSE,
                                  CREATE_SUSPENDED | NORMAL_PRIORITY_CLASS, nullptr, nullptr, &startup, &process))
                continue;
            if (m_job)
                ::AssignProcessToJobObject(m_job.Get(), process.hProcess);
            ::ResumeThread(process.hThread);
            ::CloseHandle(process.hThread);
            m_helpers.emplace_back(process.hProcess);
        }
    }
    ~TCpuLoad()
    {
        for (const TOwnedHandle& helper : m_helpers) {
            ::TerminateProcess(helper.Get(), 0);
            ::WaitForSingleObject(helper.Get(), 5000);
        }
    }
    TCpuLoad(const TCpuLoad&) = delete;
    TCpuLoad& operator=(const TCpuLoad&) = delete;

    size_t Helpers() const { return m_helpers.size(); }
    size_t Wanted() const { return m_wanted; }

private:
    size_t m_wanted = 0;
    TOwnedHandle m_job;
    std::vector<TOwnedHandle> m_helpers;
};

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

// The sound capture pin of a recorder's graph, held so that it can still be asked after the graph is gone.
Microsoft::WRL::ComPtr<ISoundFills> SoundFills(TChatRecorder& recorder)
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

TFillsKept KeepFillsBeside(const std::filesystem::path& recording, ISoundFills* source)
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
    ASSERT_EQ(load.Wanted(), load.Helpers()) << "helpers that did not start";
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
        const auto file = RecordingsFolder() / cases[i].File;
        ASSERT_TRUE(std::filesystem::exists(file)) << cases[i].File;
        TExpectedRecording expected = Expectation(cases[i], seconds[i], false, *clocks[i]);
        expected.SecondsTolerance = kLengthShare * seconds[i];
        expected.WallSecondsTolerance = kLengthShare * expected.WallSeconds;
        expected.OffsetLimit = kOffsetLimit;
        expected.DroppedFrames = dropped[i];
        WriteExpectationNote(file, expected);
        KeepMutesBeside(file);
        const TFillsKept filled = KeepFillsBeside(file, fills[i].Get());
        std::printf("%s: %.2f s by the stream's clock, %ld pictures dropped, %zu stretches of lost sound "
                    "(%zu after our ring filled up; at most %lu ms waited in it), %zu helpers\n",
                    cases[i].File, seconds[i], dropped[i], filled.Stretches, filled.RingFull,
                    static_cast<unsigned long>(filled.MostWaitingMs), load.Helpers());
    }
}

}  // namespace
