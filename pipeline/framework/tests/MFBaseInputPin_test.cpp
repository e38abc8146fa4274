#include "pipeline/framework/MFBaseInputPin.h"
#include "toolkit/com/ComHelpers.h"

#include <evcode.h>
#include <gtest/gtest.h>
#include <vfwmsgs.h>

#include <wrl/client.h>

#include "pipeline/framework/tests/TestDoubles.h"

using Microsoft::WRL::ComPtr;
using namespace pipeline_test;

namespace {

// A peer allocator that refuses every buffer size, so that the output pin has to fall back.
class TRefusingAllocator : public TCounted<IMemAllocator> {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (iid == IID_IUnknown || iid == IID_IMemAllocator) {
            *object = static_cast<IMemAllocator*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT STDMETHODCALLTYPE SetProperties(ALLOCATOR_PROPERTIES*, ALLOCATOR_PROPERTIES*) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE GetProperties(ALLOCATOR_PROPERTIES*) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE Commit() override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE Decommit() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetBuffer(IMediaSample**, REFERENCE_TIME*, REFERENCE_TIME*, DWORD) override
    {
        return E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE ReleaseBuffer(IMediaSample*) override { return E_FAIL; }
};

// Counts the references the copies of a media type hold on its pUnk.
class TMarker : public TCounted<IUnknown> {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
};

class TRefusingInputPin : public TTestInputPin {
public:
    using TTestInputPin::TTestInputPin;
    HRESULT STDMETHODCALLTYPE GetAllocator(IMemAllocator** allocator) override
    {
        *allocator = new TRefusingAllocator;
        return S_OK;
    }
};

// A sink filter with one input pin, joined to a graph that records events, and a supply of samples.
class InputPin : public ::testing::Test {
protected:
    InputPin()
    {
        m_filter = new TTestFilter;
        m_filter->NonDelegatingAddRef();
        m_graph = new TFakeGraph;
        m_filter->JoinFilterGraph(m_graph, L"sink");
        In = m_filter->AddPin<TTestInputPin>(L"In");
        m_allocator = CommittedAllocator(4);
    }
    ~InputPin() override
    {
        m_allocator->Decommit();
        m_filter->Stop();
        m_filter->JoinFilterGraph(nullptr, nullptr);
        m_filter->NonDelegatingRelease();
        m_graph->Release();
    }
    ComPtr<IMediaSample> Sample()
    {
        ComPtr<IMediaSample> sample;
        EXPECT_EQ(S_OK, m_allocator->GetBuffer(&sample, nullptr, nullptr, 0));
        return sample;
    }

    TTestFilter* m_filter;
    TFakeGraph* m_graph;
    TTestInputPin* In;
    ComPtr<IMemAllocator> m_allocator;
};

}  // namespace

TEST_F(InputPin, ReceiveChecksStateFlushingAndEarlierErrors)
{
    EXPECT_EQ(VFW_E_WRONG_STATE, In->Receive(Sample().Get()));
    ASSERT_EQ(S_OK, m_filter->Pause());
    EXPECT_EQ(S_OK, In->Receive(Sample().Get()));
    In->BeginFlush();
    EXPECT_EQ(S_FALSE, In->Receive(Sample().Get()));
    In->EndFlush();
    EXPECT_EQ(S_OK, In->Receive(Sample().Get()));
}

// Samples read through IMediaSample2, and through IMediaSample alone.
ComPtr<IMediaSample> AsReceived(ComPtr<IMediaSample> sample, bool plain)
{
    if (!plain)
        return sample;
    return AdoptNew<IMediaSample>(new TPlainSample(sample.Get()));
}

TEST_F(InputPin, ARefusedTypeChangeAbortsTheStreamUntilAFlush)
{
    ASSERT_EQ(S_OK, m_filter->Pause());
    In->Answer = [](LONG width) { return width == 16 ? E_FAIL : S_OK; };
    for (const bool plain : {false, true}) {
        auto changed = AsReceived(Sample(), plain);
        TMFMediaType type;
        MakeVideoType(&type, 16);
        changed->SetMediaType(&type);
        EXPECT_EQ(VFW_E_INVALIDMEDIATYPE, In->Receive(changed.Get())) << plain;
        EXPECT_EQ(VFW_E_RUNTIME_ERROR, In->Receive(Sample().Get()));
        In->BeginFlush();
        In->EndFlush();
        EXPECT_EQ(S_OK, In->Receive(Sample().Get()));
    }
    EXPECT_EQ(2, In->EndsOfStream.load());
    ASSERT_EQ(2, m_graph->Count(EC_ERRORABORT));
    EXPECT_EQ(VFW_E_TYPE_NOT_ACCEPTED, m_graph->Events()[0].param1);
}

TEST_F(InputPin, TheTypeASampleCarriesIsFreedAfterReceive)
{
    ASSERT_EQ(S_OK, m_filter->Pause());
    auto* marker = new TMarker;  // counts the references the type's copies hold
    TMFMediaType type;
    MakeVideoType(&type);
    type.pUnk = marker;
    marker->AddRef();
    for (const bool plain : {false, true}) {
        auto sample = AsReceived(Sample(), plain);
        sample->SetMediaType(&type);
        EXPECT_EQ(S_OK, In->Receive(sample.Get()));
        sample->SetMediaType(nullptr);  // the allocator's sample lets go of its own copy
        sample.Reset();
        EXPECT_EQ(S_OK, In->Receive(Sample().Get()));  // the next sample drops the previous type
    }
    FreeMediaType(type);
    EXPECT_EQ(1u, marker->Refs());
    marker->Release();
}

TEST_F(InputPin, ReceiveMultipleStopsAtTheFirstRefusal)
{
    ASSERT_EQ(S_OK, m_filter->Pause());
    In->ReceiveAnswer = [](int index) { return index == 1 ? S_FALSE : S_OK; };
    auto a = Sample();
    auto b = Sample();
    auto c = Sample();
    IMediaSample* samples[] = {a.Get(), b.Get(), c.Get()};
    long processed = -1;
    EXPECT_EQ(S_FALSE, In->ReceiveMultiple(samples, 3, &processed));
    EXPECT_EQ(1, processed);
    EXPECT_EQ(S_OK, In->ReceiveMultiple(samples, 0, &processed));
    EXPECT_EQ(0, processed);
}

TEST_F(InputPin, ReceiveCanBlockWithoutConnectedOutputs)
{
    EXPECT_EQ(S_OK, In->ReceiveCanBlock());
}

TEST(OutputPin, ActiveNeedsAnAllocator)
{
    auto* filter = new TTestFilter;
    filter->NonDelegatingAddRef();
    auto* out = filter->AddPin<TTestOutputPin>(L"Out");
    EXPECT_EQ(VFW_E_NO_ALLOCATOR, out->Active());
    EXPECT_EQ(VFW_E_NO_ALLOCATOR, out->Inactive());
    EXPECT_EQ(VFW_E_NOT_CONNECTED, out->DeliverEndOfStream());
    EXPECT_EQ(VFW_E_NOT_CONNECTED, out->Deliver(nullptr));
    filter->NonDelegatingRelease();
}

TEST(OutputPin, APeerAllocatorThatRefusesTheSizesGivesWayToTheSystemOne)
{
    auto* upstream = new TTestFilter;
    upstream->NonDelegatingAddRef();
    auto* downstream = new TTestFilter;
    downstream->NonDelegatingAddRef();
    auto* out = upstream->AddPin<TTestOutputPin>(L"Out");
    auto* in = downstream->AddPin<TRefusingInputPin>(L"In");
    ASSERT_EQ(S_OK, out->Connect(in->Pin(), nullptr));
    ASSERT_NE(nullptr, out->Allocator());
    EXPECT_EQ(out->Allocator(), in->Allocator());  // NotifyAllocator told the peer
    EXPECT_EQ(S_OK, out->Active());
    EXPECT_EQ(S_OK, out->Inactive());
    out->Disconnect();
    in->Disconnect();
    upstream->NonDelegatingRelease();
    downstream->NonDelegatingRelease();
}
