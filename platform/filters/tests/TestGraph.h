#pragma once
// The system's filter graph as the filters' tests drive it: the graph with its control and event queue,
// and the events it has queued.
#include <control.h>
#include <strmif.h>
#include <wrl/client.h>

#include <vector>

struct TTestGraph {
    Microsoft::WRL::ComPtr<IGraphBuilder> Graph;
    Microsoft::WRL::ComPtr<IMediaControl> Control;
    Microsoft::WRL::ComPtr<IMediaEvent> Events;
};

// A new graph; S_OK or the failure, with every pointer of `graph` set or none.
HRESULT NewTestGraph(TTestGraph& graph);
// The codes of the events queued so far, taken off the queue; the graph's notice of its clock left out.
std::vector<long> QueuedEvents(IMediaEvent* events);
