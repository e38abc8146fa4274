#include "pipeline/system_filters/ColourConverterInputPin.h"

#include "pipeline/system_filters/ColourConverterFilter.h"
#include "pipeline/system_filters/ColourConverterOutputPin.h"

#include <vfwmsgs.h>
#include <wrl/client.h>

TColourConverterInputPin::TColourConverterInputPin(TColourConverter& converter, TMFCritSec* lock)
    : TMFBaseInputPin(L"Colour Converter Input", &converter, lock, nullptr, L"Input"), m_converter(converter)
{
}

HRESULT TColourConverterInputPin::CheckMediaType(const AM_MEDIA_TYPE* type)
{
    if (!type)
        return E_POINTER;
    TRgbFormat format;
    return RgbFormatFromMediaType(*type, format) ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

TRgbFormat TColourConverterInputPin::Format()
{
    TRgbFormat format;
    RgbFormatFromMediaType(*CurrentMediaType(), format);
    return format;
}

HRESULT STDMETHODCALLTYPE TColourConverterInputPin::Receive(IMediaSample* sample)
{
    HRESULT hr = TMFBaseInputPin::Receive(sample);
    if (hr != S_OK)
        return hr;
    TColourConverterOutputPin& output = m_converter.Output();
    if (!output.IsConnected())
        return S_OK;
    const TRgbFormat format = Format();
    const size_t fromSize = DibStride(format.Width, BitsPerPixel(format.Source)) * size_t(format.Height);
    const size_t toSize = DibStride(format.Width, 24) * size_t(format.Height);
    const AM_SAMPLE2_PROPERTIES& props = *SampleProps();
    if (!props.pbBuffer || props.lActual < 0 || size_t(props.lActual) < fromSize)
        return E_INVALIDARG;  // a short frame: converting it would read past its end

    Microsoft::WRL::ComPtr<IMediaSample> converted;
    hr = output.GetDeliveryBuffer(converted.GetAddressOf(), nullptr, nullptr, 0);
    if (FAILED(hr))
        return hr;
    BYTE* to = nullptr;
    if (FAILED(converted->GetPointer(&to)) || size_t(converted->GetSize()) < toSize)
        return E_FAIL;
    ConvertToRgb24(format.Source, props.pbBuffer, format.Width, format.Height, format.TopDown, to, format.Palette);
    converted->SetActualDataLength(long(toSize));
    REFERENCE_TIME start = props.tStart, stop = props.tStop;
    if (props.dwSampleFlags & AM_SAMPLE_TIMEVALID)
        converted->SetTime(&start, (props.dwSampleFlags & AM_SAMPLE_STOPVALID) ? &stop : nullptr);
    converted->SetSyncPoint(TRUE);  // every converted frame stands alone
    converted->SetPreroll((props.dwSampleFlags & AM_SAMPLE_PREROLL) != 0);
    converted->SetDiscontinuity((props.dwSampleFlags & AM_SAMPLE_DATADISCONTINUITY) != 0);
    return output.Deliver(converted.Get());
}

HRESULT STDMETHODCALLTYPE TColourConverterInputPin::EndOfStream()
{
    const HRESULT hr = CheckStreaming();
    if (hr != S_OK)
        return hr;
    TColourConverterOutputPin& output = m_converter.Output();
    return output.IsConnected() ? output.DeliverEndOfStream() : S_OK;
}

HRESULT STDMETHODCALLTYPE TColourConverterInputPin::BeginFlush()
{
    const HRESULT hr = TMFBaseInputPin::BeginFlush();
    if (FAILED(hr))
        return hr;
    TColourConverterOutputPin& output = m_converter.Output();
    return output.IsConnected() ? output.DeliverBeginFlush() : S_OK;
}

HRESULT STDMETHODCALLTYPE TColourConverterInputPin::EndFlush()
{
    TColourConverterOutputPin& output = m_converter.Output();
    if (output.IsConnected())
        output.DeliverEndFlush();
    return TMFBaseInputPin::EndFlush();
}

HRESULT STDMETHODCALLTYPE TColourConverterInputPin::NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate)
{
    TMFBaseInputPin::NewSegment(start, stop, rate);
    TColourConverterOutputPin& output = m_converter.Output();
    return output.IsConnected() ? output.DeliverNewSegment(start, stop, rate) : S_OK;
}
