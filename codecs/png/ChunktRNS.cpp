#include "codecs/png/ChunktRNS.h"

#include "codecs/png/ChunkIHDR.h"
#include "codecs/png/ChunkPLTE.h"
#include "codecs/png/PngBytes.h"
#include "codecs/png/PngContainer.h"
#include "codecs/png/PngErrors.h"

#include <algorithm>
#include <cstring>

namespace {

uint32_t MakeColor(uint8_t red, uint8_t green, uint8_t blue)
{
    return red | (uint32_t{green} << 8) | (uint32_t{blue} << 16);
}

}  // namespace

void TChunktRNS::Assign(const TChunk& source)
{
    if (const auto* other = dynamic_cast<const TChunktRNS*>(&source)) {
        std::copy(std::begin(other->AlphaValues), std::end(other->AlphaValues), AlphaValues);
        KeyIsBinary = other->KeyIsBinary;
    }
    TChunk::Assign(source);
}

bool TChunktRNS::LoadFromStream(TPngSource& stream, const TChunkKind& type, uint32_t size)
{
    if (!TChunk::LoadFromStream(stream, type, size))
        return false;
    if (size > 256)
        return Refuse<EPNGInvalidPalette>(kPngTextInvalidPalette);
    std::fill(std::begin(AlphaValues), std::end(AlphaValues), uint8_t{255});
    std::copy(Payload().begin(), Payload().end(), AlphaValues);
    const uint8_t colorType = OwnerHeader().ColorType;
    if (colorType == 0 || colorType == 2)
        KeyIsBinary = true;
    else if (colorType == 3)
        KeyIsBinary = std::count_if(Payload().begin(), Payload().end(), [](uint8_t a) { return a != 255; }) == 1;
    else
        KeyIsBinary = false;
    return true;
}

bool TChunktRNS::SaveToStream(TPngSink& stream)
{
    if (PayloadSize() <= 256)
        std::copy_n(AlphaValues, PayloadSize(), Payload().begin());
    WriteChunk(stream);
    return true;
}

std::array<uint16_t, 3> TChunktRNS::KeySamples() const
{
    std::vector<uint8_t> bytes(Payload());
    bytes.resize(6, 0);
    return {ReadBigEndian16(bytes.data()), ReadBigEndian16(bytes.data() + 2), ReadBigEndian16(bytes.data() + 4)};
}

void TChunktRNS::SetGreyKeySample(uint16_t sample)
{
    // Writing refreshes the chunk from the alpha values, which hold the bytes read.
    ResizePayload(2);
    WriteBigEndian16(Payload().data(), sample);
    WriteBigEndian16(AlphaValues, sample);
}

int TChunktRNS::KeyIndex() const
{
    for (uint32_t i = 0; i < PayloadSize() && i < 256; ++i)
        if (AlphaValues[i] == 0)
            return static_cast<int>(i);
    return -1;
}

uint32_t TChunktRNS::GetKeyColor() const
{
    const TChunkIHDR& header = OwnerHeader();
    const auto& gamma = OwnerImage().ReadGamma();
    const std::array<uint16_t, 3> key = KeySamples();
    // The value the store holds for a sample: the high byte of a 16-bit sample, a low-depth grey
    // sample on the grey ramp.
    auto held = [&](int i) -> uint8_t {
        return header.BitDepth == 16 ? static_cast<uint8_t>(key[i] >> 8) : static_cast<uint8_t>(key[i]);
    };
    switch (header.ColorType) {
    case 0: {
        if (header.BitDepth >= 8)
            return MakeColor(gamma[held(0)], gamma[held(0)], gamma[held(0)]);
        const uint32_t maxSample = (1u << header.BitDepth) - 1;
        const uint32_t level = (key[0] & maxSample) * 255 / maxSample;
        return MakeColor(gamma[level], gamma[level], gamma[level]);
    }
    case 2: return MakeColor(gamma[held(0)], gamma[held(1)], gamma[held(2)]);
    case 3: {
        const int index = KeyIndex();
        if (index < 0)
            return 0;
        const TRgbQuad& q = header.DibInfo.bmiColors[index];
        return MakeColor(q.rgbRed, q.rgbGreen, q.rgbBlue);
    }
    default: return 0;
    }
}

void TChunktRNS::SetKeyColor(uint32_t color)
{
    const uint8_t red = color & 0xFF;
    const uint8_t green = (color >> 8) & 0xFF;
    const uint8_t blue = (color >> 16) & 0xFF;
    std::fill(std::begin(AlphaValues), std::end(AlphaValues), uint8_t{0});
    KeyIsBinary = true;
    TChunkIHDR& header = OwnerHeader();
    header.KeyPlane.clear();  // the samples read no longer name the key
    switch (header.ColorType) {
    case 0:
        ResizePayload(2);
        WriteBigEndian16(Payload().data(), red);
        break;
    case 2:
        ResizePayload(6);
        WriteBigEndian16(Payload().data(), red);
        WriteBigEndian16(Payload().data() + 2, green);
        WriteBigEndian16(Payload().data() + 4, blue);
        break;
    case 3: {
        // A colour that no entry holds makes the palette's last entry the key, so that the chunk
        // stays no longer than the palette.
        const auto* palette = OwnerImage().ChunkItems().FindByClass<TChunkPLTE>();
        const uint32_t entries = palette && palette->EntryCount > 0 ? std::min<uint32_t>(palette->EntryCount, 256) : 256;
        uint32_t index = entries - 1;
        for (uint32_t i = 0; i < entries; ++i) {
            const TRgbQuad& q = header.DibInfo.bmiColors[i];
            if (q.rgbRed == red && q.rgbGreen == green && q.rgbBlue == blue) {
                index = i;
                break;
            }
        }
        std::fill_n(AlphaValues, index, uint8_t{255});
        ResizePayload(index + 1);
        std::copy_n(AlphaValues, index + 1, Payload().begin());
        break;
    }
    default: break;
    }
}
