#include "TestGraph.h"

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
