#include "TestGraph.h"

#include "pipeline/framework/MFBaseObject.h"

#include <evcode.h>
#include <uuids.h>

HRESULT NewTestGraph(TTestGraph& graph)
{
    TTestGraph made;
    HRESULT hr = ::CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                    reinterpret_cast<void**>(made.Graph.GetAddressOf()));
    if (SUCCEEDED(hr))
        hr = made.Graph.As(&made.Control);
    if (SUCCEEDED(hr))
        hr = made.Graph->QueryInterface(IID_IMediaEvent, reinterpret_cast<void**>(made.Events.GetAddressOf()));
    if (SUCCEEDED(hr))
        graph = std::move(made);
    return hr;
}

std::vector<long> QueuedEvents(IMediaEvent* events)
{
    std::vector<long> codes;
    long code;
    LONG_PTR param1, param2;
    while (events && events->GetEvent(&code, &param1, &param2, 0) == S_OK) {
        if (code != EC_CLOCK_CHANGED)
            codes.push_back(code);
        events->FreeEventParams(code, param1, param2);
    }
    return codes;
}

void TGraphTest::StartGraph(const char* fileName)
{
    m_objectsBefore = TMFBaseObject::ObjectCount();
    m_path = std::filesystem::temp_directory_path() / fileName;
    std::filesystem::remove(m_path);
    TTestGraph graph;
    ASSERT_EQ(NewTestGraph(graph), S_OK);
    m_graph = graph.Graph;
    m_control = graph.Control;
    m_events = graph.Events;
}

void TGraphTest::EndGraph()
{
    if (m_control)
        m_control->Stop();
    m_control.Reset();
    m_events.Reset();
    m_graph.Reset();
    EXPECT_EQ(m_objectsBefore, TMFBaseObject::ObjectCount()) << "framework objects leaked";
    std::filesystem::remove(m_path);
}
