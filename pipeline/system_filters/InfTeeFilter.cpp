#include "pipeline/system_filters/InfTeeFilter.h"

#include "pipeline/system_filters/InfTeeInputPin.h"
#include "pipeline/system_filters/InfTeeOutputPin.h"

#include <new>
#include <string>

TInfTeeFilter::TInfTeeFilter(IUnknown* owner)
    : TMFBaseFilter(L"Infinite Pin Tee", CLSID_InfiniteTee, std::make_unique<TMFCritSec>(), owner),
      m_input(std::make_unique<TInfTeeInputPin>(*this, &Lock()))
{
    AddOutput();
}

TInfTeeFilter::~TInfTeeFilter() = default;

TMFUnknown* TInfTeeFilter::CreateInstance(TMFClassFactory&, IUnknown* outer)
{
    return new (std::nothrow) TInfTeeFilter(outer);
}

int TInfTeeFilter::GetPinCount()
{
    TMFAutoLock lock(Lock());
    return 1 + int(m_outputs.size());
}

TMFBasePin* TInfTeeFilter::GetPin(int index)
{
    TMFAutoLock lock(Lock());
    if (index == 0)
        return m_input.get();
    return index > 0 && size_t(index) <= m_outputs.size() ? m_outputs[size_t(index) - 1].get() : nullptr;
}

void TInfTeeFilter::AddOutput()
{
    m_outputs.push_back(
        std::make_unique<TInfTeeOutputPin>(*this, &Lock(), L"Output" + std::to_wstring(m_outputs.size() + 1)));
    IncrementPinVersion();
}

void TInfTeeFilter::OutputConnected()
{
    TMFAutoLock lock(Lock());
    for (const auto& output : m_outputs)
        if (!output->IsConnected())
            return;
    AddOutput();
}

std::vector<TInfTeeOutputPin*> TInfTeeFilter::ConnectedOutputs()
{
    TMFAutoLock lock(Lock());
    std::vector<TInfTeeOutputPin*> connected;
    for (const auto& output : m_outputs)
        if (output->IsConnected())
            connected.push_back(output.get());
    return connected;
}

HRESULT TInfTeeFilter::DeliverSample(IMediaSample* sample)
{
    // One branch failing (a preview window gone) must not end the others: the upstream filter
    // hears of a failure only when no branch took the sample.
    HRESULT firstFailure = S_OK;
    bool delivered = false;
    for (TInfTeeOutputPin* output : ConnectedOutputs()) {
        const HRESULT hr = output->DeliverCopy(sample);
        if (hr == S_OK)
            delivered = true;
        else if (SUCCEEDED(firstFailure))
            firstFailure = hr;
    }
    return delivered ? S_OK : firstFailure;
}

HRESULT TInfTeeFilter::DeliverEndOfStream()
{
    for (TInfTeeOutputPin* output : ConnectedOutputs())
        output->TMFBaseOutputPin::DeliverEndOfStream();
    return S_OK;
}

HRESULT TInfTeeFilter::DeliverBeginFlush()
{
    for (TInfTeeOutputPin* output : ConnectedOutputs())
        output->TMFBaseOutputPin::DeliverBeginFlush();
    return S_OK;
}

HRESULT TInfTeeFilter::DeliverEndFlush()
{
    for (TInfTeeOutputPin* output : ConnectedOutputs())
        output->TMFBaseOutputPin::DeliverEndFlush();
    return S_OK;
}

HRESULT TInfTeeFilter::DeliverNewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate)
{
    for (TInfTeeOutputPin* output : ConnectedOutputs())
        output->TMFBaseOutputPin::DeliverNewSegment(start, stop, rate);
    return S_OK;
}
