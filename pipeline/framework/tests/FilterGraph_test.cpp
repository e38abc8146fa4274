// The push source and the renderer in the system's filter graph, with its memory allocator and
// system clock.
#include <control.h>
#include <evcode.h>
#include <gtest/gtest.h>
#include <uuids.h>

#include <wrl/client.h>

#include "pipeline/framework/MFRendererInputPin.h"
#include "pipeline/framework/tests/TestDoubles.h"

using Microsoft::WRL::ComPtr;
using namespace pipeline_test;

namespace {

// Wine 8's graph forwards EC_COMPLETE once every filter it counts as a renderer has sent it, and it
// did not count our renderer (IMediaSeeking, no output pins) until the renderer said so through
// IAMFilterMiscFlags.
class TFlaggedRenderer : public TTestRenderer, public TMFImplements<TFlaggedRenderer, IAMFilterMiscFlags> {
public:
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** object) override
    {
        if (iid == IID_IAMFilterMiscFlags)
            return GetInterface(static_cast<IAMFilterMiscFlags*>(this), object);
        return TTestRenderer::NonDelegatingQueryInterface(iid, object);
    }
    ULONG STDMETHODCALLTYPE GetMiscFlags() override { return AM_FILTER_MISC_FLAGS_IS_RENDERER; }
};

class FilterGraph : public ::testing::Test {
protected:
    FilterGraph() : m_objectsBefore(TMFBaseObject::ObjectCount())
    {
        EXPECT_EQ(S_OK, ::CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                           reinterpret_cast<void**>(m_graph.GetAddressOf())));
        m_graph.As(&m_control);
        m_graph->QueryInterface(IID_IMediaEvent, reinterpret_cast<void**>(m_events.GetAddressOf()));
        Source = new TTestSource;
        Renderer = new TFlaggedRenderer;
        Stream = static_cast<TTestStream*>(Source->GetPin(0));
        EXPECT_EQ(S_OK, m_graph->AddFilter(Source->BaseFilter(), L"source"));
        EXPECT_EQ(S_OK, m_graph->AddFilter(Renderer->BaseFilter(), L"renderer"));
        EXPECT_EQ(S_OK, m_graph->ConnectDirect(Stream->Pin(), Renderer->InputPin()->Pin(), nullptr));
    }
    ~FilterGraph() override
    {
        if (m_control)
            m_control->Stop();
        m_control.Reset();
        m_events.Reset();
        m_graph.Reset();  // the graph held the only references to the filters
        EXPECT_EQ(m_objectsBefore, TMFBaseObject::ObjectCount()) << "framework objects leaked";
    }
    // How long a graph may take over an event or a state change before it is called stuck: half a
    // minute, far beyond what the busiest shared machine takes.
    static constexpr DWORD kStuckMs = 30000;
    // The next event within `timeout` ms, or 0. Wine's GetEvent may give up at once when its queue
    // has just been emptied, so it is asked again until the time is up.
    long NextEvent(DWORD timeout = kStuckMs, LONG_PTR* firstParam = nullptr)
    {
        const DWORD start = ::GetTickCount();
        do {
            long code = 0;
            LONG_PTR param1 = 0;
            LONG_PTR param2 = 0;
            if (SUCCEEDED(m_events->GetEvent(&code, &param1, &param2, 10))) {
                if (firstParam)
                    *firstParam = param1;
                m_events->FreeEventParams(code, param1, param2);
                return code;
            }
        } while (::GetTickCount() - start < timeout);
        return 0;
    }
    // Skips other events until `wanted` arrives; 0 when it does not come in time.
    long EventAfterOthers(long wanted, LONG_PTR* firstParam = nullptr)
    {
        long code = 0;
        while ((code = NextEvent(kStuckMs, firstParam)) != 0 && code != wanted) {
        }
        return code;
    }
    OAFilterState GraphState()
    {
        OAFilterState state = -1;
        m_control->GetState(kStuckMs, &state);
        return state;
    }

    LONG m_objectsBefore;
    ComPtr<IGraphBuilder> m_graph;
    ComPtr<IMediaControl> m_control;
    ComPtr<IMediaEvent> m_events;
    TTestSource* Source;
    TTestRenderer* Renderer;
    TTestStream* Stream;
};

}  // namespace

TEST_F(FilterGraph, TheEndOfTheStreamIsReportedAtTheLastSamplesStopTime)
{
    Stream->Limit = 5;
    ASSERT_TRUE(SUCCEEDED(m_control->Run()));
    ASSERT_EQ(EC_COMPLETE, EventAfterOthers(EC_COMPLETE));
    EXPECT_EQ(5, Renderer->Rendered.load());
    EXPECT_EQ(5000000, Renderer->LastStop.load());
    // Reported at the stop time of the last sample, not at its start (4000000): an end nearer than 49 ms when
    // the last sample has been rendered (late, on a busy machine) is reported at once, and a timer's end
    // comes within its resolution of 10 ms.
    ComPtr<IReferenceClock> clock;
    ASSERT_EQ(S_OK, Renderer->GetSyncSource(&clock));
    ASSERT_NE(nullptr, clock.Get());
    REFERENCE_TIME now = 0;
    clock->GetTime(&now);
    EXPECT_GE(now - Renderer->StartTime(), 5000000 - 600000);
}

TEST_F(FilterGraph, RunPauseAndStop)
{
    ASSERT_TRUE(SUCCEEDED(m_control->Run()));
    EXPECT_EQ(State_Running, GraphState());
    ASSERT_TRUE(WaitUntil([&] { return Renderer->Rendered >= 2; }));
    ASSERT_TRUE(SUCCEEDED(m_control->Pause()));
    EXPECT_EQ(State_Paused, GraphState());
    const int whilePaused = Renderer->Rendered;
    ASSERT_TRUE(SUCCEEDED(m_control->Run()));
    ASSERT_TRUE(WaitUntil([&] { return Renderer->Rendered >= whilePaused + 2; }));
    ASSERT_TRUE(SUCCEEDED(m_control->Stop()));
    EXPECT_EQ(State_Stopped, GraphState());
    EXPECT_FALSE(Renderer->IsStreaming());
}

TEST_F(FilterGraph, ASecondSampleWhileOneIsPendingIsRefusedAndTheGraphHearsOfIt)
{
    // Paused, the renderer holds the stream's first sample and the streaming thread waits in Receive.
    ASSERT_TRUE(SUCCEEDED(m_control->Pause()));
    ASSERT_EQ(State_Paused, GraphState());
    ASSERT_TRUE(Renderer->HaveCurrentSample());

    ComPtr<IMemAllocator> allocator = CommittedAllocator(1);
    ComPtr<IMediaSample> second;
    ASSERT_EQ(S_OK, allocator->GetBuffer(&second, nullptr, nullptr, 0));
    REFERENCE_TIME start = 1000000;
    REFERENCE_TIME stop = 2000000;
    second->SetTime(&start, &stop);
    ComPtr<IMemInputPin> input;
    ASSERT_EQ(S_OK, Renderer->InputPin()->Pin()->QueryInterface(IID_IMemInputPin,
                                                                reinterpret_cast<void**>(input.GetAddressOf())));
    EXPECT_EQ(E_UNEXPECTED, input->Receive(second.Get()));

    LONG_PTR reason = 0;
    ASSERT_EQ(EC_ERRORABORT, EventAfterOthers(EC_ERRORABORT, &reason));
    EXPECT_EQ(E_UNEXPECTED, static_cast<HRESULT>(reason));
    EXPECT_EQ(0, Renderer->Rendered.load());
    second.Reset();
    allocator->Decommit();
}

TEST_F(FilterGraph, RepeatedRunAndStopNeitherHangsNorLeaks)
{
    for (int cycle = 0; cycle < 200; ++cycle) {
        ASSERT_TRUE(SUCCEEDED(m_control->Run())) << cycle;
        if (cycle % 20 == 0) {
            const int before = Renderer->Rendered;
            ASSERT_TRUE(WaitUntil([&] { return Renderer->Rendered > before; })) << cycle;
        }
        // Wine's graph pauses a running graph before stopping it and passes on the renderer's
        // "pause not complete yet" (S_FALSE) as its result.
        ASSERT_TRUE(SUCCEEDED(m_control->Stop())) << cycle;
    }
    EXPECT_EQ(State_Stopped, GraphState());
}
