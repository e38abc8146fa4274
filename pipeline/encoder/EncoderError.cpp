#include "pipeline/encoder/EncoderError.h"

extern "C" {
#include <libavutil/error.h>
}

void RaiseEncoderError(const std::string& message)
{
    throw EEncoderError(Utf8ToString(message));
}

int CheckAv(int result, const char* step)
{
    if (result >= 0)
        return result;
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(result, text, sizeof(text));
    RaiseEncoderError(std::string(step) + ": " + text);
}
