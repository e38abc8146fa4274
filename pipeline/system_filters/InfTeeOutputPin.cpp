#include "pipeline/system_filters/InfTeeOutputPin.h"

#include "pipeline/system_filters/InfTeeFilter.h"
#include "pipeline/system_filters/InfTeeInputPin.h"
#include "pipeline/framework/MFMediaType.h"

#include <vfwmsgs.h>
#include <wrl/client.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr long kBufferCount = 2;

}  // namespace

TInfTeeOutputPin::TInfTeeOutputPin(TInfTeeFilter& tee, TMFCritSec* lock, String pinName)
    : TMFBaseOutputPin(L"Infinite Tee Output", &tee, lock, nullptr, std::move(pinName)), m_tee(tee)
{
}

HRESULT TInfTeeOutputPin::CheckMediaType(const AM_MEDIA_TYPE* type)
{
    if (!type)
        return E_POINTER;
    TInfTeeInputPin& input = m_tee.Input();
    if (!input.IsConnected())
        return VFW_E_NOT_CONNECTED;  // the outputs speak the input's type, so the input connects first
    return MediaTypesEqual(type, input.CurrentMediaType()) ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT TInfTeeOutputPin::GetMediaType(int position, AM_MEDIA_TYPE* type)
{
    if (!type)
        return E_POINTER;
    if (position < 0)
        return E_INVALIDARG;
    TInfTeeInputPin& input = m_tee.Input();
    if (position > 0 || !input.IsConnected())
        return VFW_S_NO_MORE_ITEMS;
    FreeMediaType(*type);
    CopyMediaType(type, input.CurrentMediaType());
    return S_OK;
}

HRESULT TInfTeeOutputPin::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties)
{
    if (!allocator || !properties)
        return E_POINTER;
    properties->cBuffers = std::max(properties->cBuffers, kBufferCount);
    properties->cbBuffer = std::max(properties->cbBuffer, m_tee.Input().SampleSize());
    properties->cbAlign = std::max(properties->cbAlign, 1L);
    if (properties->cbBuffer <= 0)
        return VFW_E_SIZENOTSET;
    ALLOCATOR_PROPERTIES actual{};
    const HRESULT hr = allocator->SetProperties(properties, &actual);
    if (FAILED(hr))
        return hr;
    return actual.cbBuffer < properties->cbBuffer ? E_FAIL : S_OK;
}

HRESULT TInfTeeOutputPin::CompleteConnect(IPin* receivePin)
{
    const HRESULT hr = TMFBaseOutputPin::CompleteConnect(receivePin);
    if (SUCCEEDED(hr))
        m_tee.OutputConnected();
    return hr;
}

HRESULT TInfTeeOutputPin::DeliverCopy(IMediaSample* source)
{
    Microsoft::WRL::ComPtr<IMediaSample> copy;
    HRESULT hr = GetDeliveryBuffer(copy.GetAddressOf(), nullptr, nullptr, 0);
    if (FAILED(hr))
        return hr;
    BYTE* from = nullptr;
    BYTE* to = nullptr;
    const long length = source->GetActualDataLength();
    if (FAILED(source->GetPointer(&from)) || FAILED(copy->GetPointer(&to)) || length > copy->GetSize())
        return E_FAIL;
    std::memcpy(to, from, size_t(length));
    copy->SetActualDataLength(length);

    REFERENCE_TIME start = 0, stop = 0;
    hr = source->GetTime(&start, &stop);
    if (hr == S_OK)
        copy->SetTime(&start, &stop);
    else if (hr == VFW_S_NO_STOP_TIME)
        copy->SetTime(&start, nullptr);
    LONGLONG mediaStart = 0, mediaStop = 0;
    if (source->GetMediaTime(&mediaStart, &mediaStop) == S_OK)
        copy->SetMediaTime(&mediaStart, &mediaStop);
    copy->SetSyncPoint(source->IsSyncPoint() == S_OK);
    copy->SetPreroll(source->IsPreroll() == S_OK);
    copy->SetDiscontinuity(source->IsDiscontinuity() == S_OK);
    AM_MEDIA_TYPE* changed = nullptr;
    if (source->GetMediaType(&changed) == S_OK && changed) {
        copy->SetMediaType(changed);
        DeleteMediaType(changed);
    }
    return Deliver(copy.Get());
}
