#pragma once
// The Infinite Pin Tee, a stand-in for the system's filter of the same class id, which Wine lacks: one
// input and as many outputs as get connected (there is always one free), each passing on what the
// input receives. The recorder's graphs split the capture between the preview and the writer with it.
#include "pipeline/framework/MFBaseFilter.h"

#include <memory>
#include <vector>

class TInfTeeInputPin;
class TInfTeeOutputPin;
class TMFClassFactory;

// {F8388A40-D5BB-11D0-BE5A-0080C706568E}
inline constexpr CLSID CLSID_InfiniteTee = {
    0xf8388a40, 0xd5bb, 0x11d0, {0xbe, 0x5a, 0x00, 0x80, 0xc7, 0x06, 0x56, 0x8e}};

class TInfTeeFilter : public TMFBaseFilter {
public:
    explicit TInfTeeFilter(IUnknown* owner);
    ~TInfTeeFilter() override;

    static TMFUnknown* CreateInstance(TMFClassFactory& factory, IUnknown* outer);

    int GetPinCount() override;
    TMFBasePin* GetPin(int index) override;

    TInfTeeInputPin& Input() { return *m_input; }
    // Called by an output pin that has just been connected: keeps one output free.
    void OutputConnected();

    // From the input, on the streaming thread: the calls every connected output passes on.
    HRESULT DeliverSample(IMediaSample* sample);
    HRESULT DeliverEndOfStream();
    HRESULT DeliverBeginFlush();
    HRESULT DeliverEndFlush();
    HRESULT DeliverNewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate);

private:
    void AddOutput();
    // The connected outputs, taken under the filter lock; the pins live as long as the filter.
    std::vector<TInfTeeOutputPin*> ConnectedOutputs();

    std::unique_ptr<TInfTeeInputPin> m_input;
    std::vector<std::unique_ptr<TInfTeeOutputPin>> m_outputs;
};
