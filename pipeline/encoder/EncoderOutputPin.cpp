#include "pipeline/encoder/EncoderOutputPin.h"

#include "pipeline/encoder/EncoderFilter.h"
#include "pipeline/encoder/EncoderMediaTypes.h"
#include "pipeline/framework/MFMediaType.h"

#include <vfwmsgs.h>

#include <uuids.h>
#include <wrl/client.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr long kBufferCount = 4;
constexpr long kBufferSize = 64 * 1024;  // the size the session writes in

}  // namespace

EDeliveryError::EDeliveryError(HRESULT result)
    : EEncoderError(L"the file writer refused the data"), m_result(result)
{
}

TEncoderOutputPin::TEncoderOutputPin(TEncoderFilter& encoder, TMFCritSec* lock, HRESULT* result)
    : TMFBaseOutputPin(L"Encoder Output", &encoder, lock, result, L"Output"), m_encoder(encoder)
{
}

HRESULT TEncoderOutputPin::CheckMediaType(const AM_MEDIA_TYPE* type)
{
    if (!type)
        return E_POINTER;
    return type->majortype == MEDIATYPE_Stream ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT TEncoderOutputPin::GetMediaType(int position, AM_MEDIA_TYPE* type)
{
    return StreamMediaType(position, StreamSubtype(m_encoder.FormatCode()), 0, type);
}

HRESULT TEncoderOutputPin::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties)
{
    if (!allocator || !properties)
        return E_POINTER;
    properties->cBuffers = std::max(properties->cBuffers, kBufferCount);
    properties->cbBuffer = std::max(properties->cbBuffer, kBufferSize);
    properties->cbAlign = std::max(properties->cbAlign, 1L);
    ALLOCATOR_PROPERTIES actual{};
    const HRESULT hr = allocator->SetProperties(properties, &actual);
    if (FAILED(hr))
        return hr;
    return actual.cBuffers < 1 || actual.cbBuffer < 1 ? E_FAIL : S_OK;
}

HRESULT TEncoderOutputPin::CompleteConnect(IPin* receivePin)
{
    const HRESULT hr = TMFBaseOutputPin::CompleteConnect(receivePin);
    if (SUCCEEDED(hr))
        m_encoder.PrepareVideo();
    return hr;
}

void TEncoderOutputPin::Write(uint64_t position, const uint8_t* data, size_t size)
{
    while (size > 0) {
        Microsoft::WRL::ComPtr<IMediaSample> sample;
        HRESULT hr = GetDeliveryBuffer(sample.GetAddressOf(), nullptr, nullptr, 0);
        BYTE* buffer = nullptr;
        if (SUCCEEDED(hr))
            hr = sample->GetPointer(&buffer);
        if (SUCCEEDED(hr) && sample->GetSize() <= 0)
            hr = E_FAIL;
        if (FAILED(hr))
            throw EDeliveryError(hr);
        const size_t count = std::min(size, size_t(sample->GetSize()));
        std::memcpy(buffer, data, count);
        REFERENCE_TIME start = REFERENCE_TIME(position);
        REFERENCE_TIME stop = start + REFERENCE_TIME(count);
        sample->SetActualDataLength(long(count));
        sample->SetTime(&start, &stop);
        hr = Deliver(sample.Get());
        if (hr != S_OK)  // S_FALSE too: the writer wants no more, so the file would have a hole
            throw EDeliveryError(FAILED(hr) ? hr : E_FAIL);
        position += count;
        data += count;
        size -= count;
    }
}
