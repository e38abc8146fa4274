#include "pipeline/system_filters/ColourConverterOutputPin.h"

#include "pipeline/system_filters/ColourConverterFilter.h"
#include "pipeline/system_filters/ColourConverterInputPin.h"
#include "pipeline/framework/MFMediaType.h"

#include <amvideo.h>
#include <uuids.h>
#include <vfwmsgs.h>

#include <algorithm>

TColourConverterOutputPin::TColourConverterOutputPin(TColourConverter& converter, TMFCritSec* lock)
    : TMFBaseOutputPin(L"Colour Converter Output", &converter, lock, nullptr, L"XForm Out"), m_converter(converter)
{
}

HRESULT TColourConverterOutputPin::CheckMediaType(const AM_MEDIA_TYPE* type)
{
    if (!type)
        return E_POINTER;
    TColourConverterInputPin& input = m_converter.Input();
    if (!input.IsConnected())
        return VFW_E_NOT_CONNECTED;
    TRgbFormat offered;
    const TRgbFormat source = input.Format();
    const bool same = RgbFormatFromMediaType(*type, offered) && offered.Source == TRgbSource::Rgb24 &&
                      !offered.TopDown && offered.Width == source.Width && offered.Height == source.Height;
    return same ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT TColourConverterOutputPin::GetMediaType(int position, AM_MEDIA_TYPE* type)
{
    if (!type)
        return E_POINTER;
    if (position < 0)
        return E_INVALIDARG;
    TColourConverterInputPin& input = m_converter.Input();
    if (position > 0 || !input.IsConnected())
        return VFW_S_NO_MORE_ITEMS;
    return MakeRgb24Type(*input.CurrentMediaType(), *type) ? S_OK : E_OUTOFMEMORY;
}

HRESULT TColourConverterOutputPin::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties)
{
    if (!allocator || !properties)
        return E_POINTER;
    const TRgbFormat format = m_converter.Input().Format();
    properties->cBuffers = std::max(properties->cBuffers, 1L);
    properties->cbBuffer = std::max(properties->cbBuffer, long(DibStride(format.Width, 24) * size_t(format.Height)));
    properties->cbAlign = std::max(properties->cbAlign, 1L);
    ALLOCATOR_PROPERTIES actual{};
    const HRESULT hr = allocator->SetProperties(properties, &actual);
    if (FAILED(hr))
        return hr;
    return actual.cbBuffer < properties->cbBuffer ? E_FAIL : S_OK;
}
