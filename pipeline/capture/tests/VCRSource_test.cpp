#include "pipeline/capture/VCRSource.h"

#include <amvideo.h>
#include <control.h>
#include <evcode.h>
#include <gtest/gtest.h>
#include <uuids.h>
#include <vfwmsgs.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <vector>

#include <wrl/client.h>

#include "pipeline/framework/MFBaseRenderer.h"
#include "pipeline/framework/MFMediaType.h"
#include "pipeline/capture/VCRPin.h"
#include "pipeline/capture/tests/CaptureTestSupport.h"
#include "pipeline/framework/tests/TestDoubles.h"
#include "testing/FakeMessenger.h"
#include "testing/MessagePump.h"
#include "testing/Windows.h"

using Microsoft::WRL::ComPtr;
using namespace capture_test;
using pipeline_test::TCounted;
using pipeline_test::TFakeClock;
using testing_support::PumpPending;
using testing_support::PumpUntil;
using testing_support::TFakeMessenger;
using testing_support::TTestWindow;

namespace {

constexpr COLORREF kBackground = RGB(0, 96, 0);
constexpr COLORREF kBlock = RGB(200, 40, 40);

// A sample over a buffer with guard bytes behind the size it declares.
class TBufferSample : public TCounted<IMediaSample> {
public:
    static constexpr BYTE kGuard = 0xCD;
    explicit TBufferSample(long size) : m_size(size), m_buffer(size + 64, kGuard) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        if (iid != IID_IUnknown && iid != IID_IMediaSample)
            return E_NOINTERFACE;
        *object = static_cast<IMediaSample*>(this);
        AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPointer(BYTE** buffer) override { *buffer = m_buffer.data(); return S_OK; }
    long STDMETHODCALLTYPE GetSize() override { return m_size; }
    HRESULT STDMETHODCALLTYPE GetTime(REFERENCE_TIME* start, REFERENCE_TIME* end) override
    {
        if (!HasTime)
            return VFW_E_SAMPLE_TIME_NOT_SET;
        *start = Start;
        *end = End;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetTime(REFERENCE_TIME* start, REFERENCE_TIME* end) override
    {
        HasTime = start && end;
        if (HasTime) {
            Start = *start;
            End = *end;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE IsSyncPoint() override { return SyncPoint ? S_OK : S_FALSE; }
    HRESULT STDMETHODCALLTYPE SetSyncPoint(BOOL value) override { SyncPoint = value; return S_OK; }
    HRESULT STDMETHODCALLTYPE IsPreroll() override { return S_FALSE; }
    HRESULT STDMETHODCALLTYPE SetPreroll(BOOL) override { return S_OK; }
    long STDMETHODCALLTYPE GetActualDataLength() override { return Length; }
    HRESULT STDMETHODCALLTYPE SetActualDataLength(long length) override
    {
        Length = length;
        return length <= m_size ? S_OK : VFW_E_BUFFER_OVERFLOW;
    }
    HRESULT STDMETHODCALLTYPE GetMediaType(AM_MEDIA_TYPE** type) override { *type = nullptr; return S_FALSE; }
    HRESULT STDMETHODCALLTYPE SetMediaType(AM_MEDIA_TYPE*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE IsDiscontinuity() override { return S_FALSE; }
    HRESULT STDMETHODCALLTYPE SetDiscontinuity(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetMediaTime(LONGLONG*, LONGLONG*) override { return VFW_E_MEDIA_TIME_NOT_SET; }
    HRESULT STDMETHODCALLTYPE SetMediaTime(LONGLONG*, LONGLONG*) override { return S_OK; }

    std::vector<BYTE> Data() const { return {m_buffer.begin(), m_buffer.begin() + m_size}; }

    bool GuardIntact() const
    {
        for (size_t i = m_size; i < m_buffer.size(); ++i)
            if (m_buffer[i] != kGuard)
                return false;
        return true;
    }

    bool HasTime = false;
    REFERENCE_TIME Start = -1;
    REFERENCE_TIME End = -1;
    BOOL SyncPoint = FALSE;
    long Length = -1;

private:
    long m_size;
    std::vector<BYTE> m_buffer;
};

// A source held as the graph would hold it.
struct TSourceHolder {
    TSourceHolder(int width, int height)
    {
        HRESULT hr = E_FAIL;
        Source = new TVCRSource(L"VCR Source", nullptr, &hr, width, height);
        Source->NonDelegatingAddRef();
        Result = hr;
        Pin = Source->Pin();
    }
    ~TSourceHolder() { Source->NonDelegatingRelease(); }
    HRESULT Result;
    TVCRSource* Source;
    TVCRPin* Pin;
};

void SetType(TVCRPin* pin, int position)
{
    TMFMediaType type;
    ASSERT_EQ(S_OK, pin->GetMediaType(position, &type));
    ASSERT_EQ(S_OK, pin->SetMediaType(&type));
}

// A renderer that keeps what the test checks of each sample it is given.
class TSampleLog : public TMFBaseRenderer {
public:
    TSampleLog() : TMFBaseRenderer(CLSID_NULL, L"Sample log", nullptr, nullptr) {}
    HRESULT CheckMediaType(const AM_MEDIA_TYPE* type) override
    {
        return type->majortype == MEDIATYPE_Video && type->subtype == MEDIASUBTYPE_RGB24 ? S_OK : E_INVALIDARG;
    }
    HRESULT DoRenderSample(IMediaSample* sample) override
    {
        std::lock_guard lock(m_mutex);
        TEntry entry;
        entry.timed = SUCCEEDED(sample->GetTime(&entry.start, &entry.end));
        entry.sync = sample->IsSyncPoint() == S_OK;
        entry.preroll = sample->IsPreroll() == S_OK;
        entry.length = sample->GetActualDataLength();
        m_entries.push_back(entry);
        BYTE* data = nullptr;
        sample->GetPointer(&data);
        m_last.assign(data, data + entry.length);
        return S_OK;
    }

    struct TEntry {
        bool timed = false;
        REFERENCE_TIME start = 0;
        REFERENCE_TIME end = 0;
        bool sync = false;
        bool preroll = false;
        long length = 0;
    };
    size_t Count()
    {
        std::lock_guard lock(m_mutex);
        return m_entries.size();
    }
    std::vector<TEntry> Entries()
    {
        std::lock_guard lock(m_mutex);
        return m_entries;
    }
    std::vector<BYTE> Last()
    {
        std::lock_guard lock(m_mutex);
        return m_last;
    }

private:
    std::mutex m_mutex;
    std::vector<TEntry> m_entries;
    std::vector<BYTE> m_last;
};

COLORREF PixelOfRgb24(const std::vector<BYTE>& frame, int width, int height, int x, int y)
{
    const int stride = (width * 3 + 3) & ~3;
    const BYTE* p = frame.data() + (height - 1 - y) * stride + x * 3;  // rows bottom-up
    return RGB(p[2], p[1], p[0]);
}

}  // namespace

TEST(VCRSource, OffersFiveRgbTypesOfItsFrameSizeInOrderOfPreference)
{
    TSourceHolder holder(312, 232);
    EXPECT_EQ(S_OK, holder.Result);
    const struct {
        GUID subtype;
        WORD bits;
    } cases[] = {{MEDIASUBTYPE_RGB32, 32}, {MEDIASUBTYPE_RGB24, 24}, {MEDIASUBTYPE_RGB565, 16},
                 {MEDIASUBTYPE_RGB555, 16}, {MEDIASUBTYPE_RGB8, 8}};
    for (int i = 0; i < 5; ++i) {
        TMFMediaType type;
        ASSERT_EQ(S_OK, holder.Pin->GetMediaType(i, &type)) << i;
        EXPECT_EQ(cases[i].subtype, type.subtype) << i;
        EXPECT_EQ(FORMAT_VideoInfo, type.formattype);
        EXPECT_EQ(1128u, type.cbFormat);
        const auto* format = reinterpret_cast<const VIDEOINFOHEADER*>(type.pbFormat);
        EXPECT_EQ(cases[i].bits, format->bmiHeader.biBitCount) << i;
        EXPECT_EQ(312, format->bmiHeader.biWidth);
        EXPECT_EQ(232, format->bmiHeader.biHeight);
        EXPECT_EQ(1000000, format->AvgTimePerFrame);  // ten frames a second
        EXPECT_EQ(format->bmiHeader.biSizeImage, type.lSampleSize);
        EXPECT_EQ(static_cast<ULONG>(((312 * cases[i].bits / 8 + 3) & ~3) * 232), type.lSampleSize) << i;
        EXPECT_EQ(S_OK, holder.Pin->CheckMediaType(&type)) << i;
    }
    TMFMediaType type;
    EXPECT_EQ(VFW_S_NO_MORE_ITEMS, holder.Pin->GetMediaType(5, &type));
    EXPECT_EQ(E_INVALIDARG, holder.Pin->GetMediaType(-1, &type));
    EXPECT_EQ(E_POINTER, holder.Pin->GetMediaType(0, nullptr));
}

VIDEOINFOHEADER* Header(AM_MEDIA_TYPE& type)
{
    return reinterpret_cast<VIDEOINFOHEADER*>(type.pbFormat);
}

TEST(VCRSource, RefusesTypesOfAnotherSizeOrOrientationOrAHeaderThatContradictsTheSubtype)
{
    TSourceHolder holder(312, 232);
    const struct {
        const char* what;
        void (*change)(AM_MEDIA_TYPE&);
        int position = 1;
    } cases[] = {
        {"RGB24 of 32 bits", [](AM_MEDIA_TYPE& t) { Header(t)->bmiHeader.biBitCount = 32; }},
        {"RGB24 of 8 bits", [](AM_MEDIA_TYPE& t) { Header(t)->bmiHeader.biBitCount = 8; }},
        {"RGB24 run-length coded", [](AM_MEDIA_TYPE& t) { Header(t)->bmiHeader.biCompression = BI_RLE8; }},
        {"RGB24 called RGB32", [](AM_MEDIA_TYPE& t) { t.subtype = MEDIASUBTYPE_RGB32; }},
        {"RGB32 of 16 bits", [](AM_MEDIA_TYPE& t) { Header(t)->bmiHeader.biBitCount = 16; }, 0},
        {"RGB565 with 555 masks", [](AM_MEDIA_TYPE& t) { reinterpret_cast<VIDEOINFO*>(t.pbFormat)->dwBitMasks[0] = 0x7C00; }, 2},
        {"RGB555 called RGB565", [](AM_MEDIA_TYPE& t) { t.subtype = MEDIASUBTYPE_RGB565; }, 3},
        {"RGB8 of 4 bits", [](AM_MEDIA_TYPE& t) { Header(t)->bmiHeader.biBitCount = 4; }, 4},
        {"two planes", [](AM_MEDIA_TYPE& t) { Header(t)->bmiHeader.biPlanes = 2; }},
        {"top-down", [](AM_MEDIA_TYPE& t) { reinterpret_cast<VIDEOINFOHEADER*>(t.pbFormat)->bmiHeader.biHeight = -232; }},
        {"one pixel wider", [](AM_MEDIA_TYPE& t) { reinterpret_cast<VIDEOINFOHEADER*>(t.pbFormat)->bmiHeader.biWidth = 313; }},
        {"one pixel narrower", [](AM_MEDIA_TYPE& t) { reinterpret_cast<VIDEOINFOHEADER*>(t.pbFormat)->bmiHeader.biWidth = 311; }},
        {"YUY2", [](AM_MEDIA_TYPE& t) { t.subtype = MEDIASUBTYPE_YUY2; }},
        {"no subtype", [](AM_MEDIA_TYPE& t) { t.subtype = GUID_NULL; }},
        {"variable size", [](AM_MEDIA_TYPE& t) { t.bFixedSizeSamples = FALSE; }},
        {"audio", [](AM_MEDIA_TYPE& t) { t.majortype = MEDIATYPE_Audio; }},
        {"no format", [](AM_MEDIA_TYPE& t) { t.cbFormat = 0; }},
    };
    for (const auto& c : cases) {
        TMFMediaType type;
        ASSERT_EQ(S_OK, holder.Pin->GetMediaType(c.position, &type));
        c.change(type);
        EXPECT_EQ(E_INVALIDARG, holder.Pin->CheckMediaType(&type)) << c.what;
        if (type.cbFormat == 0)
            type.cbFormat = 1128;  // the block is still ours to free
    }
}

// The buffer holds the frame whatever image size the connected type names.
TEST(VCRSource, TheBufferIsSizedByTheFrameNotByTheTypesImageSize)
{
    for (const DWORD named : {0u, 16u, 0x7FFFFFF0u}) {
        TSourceHolder holder(64, 48);
        TMFMediaType type;
        ASSERT_EQ(S_OK, holder.Pin->GetMediaType(1, &type));
        Header(type)->bmiHeader.biSizeImage = named;
        ASSERT_EQ(S_OK, holder.Pin->CheckMediaType(&type));
        ASSERT_EQ(S_OK, holder.Pin->SetMediaType(&type));
        ComPtr<IMemAllocator> allocator;
        ASSERT_EQ(S_OK, ::CoCreateInstance(CLSID_MemoryAllocator, nullptr, CLSCTX_INPROC_SERVER,
                                           IID_PPV_ARGS(&allocator)));
        ALLOCATOR_PROPERTIES asked = {};
        asked.cbAlign = 1;
        ASSERT_EQ(S_OK, holder.Pin->DecideBufferSize(allocator.Get(), &asked)) << named;
        EXPECT_EQ(64 * 3 * 48, asked.cbBuffer) << named;
    }
}

// An 8-bit frame read through its media type's palette shows the screen's colours.
TEST(VCRSource, EightBitFramesMeanTheirColoursThroughTheTypesPalette)
{
    TFakeMessenger window(L"IMWindowClass", {0, 0, 64, 48}, kBackground, kBlock, {16, 16, 48, 40});
    ASSERT_TRUE(window.WaitUntilShown());
    TSourceHolder holder(64, 48);
    TMFMediaType type;
    ASSERT_EQ(S_OK, holder.Pin->GetMediaType(4, &type));
    ASSERT_EQ(S_OK, holder.Pin->SetMediaType(&type));
    const RGBQUAD* palette = reinterpret_cast<const VIDEOINFO*>(type.pbFormat)->bmiColors;
    holder.Source->SetCaptureRect({0, 0, 64, 48});
    TBufferSample sample(64 * 48);
    ASSERT_EQ(S_OK, holder.Pin->FillBuffer(&sample));  // tells the grab thread its rectangle
    holder.Pin->GrabThread()->GrabNow(0);
    ASSERT_EQ(S_OK, holder.Pin->FillBuffer(&sample));
    EXPECT_EQ(64 * 48, sample.Length);
    BYTE* frame = nullptr;
    sample.GetPointer(&frame);
    const auto colorAt = [&](int x, int y) {
        const RGBQUAD entry = palette[frame[(47 - y) * 64 + x]];  // rows bottom-up
        return RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue);
    };
    EXPECT_TRUE(NearColor(kBlock, colorAt(30, 28), 45)) << std::hex << colorAt(30, 28);
    // Below the band at the window's top, which moves with the window's timer.
    EXPECT_TRUE(NearColor(kBackground, colorAt(4, 44), 45)) << std::hex << colorAt(4, 44);
}

TEST(VCRSource, ControlInterfaceReachesThePin)
{
    TSourceHolder holder(64, 48);
    ComPtr<IVCRSourceControl> control;
    ASSERT_EQ(S_OK, holder.Source->NonDelegatingQueryInterface(IID_IVCRSourceControl, &control));
    for (int index : {0, 3, 99, -1}) {
        control->SetFrameRate(index);
        EXPECT_EQ(1000000, holder.Pin->FrameLength()) << index;
    }
    EXPECT_EQ(TVCRPin::cmNone, holder.Pin->CaptureMode());
    control->SetCaptureRect({10, 10, 74, 58});
    EXPECT_EQ(TVCRPin::cmFixedRect, holder.Pin->CaptureMode());
    control->SetCaptureWindow(::GetDesktopWindow(), 0, 0, {0, 0}, -1);
    EXPECT_EQ(TVCRPin::cmWindow, holder.Pin->CaptureMode());
    CLSID clsid;
    ASSERT_EQ(S_OK, holder.Source->GetClassID(&clsid));
    EXPECT_EQ(CLSID_VCRSource, clsid);
    EXPECT_EQ(E_FAIL, holder.Pin->Notify(nullptr, Quality{}));
}

TEST(VCRSource, FixedTimingStampsKeyFramesInTenthsOfASecond)
{
    TSourceHolder holder(64, 48);
    SetType(holder.Pin, 1);
    holder.Source->SetCaptureRect({0, 0, 64, 48});
    holder.Source->SetFixedTiming(TRUE);
    const long imageSize = ((64 * 3 + 3) & ~3) * 48;
    for (int n = 0; n < 3; ++n) {
        TBufferSample sample(imageSize);
        ASSERT_EQ(S_OK, holder.Pin->FillBuffer(&sample));
        EXPECT_EQ(n * 1000000LL, sample.Start);
        EXPECT_EQ((n + 1) * 1000000LL, sample.End);
        // Uncompressed frames are all key frames; the AVI index needs to know it.
        EXPECT_TRUE(sample.SyncPoint);
        EXPECT_EQ(imageSize, sample.Length);
    }
}

// The steady time the grabs and the pin read while a test fakes the graph's clock: moved with it, so that
// a picture's age is what the test sets, not how long the machine took to run the test.
std::atomic<REFERENCE_TIME> g_steadyNow{0};

TCaptureThread::TClock::time_point FakeSteadyNow()
{
    using TUnits = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    return TCaptureThread::TClock::time_point(
        std::chrono::duration_cast<TCaptureThread::TClock::duration>(TUnits(g_steadyNow.load())));
}

// The pictures keep the clock's time: a sample filled after its slot has passed goes in the slot of its
// own moment, and the slots between are dropped and counted as a capture pin counts them.
TEST(VCRSource, ASampleFilledLateTakesTheSlotOfItsMomentAndTheMissedSlotsAreCountedAsDropped)
{
    TSourceHolder holder(64, 48);
    g_steadyNow = 0;
    holder.Pin->GrabThread()->SetClock(&FakeSteadyNow);
    SetType(holder.Pin, 1);
    holder.Source->SetCaptureRect({0, 0, 64, 48});
    holder.Source->SetFixedTiming(TRUE);
    ComPtr<TFakeClock> clock;
    clock.Attach(new TFakeClock);
    ASSERT_EQ(S_OK, holder.Source->SetSyncSource(clock.Get()));
    ASSERT_EQ(S_OK, holder.Source->Run(0));
    ComPtr<IAMDroppedFrames> dropped;
    ASSERT_EQ(S_OK, holder.Pin->NonDelegatingQueryInterface(IID_IAMDroppedFrames, &dropped));

    const long imageSize = ((64 * 3 + 3) & ~3) * 48;
    const struct {
        REFERENCE_TIME now;
        REFERENCE_TIME start;
        long dropped;
    } steps[] = {{0, 0, 0}, {1000000, 1000000, 0}, {2050000, 2000000, 0}, {5300000, 5000000, 2}, {6000000, 6000000, 2}};
    long taken = 0;
    for (const auto& step : steps) {
        // Each picture is grabbed at the moment its sample is filled: the grab made here is the newest one
        // (grabs take turns), and any the grab thread makes meanwhile reads the same moment.
        g_steadyNow = step.now;
        holder.Pin->GrabThread()->GrabNow(0);
        clock->SetTime(step.now);
        TBufferSample sample(imageSize);
        ASSERT_EQ(S_OK, holder.Pin->FillBuffer(&sample));
        EXPECT_EQ(step.start, sample.Start) << "at " << step.now;
        EXPECT_EQ(step.start + 1000000, sample.End) << "at " << step.now;
        long count = -1;
        EXPECT_EQ(S_OK, dropped->GetNumDropped(&count));
        EXPECT_EQ(step.dropped, count) << "at " << step.now;
        EXPECT_EQ(S_OK, dropped->GetNumNotDropped(&count));
        EXPECT_EQ(++taken, count);
    }
    long average = 0;
    EXPECT_EQ(S_OK, dropped->GetAverageFrameSize(&average));
    EXPECT_EQ(imageSize, average);
    EXPECT_EQ(E_POINTER, dropped->GetNumDropped(nullptr));
    holder.Source->Stop();
    holder.Source->SetSyncSource(nullptr);
}

TEST(VCRSource, TheFirstSampleShowsTheScreenNotTheBlackStartingBitmap)
{
    // The grab thread learns the rectangle from the first sample; that sample must not wait for it.
    TFakeMessenger window(L"IMWindowClass", {800, 620, 864, 668}, kBackground, kBlock, {8, 8, 40, 40});
    ASSERT_TRUE(window.WaitUntilShown());
    TSourceHolder holder(64, 48);
    SetType(holder.Pin, 1);
    holder.Source->SetCaptureWindow(window.Handle(), 0, 0, {0, 0}, -1);
    holder.Source->SetFixedTiming(TRUE);
    TBufferSample sample(((64 * 3 + 3) & ~3) * 48);
    ASSERT_EQ(S_OK, holder.Pin->FillBuffer(&sample));
    EXPECT_TRUE(NearColor(kBlock, PixelOfRgb24(sample.Data(), 64, 48, 20, 20)));
    EXPECT_TRUE(NearColor(kBackground, PixelOfRgb24(sample.Data(), 64, 48, 56, 44)));
}

TEST(VCRSource, ASampleSmallerThanTheFrameGetsOnlyTheRowsItHolds)
{
    TSourceHolder holder(64, 48);
    SetType(holder.Pin, 0);
    holder.Source->SetCaptureRect({0, 0, 64, 48});
    const long stride = 64 * 4;
    TBufferSample sample(stride * 10 + 7);
    ASSERT_EQ(S_OK, holder.Pin->FillBuffer(&sample));
    EXPECT_TRUE(sample.GuardIntact());
    EXPECT_EQ(stride * 10, sample.Length);
}

TEST(VCRSource, AStopRequestEndsTheStream)
{
    TFakeRecordingHost host;
    TSourceHolder holder(64, 48);
    SetType(holder.Pin, 1);
    holder.Source->SetCaptureRect({0, 0, 64, 48});
    host.Stop = true;
    TBufferSample sample(64 * 3 * 48);
    EXPECT_EQ(E_POINTER, holder.Pin->FillBuffer(&sample));
    EXPECT_EQ(E_POINTER, holder.Pin->FillBuffer(nullptr));
}

TEST(VCRSource, WithoutATargetWindowTheStopNoticeIsPostedAndTheStreamEnds)
{
    TTestWindow notify;
    TSourceHolder holder(64, 48);
    SetType(holder.Pin, 1);
    holder.Source->SetNotifyWindow(notify.Handle());
    TBufferSample sample(64 * 3 * 48);
    EXPECT_EQ(E_POINTER, holder.Pin->FillBuffer(&sample));
    ASSERT_TRUE(PumpUntil([&] { return notify.Received(WM_STOP_RECORDING) == 1; }));
}

// A source whose pause lingers after it has started its streaming thread and before it has set its own
// state, until the renderer has had a sample, as a busy machine may schedule it.
class TLingeringPauseSource : public TVCRSource {
public:
    TLingeringPauseSource(HRESULT* hr, int width, int height) : TVCRSource(L"VCR Source", nullptr, hr, width, height) {}
    void WaitFor(IBaseFilter* renderer) { m_renderer = renderer; }
    HRESULT STDMETHODCALLTYPE Pause() override
    {
        m_pausing = true;
        const HRESULT hr = TVCRSource::Pause();
        m_pausing = false;
        return hr;
    }
    int GetPinCount() override { return TVCRSource::GetPinCount() + (m_pausing ? 1 : 0); }
    TMFBasePin* GetPin(int index) override
    {
        if (!m_pausing || index < TVCRSource::GetPinCount())
            return TVCRSource::GetPin(index);
        FILTER_STATE state;
        // The linger's own length at most, not a wait whose end fails anything: a pause that outlasts it
        // goes on as an ordinary one.
        const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (m_renderer && m_renderer->GetState(10, &state) == VFW_S_STATE_INTERMEDIATE &&
               std::chrono::steady_clock::now() < bound) {
        }
        return nullptr;
    }

private:
    bool m_pausing = false;
    IBaseFilter* m_renderer = nullptr;
};

// Our source into a renderer in the platform's own filter graph, with its clock.
class RecordingGraph : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::SetCursorPos(1270, 1010);
        ASSERT_EQ(S_OK, ::CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&m_graph)));
        m_graph.As(&m_control);
    }
    void TearDown() override
    {
        if (m_control)
            m_control->Stop();
    }
    void Build(int width, int height, TVCRSource* source = nullptr)
    {
        HRESULT hr = E_FAIL;
        if (!source)
            source = new TVCRSource(L"VCR Source", nullptr, &hr, width, height);
        m_source = static_cast<IBaseFilter*>(source);
        Source = source;
        Log = new TSampleLog;
        m_log = static_cast<IBaseFilter*>(Log);
        ASSERT_EQ(S_OK, m_graph->AddFilter(m_source.Get(), L"VCRSource"));
        ASSERT_EQ(S_OK, m_graph->AddFilter(m_log.Get(), L"Log"));
        ComPtr<IPin> out, in;
        ASSERT_EQ(S_OK, m_source->FindPin(L"Out", &out));
        ComPtr<IEnumPins> pins;
        ASSERT_EQ(S_OK, m_log->EnumPins(&pins));
        ASSERT_EQ(S_OK, pins->Next(1, &in, nullptr));
        ASSERT_EQ(S_OK, m_graph->ConnectDirect(out.Get(), in.Get(), nullptr));
    }

    ComPtr<IGraphBuilder> m_graph;
    ComPtr<IMediaControl> m_control;
    ComPtr<IBaseFilter> m_source;
    ComPtr<IBaseFilter> m_log;
    TVCRSource* Source = nullptr;
    TSampleLog* Log = nullptr;
};

TEST_F(RecordingGraph, DeliversTheAlignedWindowWithItsPictureInFrameSteps)
{
    // 325 x 245 aligns to 320 x 240; the block sits at (40, 60)-(140, 160) of the window.
    TFakeMessenger window(L"IMWindowClass", {800, 620, 1125, 865}, kBackground, kBlock, {40, 60, 140, 160});
    ASSERT_TRUE(window.WaitUntilShown());
    Build(320, 240);
    Source->SetCaptureWindow(window.Handle(), 0, 0, {0, 0}, -1);
    Source->SetFixedTiming(TRUE);
    ASSERT_TRUE(SUCCEEDED(m_control->Run()));
    ASSERT_TRUE(PumpUntil([&] { return Log->Count() >= 6; }));
    auto entries = Log->Entries();
    // The sample that completed the pause shows the screen before the run; the stream's pictures follow.
    ASSERT_TRUE(entries[0].preroll);
    EXPECT_EQ(0, entries[0].start);
    entries.erase(entries.begin());
    // Frame steps from 0; on a busy machine a slot may pass without a picture (dropped).
    REFERENCE_TIME slot = 0;
    for (size_t n = 0; n < entries.size(); ++n) {
        EXPECT_FALSE(entries[n].preroll) << n;
        EXPECT_TRUE(entries[n].timed) << n;
        EXPECT_EQ(0, entries[n].start % 1000000) << n;
        EXPECT_GE(entries[n].start, slot) << n;
        slot = entries[n].start + 1000000;
        EXPECT_EQ(slot, entries[n].end) << n;
        EXPECT_TRUE(entries[n].sync) << n;
        EXPECT_EQ(320 * 3 * 240, entries[n].length) << n;
    }
    EXPECT_EQ(0, entries[0].start);
    const auto frame = Log->Last();
    ASSERT_EQ(320u * 3 * 240, frame.size());
    EXPECT_TRUE(NearColor(kBlock, PixelOfRgb24(frame, 320, 240, 90, 110)));
    EXPECT_TRUE(NearColor(kBackground, PixelOfRgb24(frame, 320, 240, 250, 200)));
    EXPECT_GT(window.Ticks(), 0);
}

// The streaming thread starts inside the source's pause, before the source has set its state: its first
// picture is still the one that completes the renderer's pause. Taken for the stream's first, it waited for
// a run that comes only after the renderer has a sample, and the graph never ran.
TEST_F(RecordingGraph, APictureFilledBeforeThePauseHasSetTheStateIsThePreroll)
{
    TFakeMessenger window(L"IMWindowClass", {800, 620, 1125, 865}, kBackground, kBlock, {40, 60, 140, 160});
    ASSERT_TRUE(window.WaitUntilShown());
    HRESULT hr = E_FAIL;
    auto* source = new TLingeringPauseSource(&hr, 320, 240);
    Build(320, 240, source);
    source->WaitFor(m_log.Get());
    Source->SetCaptureWindow(window.Handle(), 0, 0, {0, 0}, -1);
    Source->SetFixedTiming(TRUE);
    ASSERT_TRUE(SUCCEEDED(m_control->Run()));
    ASSERT_TRUE(PumpUntil([&] { return Log->Count() >= 3; }));
    const auto entries = Log->Entries();
    EXPECT_TRUE(entries[0].preroll);
    EXPECT_FALSE(entries[1].preroll);
    EXPECT_EQ(0, entries[1].start) << "the stream's first picture";
}

// While the recorded window is minimised, whatever shows where it was (or where minimised windows are
// kept) is somebody else's: the recording holds its last picture.
TEST_F(RecordingGraph, AMinimisedWindowHoldsTheLastPicture)
{
    TFakeMessenger window(L"IMWindowClass", {0, 0, 160, 120}, kBackground, kBlock, {40, 30, 120, 90});
    ASSERT_TRUE(window.WaitUntilShown());
    Build(160, 120);
    Source->SetCaptureWindow(window.Handle(), 0, 0, {0, 0}, -1);
    Source->SetFixedTiming(TRUE);
    ASSERT_TRUE(SUCCEEDED(m_control->Run()));
    ASSERT_TRUE(PumpUntil([&] { return Log->Count() >= 3; }));
    ASSERT_TRUE(NearColor(kBlock, PixelOfRgb24(Log->Last(), 160, 120, 80, 60)));

    ::ShowWindow(window.Handle(), SW_MINIMIZE);
    ASSERT_TRUE(::IsIconic(window.Handle()));
    constexpr COLORREF kPrivate = RGB(250, 250, 20);
    TFakeMessenger other(L"PrivateClass", {0, 0, 1280, 1024}, kPrivate, kPrivate, {0, 0, 8, 8});
    ASSERT_TRUE(other.WaitUntilShown());
    const size_t seen = Log->Count();  // grabs from here on could have seen the other window
    ASSERT_TRUE(PumpUntil([&] { return Log->Count() >= seen + 4; }));
    const auto frame = Log->Last();
    EXPECT_TRUE(NearColor(kBlock, PixelOfRgb24(frame, 160, 120, 80, 60)));
    EXPECT_TRUE(NearColor(kBackground, PixelOfRgb24(frame, 160, 120, 10, 10)));
}

// The last picture is the window's own, never the one behind it that shows once it has gone.
TEST_F(RecordingGraph, ClosingTheRecordedWindowPostsTheStopNoticeOnceAndEndsOnItsLastPicture)
{
    TTestWindow notify;
    constexpr COLORREF kBehind = RGB(250, 250, 20);
    TFakeMessenger behind(L"PrivateClass", {0, 0, 160, 120}, kBehind, kBehind, {0, 0, 8, 8});
    TFakeMessenger window(L"IMWindowClass", {0, 0, 160, 120}, kBackground, kBlock, {0, 0, 8, 8});
    ASSERT_TRUE(window.WaitUntilShown());
    Build(160, 120);
    Source->SetCaptureWindow(window.Handle(), 0, 0, {0, 0}, -1);
    Source->SetNotifyWindow(notify.Handle());
    Source->SetFixedTiming(TRUE);
    m_control->Run();
    ASSERT_TRUE(PumpUntil([&] { return Log->Count() >= 2; }));
    window.Close();
    ASSERT_TRUE(PumpUntil([&] { return notify.Received(WM_STOP_RECORDING) >= 1; }));
    EXPECT_TRUE(NearColor(kBackground, PixelOfRgb24(Log->Last(), 160, 120, 80, 60)))
        << std::hex << PixelOfRgb24(Log->Last(), 160, 120, 80, 60);
    ComPtr<IMediaEvent> events;
    ASSERT_EQ(S_OK, m_graph->QueryInterface(IID_IMediaEvent, reinterpret_cast<void**>(events.GetAddressOf())));
    // The stream ends from inside: the source reports its abort with the failing answer.
    bool aborted = false;
    const auto bound = std::chrono::steady_clock::now() + testing_support::kStuckLimit;
    while (!aborted && std::chrono::steady_clock::now() < bound) {
        long code = 0;
        LONG_PTR param1 = 0, param2 = 0;
        if (events->GetEvent(&code, &param1, &param2, 100) != S_OK)
            continue;
        aborted = code == EC_ERRORABORT && param1 == E_POINTER;
        events->FreeEventParams(code, param1, param2);
    }
    EXPECT_TRUE(aborted);
    // The stream has ended, so no picture is asked for again: every notice it gave is in our queue.
    PumpPending();
    EXPECT_EQ(1, notify.Received(WM_STOP_RECORDING));
}
