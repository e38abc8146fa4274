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

TPngRgba PixelRgba(const TPngContainer& png, const TChunktRNS* trns, uint32_t x, uint32_t y)
{
    const TChunkIHDR& header = *png.Header();
    const uint8_t* row = header.RowBits(y);
    const uint8_t* alphaRow = header.AlphaRow(y);
    const uint8_t alpha = alphaRow ? alphaRow[x] : 255;
    const int bits = header.StoreBitsPerPixel();
    if (bits == 24)
        return {row[3 * x + 2], row[3 * x + 1], row[3 * x], alpha};
    if (header.ColorType == 4)
        return {row[x], row[x], row[x], alpha};
    const uint8_t index = GetStoreIndex(row, bits, x);
    if (header.ColorType == 0) {
        const TRgbQuad& q = header.DibInfo.bmiColors[index];
        return {q.rgbRed, q.rgbGreen, q.rgbBlue, alpha};
    }
    const uint32_t color = PaletteColor(png, index);
    return {static_cast<uint8_t>(color & 0xFF), static_cast<uint8_t>((color >> 8) & 0xFF),
            static_cast<uint8_t>((color >> 16) & 0xFF), trns ? trns->AlphaValues[index] : uint8_t{255}};
}

void BlendPngPixels(const TPngContainer& png, uint8_t* target, int width, int height)
{
    const TChunkIHDR* header = png.Header();
    if (!header || !header->HasPixels() || header->Width == 0 || header->Height == 0 || width <= 0 || height <= 0)
        return;
    const auto* trns = png.ChunkItems().FindByClass<TChunktRNS>();
    for (int j = 0; j < height; ++j) {
        const auto y = static_cast<uint32_t>(uint64_t(j) * header->Height / static_cast<uint32_t>(height));
        uint8_t* out = target + size_t(j) * size_t(width) * 4;
        for (int i = 0; i < width; ++i, out += 4) {
            const auto x = static_cast<uint32_t>(uint64_t(i) * header->Width / static_cast<uint32_t>(width));
            const TPngRgba pixel = PixelRgba(png, trns, x, y);
            out[0] = Blend(pixel.Alpha, pixel.Blue, out[0]);
            out[1] = Blend(pixel.Alpha, pixel.Green, out[1]);
            out[2] = Blend(pixel.Alpha, pixel.Red, out[2]);
        }
    }
}
