#include "TestGraph.h"

#include "pipeline/framework/MFBaseObject.h"

#include <evcode.h>
#include <uuids.h>

#include <string>

namespace {

using TServerCall = HRESULT(STDAPICALLTYPE*)();

HRESULT CallExport(HMODULE dll, const char* name)
{
    const auto call = dll ? reinterpret_cast<TServerCall>(reinterpret_cast<void*>(::GetProcAddress(dll, name))) : nullptr;
    return call ? call() : E_NOINTERFACE;
}

}  // namespace

HMODULE FiltersDll()
{
    static const HMODULE dll = [] {
        wchar_t path[MAX_PATH] = {};
        const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
        std::wstring folder(path, length);
        folder.resize(folder.find_last_of(L'\\') + 1);
        return ::LoadLibraryW((folder + L"cvfilters.dll").c_str());
    }();
    return dll;
}

HRESULT CreateFolderFilter(REFCLSID clsid, IBaseFilter** filter)
{
    using TGetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
    const auto getClassObject = FiltersDll() ? reinterpret_cast<TGetClassObject>(reinterpret_cast<void*>(
                                                   ::GetProcAddress(FiltersDll(), "DllGetClassObject")))
                                             : nullptr;
    if (!getClassObject)
        return E_FAIL;
    Microsoft::WRL::ComPtr<IClassFactory> factory;
    const HRESULT hr = getClassObject(clsid, IID_IClassFactory, reinterpret_cast<void**>(factory.GetAddressOf()));
    return FAILED(hr) ? hr : factory->CreateInstance(nullptr, IID_IBaseFilter, reinterpret_cast<void**>(filter));
}

TRegisteredFolderFilters::TRegisteredFolderFilters()
{
    Register();
}

TRegisteredFolderFilters::~TRegisteredFolderFilters()
{
    Unregister();
}

HRESULT TRegisteredFolderFilters::Register()
{
    const HRESULT hr = CallExport(FiltersDll(), "DllRegisterServer");
    m_registered = SUCCEEDED(hr);
    return hr;
}

HRESULT TRegisteredFolderFilters::Unregister()
{
    const HRESULT hr = CallExport(FiltersDll(), "DllUnregisterServer");
    m_registered = false;
    // Wine's file writer and AVI multiplexer have the class ids of two stand-ins.
    if (const HMODULE qcap = ::LoadLibraryW(L"qcap.dll")) {
        CallExport(qcap, "DllRegisterServer");
        ::FreeLibrary(qcap);
    }
    return hr;
}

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
