#include "pipeline/MFBaseVideoRenderer.h"

#include <gtest/gtest.h>

#include <wrl/client.h>

#include "pipeline/tests/TestDoubles.h"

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
    int Throttle() const { return m_throttle; }
    int NormalFrames() const { return m_normalFrames; }
    LONGLONG TotAcc() const { return m_totAcc; }
    LONGLONG SumFrameTime() const { return m_sumFrameTime; }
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
