#pragma once
// The system's filter graph as the filters' tests drive it: the graph with its control and event queue,
// and the events it has queued.
#include "pipeline/framework/tests/TestFeeder.h"

#include <gtest/gtest.h>

#include <control.h>
#include <strmif.h>
#include <wrl/client.h>

#include <filesystem>
#include <vector>

struct TTestGraph {
    Microsoft::WRL::ComPtr<IGraphBuilder> Graph;
    Microsoft::WRL::ComPtr<IMediaControl> Control;
    Microsoft::WRL::ComPtr<IMediaEvent> Events;
};

// cvfilters.dll from the test's own folder, the program folder.
HMODULE FiltersDll();
// Its stand-in of `clsid`, made through the DLL's class factory as the recorder makes it.
HRESULT CreateFolderFilter(REFCLSID clsid, IBaseFilter** filter);

// cvfilters.dll registered by its own export for this object's life, as a developer may register it
// (regsvr32), then taken out again and Wine's own classes of the same ids put back: the test prefix
// keeps what a user's machine has, where nothing registers the program's filters.
class TRegisteredFolderFilters {
public:
    TRegisteredFolderFilters();
    ~TRegisteredFolderFilters();
    TRegisteredFolderFilters(const TRegisteredFolderFilters&) = delete;
    TRegisteredFolderFilters& operator=(const TRegisteredFolderFilters&) = delete;

    HRESULT Register();
    HRESULT Unregister();
    bool Registered() const { return m_registered; }

private:
    bool m_registered = false;
};

// A new graph; S_OK or the failure, with every pointer of `graph` set or none.
HRESULT NewTestGraph(TTestGraph& graph);
// The codes of the events queued so far, taken off the queue; the graph's notice of its clock left out.
std::vector<long> QueuedEvents(IMediaEvent* events);

// A test over a new graph that writes a file in the temporary folder. SetUp calls StartGraph; TearDown
// lets go of the test's own references and then calls EndGraph, which stops and releases the graph,
// checks that no framework object outlived it, and removes the file.
class TGraphTest : public ::testing::Test {
protected:
    void StartGraph(const char* fileName);
    void EndGraph();
    std::vector<long> Events() { return QueuedEvents(m_events.Get()); }

    TComApartment m_apartment;
    LONG m_objectsBefore = 0;
    std::filesystem::path m_path;
    Microsoft::WRL::ComPtr<IGraphBuilder> m_graph;
    Microsoft::WRL::ComPtr<IMediaControl> m_control;
    Microsoft::WRL::ComPtr<IMediaEvent> m_events;
};
