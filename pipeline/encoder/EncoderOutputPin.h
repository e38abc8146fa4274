#pragma once
// The encoder's output: the muxed file as a byte stream for the file writer. Each sample carries its
// byte position in the file as its start time (and the position after it as its stop time), so the
// writer puts it in place, also when a container goes back to patch its header.
#include "pipeline/encoder/EncoderError.h"
#include "pipeline/encoder/EncoderOutput.h"
#include "pipeline/framework/MFBaseOutputPin.h"

class TEncoderFilter;

// A sample that the writer did not take.
class EDeliveryError : public EEncoderError {
public:
    explicit EDeliveryError(HRESULT result);
    HRESULT Result() const { return m_result; }

private:
    HRESULT m_result;
};

class TEncoderOutputPin : public TMFBaseOutputPin, public TEncoderOutput {
public:
    TEncoderOutputPin(TEncoderFilter& encoder, TMFCritSec* lock, HRESULT* result);

    HRESULT CheckMediaType(const AM_MEDIA_TYPE* type) override;
    HRESULT GetMediaType(int position, AM_MEDIA_TYPE* type) override;
    HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) override;
    HRESULT CompleteConnect(IPin* receivePin) override;

    // TEncoderOutput: raises EDeliveryError.
    void Write(uint64_t position, const uint8_t* data, size_t size) override;

private:
    TEncoderFilter& m_encoder;
};
