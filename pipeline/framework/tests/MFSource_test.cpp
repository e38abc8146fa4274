#include "pipeline/framework/MFSource.h"

#include <evcode.h>
#include <gtest/gtest.h>
#include <vfwmsgs.h>

#include <wrl/client.h>

#include "pipeline/framework/tests/TestDoubles.h"

using Microsoft::WRL::ComPtr;
using namespace pipeline_test;

namespace {

// A push source whose pin streams into a test input pin, both joined to a recording graph.
class PushSource : public ::testing::Test {
protected:
    PushSource()
    {
        m_source = new TTestSource;
        m_source->NonDelegatingAddRef();
        m_sink = new TTestFilter;
        m_sink->NonDelegatingAddRef();
        m_graph = new TFakeGraph;
        m_source->JoinFilterGraph(m_graph, L"source");
        m_sink->JoinFilterGraph(m_graph, L"sink");
        Stream = static_cast<TTestStream*>(m_source->GetPin(0));
        In = m_sink->AddPin<TTestInputPin>(L"In");
    }
    ~PushSource() override
    {
        m_sink->Stop();
        m_source->Stop();
        Stream->Disconnect();
        In->Disconnect();
        m_source->JoinFilterGraph(nullptr, nullptr);
        m_sink->JoinFilterGraph(nullptr, nullptr);
        m_source->NonDelegatingRelease();
        m_sink->NonDelegatingRelease();
        m_graph->Release();
    }
    void ConnectAndPause()
    {
        ASSERT_EQ(S_OK, Stream->Connect(In->Pin(), nullptr));
        ASSERT_EQ(S_OK, m_sink->Pause());
        ASSERT_EQ(S_OK, m_source->Pause());
    }

    TTestSource* m_source;
    TTestFilter* m_sink;
    TFakeGraph* m_graph;
    TTestStream* Stream;
    TTestInputPin* In;
};

}  // namespace

TEST_F(PushSource, PinsAreFoundByNumberOrName)
{
    const struct {
        const wchar_t* id;
        HRESULT expected;
    } cases[] = {{L"1", S_OK}, {L"$1", S_OK}, {L"Out", S_OK}, {L"7", VFW_E_NOT_FOUND}, {L"0", VFW_E_NOT_FOUND},
                 {L"-1", VFW_E_NOT_FOUND}, {L"out", VFW_E_NOT_FOUND}, {L"1x", VFW_E_NOT_FOUND}};
    for (const auto& c : cases) {
        ComPtr<IPin> pin;
        EXPECT_EQ(c.expected, m_source->FindPin(c.id, &pin)) << c.id;
        EXPECT_EQ(c.expected == S_OK ? Stream->Pin() : nullptr, pin.Get()) << c.id;
    }
    LPWSTR id = nullptr;
    ASSERT_EQ(S_OK, Stream->QueryId(&id));
    EXPECT_STREQ(L"1", id);
    ::CoTaskMemFree(id);
}

TEST_F(PushSource, PausingWithAnUnconnectedPinStartsNoThread)
{
    EXPECT_EQ(S_OK, m_source->Pause());
    EXPECT_EQ(0, Stream->Filled.load());
    EXPECT_EQ(S_OK, m_source->Stop());
}

TEST_F(PushSource, AcceptsOnlyItsOwnType)
{
    TMFMediaType own;
    MakeVideoType(&own);
    TMFMediaType other;
    MakeVideoType(&other, 16);
    EXPECT_EQ(S_OK, Stream->CheckMediaType(&own));
    EXPECT_EQ(E_FAIL, Stream->CheckMediaType(&other));
    EXPECT_EQ(VFW_S_NO_MORE_ITEMS, Stream->GetMediaType(1, &other));
    EXPECT_EQ(E_INVALIDARG, Stream->GetMediaType(-1, &other));
}

TEST_F(PushSource, TheEndOfTheDataIsDeliveredOnceAndStopEndsTheThread)
{
    Stream->Limit = 3;
    ConnectAndPause();
    ASSERT_TRUE(WaitUntil([&] { return In->EndsOfStream == 1; }));
    EXPECT_EQ(3, In->Received.load());
    EXPECT_EQ(0, m_graph->Count(EC_ERRORABORT));
    EXPECT_EQ(S_OK, m_source->Stop());
    EXPECT_EQ(1, In->EndsOfStream.load());
}

TEST_F(PushSource, AFillFailureEndsTheStreamAndAbortsWithItsCode)
{
    Stream->Limit = 1;
    Stream->FailWith = E_POINTER;  // what the capture pin answers once recording is told to stop
    ConnectAndPause();
    ASSERT_TRUE(m_graph->WaitFor(EC_ERRORABORT));
    EXPECT_EQ(E_POINTER, m_graph->Events()[0].param1);
    EXPECT_EQ(1, In->EndsOfStream.load());
    EXPECT_EQ(S_OK, m_source->Stop());
}

TEST_F(PushSource, ADeliveryFailureEndsTheStreamVisibly)
{
    In->ReceiveAnswer = [](int index) { return index == 2 ? E_OUTOFMEMORY : S_OK; };
    ConnectAndPause();
    ASSERT_TRUE(m_graph->WaitFor(EC_ERRORABORT));
    EXPECT_EQ(E_OUTOFMEMORY, m_graph->Events()[0].param1);
    EXPECT_EQ(1, In->EndsOfStream.load());
    EXPECT_EQ(3, In->Received.load());
    EXPECT_EQ(S_OK, m_source->Stop());
}

TEST_F(PushSource, RunWhileStreamingKeepsStreaming)
{
    ConnectAndPause();
    ASSERT_TRUE(WaitUntil([&] { return In->Received >= 2; }));
    ASSERT_EQ(S_OK, m_source->Run(0));  // the thread sees pause and run alike
    const int before = In->Received;
    ASSERT_TRUE(WaitUntil([&] { return In->Received > before + 2; }));
    EXPECT_EQ(0, In->EndsOfStream.load());
    EXPECT_EQ(S_OK, m_source->Stop());
}

TEST_F(PushSource, RequestsWhileStreamingAreAnsweredWithoutRestartingTheLoop)
{
    ConnectAndPause();
    ASSERT_TRUE(WaitUntil([&] { return In->Received >= 1; }));
    EXPECT_EQ(S_OK, Stream->SendRequest(TTestStream::CmdPause));
    EXPECT_EQ(E_UNEXPECTED, Stream->SendRequest(TTestStream::CmdInit));  // not a streaming request
    const int before = In->Received;
    ASSERT_TRUE(WaitUntil([&] { return In->Received > before + 2; }));
    EXPECT_EQ(1, Stream->PlayStarts.load());
    EXPECT_EQ(S_OK, m_source->Stop());
}

TEST_F(PushSource, StopReleasesAThreadWaitingForABuffer)
{
    In->ReceiveAnswer = [](int) { return S_OK; };
    Stream->Limit = -1;
    ConnectAndPause();
    ASSERT_TRUE(WaitUntil([&] { return In->Received >= 1; }));
    EXPECT_EQ(S_OK, m_sink->Stop());  // further samples are refused as "stopped": no abort
    EXPECT_EQ(S_OK, m_source->Stop());
    EXPECT_EQ(0, m_graph->Count(EC_ERRORABORT));
}
