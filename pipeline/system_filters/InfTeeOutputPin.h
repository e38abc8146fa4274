#pragma once
// One output of the tee: offers the input's type and sends a copy of each input sample, with its times
// and flags, in a buffer of its own allocator.
#include "pipeline/framework/MFBaseOutputPin.h"

class TInfTeeFilter;

class TInfTeeOutputPin : public TMFBaseOutputPin {
public:
    TInfTeeOutputPin(TInfTeeFilter& tee, TMFCritSec* lock, String pinName);

    HRESULT CheckMediaType(const AM_MEDIA_TYPE* type) override;
    HRESULT GetMediaType(int position, AM_MEDIA_TYPE* type) override;
    HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) override;
    HRESULT CompleteConnect(IPin* receivePin) override;

    HRESULT DeliverCopy(IMediaSample* source);

private:
    TInfTeeFilter& m_tee;
};
