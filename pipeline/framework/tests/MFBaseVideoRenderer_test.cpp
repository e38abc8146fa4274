#include "pipeline/framework/MFBaseVideoRenderer.h"

#include <gtest/gtest.h>

#include <wrl/client.h>

#include "pipeline/framework/tests/TestDoubles.h"

using Microsoft::WRL::ComPtr;
using namespace pipeline_test;

namespace {

constexpr REFERENCE_TIME kNow = 10000000;
constexpr REFERENCE_TIME kFrame = 1000000;  // 100 ms
constexpr REFERENCE_TIME kBias = 80000;

// A video renderer whose statistics the tests set up and read.
class TProbe : public TMFBaseVideoRenderer {
public:
    TProbe() : TMFBaseVideoRenderer(CLSID_TestFilter, L"Video renderer", nullptr, nullptr) {}
    HRESULT CheckMediaType(const AM_MEDIA_TYPE*) override { return S_OK; }
    HRESULT DoRenderSample(IMediaSample*) override { return S_OK; }

    void SlowRendering()
    {
        m_duration = m_frameAvg = static_cast<int>(kFrame);
        m_renderAvg = 400000;  // three drawings take longer than a frame
        m_waitAvg = 0;
        m_lastDraw = kNow - 500000;
    }
    void SetAverages(int renderAvg, int waitAvg)
    {
        m_renderAvg = renderAvg;
        m_waitAvg = waitAvg;
    }
    int Throttle() const { return m_throttle; }
    int NormalFrames() const { return m_normalFrames; }
    LONGLONG TotAcc() const { return m_totAcc; }
    LONGLONG SumFrameTime() const { return m_sumFrameTime; }
};

// A quality sink that keeps the last message it was given.
class TQualitySink : public TCounted<IQualityControl> {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (iid != IID_IUnknown && iid != IID_IQualityControl) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IQualityControl*>(this);
        AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Notify(IBaseFilter* sender, Quality quality) override
    {
        Sender = sender;
        Last = quality;
        return Answer;
    }
    HRESULT STDMETHODCALLTYPE SetSink(IQualityControl*) override { return E_NOTIMPL; }

    IBaseFilter* Sender = nullptr;
    Quality Last{};
    HRESULT Answer = S_OK;
};

class VideoRenderer : public ::testing::Test {
protected:
    VideoRenderer()
    {
        m_renderer = new TProbe;
        m_renderer->NonDelegatingAddRef();
        m_clock = new TFakeClock;
        m_clock->SetTime(kNow);
        m_renderer->SetSyncSource(m_clock);
        m_allocator = CommittedAllocator(1);
        m_allocator->GetBuffer(&m_sample, nullptr, nullptr, 0);
    }
    ~VideoRenderer() override
    {
        m_sample.Reset();
        m_allocator->Decommit();
        m_renderer->SetSyncSource(nullptr);
        m_renderer->NonDelegatingRelease();
        m_clock->Release();
    }
    // Decides on a frame `late` behind the clock (negative: early), passing the times as stamped.
    HRESULT Decide(REFERENCE_TIME late)
    {
        REFERENCE_TIME start = kNow - late + kBias;
        REFERENCE_TIME stop = start + kFrame;
        return m_renderer->ShouldDrawSampleNow(m_sample.Get(), start, &stop);
    }

    TProbe* m_renderer;
    TFakeClock* m_clock;
    ComPtr<IMemAllocator> m_allocator;
    ComPtr<IMediaSample> m_sample;
};

}  // namespace

TEST(IntSqrt, Values)
{
    const struct {
        LONGLONG x;
        int root;
    } cases[] = {{0, 0}, {1, 1}, {4, 2}, {1000000, 1000}, {0x40000000, 32768}, {0x40000001, 0x8000}};
    for (const auto& c : cases)
        EXPECT_EQ(c.root, IntSqrt(c.x)) << c.x;
}

TEST_F(VideoRenderer, QualityNotificationsSetTheThrottle)
{
    const struct {
        long proportion;
        int throttle;
    } cases[] = {{1000, 0}, {1500, 0}, {999, 3516}, {500, 253028}, {-167, 388880000 / 167 - 330000}};
    for (const auto& c : cases) {
        Quality quality{};
        quality.Proportion = c.proportion;
        EXPECT_EQ(S_OK, m_renderer->Notify(nullptr, quality));
        EXPECT_EQ(c.throttle, m_renderer->Throttle()) << c.proportion;
    }
}

TEST_F(VideoRenderer, EarlyFramesAddNothingToTheSums)
{
    int offset = -1;
    m_renderer->RecordFrameLateness(30000000, kFrame);  // 3 s late
    m_renderer->RecordFrameLateness(30000000, kFrame);
    EXPECT_EQ(0, m_renderer->TotAcc());
    ASSERT_EQ(S_OK, m_renderer->get_AvgSyncOffset(&offset));
    EXPECT_EQ(0, offset);
    m_renderer->RecordFrameLateness(30000000, kFrame);
    EXPECT_EQ(1000, m_renderer->TotAcc());  // counted as a whole second
    EXPECT_EQ(0, m_renderer->SumFrameTime());
    m_renderer->RecordFrameLateness(0, kFrame);
    EXPECT_EQ(100, m_renderer->SumFrameTime());
    int drawn = 0;
    ASSERT_EQ(S_OK, m_renderer->get_FramesDrawn(&drawn));
    EXPECT_EQ(4, drawn);
    ASSERT_EQ(S_OK, m_renderer->get_AvgSyncOffset(&offset));
    EXPECT_EQ(333, offset);
    EXPECT_EQ(E_POINTER, m_renderer->get_Jitter(nullptr));
}

TEST_F(VideoRenderer, ALateFrameIsDroppedWhenDrawingCannotKeepUpAndTheNextIsDrawnAtOnce)
{
    m_renderer->SlowRendering();
    EXPECT_EQ(E_FAIL, Decide(600000));  // later than half its duration
    EXPECT_EQ(-1, m_renderer->NormalFrames());
    EXPECT_EQ(S_OK, Decide(-500000));   // early, but played at once after a drop
    EXPECT_EQ(0, m_renderer->NormalFrames());
}

TEST_F(VideoRenderer, AFrameMoreThanNineTenthsOfASecondEarlyWaitsForItsTime)
{
    m_renderer->SlowRendering();
    EXPECT_EQ(E_FAIL, Decide(600000));
    EXPECT_EQ(S_FALSE, Decide(-9500000));  // even right after a drop
}

TEST_F(VideoRenderer, AnEarlyFrameOnTimeIsScheduled)
{
    EXPECT_EQ(S_FALSE, Decide(-kFrame));
    EXPECT_EQ(1, m_renderer->NormalFrames());
}

TEST_F(VideoRenderer, QualityMessagesTellTheSupplierHowFarBehindOrAheadWeAre)
{
    EXPECT_EQ(S_FALSE, m_renderer->SendQuality(0, kNow));  // nobody to tell
    auto* sink = new TQualitySink;
    ASSERT_EQ(S_OK, m_renderer->SetSink(sink));
    m_renderer->SlowRendering();  // frames of 100 ms
    const struct {
        int renderAvg;
        int waitAvg;
        REFERENCE_TIME late;
        QualityMessageType type;
        long proportion;
    } cases[] = {
        {400000, 0, 300000, Famine, 970},        // 30 ms late: 3 % fewer frames
        {600000, 0, 20000000, Flood, 500},       // far behind: at most half as many
        {400000, 50000, -500000, Famine, 1030},  // waiting 5 ms a frame: a little more could come
        {400000, 2000000, -500000, Famine, 2000},
        {400000, 20000, -500000, Famine, 1000},  // hardly waiting: as it is
    };
    for (const auto& c : cases) {
        m_renderer->SetAverages(c.renderAvg, c.waitAvg);
        EXPECT_EQ(S_OK, m_renderer->SendQuality(c.late, kNow + 1));
        EXPECT_EQ(c.type, sink->Last.Type) << c.late;
        EXPECT_EQ(c.proportion, sink->Last.Proportion) << c.late << " " << c.waitAvg;
        EXPECT_EQ(c.late + c.renderAvg / 2, sink->Last.Late) << c.late;
        EXPECT_EQ(kNow + 1, sink->Last.TimeStamp);
        EXPECT_EQ(m_renderer->BaseFilter(), sink->Sender);
    }
    sink->Answer = E_NOTIMPL;
    EXPECT_EQ(E_NOTIMPL, m_renderer->SendQuality(0, kNow));
    m_renderer->SetSink(nullptr);
    sink->Release();
}
