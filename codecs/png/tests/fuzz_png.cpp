// Any bytes through both readers and, when a picture came out, through the writer and back.
#include "codecs/png/tests/PngTestFiles.h"

#include "codecs/png/ChunkIHDR.h"
#include "codecs/png/PngEditing.h"
#include "codecs/png/PngPixels.h"
#include "rtl/Exceptions.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const TBytes bytes(data, data + size);
    TTestPng quiet(true);
    quiet.Load(bytes);
    // What the skin library does to its pictures: alpha added, resized, faded, written.
    if (const TChunkIHDR* header = quiet.Header(); header && header->HasPixels()) {
        const int width = static_cast<int>(header->Width);
        const int height = static_cast<int>(header->Height);
        AddAlphaChannel(quiet);
        ResizePixelStore(quiet, width % 7 + 1, height / 2 + 1);
        FadePng(quiet, size % 256);
        (void)quiet.Save();
    }
    TTestPng strict;
    try {
        strict.Load(bytes);
    } catch (const Exception&) {
        return 0;
    }
    if (const TChunkIHDR* header = strict.Header()) {
        if (header->HasPixels() && header->Width > 0) {
            (void)TransparencyKind(strict);
            try {
                (void)GetPngPixel(strict, 0, 0);
                (void)KeyColor(strict);
                // What colour-keyed drawing asks for; large pictures would only cost time.
                if (uint64_t{header->Width} * header->Height <= (1u << 20)) {
                    const size_t stride = (size_t{header->Width} + 31) / 32 * 4;
                    std::vector<uint8_t> mask(stride * header->Height);
                    KeyMaskBits(strict, mask.data(), stride);
                }
            } catch (const Exception&) {
                // a palette index without an entry
            }
        }
    }
    // A copy writes what the original does.
    TTestPng copy;
    copy.CopyFrom(strict);
    const TBytes written = copy.Save();
    TTestPng reread;
    try {
        reread.Load(written);
    } catch (const Exception&) {
        // pictures without a header or data do not come back
    }
    return 0;
}
