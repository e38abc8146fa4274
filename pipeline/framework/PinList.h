#pragma once
// The pins of a filter, in the filter's order.
#include <windows.h>
#include <strmif.h>

#include <vector>

#include <wrl/client.h>

class TPinList {
public:
    explicit TPinList(IBaseFilter* filter);

    void Refresh();
    int Count() const { return static_cast<int>(m_pins.size()); }
    // Pin n, not counted; null outside the list.
    IPin* GetPin(int n) const;
    // Fills `info` for pin n, releasing the filter reference a previous result left in it (so `info`
    // must be zeroed or hold such a result); false when there is no pin n.
    bool GetPinInfo(int n, PIN_INFO& info) const;

private:
    Microsoft::WRL::ComPtr<IBaseFilter> m_filter;
    std::vector<Microsoft::WRL::ComPtr<IPin>> m_pins;
};
