#include "pipeline/capture/RecorderGraphTools.h"

#include <strmif.h>
#include <uuids.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <wrl/client.h>

#include "pipeline/capture/RecordingHost.h"
#include "pipeline/framework/SysDevEnum.h"

using Microsoft::WRL::ComPtr;

HRESULT AddFilterByClsid(IGraphBuilder* graph, REFCLSID clsid, const String& name, IBaseFilter** filter)
{
    if (!graph || !filter)
        return E_POINTER;
    *filter = nullptr;
    ComPtr<IBaseFilter> created;
    HRESULT hr = ::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&created));
    if (FAILED(hr))
        return hr;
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

HRESULT ConnectPinToFilter(IGraphBuilder* graph, IPin* outPin, IBaseFilter* toFilter)
{
    if (!graph || !outPin || !toFilter)
        return E_POINTER;
    ComPtr<IPin> in;
    const HRESULT hr = FindFreePin(toFilter, PINDIR_INPUT, &in);
    if (FAILED(hr))
        return hr;
    return graph->Connect(outPin, in.Get());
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
    const TSysDevEnum devices(CLSID_AudioInputDeviceCategory);
    *filter = devices.BindFilter(index);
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

void ShowHResult(const String& /*prefix*/, HRESULT result)
{
    if (SUCCEEDED(result))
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
