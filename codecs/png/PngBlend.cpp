#include "codecs/png/PngBlend.h"

#include "codecs/png/ChunkIHDR.h"
#include "codecs/png/ChunktRNS.h"
#include "codecs/png/PngContainer.h"
#include "codecs/png/PngPixels.h"
#include "codecs/png/RowCodec.h"

namespace {

uint8_t Blend(uint8_t alpha, uint8_t source, uint8_t dest)
{
    return static_cast<uint8_t>((alpha * source + (255 - alpha) * dest + 255) / 256);
}

}  // namespace

void BlendPngPixels(const TPngContainer& png, uint8_t* target, int width, int height)
{
    const TChunkIHDR* header = png.Header();
    if (!header || !header->HasPixels() || header->Width == 0 || header->Height == 0 || width <= 0 || height <= 0)
        return;
    const auto* trns = png.ChunkItems().FindByClass<TChunktRNS>();
    const int bits = header->StoreBitsPerPixel();
    for (int j = 0; j < height; ++j) {
        const auto y = static_cast<uint32_t>(uint64_t(j) * header->Height / static_cast<uint32_t>(height));
        const uint8_t* row = header->RowBits(y);
        const uint8_t* alphaRow = header->AlphaRow(y);
        uint8_t* out = target + size_t(j) * size_t(width) * 4;
        for (int i = 0; i < width; ++i, out += 4) {
            const auto x = static_cast<uint32_t>(uint64_t(i) * header->Width / static_cast<uint32_t>(width));
            uint8_t alpha = alphaRow ? alphaRow[x] : 255;
            uint8_t blue, green, red;
            if (bits == 24) {
                blue = row[3 * x];
                green = row[3 * x + 1];
                red = row[3 * x + 2];
            } else if (header->ColorType == 4) {
                blue = green = red = row[x];  // the grey index itself
            } else {
                const uint8_t index = GetStoreIndex(row, bits, x);
                alpha = trns ? trns->AlphaValues[index] : 255;
                const uint32_t color = PaletteColor(png, index);
                red = color & 0xFF;
                green = (color >> 8) & 0xFF;
                blue = (color >> 16) & 0xFF;
            }
            out[0] = Blend(alpha, blue, out[0]);
            out[1] = Blend(alpha, green, out[1]);
            out[2] = Blend(alpha, red, out[2]);
        }
    }
}
