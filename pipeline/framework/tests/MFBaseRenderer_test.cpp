#include "pipeline/framework/MFBaseRenderer.h"

#include <control.h>
#include <evcode.h>
#include <gtest/gtest.h>
#include <vfwmsgs.h>

#include <future>

#include <wrl/client.h>

#include "pipeline/framework/MFRendererInputPin.h"
#include "pipeline/framework/tests/TestDoubles.h"

using Microsoft::WRL::ComPtr;
using namespace pipeline_test;

namespace {

constexpr REFERENCE_TIME kSecond = 10000000;

// A renderer fed by a test output pin, on a clock the test moves, in a graph that records events.
class Renderer : public ::testing::Test {
protected:
    Renderer()
    {
        m_renderer = new TTestRenderer;
        m_renderer->NonDelegatingAddRef();
        m_upstream = new TTestFilter;
        m_upstream->NonDelegatingAddRef();
        m_graph = new TFakeGraph;
        m_clock = new TFakeClock;
        m_renderer->JoinFilterGraph(m_graph, L"renderer");
        m_renderer->SetSyncSource(m_clock);
        Out = m_upstream->AddPin<TTestOutputPin>(L"Out");
        In = m_renderer->InputPin();
        EXPECT_EQ(S_OK, Out->Connect(In->Pin(), nullptr));
        EXPECT_EQ(S_OK, m_upstream->Pause());  // commits the allocator
    }
    ~Renderer() override
    {
        m_renderer->Stop();
        m_upstream->Stop();
        for (auto& delivery : m_deliveries)
            delivery.wait();
        Out->Disconnect();
        In->Disconnect();
        m_renderer->JoinFilterGraph(nullptr, nullptr);
        m_renderer->SetSyncSource(nullptr);
        m_renderer->NonDelegatingRelease();
        m_upstream->NonDelegatingRelease();
        m_graph->Release();
        m_clock->Release();
    }
    ComPtr<IMediaSample> Sample(REFERENCE_TIME start, REFERENCE_TIME stop, bool timed = true)
    {
        ComPtr<IMediaSample> sample;
        EXPECT_EQ(S_OK, Out->GetDeliveryBuffer(&sample, nullptr, nullptr, 0));
        if (timed)
            sample->SetTime(&start, &stop);
        return sample;
    }
    // Delivers on a thread of its own, as an upstream streaming thread would.
    std::shared_future<HRESULT> Deliver(ComPtr<IMediaSample> sample)
    {
        auto delivery = std::async(std::launch::async, [this, sample] { return Out->Deliver(sample.Get()); }).share();
        m_deliveries.push_back(delivery);
        return delivery;
    }
    static bool Finished(const std::shared_future<HRESULT>& delivery, DWORD timeout = 30000)
    {
        return WaitUntil([&] { return delivery.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                         timeout);
    }

    TTestRenderer* m_renderer;
    TTestFilter* m_upstream;
    TFakeGraph* m_graph;
    TFakeClock* m_clock;
    TTestOutputPin* Out;
    TMFRendererInputPin* In;
    std::vector<std::shared_future<HRESULT>> m_deliveries;
};

}  // namespace

TEST_F(Renderer, APauseIsIntermediateUntilTheFirstSampleArrives)
{
    EXPECT_EQ(S_FALSE, m_renderer->Pause());
    FILTER_STATE state = State_Stopped;
    EXPECT_EQ(VFW_S_STATE_INTERMEDIATE, m_renderer->GetState(0, &state));
    EXPECT_EQ(State_Paused, state);
    auto delivery = Deliver(Sample(0, kSecond));
    ASSERT_TRUE(WaitUntil([&] { return m_renderer->GetState(0, &state) == S_OK; }));
    EXPECT_TRUE(m_renderer->HaveCurrentSample());
    EXPECT_EQ(0, m_renderer->Rendered.load());  // paused: held, not rendered
    m_renderer->Stop();
    ASSERT_TRUE(Finished(delivery));
    EXPECT_EQ(S_OK, delivery.get());
    EXPECT_EQ(0, m_renderer->Rendered.load());
}

TEST_F(Renderer, ASampleIsRenderedWhenTheClockReachesItsStartTime)
{
    ASSERT_EQ(S_OK, m_renderer->Run(0));
    auto delivery = Deliver(Sample(kSecond, kSecond + kSecond / 10));
    ASSERT_TRUE(WaitUntil([&] { return m_clock->PendingAdvises() == 1; }));
    EXPECT_EQ(0, m_renderer->Rendered.load());
    m_clock->SetTime(kSecond / 2);
    EXPECT_EQ(1u, m_clock->PendingAdvises());
    m_clock->SetTime(kSecond);
    ASSERT_TRUE(Finished(delivery));
    EXPECT_EQ(S_OK, delivery.get());
    EXPECT_EQ(1, m_renderer->Rendered.load());
}

TEST_F(Renderer, ASampleWithoutTimeStampsIsRenderedAtOnce)
{
    ASSERT_EQ(S_OK, m_renderer->Run(0));
    auto delivery = Deliver(Sample(0, 0, false));
    ASSERT_TRUE(Finished(delivery));
    EXPECT_EQ(1, m_renderer->Rendered.load());
}

TEST_F(Renderer, EndOfStreamWithASamplePendingCompletesOnlyAfterItIsRendered)
{
    ASSERT_EQ(S_OK, m_renderer->Run(0));
    auto delivery = Deliver(Sample(kSecond, kSecond + kSecond / 10));
    ASSERT_TRUE(WaitUntil([&] { return m_clock->PendingAdvises() == 1; }));
    ASSERT_EQ(S_OK, In->EndOfStream());
    EXPECT_EQ(0, m_graph->Count(EC_COMPLETE));
    m_clock->SetTime(kSecond + kSecond / 10);
    ASSERT_TRUE(Finished(delivery));
    ASSERT_EQ(1, m_graph->Count(EC_COMPLETE));  // the last sample's stop time has come
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(m_renderer->BaseFilter()), m_graph->Events()[0].param2);
    EXPECT_TRUE(m_renderer->IsEndOfStreamDelivered());
}

TEST_F(Renderer, EndOfStreamBeforeTheLastStopTimeWaitsOnATimer)
{
    const struct {
        REFERENCE_TIME stop;
        bool timer;
    } cases[] = {{2 * kSecond, true}, {300000, false}};  // 2 s ahead; 30 ms ahead
    for (const auto& c : cases) {
        ASSERT_EQ(S_OK, m_renderer->Run(0));
        auto delivery = Deliver(Sample(0, c.stop));
        ASSERT_TRUE(Finished(delivery));
        ASSERT_EQ(S_OK, In->EndOfStream());
        EXPECT_EQ(c.timer, m_renderer->EndOfStreamTimerRunning()) << c.stop;
        EXPECT_EQ(c.timer ? 0 : 1, m_graph->Count(EC_COMPLETE)) << c.stop;
        ASSERT_EQ(S_OK, m_renderer->Stop());
        EXPECT_FALSE(m_renderer->EndOfStreamTimerRunning());  // stopping kills it
        EXPECT_FALSE(m_renderer->IsEndOfStream());
        ASSERT_EQ(S_OK, m_upstream->Stop());
        ASSERT_EQ(S_OK, m_upstream->Pause());
    }
    EXPECT_EQ(1, m_graph->Count(EC_COMPLETE));
}

TEST_F(Renderer, StopReleasesADeliveryWaitingForItsTime)
{
    ASSERT_EQ(S_OK, m_renderer->Run(0));
    auto delivery = Deliver(Sample(kSecond, 2 * kSecond));
    ASSERT_TRUE(WaitUntil([&] { return m_clock->PendingAdvises() == 1; }));
    ASSERT_EQ(S_OK, m_renderer->Stop());
    ASSERT_TRUE(Finished(delivery));
    EXPECT_EQ(S_OK, delivery.get());
    EXPECT_EQ(0, m_renderer->Rendered.load());
    EXPECT_EQ(0u, m_clock->PendingAdvises());
}

TEST_F(Renderer, ASecondSampleWhileOneIsPendingIsRefusedAndAbortsTheStream)
{
    ASSERT_EQ(S_OK, m_renderer->Run(0));
    auto first = Deliver(Sample(kSecond, 2 * kSecond));
    ASSERT_TRUE(WaitUntil([&] { return m_clock->PendingAdvises() == 1; }));
    auto second = Deliver(Sample(2 * kSecond, 3 * kSecond));
    ASSERT_TRUE(Finished(second));
    EXPECT_EQ(E_UNEXPECTED, second.get());
    ASSERT_EQ(1, m_graph->Count(EC_ERRORABORT));
    EXPECT_EQ(E_UNEXPECTED, m_graph->Events()[0].param1);
    EXPECT_TRUE(In->RunTimeError());
}

TEST_F(Renderer, AFlushReleasesAWaitingDeliveryAndClearsAnEarlierRefusal)
{
    ASSERT_EQ(S_OK, m_renderer->Run(0));
    auto waiting = Deliver(Sample(kSecond, 2 * kSecond));
    ASSERT_TRUE(WaitUntil([&] { return m_clock->PendingAdvises() == 1; }));
    EXPECT_EQ(E_UNEXPECTED, Out->Deliver(Sample(2 * kSecond, 3 * kSecond).Get()));
    ASSERT_TRUE(In->RunTimeError());

    ASSERT_EQ(S_OK, In->BeginFlush());
    ASSERT_TRUE(Finished(waiting));
    EXPECT_EQ(S_OK, waiting.get());
    EXPECT_FALSE(m_renderer->HaveCurrentSample());
    EXPECT_EQ(0u, m_clock->PendingAdvises());
    // While flushing, samples are turned away without an error reaching the graph.
    EXPECT_EQ(S_FALSE, Out->Deliver(Sample(2 * kSecond, 3 * kSecond).Get()));

    ASSERT_EQ(S_OK, In->EndFlush());
    EXPECT_FALSE(In->RunTimeError());
    auto after = Deliver(Sample(3 * kSecond, 4 * kSecond));
    ASSERT_TRUE(WaitUntil([&] { return m_clock->PendingAdvises() == 1; }));
    m_clock->SetTime(3 * kSecond);
    ASSERT_TRUE(Finished(after));
    EXPECT_EQ(S_OK, after.get());
    EXPECT_EQ(1, m_renderer->Rendered.load());
    EXPECT_EQ(1, m_graph->Count(EC_ERRORABORT));  // only the refusal before the flush
}

TEST_F(Renderer, FindPinComparesWithoutCase)
{
    ComPtr<IPin> pin;
    EXPECT_EQ(S_OK, m_renderer->FindPin(L"in", &pin));
    EXPECT_EQ(In->Pin(), pin.Get());
    EXPECT_EQ(VFW_E_NOT_FOUND, m_renderer->FindPin(L"Out", &pin));
    EXPECT_EQ(nullptr, pin.Get());
    EXPECT_EQ(E_POINTER, m_renderer->FindPin(L"In", nullptr));
}

TEST_F(Renderer, SeekingIsPassedUpstreamAndKeepsTheRenderersIdentity)
{
    ComPtr<IMediaSeeking> seeking;
    ASSERT_EQ(S_OK, m_renderer->NonDelegatingQueryInterface(IID_IMediaSeeking, &seeking));
    ComPtr<IBaseFilter> filter;
    ASSERT_EQ(S_OK, seeking.As(&filter));
    EXPECT_EQ(m_renderer->BaseFilter(), filter.Get());
    ComPtr<IUnknown> none;
    EXPECT_EQ(E_NOINTERFACE, m_renderer->NonDelegatingQueryInterface(IID_IMediaPosition, &none));
    LONGLONG position = 0;
    EXPECT_EQ(E_NOTIMPL, seeking->GetCurrentPosition(&position));  // upstream offers no seeking
    EXPECT_EQ(E_NOTIMPL, seeking->GetDuration(&position));
    EXPECT_EQ(E_INVALIDARG, seeking->SetRate(0.0));
    EXPECT_EQ(E_NOTIMPL, seeking->SetRate(2.0));
}

TEST(RendererAlone, RunWithAnUnconnectedPinCompletesAtOnce)
{
    const LONG before = TMFBaseObject::ObjectCount();
    auto* renderer = new TTestRenderer;
    renderer->NonDelegatingAddRef();
    auto* graph = new TFakeGraph;
    renderer->JoinFilterGraph(graph, L"renderer");
    ASSERT_EQ(S_OK, renderer->Run(0));
    EXPECT_EQ(1, graph->Count(EC_COMPLETE));
    FILTER_STATE state;
    EXPECT_EQ(S_OK, renderer->GetState(0, &state));
    renderer->Stop();
    renderer->JoinFilterGraph(nullptr, nullptr);
    ComPtr<IMediaSeeking> seeking;
    renderer->NonDelegatingQueryInterface(IID_IMediaSeeking, &seeking);  // the seeking object dies with us
    seeking.Reset();
    renderer->NonDelegatingRelease();
    graph->Release();
    EXPECT_EQ(before, TMFBaseObject::ObjectCount());
}
