#include "pipeline/capture/RecorderGraphTools.h"

#include <strmif.h>
#include <uuids.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <wrl/client.h>

#include "apptools/SPTools.h"
#include "pipeline/capture/FolderFilters.h"
#include "pipeline/capture/RecordingHost.h"

using Microsoft::WRL::ComPtr;

HRESULT AddFilterByClsid(IGraphBuilder* graph, REFCLSID clsid, const String& name, IBaseFilter** filter)
{
    if (!graph || !filter)
        return E_POINTER;
    *filter = nullptr;
    ComPtr<IBaseFilter> created;
    const TFolderComponent* missing = nullptr;
    HRESULT hr = CreateRecordingFilter(clsid, created.GetAddressOf(), &missing);
    if (FAILED(hr))
        return missing ? ReportMissingComponent(*missing) : hr;
    hr = graph->AddFilter(created.Get(), name.c_str());
    if (SUCCEEDED(hr))
        *filter = created.Detach();
    return hr;
}

HRESULT AddNamedFilter(IGraphBuilder* graph, const String& name, IBaseFilter* filter)
{
    if (!graph || !filter)
        return E_POINTER;
    return graph->AddFilter(filter, name.c_str());
}

HRESULT FindFreePin(IBaseFilter* filter, PIN_DIRECTION direction, IPin** pin)
{
    if (!filter || !pin)
        return E_POINTER;
    *pin = nullptr;
    ComPtr<IEnumPins> pins;
    HRESULT hr = filter->EnumPins(&pins);
    if (FAILED(hr))
        return hr;
    ComPtr<IPin> candidate;
    while (pins->Next(1, candidate.ReleaseAndGetAddressOf(), nullptr) == S_OK) {
        PIN_DIRECTION actual;
        if (FAILED(candidate->QueryDirection(&actual)) || actual != direction)
            continue;
        ComPtr<IPin> peer;
        if (FAILED(candidate->ConnectedTo(&peer))) {
            *pin = candidate.Detach();
            return S_OK;
        }
    }
    return E_FAIL;
}

namespace {

bool OffersVideo(IPin* pin)
{
    ComPtr<IEnumMediaTypes> types;
    AM_MEDIA_TYPE* type = nullptr;
    if (FAILED(pin->EnumMediaTypes(types.GetAddressOf())) || types->Next(1, &type, nullptr) != S_OK || !type)
        return false;
    const bool video = IsEqualGUID(type->majortype, MEDIATYPE_Video);
    if (type->cbFormat && type->pbFormat)
        ::CoTaskMemFree(type->pbFormat);
    if (type->pUnk)
        type->pUnk->Release();
    ::CoTaskMemFree(type);
    return video;
}

// Intelligent connect knows registered filters only: the folder's converter, made from its DLL, is put
// between the two by hand. Taken out again when it does not help.
HRESULT ConnectThroughFolderConverter(IGraphBuilder* graph, IPin* outPin, IPin* in, HRESULT failure)
{
    if (!OffersVideo(outPin) || !UsesStandIn(CLSID_Colour))
        return failure;
    ComPtr<IBaseFilter> converter;
    if (FAILED(CreateStandIn(CLSID_Colour, converter.GetAddressOf())))
        return ReportMissingComponent(*StandInFor(CLSID_Colour));
    if (FAILED(graph->AddFilter(converter.Get(), L"Color Space Converter")))
        return failure;
    ComPtr<IPin> converterIn, converterOut;
    if (SUCCEEDED(FindFreePin(converter.Get(), PINDIR_INPUT, &converterIn)) &&
        SUCCEEDED(graph->Connect(outPin, converterIn.Get())) &&
        SUCCEEDED(FindFreePin(converter.Get(), PINDIR_OUTPUT, &converterOut)) &&
        SUCCEEDED(graph->Connect(converterOut.Get(), in)))
        return S_OK;
    graph->RemoveFilter(converter.Get());  // disconnects it too
    return failure;
}

}  // namespace

HRESULT ConnectPinToFilter(IGraphBuilder* graph, IPin* outPin, IBaseFilter* toFilter)
{
    if (!graph || !outPin || !toFilter)
        return E_POINTER;
    ComPtr<IPin> in;
    HRESULT hr = FindFreePin(toFilter, PINDIR_INPUT, &in);
    if (FAILED(hr))
        return hr;
    hr = graph->Connect(outPin, in.Get());
    return SUCCEEDED(hr) ? hr : ConnectThroughFolderConverter(graph, outPin, in.Get(), hr);
}

HRESULT ConnectFilters(IGraphBuilder* graph, IBaseFilter* from, IBaseFilter* to)
{
    if (!graph || !from || !to)
        return E_POINTER;
    ComPtr<IPin> out;
    const HRESULT hr = FindFreePin(from, PINDIR_OUTPUT, &out);
    if (FAILED(hr))
        return hr;
    return ConnectPinToFilter(graph, out.Get(), to);
}

HRESULT AudioDeviceByIndex(int index, IBaseFilter** filter)
{
    if (!filter)
        return E_POINTER;
    *filter = TAudioInputs().Bind(index);
    return *filter ? S_OK : S_FALSE;
}

HRESULT EnableAudioLine(IBaseFilter* filter, int line)
{
    if (!filter)
        return E_POINTER;
    ComPtr<IEnumPins> pins;
    const HRESULT hr = filter->EnumPins(&pins);
    if (FAILED(hr))
        return hr;
    ComPtr<IPin> pin;
    int number = 0;
    while (pins->Next(1, pin.ReleaseAndGetAddressOf(), nullptr) == S_OK) {
        PIN_DIRECTION direction;
        if (FAILED(pin->QueryDirection(&direction)) || direction == PINDIR_OUTPUT)
            continue;
        ComPtr<IAMAudioInputMixer> mixer;
        if (number++ == line && SUCCEEDED(pin->QueryInterface(IID_IAMAudioInputMixer,
                                                               reinterpret_cast<void**>(mixer.GetAddressOf()))))
            mixer->put_Enable(TRUE);
    }
    return S_OK;
}

String HResultKey(HRESULT result)
{
    wchar_t key[32];
    std::swprintf(key, 32, L"Error_%08X", static_cast<unsigned>(result));
    return key;
}

HRESULT ReportMissingComponent(const TFolderComponent& component)
{
    if (IRecordingHost* host = RecordingHost())
        host->ShowMessageWithArgs(L"MSGBOX_ComponentMissing", {component.Name, component.File, GetExeDirectory()},
                                  rmtError);
    return E_FOLDER_COMPONENT_MISSING;
}

void ShowHResult(const String& /*prefix*/, HRESULT result)
{
    if (SUCCEEDED(result) || result == E_FOLDER_COMPONENT_MISSING)
        return;
    if (IRecordingHost* host = RecordingHost())
        host->ShowMessageDlg(HResultKey(result), 0, MB_OK, rmtError, 0);
}

String GetWindowTextStr(HWND window)
{
    // The window belongs to another program, which may hang: the GUI must not hang with it.
    constexpr UINT kFlags = SMTO_BLOCK | SMTO_ABORTIFHUNG;
    DWORD_PTR length = 0;
    if (!::SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, kFlags, kWindowTextTimeout, &length) || length == 0)
        return {};
    std::vector<wchar_t> buffer(length + 1);
    DWORD_PTR copied = 0;
    if (!::SendMessageTimeoutW(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()), kFlags,
                               kWindowTextTimeout, &copied))
        return {};
    return String(buffer.data(), std::min<size_t>(copied, length));
}
