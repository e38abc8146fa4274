#include "pipeline/capture/ChatRecorder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <dshow.h>
#include <thread>
#include <tlhelp32.h>
#include <wrl/client.h>
#include <vector>

#include "pipeline/capture/FrmRenderer.h"
#include "pipeline/framework/MFBaseObject.h"
#include "pipeline/capture/RecorderGraphTools.h"
#include "pipeline/capture/VCRPin.h"
#include "pipeline/capture/VCRSource.h"
#include "pipeline/capture/VideoRenderer.h"
#include "pipeline/capture/tests/CaptureTestSupport.h"
#include "pipeline/framework/tests/TestDoubles.h"
#include "testing/FakeMessenger.h"
#include "testing/MessagePump.h"
#include "testing/Watchdog.h"
#include "testing/Windows.h"
#include "toolkit/com/ComHelpers.h"
#include "toolkit/objects/Owned.h"

using namespace capture_test;
using testing_support::PumpFor;
using testing_support::PumpUntil;
using testing_support::TFakeMessenger;
using testing_support::TTestWindow;
using Microsoft::WRL::ComPtr;

namespace {

constexpr int kPreviewOnly = 99;  // an output type with no writer chain

// The recorder as the engine window holds it: the host answers the grab thread's clock from it.
class Recorder : public ::testing::Test {
protected:
    Recorder()
    {
        ::SetCursorPos(1270, 1010);
        ::SetWindowPos(m_preview.Handle(), HWND_TOPMOST, 700, 560, 400, 300, SWP_SHOWWINDOW);
        m_host.OnTimeQuery = [this] { m_host.Time = m_recorder.GetPosition(); };
    }
    TVCRRecordSetting SettingFor(HWND target, int outputType)
    {
        TVCRRecordSetting setting;
        setting.TargetWindow = target;
        setting.RecordObject = roConversationWindow;
        setting.AnchorType = -1;
        setting.OutputType = outputType;
        setting.PreviewWindow = m_preview.Handle();
        setting.PreviewWidth = 400;
        setting.PreviewHeight = 300;
        return setting;
    }
    // An uncompressed AVI of the region where the tests' small scene window stands, into `file`.
    TVCRRecordSetting RegionAviSetting(HWND scene, const std::wstring& file)
    {
        TVCRRecordSetting setting = SettingFor(scene, otAviMux);
        setting.FormatCode = fcNoCompressAvi;
        setting.RecordObject = roRegion;
        setting.CaptureRect = {40, 700, 200, 820};
        setting.OutputFile = file;
        return setting;
    }
    TTimeStampSettings ShowTime()
    {
        TTimeStampSettings settings = {};
        settings.DisplayTimeStamp = true;
        settings.TimeStampColor = RGB(255, 255, 255);
        return settings;
    }

    TFakeRecordingHost m_host;
    TTestWindow m_preview{L"preview panel", WS_POPUP | WS_VISIBLE};
    TTestWindow m_engine{L"engine"};
    TChatRecorder m_recorder;
};

int ThreadsOfThisProcess()
{
    const HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return -1;
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    int count = 0;
    for (BOOL more = ::Thread32First(snapshot, &entry); more; more = ::Thread32Next(snapshot, &entry))
        count += entry.th32OwnerProcessID == ::GetCurrentProcessId();
    ::CloseHandle(snapshot);
    return count;
}

std::vector<char> ReadFile(const std::wstring& path)
{
    std::vector<char> bytes;
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    bytes.resize(::GetFileSize(file, nullptr));
    DWORD read = 0;
    ::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    ::CloseHandle(file);
    bytes.resize(read);
    return bytes;
}

}  // namespace

TEST(EncoderBitrate, IsTheFormatsRateTimesTheFrameIn320x240UnitsRoundedHalfToEven)
{
    const struct {
        int width, height, format, expected;
    } cases[] = {
        {320, 240, 1, 2048000},      // "bitrate.mpeg1"
        {480, 240, 2, 2 * 4096000},  // 1.5 units round to 2
        {160, 120, 8, 0},            // 0.25 units: nothing
        {640, 480, 8, 4 * 5120000},  // "bitrate.mpeg4"
        {320, 240, 13, 5120000},
        {320, 240, 9, 5120000},      // 3GP is an MPEG-4 format
        {320, 240, 16, 4096000},     // Flash Video falls back to "bitrate.mpeg2"
        {800, 240, 2, 2 * 4096000},  // 2.5 units round to 2
        {7680, 4320, 8, 2147483647}, // an 8K desktop: the most the encoder's rate holds, never negative
        {15360, 8640, 1, 2147483647},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, EncoderVideoBitrate(c.width, c.height, c.format)) << c.width << "x" << c.height;
}

TEST(RecorderTools, ErrorKeysAndWindowTexts)
{
    EXPECT_EQ(L"Error_80004005", HResultKey(E_FAIL));
    EXPECT_EQ(L"Error_8007000E", HResultKey(E_OUTOFMEMORY));
    TTestWindow window(L"Conversation with Bob");
    EXPECT_EQ(L"Conversation with Bob", GetWindowTextStr(window.Handle()));
}

// A messenger whose window thread has stopped answering: its title is given up on, the caller goes on.
TEST(RecorderTools, AHungWindowsTitleIsGivenUpOn)
{
    HWND window = nullptr;
    HANDLE created = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread messenger([&] {
        TTestWindow hung(L"Conversation with Carol");
        window = hung.Handle();
        ::SetEvent(created);
        ::WaitForSingleObject(release, INFINITE);  // hangs: no message is answered
    });
    ::WaitForSingleObject(created, INFINITE);
    EXPECT_EQ(L"", GetWindowTextStr(window));
    ::SetEvent(release);
    messenger.join();
    ::CloseHandle(created);
    ::CloseHandle(release);
}

// The enable switch of each input line of `filter`, in pin order; -1 for a pin without the mixer interface.
std::vector<int> LineSwitches(IBaseFilter* filter)
{
    std::vector<int> switches;
    ComPtr<IEnumPins> pins;
    ComPtr<IPin> pin;
    if (FAILED(filter->EnumPins(pins.GetAddressOf())))
        return switches;
    while (pins->Next(1, pin.ReleaseAndGetAddressOf(), nullptr) == S_OK) {
        PIN_DIRECTION direction;
        pin->QueryDirection(&direction);
        if (direction == PINDIR_OUTPUT)
            continue;
        ComPtr<IAMAudioInputMixer> mixer;
        BOOL enabled = FALSE;
        switches.push_back(SUCCEEDED(pin->QueryInterface(IID_IAMAudioInputMixer, reinterpret_cast<void**>(mixer.GetAddressOf()))) && SUCCEEDED(mixer->get_Enable(&enabled)) ? enabled != FALSE : -1);
    }
    return switches;
}

TEST(RecorderTools, AnAudioLineIsCountedAmongTheInputPinsAndEnabledThere)
{
    ComPtr<IBaseFilter> device;
    ASSERT_EQ(S_OK, AudioDeviceByIndex(0, &device)) << "the test machine's sound input";
    ASSERT_GE(LineSwitches(device.Get()).size(), 2u);
    EXPECT_EQ(S_OK, EnableAudioLine(device.Get(), 1));
    const std::vector<int> switches = LineSwitches(device.Get());
    for (size_t line = 0; line < switches.size(); ++line)
        EXPECT_EQ(line == 1 ? 1 : 0, switches[line]) << line;
    EXPECT_EQ(E_POINTER, EnableAudioLine(nullptr, 0));
}

TEST(RecorderTools, AnInputPinWithoutTheMixerInterfaceFailsNothing)
{
    auto* filter = new pipeline_test::TTestFilter;
    const ComPtr<IBaseFilter> held = static_cast<IBaseFilter*>(filter);
    filter->AddPin<pipeline_test::TTestOutputPin>(L"Out");
    filter->AddPin<pipeline_test::TTestInputPin>(L"Line");
    ASSERT_EQ((std::vector<int>{-1}), LineSwitches(held.Get()));
    EXPECT_EQ(S_OK, EnableAudioLine(held.Get(), 0));
    EXPECT_EQ(S_OK, EnableAudioLine(held.Get(), 3));
}

TEST_F(Recorder, AMinimisedTargetIsRefusedWithOneMessage)
{
    TFakeMessenger window(L"IMWindowClass", {40, 700, 200, 820}, RGB(0, 0, 0), RGB(0, 0, 0), {});
    ::ShowWindow(window.Handle(), SW_MINIMIZE);
    ASSERT_TRUE(::IsIconic(window.Handle()));
    EXPECT_EQ(E_FAIL, m_recorder.StartRecord(SettingFor(window.Handle(), kPreviewOnly), m_engine.Handle(), {}));
    EXPECT_EQ(1, m_host.Messages);
    EXPECT_EQ(L"MSGBOX_NoWnd", m_host.LastMessage);
    EXPECT_EQ(5, m_host.LastSlot);
}

// A window on a monitor left of or above the primary one has negative coordinates; it is recorded.
TEST_F(Recorder, ATargetLeftOfOrAboveThePrimaryMonitorIsRecorded)
{
    const RECT places[] = {{-400, 100, -80, 340}, {100, -400, 420, -160}};
    for (const RECT& place : places) {
        TFakeMessenger window(L"IMWindowClass", place, RGB(0, 96, 0), RGB(200, 40, 40), {4, 4, 40, 40});
        EXPECT_HRESULT_SUCCEEDED(m_recorder.StartRecord(SettingFor(window.Handle(), kPreviewOnly), m_engine.Handle(), {}))
            << place.left << "," << place.top;
        EXPECT_EQ(0, m_host.Messages);
        ASSERT_NE(nullptr, m_recorder.Renderer());
        EXPECT_EQ(320, m_recorder.Renderer()->Form()->SourceWidth());
        m_recorder.StopRecord();
    }
}

TEST_F(Recorder, ThePreviewPaintsWhileRecordingAndStopReleasesTheGraph)
{
    TFakeMessenger window(L"IMWindowClass", {40, 700, 357, 937}, RGB(0, 96, 0), RGB(200, 40, 40), {40, 60, 140, 160});
    ASSERT_TRUE(window.WaitUntilShown());
    ASSERT_HRESULT_SUCCEEDED(m_recorder.StartRecord(SettingFor(window.Handle(), kPreviewOnly), m_engine.Handle(), ShowTime()));
    EXPECT_EQ(0, m_host.Messages);  // a success shows nothing
    TVideoRenderer* renderer = m_recorder.Renderer();
    ASSERT_NE(nullptr, renderer);
    EXPECT_EQ(m_preview.Handle(), ::GetAncestor(renderer->Form()->Handle(), GA_PARENT));
    ASSERT_TRUE(PumpUntil([&] { return renderer->Form()->FramesPainted() >= 5; }));
    EXPECT_EQ(312, renderer->Form()->SourceWidth());  // 317 x 237 aligned
    EXPECT_EQ(232, renderer->Form()->SourceHeight());
    // 312 x 232 fitted into 400 x 300, centred.
    RECT place;
    ::GetWindowRect(renderer->Form()->Handle(), &place);
    EXPECT_EQ(400, place.right - place.left);
    ASSERT_TRUE(PumpUntil([&] { return m_host.TimeQueries > 0 && m_host.Time > 0; }));

    EXPECT_EQ(S_OK, m_recorder.StopRecord());
    EXPECT_EQ(nullptr, m_recorder.Graph());
    EXPECT_EQ(nullptr, m_recorder.Renderer());
    EXPECT_EQ(0, m_recorder.GetPosition());
}

TEST_F(Recorder, StartStopCyclesEndCleanly)
{
    TFakeMessenger window(L"IMWindowClass", {40, 700, 200, 820}, RGB(0, 96, 0), RGB(200, 40, 40), {4, 4, 40, 40});
    ASSERT_TRUE(window.WaitUntilShown());
    // One cycle first: the platform starts threads of its own on first use, and keeps them.
    ASSERT_HRESULT_SUCCEEDED(m_recorder.StartRecord(SettingFor(window.Handle(), kPreviewOnly), m_engine.Handle(), ShowTime()));
    ASSERT_EQ(S_OK, m_recorder.StopRecord());
    ASSERT_TRUE(PumpUntil([] { return TMFBaseObject::ObjectCount() == 0; }));
    const int threads = ThreadsOfThisProcess();

    for (int cycle = 0; cycle < 100; ++cycle) {
        const testing_support::TWatchdog watchdog("cycle " + std::to_string(cycle), std::chrono::seconds(30));
        // A second start while a graph runs releases the old one first.
        ASSERT_HRESULT_SUCCEEDED(
            m_recorder.StartRecord(SettingFor(window.Handle(), kPreviewOnly), m_engine.Handle(), ShowTime()))
            << cycle;
        if (cycle % 4 == 0) {  // now and then stop while a frame is on its way
            ASSERT_TRUE(PumpUntil([&] { return m_recorder.Renderer()->Form()->FramesPainted() > 0; })) << cycle;
        }
        if (cycle % 2 == 0)
            ASSERT_EQ(S_OK, m_recorder.StopRecord()) << cycle;
        else
            PumpFor(std::chrono::milliseconds(10));  // a graph left running a moment for the next start to end
    }
    m_recorder.StopRecord();
    EXPECT_EQ(0, m_host.Messages);
    // Every graph let go: no filter or pin of ours left, no grab or streaming thread left running.
    EXPECT_TRUE(PumpUntil([] { return TMFBaseObject::ObjectCount() == 0; })) << TMFBaseObject::ObjectCount();
    EXPECT_TRUE(PumpUntil([&] { return ThreadsOfThisProcess() <= threads; })) << ThreadsOfThisProcess() << " > " << threads;
}

TEST_F(Recorder, AnUncompressedAviIndexesEveryFrameAsAKeyFrame)
{
    ASSERT_TRUE(FileWriterTakesAStream()) << "the file writer a recording uses takes no stream from the AVI multiplexer";
    TFakeMessenger window(L"IMWindowClass", {40, 700, 200, 820}, RGB(0, 96, 0), RGB(200, 40, 40), {4, 4, 40, 40});
    ASSERT_TRUE(window.WaitUntilShown());
    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    const std::wstring path = std::wstring(folder) + L"capture_test.avi";
    ::DeleteFileW(path.c_str());
    TVCRRecordSetting setting = SettingFor(window.Handle(), otAviMux);
    setting.FormatCode = fcNoCompressAvi;
    setting.OutputFile = path;
    ASSERT_HRESULT_SUCCEEDED(m_recorder.StartRecord(setting, m_engine.Handle(), {}));
    // The multiplexer runs in its own mode: on Windows full interleaving would take the system
    // multiplexer out of its live-capture mode.
    ComPtr<IBaseFilter> mux;
    ASSERT_EQ(S_OK, m_recorder.Graph()->FindFilterByName(L"AVI Mux", &mux));
    ComPtr<IConfigInterleaving> interleaving;
    ASSERT_EQ(S_OK, mux.As(&interleaving));
    InterleavingMode mode = INTERLEAVE_NONE;
    ASSERT_EQ(S_OK, interleaving->get_Mode(&mode));
    EXPECT_EQ(INTERLEAVE_CAPTURE, mode);
    TVideoRenderer* renderer = m_recorder.Renderer();
    ASSERT_TRUE(PumpUntil([&] { return renderer->Form()->FramesPainted() >= 8; }));
    m_host.Stop = true;  // as the engine window does before it stops the graph
    // The engine's moment between the two: StopRecord handles the source having seen the flag or not,
    // so this waits for no event.
    PumpFor(std::chrono::milliseconds(200));
    m_recorder.StopRecord();
    m_host.Stop = false;

    const std::vector<char> file = ReadFile(path);
    ASSERT_GT(file.size(), 1000u);
    EXPECT_EQ(0, std::memcmp(file.data(), "RIFF", 4));
    EXPECT_EQ(0, std::memcmp(file.data() + 8, "AVI ", 4));
    const char* index = nullptr;
    for (size_t i = 0; i + 4 <= file.size(); ++i)
        if (std::memcmp(file.data() + i, "idx1", 4) == 0)
            index = file.data() + i;
    ASSERT_NE(nullptr, index);
    DWORD indexSize;
    std::memcpy(&indexSize, index + 4, 4);
    int frames = 0, keyFrames = 0;
    for (DWORD offset = 8; offset + 16 <= indexSize + 8; offset += 16) {
        if (std::memcmp(index + offset + 2, "db", 2) != 0 && std::memcmp(index + offset + 2, "dc", 2) != 0)
            continue;
        DWORD flags;
        std::memcpy(&flags, index + offset + 4, 4);
        ++frames;
        keyFrames += (flags & 0x10) != 0;  // AVIIF_KEYFRAME
    }
    EXPECT_GT(frames, 3);
    EXPECT_EQ(frames, keyFrames);
    ::DeleteFileW(path.c_str());
}

namespace {

bool HasFilter(IGraphBuilder* graph, const wchar_t* name)
{
    ComPtr<IBaseFilter> filter;
    return graph && graph->FindFilterByName(name, &filter) == S_OK;
}

bool InputConnected(IGraphBuilder* graph, const wchar_t* name)
{
    ComPtr<IBaseFilter> filter;
    ComPtr<IPin> pin;
    return graph && graph->FindFilterByName(name, &filter) == S_OK &&
           FindFreePin(filter.Get(), PINDIR_INPUT, &pin) != S_OK;  // no free input: it is connected
}

OAFilterState GraphState(IGraphBuilder* graph)
{
    ComPtr<IMediaControl> control;
    OAFilterState state = -1;
    if (graph && SUCCEEDED(graph->QueryInterface(IID_PPV_ARGS(&control))))
        control->GetState(1000, &state);
    return state;
}

String TempFile(const wchar_t* name)
{
    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    return String(folder) + name;
}

}  // namespace

// A file name the writer refuses is said once, and the recording is built on.
TEST_F(Recorder, ARefusedOutputFileIsToldAndTheBuildGoesOn)
{
    TFakeMessenger window(L"IMWindowClass", {40, 700, 200, 820}, RGB(0, 96, 0), RGB(200, 40, 40), {4, 4, 40, 40});
    TVCRRecordSetting setting = SettingFor(window.Handle(), otAviMux);
    setting.OutputFile.clear();
    const HRESULT hr = m_recorder.StartRecord(setting, m_engine.Handle(), {});
    ASSERT_GE(m_host.Messages, 1);
    EXPECT_TRUE(InputConnected(m_recorder.Graph(), L"File Writer"));  // built past the message
    // A run that then fails adds its one "Error_" box; nothing more.
    EXPECT_EQ(FAILED(hr) ? 2 : 1, m_host.Messages);
    if (FAILED(hr)) {
        EXPECT_EQ(HResultKey(hr), m_host.LastMessage);
    }
    m_recorder.StopRecord();
}

// The graph built while the user chooses: a start of the same setting only runs it, into the file named
// at the start; a start of another region builds anew; a window is left to the start (its size may
// change meanwhile); a build that fails ahead shows nothing and leaves no graph.
TEST_F(Recorder, APreparedGraphIsRunByAStartOfTheSameSettingIntoTheFileNamedThen)
{
    ASSERT_TRUE(FileWriterTakesAStream()) << "the file writer a recording uses takes no stream from the AVI multiplexer";
    TFakeMessenger window(L"IMWindowClass", {40, 700, 200, 820}, RGB(0, 96, 0), RGB(200, 40, 40), {4, 4, 40, 40});
    ASSERT_TRUE(window.WaitUntilShown());
    const std::wstring guessed = TempFile(L"capture_test_prepared_guess.avi");
    const std::wstring chosen = TempFile(L"capture_test_prepared.avi");
    ::DeleteFileW(guessed.c_str());
    ::DeleteFileW(chosen.c_str());
    TVCRRecordSetting setting = SettingFor(window.Handle(), otAviMux);
    setting.FormatCode = fcNoCompressAvi;
    setting.RecordObject = roRegion;
    setting.CaptureRect = {40, 700, 200, 820};
    setting.OutputFile = guessed;
    ASSERT_EQ(S_OK, m_recorder.PrepareRecord(setting, m_engine.Handle(), {}));
    IGraphBuilder* prepared = m_recorder.Graph();
    ASSERT_NE(nullptr, prepared);
    EXPECT_TRUE(m_recorder.Prepared());
    EXPECT_EQ(State_Stopped, GraphState(prepared));
    EXPECT_TRUE(InputConnected(prepared, L"File Writer"));
    setting.OutputFile = chosen;
    setting.PreviewWidth = 200;
    ASSERT_HRESULT_SUCCEEDED(m_recorder.StartRecord(setting, m_engine.Handle(), {}));
    EXPECT_EQ(prepared, m_recorder.Graph());
    EXPECT_FALSE(m_recorder.Prepared());
    TVideoRenderer* renderer = m_recorder.Renderer();
    ASSERT_TRUE(PumpUntil([&] { return renderer->Form()->FramesPainted() >= 3; }));
    EXPECT_EQ(m_preview.Handle(), ::GetAncestor(renderer->Form()->Handle(), GA_PARENT));
    RECT place;
    ::GetWindowRect(renderer->Form()->Handle(), &place);
    EXPECT_EQ(200, place.right - place.left) << "the preview's size is the start's";
    EXPECT_EQ(S_OK, m_recorder.StopRecord());
    EXPECT_GT(ReadFile(chosen).size(), 1000u);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(guessed.c_str()));

    ASSERT_EQ(S_OK, m_recorder.PrepareRecord(setting, m_engine.Handle(), {}));
    setting.CaptureRect = {40, 700, 120, 780};
    ASSERT_HRESULT_SUCCEEDED(m_recorder.StartRecord(setting, m_engine.Handle(), {}));
    renderer = m_recorder.Renderer();
    ASSERT_TRUE(PumpUntil([&] { return renderer->Form()->FramesPainted() > 0; }));
    EXPECT_EQ(80, renderer->Form()->SourceWidth()) << "another region, another graph";
    EXPECT_EQ(S_OK, m_recorder.StopRecord());

    setting.OutputType = otEncoder;
    setting.FormatCode = 77;  // the encoder refuses it
    EXPECT_TRUE(FAILED(m_recorder.PrepareRecord(setting, m_engine.Handle(), {})));
    EXPECT_EQ(nullptr, m_recorder.Graph());
    EXPECT_EQ(0, m_host.Messages);
    ::DeleteFileW(chosen.c_str());
}

// A window's graph is built for the window's size of now: a start finds it built while the window keeps
// that size, wherever it has gone meanwhile, and builds anew once it has another. A minimised window shows
// nothing to build for.
TEST_F(Recorder, APreparedWindowGraphIsRunWhileTheWindowKeepsItsSize)
{
    ASSERT_TRUE(FileWriterTakesAStream()) << "the file writer a recording uses takes no stream from the AVI multiplexer";
    TFakeMessenger window(L"IMWindowClass", {40, 700, 200, 820}, RGB(0, 96, 0), RGB(200, 40, 40), {4, 4, 40, 40});
    ASSERT_TRUE(window.WaitUntilShown());
    const std::wstring file = TempFile(L"capture_test_prepared_window.avi");
    TVCRRecordSetting setting = SettingFor(window.Handle(), otAviMux);
    setting.FormatCode = fcNoCompressAvi;
    setting.RecordObject = roPickedWindow;
    setting.OutputFile = file;

    ASSERT_EQ(S_OK, m_recorder.PrepareRecord(setting, m_engine.Handle(), {}));
    IGraphBuilder* prepared = m_recorder.Graph();
    ASSERT_NE(nullptr, prepared);
    ::SetWindowPos(window.Handle(), nullptr, 60, 690, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_HRESULT_SUCCEEDED(m_recorder.StartRecord(setting, m_engine.Handle(), {}));
    EXPECT_EQ(prepared, m_recorder.Graph()) << "moved, not resized: the graph built ahead runs";
    EXPECT_EQ(S_OK, m_recorder.StopRecord());

    ASSERT_EQ(S_OK, m_recorder.PrepareRecord(setting, m_engine.Handle(), {}));
    ::SetWindowPos(window.Handle(), nullptr, 0, 0, 80, 120, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_HRESULT_SUCCEEDED(m_recorder.StartRecord(setting, m_engine.Handle(), {}));
    TVideoRenderer* renderer = m_recorder.Renderer();
    ASSERT_TRUE(PumpUntil([&] { return renderer->Form()->FramesPainted() > 0; }));
    EXPECT_EQ(80, renderer->Form()->SourceWidth()) << "another size, another graph";
    EXPECT_EQ(S_OK, m_recorder.StopRecord());

    ::ShowWindow(window.Handle(), SW_MINIMIZE);
    EXPECT_EQ(S_FALSE, m_recorder.PrepareRecord(setting, m_engine.Handle(), {}));
    EXPECT_EQ(nullptr, m_recorder.Graph());
    EXPECT_EQ(0, m_host.Messages);
    ::DeleteFileW(file.c_str());
}

namespace {

// A filter whose way out of stopped (the pause every filter goes through on the way to running) waits until
// `released` is set, at most a minute: a step of the graph's start that a busy machine makes slow.
class TSlowStartFilter : public pipeline_test::TTestFilter {
public:
    explicit TSlowStartFilter(HANDLE released) : m_released(released) {}
    HRESULT STDMETHODCALLTYPE Pause() override
    {
        if (IsStopped())
            m_releasedInTime = ::WaitForSingleObject(m_released, 60000) == WAIT_OBJECT_0;
        return pipeline_test::TTestFilter::Pause();
    }
    bool ReleasedInTime() const { return m_releasedInTime; }

private:
    HANDLE m_released;
    std::atomic<bool> m_releasedInTime{false};
};

// A window whose paint sets an event.
class TPaintSignal {
public:
    TPaintSignal() : m_painted(::CreateEventW(nullptr, TRUE, FALSE, nullptr))
    {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = &WndProc;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"CvPaintSignal";
        ::RegisterClassW(&windowClass);
        m_window = ::CreateWindowExW(0, L"CvPaintSignal", L"paint signal", WS_POPUP | WS_VISIBLE, 20, 20, 100, 80,
                                     nullptr, nullptr, windowClass.hInstance, nullptr);
        ::SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(m_painted.Get()));
    }
    ~TPaintSignal() { ::DestroyWindow(m_window); }
    HWND Window() const { return m_window; }
    HANDLE Painted() const { return m_painted.Get(); }

private:
    static LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
    {
        if (message != WM_PAINT)
            return ::DefWindowProcW(window, message, wparam, lparam);
        PAINTSTRUCT paint;
        ::BeginPaint(window, &paint);
        ::EndPaint(window, &paint);
        if (const auto painted = reinterpret_cast<HANDLE>(::GetWindowLongPtrW(window, GWLP_USERDATA)))
            ::SetEvent(painted);
        return 0;
    }
    TOwnedHandle m_painted;
    HWND m_window = nullptr;
};

}  // namespace

// The windows of the thread that starts a recording paint while its graph starts, however long that takes:
// a start step that goes on only once a window of this thread has painted lets the start finish.
TEST_F(Recorder, TheWindowsPaintWhileTheGraphStarts)
{
    TFakeMessenger scene(L"IMWindowClass", {40, 700, 200, 820}, RGB(0, 96, 0), RGB(200, 40, 40), {4, 4, 40, 40});
    TPaintSignal signal;
    ASSERT_TRUE(scene.WaitUntilShown());
    const std::wstring file = TempFile(L"capture_test_painting.avi");
    const TVCRRecordSetting setting = RegionAviSetting(scene.Handle(), file);
    ASSERT_EQ(S_OK, m_recorder.PrepareRecord(setting, m_engine.Handle(), {}));
    auto* slow = new TSlowStartFilter(signal.Painted());
    const ComPtr<IBaseFilter> slowFilter = static_cast<IBaseFilter*>(slow);
    ASSERT_HRESULT_SUCCEEDED(m_recorder.Graph()->AddFilter(slowFilter.Get(), L"Slow start"));
    ::ResetEvent(signal.Painted());
    ::InvalidateRect(signal.Window(), nullptr, TRUE);  // painted only by whatever pumps from here on

    ASSERT_HRESULT_SUCCEEDED(m_recorder.StartRecord(setting, m_engine.Handle(), {}));
    EXPECT_TRUE(slow->ReleasedInTime()) << "no window painted while the graph started";
    EXPECT_EQ(State_Running, GraphState(m_recorder.Graph()));
    EXPECT_EQ(S_OK, m_recorder.StopRecord());
    ::DeleteFileW(file.c_str());
}

// Wine's graph, run from a stop, starts its stream a fifth of a second after it runs the filters: the
// first picture and the first sound would come that long after the user's Record. The stream starts as
// the filters run.
TEST_F(Recorder, TheStreamHasStartedWhenTheStartReturns)
{
    TFakeMessenger scene(L"IMWindowClass", {40, 700, 200, 820}, RGB(0, 96, 0), RGB(200, 40, 40), {4, 4, 40, 40});
    ASSERT_TRUE(scene.WaitUntilShown());
    const std::wstring file = TempFile(L"capture_test_started.avi");
    const TVCRRecordSetting setting = RegionAviSetting(scene.Handle(), file);
    for (const bool prepared : {true, false}) {
        SCOPED_TRACE(prepared ? "prepared" : "built at the start");
        if (prepared) {
            ASSERT_EQ(S_OK, m_recorder.PrepareRecord(setting, m_engine.Handle(), {}));
        }
        ASSERT_HRESULT_SUCCEEDED(m_recorder.StartRecord(setting, m_engine.Handle(), {}));
        ComPtr<IBaseFilter> source;
        ASSERT_HRESULT_SUCCEEDED(m_recorder.Graph()->FindFilterByName(L"VCRSource", source.GetAddressOf()));
        // The graph may run its filters a moment after the start returns, once they are all paused.
        ASSERT_TRUE(PumpUntil([&] {
            FILTER_STATE state = State_Stopped;
            return SUCCEEDED(source->GetState(0, &state)) && state == State_Running;
        }));
        REFERENCE_TIME streamTime = -1;
        ASSERT_HRESULT_SUCCEEDED(static_cast<TVCRSource*>(source.Get())->StreamTime(streamTime));
        EXPECT_GE(streamTime, 0) << "the stream starts " << -streamTime / 10000 << " ms after the source runs";
        EXPECT_EQ(S_OK, m_recorder.StopRecord());
    }
    ::DeleteFileW(file.c_str());
}

// The encoder refuses a format it does not know: the start raises, shows no box, and leaves the graph
// it built stopped.
TEST_F(Recorder, AnEncoderFailureRaisesWithoutABox)
{
    TFakeMessenger window(L"IMWindowClass", {40, 700, 200, 820}, RGB(0, 96, 0), RGB(200, 40, 40), {4, 4, 40, 40});
    TVCRRecordSetting setting = SettingFor(window.Handle(), otEncoder);
    setting.FormatCode = 77;
    setting.OutputFile = TempFile(L"capture_test_encoder.mpg");
    EXPECT_THROW(m_recorder.StartRecord(setting, m_engine.Handle(), {}), EOleSysError);
    EXPECT_EQ(0, m_host.Messages);
    ASSERT_TRUE(HasFilter(m_recorder.Graph(), L"Video Comp"));
    EXPECT_EQ(State_Stopped, GraphState(m_recorder.Graph()));
    m_recorder.StopRecord();
}

// With the AVI multiplexer, sound mode 1 records no sound; mode 2 goes through the named compressor,
// and one that cannot be made costs the sound only.
TEST_F(Recorder, AudioCodecModesDecideTheSoundOfAnAvi)
{
    ComPtr<IBaseFilter> device;
    const bool hasDevice = AudioDeviceByIndex(0, &device) == S_OK;
    TFakeMessenger window(L"IMWindowClass", {40, 700, 200, 820}, RGB(0, 96, 0), RGB(200, 40, 40), {4, 4, 40, 40});
    const struct {
        int mode;
        bool deviceAdded;
    } cases[] = {{0, hasDevice}, {1, false}, {2, hasDevice}, {5, false}};
    for (const auto& c : cases) {
        TVCRRecordSetting setting = SettingFor(window.Handle(), otAviMux);
        setting.OutputFile = TempFile(L"capture_test_sound.avi");
        setting.CaptureAudio = true;
        setting.AudioCodecMode = c.mode;
        setting.AudioCodecClsid = GUID_NULL;  // no such compressor
        EXPECT_HRESULT_SUCCEEDED(m_recorder.StartRecord(setting, m_engine.Handle(), {})) << c.mode;
        EXPECT_EQ(c.deviceAdded, HasFilter(m_recorder.Graph(), L"Audio Capture Filter")) << c.mode;
        EXPECT_FALSE(HasFilter(m_recorder.Graph(), L"Audio Compress")) << c.mode;
        m_recorder.StopRecord();
    }
    EXPECT_EQ(0, m_host.Messages);
}

// A target closed before the start: the recording ends at once with the stop notice, or the start
// fails with one "Error_" box; it never hangs.
TEST_F(Recorder, ATargetThatVanishedBeforeTheStartEndsTheRecording)
{
    HWND gone = nullptr;
    {
        TFakeMessenger window(L"IMWindowClass", {40, 700, 200, 820}, RGB(0, 96, 0), RGB(200, 40, 40), {4, 4, 40, 40});
        gone = window.Handle();
    }
    ASSERT_FALSE(::IsWindow(gone));
    const HRESULT hr = m_recorder.StartRecord(SettingFor(gone, kPreviewOnly), m_engine.Handle(), {});
    if (SUCCEEDED(hr)) {
        EXPECT_EQ(0, m_host.Messages);
        EXPECT_TRUE(PumpUntil([&] { return m_engine.Received(WM_STOP_RECORDING) == 1; }));
    } else {
        EXPECT_EQ(1, m_host.Messages);
        EXPECT_EQ(HResultKey(hr), m_host.LastMessage);
    }
    m_recorder.StopRecord();
}

namespace {

// A chunk's 32-bit little-endian field.
DWORD FieldAt(const std::vector<char>& file, size_t at)
{
    DWORD value = 0;
    if (at + 4 <= file.size())
        std::memcpy(&value, file.data() + at, 4);
    return value;
}

}  // namespace

// Stop holds no one: the sound is told to end, and the graph is released from the message loop once it
// has, when the stop notice comes. The file's picture track then holds a place for every slot from its
// first picture to the stop: a picture, or an empty entry for a slot the source dropped.
TEST_F(Recorder, StopWithoutWaitingKeepsEverySlotUpToTheStopAndNoneAfterIt)
{
    ASSERT_TRUE(FileWriterTakesAStream()) << "the registered file writer takes no stream from the AVI multiplexer";
    TFakeMessenger window(L"IMWindowClass", {40, 700, 200, 820}, RGB(0, 96, 0), RGB(200, 40, 40), {4, 4, 40, 40});
    ASSERT_TRUE(window.WaitUntilShown());
    const String path = TempFile(L"capture_test_slots.avi");
    ::DeleteFileW(path.c_str());
    TVCRRecordSetting setting = SettingFor(window.Handle(), otAviMux);
    setting.FormatCode = fcNoCompressAvi;
    setting.OutputFile = path;
    ComPtr<IBaseFilter> device;
    setting.CaptureAudio = AudioDeviceByIndex(0, &device) == S_OK;  // the sound's drain, where there is sound
    device.Reset();
    ASSERT_HRESULT_SUCCEEDED(m_recorder.StartRecord(setting, m_engine.Handle(), {}));
    TVideoRenderer* renderer = m_recorder.Renderer();
    ASSERT_TRUE(PumpUntil([&] { return renderer->Form()->FramesPainted() >= 8; }, std::chrono::seconds(20)));

    // The stop falls well inside a slot, so that its slot is known however the times around it round: the
    // stream time at the stop lies between the position read and that position plus the time the stop's
    // call took.
    constexpr LONGLONG kSlot = TVCRPin::kFrameLength;
    LONGLONG before = 0;
    std::chrono::steady_clock::time_point read;
    ASSERT_TRUE(PumpUntil(
        [&] {
            before = m_recorder.GetPosition();
            read = std::chrono::steady_clock::now();
            return before % kSlot >= kSlot * 3 / 10 && before % kSlot <= kSlot / 2;
        },
        std::chrono::seconds(20)));
    m_host.Stop = true;  // as the engine window does before it stops the graph
    int stopped = 0;
    m_recorder.BeginStopRecord([&] { ++stopped; });
    const LONGLONG latest =
        before + std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - read).count() * 10;
    ASSERT_TRUE(PumpUntil([&] { return stopped > 0; }, std::chrono::seconds(20)));
    EXPECT_EQ(1, stopped);
    EXPECT_FALSE(m_recorder.StopPending());
    EXPECT_EQ(nullptr, m_recorder.Graph());
    m_host.Stop = false;

    const std::vector<char> file = ReadFile(path);
    size_t header = 0;
    for (size_t i = 0; i + 4 <= file.size() && !header; ++i)
        if (std::memcmp(file.data() + i, "strh", 4) == 0 && std::memcmp(file.data() + i + 8, "vids", 4) == 0)
            header = i + 8;
    ASSERT_NE(0u, header) << "a picture track";
    const DWORD start = FieldAt(file, header + 28), length = FieldAt(file, header + 32);
    EXPECT_GT(m_recorder.PicturesRecorded(), 0u);
    EXPECT_EQ(uint64_t(start) + length, m_recorder.PicturesRecorded() + m_recorder.PicturesDropped())
        << start << " slots before the first picture, " << length << " in the track; " << m_recorder.PicturesRecorded()
        << " pictures, " << m_recorder.PicturesDropped() << " dropped";
    // The slot the stop falls in is the track's last: the picture track ends with the sound, within a slot.
    EXPECT_GE(uint64_t(start) + length, uint64_t(before / kSlot + 1)) << "stopped at " << before / 1e7 << " s";
    EXPECT_LE(uint64_t(start) + length, uint64_t(latest / kSlot + 1))
        << "stopped between " << before / 1e7 << " and " << latest / 1e7 << " s";
    ::DeleteFileW(path.c_str());
}
