#pragma once
// Where the muxed file goes: bytes at absolute positions, since the containers go back to patch
// their headers and indexes when they finish.
#include <cstddef>
#include <cstdint>

class TEncoderOutput {
public:
    virtual ~TEncoderOutput() = default;
    // Raises an exception when the bytes could not be written.
    virtual void Write(uint64_t position, const uint8_t* data, size_t size) = 0;
};
