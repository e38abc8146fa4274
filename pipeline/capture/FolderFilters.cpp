#include "pipeline/capture/FolderFilters.h"

#include "apptools/SPTools.h"
#include "pipeline/framework/SysDevEnum.h"

#include <uuids.h>

#include <iterator>

#include <wrl/client.h>

using Microsoft::WRL::ComPtr;

namespace {

constexpr wchar_t kFiltersFile[] = L"cvfilters.dll";
constexpr wchar_t kSoundInputName[] = L"Wave Input (default device)";

// {F8388A40-D5BB-11D0-BE5A-0080C706568E}
constexpr CLSID kInfiniteTee = {0xF8388A40, 0xD5BB, 0x11D0, {0xBE, 0x5A, 0x00, 0x80, 0xC7, 0x06, 0x56, 0x8E}};
// The folder's sound input over waveIn, a class of its own: {FC4EE487-F3B7-4869-AE14-8998232B13F5}
constexpr CLSID kWaveInCapture = {0xFC4EE487, 0xF3B7, 0x4869, {0xAE, 0x14, 0x89, 0x98, 0x23, 0x2B, 0x13, 0xF5}};

struct TStandIn {
    const CLSID& Clsid;
    TFolderComponent Component;
    // Wine has the class, in a form a recording cannot use; elsewhere the system's own comes first.
    bool WineHasUnusable;
};

const TStandIn kStandIns[] = {
    {kInfiniteTee, {L"Infinite Pin Tee Filter", kFiltersFile}, false},
    {CLSID_Colour, {L"Color Space Converter", kFiltersFile}, false},
    {CLSID_FileWriter, {L"File writer", kFiltersFile}, true},
    {CLSID_AviDest, {L"AVI Mux", kFiltersFile}, true},
    {kWaveInCapture, {kSoundInputName, kFiltersFile}, false},
};

const TStandIn* FindStandIn(REFCLSID clsid)
{
    for (const TStandIn& standIn : kStandIns)
        if (IsEqualCLSID(standIn.Clsid, clsid))
            return &standIn;
    return nullptr;
}

bool RunningOnWine()
{
    static const bool onWine = [] {
        const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
        return ntdll && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
    }();
    return onWine;
}

HRESULT CreateSystemFilter(REFCLSID clsid, IBaseFilter** filter)
{
    return ::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                              reinterpret_cast<void**>(filter));
}

bool PrefersStandIn(const TStandIn& standIn)
{
    return standIn.WineHasUnusable && RunningOnWine();
}

bool HasOutputPin(IBaseFilter* filter)
{
    ComPtr<IEnumPins> pins;
    if (!filter || FAILED(filter->EnumPins(pins.GetAddressOf())))
        return false;
    for (ComPtr<IPin> pin; pins->Next(1, pin.ReleaseAndGetAddressOf(), nullptr) == S_OK;) {
        PIN_DIRECTION direction = PINDIR_INPUT;
        if (SUCCEEDED(pin->QueryDirection(&direction)) && direction == PINDIR_OUTPUT)
            return true;
    }
    return false;
}

bool FolderHolds(const wchar_t* file)
{
    return ::GetFileAttributesW((GetExeDirectory() + file).c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

const TFolderComponent kEncoderComponent = {L"MPEG encoder component", L"VevoduZidizo.DLL"};
const TFolderComponent kSoundInputComponent = {kSoundInputName, kFiltersFile};

const TFolderComponent* StandInFor(REFCLSID clsid)
{
    const TStandIn* standIn = FindStandIn(clsid);
    return standIn ? &standIn->Component : nullptr;
}

bool UsesStandIn(REFCLSID clsid)
{
    const TStandIn* standIn = FindStandIn(clsid);
    if (!standIn)
        return false;
    if (PrefersStandIn(*standIn))
        return true;
    ComPtr<IBaseFilter> system;
    return FAILED(CreateSystemFilter(clsid, system.GetAddressOf()));
}

HRESULT CreateStandIn(REFCLSID clsid, IBaseFilter** filter)
{
    if (!filter)
        return E_POINTER;
    *filter = nullptr;
    const TStandIn* standIn = FindStandIn(clsid);
    if (!standIn)
        return REGDB_E_CLASSNOTREG;
    return CreateComObjectFromDll(GetExeDirectory() + standIn->Component.File, clsid, nullptr, IID_IBaseFilter,
                                  reinterpret_cast<void**>(filter));
}

HRESULT CreateRecordingFilter(REFCLSID clsid, IBaseFilter** filter, const TFolderComponent** missing)
{
    if (missing)
        *missing = nullptr;
    if (!filter)
        return E_POINTER;
    *filter = nullptr;
    const TStandIn* standIn = FindStandIn(clsid);
    if (!standIn || !PrefersStandIn(*standIn)) {
        const HRESULT hr = CreateSystemFilter(clsid, filter);
        if (SUCCEEDED(hr) || !standIn)
            return hr;
    }
    const HRESULT hr = CreateStandIn(clsid, filter);
    if (FAILED(hr) && missing)
        *missing = &standIn->Component;
    return hr;
}

TAudioInputs::TAudioInputs()
{
    const TSysDevEnum devices(CLSID_AudioInputDeviceCategory);
    for (int i = 0; i < devices.GetFilterCount(); ++i) {
        ComPtr<IBaseFilter> filter;
        filter.Attach(devices.BindFilter(i));
        if (HasOutputPin(filter.Get()))
            m_entries.push_back({devices.GetFilterEntry(i).FriendlyName, i});
    }
    if (m_entries.empty() && FolderHolds(kSoundInputComponent.File))
        m_entries.push_back({kSoundInputComponent.Name, -1});
}

IBaseFilter* TAudioInputs::Bind(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    const TEntry& entry = m_entries[static_cast<size_t>(index)];
    if (entry.SystemIndex >= 0)
        return TSysDevEnum(CLSID_AudioInputDeviceCategory).BindFilter(entry.SystemIndex);
    IBaseFilter* filter = nullptr;
    return SUCCEEDED(CreateStandIn(kWaveInCapture, &filter)) ? filter : nullptr;
}
