#pragma once
// The DirectShow side of the encoder's formats: which media types its pins take and offer.
#include "pipeline/encoder/EncoderParams.h"

#include <windows.h>
#include <strmif.h>

// False unless the type is uncompressed RGB video (VIDEOINFOHEADER) that the encoder takes.
bool VideoInputFromMediaType(const AM_MEDIA_TYPE& type, TVideoInput& input);
// False unless the type is PCM or float sound (WAVEFORMATEX) that the encoder takes.
bool AudioInputFromMediaType(const AM_MEDIA_TYPE& type, TAudioInput& input);
// The byte-stream subtype of a format's files; GUID_NULL for those DirectShow has none for.
GUID StreamSubtype(int formatCode);
