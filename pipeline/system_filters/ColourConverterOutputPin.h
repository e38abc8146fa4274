#pragma once
// The converter's output: offers bottom-up RGB24 of the input's picture once the input is connected.
#include "pipeline/framework/MFBaseOutputPin.h"

class TColourConverter;

class TColourConverterOutputPin : public TMFBaseOutputPin {
public:
    TColourConverterOutputPin(TColourConverter& converter, TMFCritSec* lock);

    HRESULT CheckMediaType(const AM_MEDIA_TYPE* type) override;
    HRESULT GetMediaType(int position, AM_MEDIA_TYPE* type) override;
    HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) override;

private:
    TColourConverter& m_converter;
};
