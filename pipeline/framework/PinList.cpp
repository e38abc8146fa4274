#include "pipeline/framework/PinList.h"

using Microsoft::WRL::ComPtr;

TPinList::TPinList(IBaseFilter* filter) : m_filter(filter)
{
    Refresh();
}

void TPinList::Refresh()
{
    m_pins.clear();
    ComPtr<IEnumPins> pins;
    if (!m_filter || FAILED(m_filter->EnumPins(pins.GetAddressOf())) || !pins)
        return;
    ComPtr<IPin> pin;
    while (pins->Next(1, pin.ReleaseAndGetAddressOf(), nullptr) == S_OK)
        m_pins.push_back(pin);
}

IPin* TPinList::GetPin(int n) const
{
    return n >= 0 && n < Count() ? m_pins[n].Get() : nullptr;
}

bool TPinList::GetPinInfo(int n, PIN_INFO& info) const
{
    IPin* pin = GetPin(n);
    if (!pin)
        return false;
    if (info.pFilter) {
        info.pFilter->Release();
        info.pFilter = nullptr;
    }
    return SUCCEEDED(pin->QueryPinInfo(&info));
}
