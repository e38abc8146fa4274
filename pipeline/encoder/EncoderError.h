#pragma once
// The encoder core's failures: a bad parameter, or a call of FFmpeg that did not succeed.
#include "rtl/Exceptions.h"

#include <string>

class EEncoderError : public Exception {
public:
    using Exception::Exception;
};

// Raises EEncoderError naming the step and FFmpeg's own text when result is one of FFmpeg's error codes.
int CheckAv(int result, const char* step);

[[noreturn]] void RaiseEncoderError(const std::string& message);
