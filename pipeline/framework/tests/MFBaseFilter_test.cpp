#include "pipeline/framework/MFBaseFilter.h"

#include <evcode.h>
#include <gtest/gtest.h>
#include <vfwmsgs.h>

#include <wrl/client.h>

#include "pipeline/framework/tests/TestDoubles.h"

using Microsoft::WRL::ComPtr;
using namespace pipeline_test;

namespace {

class Filter : public ::testing::Test {
protected:
    Filter()
    {
        m_filter = new TTestFilter;
        m_filter->NonDelegatingAddRef();
    }
    ~Filter() override { m_filter->NonDelegatingRelease(); }
    TTestFilter* m_filter;
};

// A pin whose state calls are scripted and counted.
class TScriptedPin : public TTestOutputPin {
public:
    using TTestOutputPin::TTestOutputPin;
    HRESULT Active() override { return ++Activated, ActiveAnswer; }
    HRESULT Run(REFERENCE_TIME) override { return ++Ran, S_OK; }
    HRESULT Inactive() override { return ++Deactivated, S_OK; }
    HRESULT ActiveAnswer = S_OK;
    int Activated = 0;
    int Ran = 0;
    int Deactivated = 0;
};

}  // namespace

TEST_F(Filter, FindPinWithoutAMatchGivesNothing)
{
    ComPtr<IPin> pin;
    EXPECT_EQ(VFW_E_NOT_FOUND, m_filter->FindPin(L"In", &pin));
    m_filter->AddPin<TTestOutputPin>(L"Out");
    EXPECT_EQ(VFW_E_NOT_FOUND, m_filter->FindPin(L"In", &pin));
    EXPECT_EQ(nullptr, pin.Get());
}

TEST_F(Filter, QueryFilterInfoCutsALongName)
{
    ASSERT_EQ(S_OK, m_filter->JoinFilterGraph(nullptr, std::wstring(200, L'n').c_str()));
    FILTER_INFO info{};
    ASSERT_EQ(S_OK, m_filter->QueryFilterInfo(&info));
    EXPECT_EQ(std::wstring(127, L'n'), info.achName);
    EXPECT_EQ(nullptr, info.pGraph);
}

TEST_F(Filter, RunActivatesAndRunsConnectedPinsAndAFailureLeavesItStopped)
{
    auto* upstreamOf = new TTestFilter;
    upstreamOf->NonDelegatingAddRef();
    auto* pin = m_filter->AddPin<TScriptedPin>(L"Out");
    auto* peer = upstreamOf->AddPin<TTestInputPin>(L"In");
    ASSERT_EQ(S_OK, pin->Connect(peer->Pin(), nullptr));

    pin->ActiveAnswer = E_OUTOFMEMORY;
    EXPECT_EQ(E_OUTOFMEMORY, m_filter->Run(0));
    EXPECT_EQ(State_Stopped, m_filter->State());
    EXPECT_EQ(0, pin->Ran);

    pin->ActiveAnswer = S_OK;
    ASSERT_EQ(S_OK, m_filter->Run(0));
    EXPECT_EQ(2, pin->Activated);
    EXPECT_EQ(1, pin->Ran);
    EXPECT_EQ(State_Running, m_filter->State());
    ASSERT_EQ(S_OK, m_filter->Stop());
    EXPECT_EQ(1, pin->Deactivated);
    ASSERT_EQ(S_OK, m_filter->Stop());  // stopped already: no pin is called
    EXPECT_EQ(1, pin->Deactivated);
    pin->Disconnect();
    peer->Disconnect();
    upstreamOf->NonDelegatingRelease();
}

TEST_F(Filter, NotifyEventNeedsAGraphAndNamesTheFilterOnCompletion)
{
    EXPECT_EQ(E_NOTIMPL, m_filter->NotifyEvent(EC_COMPLETE, S_OK, 0));
    auto* graph = new TFakeGraph;
    ASSERT_EQ(S_OK, m_filter->JoinFilterGraph(graph, L"filter"));
    EXPECT_EQ(1u, graph->Refs());  // the graph is not counted
    const LONG before = m_filter->RefCount();
    ASSERT_EQ(S_OK, m_filter->NotifyEvent(EC_COMPLETE, S_OK, 12345));
    EXPECT_EQ(before, m_filter->RefCount());  // the reference for the call is given back
    const auto events = graph->Events();
    ASSERT_EQ(1u, events.size());
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(m_filter->BaseFilter()), events[0].param2);
    m_filter->JoinFilterGraph(nullptr, nullptr);
    graph->Release();
}

TEST_F(Filter, StreamTimeNeedsAClock)
{
    REFERENCE_TIME time = 0;
    EXPECT_EQ(VFW_E_NO_CLOCK, m_filter->StreamTime(time));
    auto* clock = new TFakeClock;
    clock->SetTime(5000);
    m_filter->SetSyncSource(clock);
    ASSERT_EQ(S_OK, m_filter->Run(1000));
    ASSERT_EQ(S_OK, m_filter->StreamTime(time));
    EXPECT_EQ(4000, time);
    m_filter->Stop();
    m_filter->SetSyncSource(nullptr);
    clock->Release();
}

TEST_F(Filter, PinEnumeratorStartsOverAfterAPinSetChangeWithoutRepeatingAPin)
{
    auto* first = m_filter->AddPin<TTestOutputPin>(L"A");
    m_filter->AddPin<TTestOutputPin>(L"B");
    ComPtr<IEnumPins> pins;
    ASSERT_EQ(S_OK, m_filter->EnumPins(&pins));
    ComPtr<IPin> pin;
    ASSERT_EQ(S_OK, pins->Next(1, &pin, nullptr));
    EXPECT_EQ(first->Pin(), pin.Get());

    m_filter->AddPin<TTestOutputPin>(L"C");
    IPin* rest[3] = {};
    ULONG fetched = 0;
    EXPECT_EQ(S_FALSE, pins->Next(3, rest, &fetched));
    ASSERT_EQ(2u, fetched);  // B and C; A was handed out before
    PIN_INFO info{};
    rest[0]->QueryPinInfo(&info);
    info.pFilter->Release();
    EXPECT_STREQ(L"B", info.achName);
    rest[1]->QueryPinInfo(&info);
    info.pFilter->Release();
    EXPECT_STREQ(L"C", info.achName);
    rest[0]->Release();
    rest[1]->Release();

    ASSERT_EQ(S_OK, pins->Reset());
    EXPECT_EQ(S_OK, pins->Skip(3));
    EXPECT_EQ(S_FALSE, pins->Skip(1));
    pin.Reset();
    m_filter->RemovePin(first);
    EXPECT_EQ(VFW_E_ENUM_OUT_OF_SYNC, pins->Skip(1));
    ComPtr<IEnumPins> clone;
    EXPECT_EQ(VFW_E_ENUM_OUT_OF_SYNC, pins->Clone(&clone));
}
