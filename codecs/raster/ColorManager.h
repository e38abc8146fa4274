#pragma once
// Turns rows of samples as a file stores them into rows of the target bitmap's pixel layout, and
// builds the palettes that indexed and grey targets need. A reader configures the source side from
// the image and the target side from its bitmap, then hands every decoded row to ConvertRow; any
// change of a setting makes the next ConvertRow pick its row routine anew.
#include "codecs/raster/RasterTypes.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>

enum TConversionFlag : std::uint8_t { cfHasAlpha, cfApplyGammaMap, cfSwap16, cfLightness255, cfChroma128 };
using TConversionFlags = TSet<TConversionFlag>;

// Row pointers: one for interleaved samples, or one per sample plane.
using TRowSources = std::span<const std::uint8_t* const>;

class TColorManager {
public:
    TColorManager();

    void SetSourceBits(std::uint8_t value);
    void SetTargetBits(std::uint8_t value);
    void SetSourceSamples(std::uint8_t value);
    void SetTargetSamples(std::uint8_t value);
    void SetSourceModel(TColorModel model);
    void SetTargetModel(TColorModel model);
    // Values not above 0 stand for the defaults 1.0 (source) and 2.2 (screen); rebuilds GammaMap for
    // the sample sizes set at the time.
    void SetGamma(float sourceGamma, float screenGamma);
    // Weights of red, green, blue in Y (the ones given replace the current ones); factors 1, 2 or 4.
    void SetYCbCrParameters(std::initializer_list<float> weights, std::uint8_t horz, std::uint8_t vert);

    // Pixel i of count is converted when bit 7 - (i mod 8) of mask is set; the target moves on for
    // every pixel, the source only for converted ones. Raises EColorConversionError when the settings
    // have no routine.
    void ConvertRow(TRowSources source, std::uint8_t* target, std::uint32_t count, std::uint8_t mask);

    // The bitmap format for the source (which == 0) or the target side.
    TRasterPixelFormat PixelFormatFor(int which) const;

    // Layout: 0 RGB triples, 1 quadruples, 2 and 3 three planes, 4 to 7 the same with 16-bit values.
    // data holds one pointer, or three for the planar layouts.
    TRasterPalette CreateColorPalette(std::span<const void* const> data, int layout, std::uint32_t count,
                                      bool bgrOrder) const;
    TRasterPalette CreateGrayPalette(bool minIsWhite) const;

    std::uint8_t SourceBits() const { return m_sourceBits; }
    std::uint8_t TargetBits() const { return m_targetBits; }
    std::uint8_t SourceSamples() const { return m_sourceSamples; }
    std::uint8_t TargetSamples() const { return m_targetSamples; }
    TColorModel SourceModel() const { return m_sourceModel; }
    TColorModel TargetModel() const { return m_targetModel; }
    float SourceGamma() const { return m_sourceGamma; }
    float ScreenGamma() const { return m_screenGamma; }
    const std::array<std::uint8_t, 256>& GammaMap() const { return m_gammaMap; }
    std::uint8_t HorzSubsampling() const { return m_horzSubsampling; }
    std::uint8_t VertSubsampling() const { return m_vertSubsampling; }
    bool NeedsSetup() const { return m_needsSetup; }

    // Readers set these directly.
    TConversionFlags SourceFlags;
    TConversionFlags TargetFlags;

private:
    using TRowConverter = void (TColorManager::*)(TRowSources, std::uint8_t*, std::uint32_t, std::uint8_t);

    void PrepareConversion();
    void BuildYCbCrTables();

    void ConvertIndexed(TRowSources source, std::uint8_t* target, std::uint32_t count, std::uint8_t mask);
    void ConvertIndexed16(TRowSources source, std::uint8_t* target, std::uint32_t count, std::uint8_t mask);
    void ConvertIndexed16ToSmall(TRowSources source, std::uint8_t* target, std::uint32_t count, std::uint8_t mask);
    void ConvertIndexedSmallTo16(TRowSources source, std::uint8_t* target, std::uint32_t count, std::uint8_t mask);
    void ConvertGray(TRowSources source, std::uint8_t* target, std::uint32_t count, std::uint8_t mask);
    void ConvertRGBToRGB(TRowSources source, std::uint8_t* target, std::uint32_t count, std::uint8_t mask);
    void ConvertRGBToBGR(TRowSources source, std::uint8_t* target, std::uint32_t count, std::uint8_t mask);
    void ConvertBGRToRGB(TRowSources source, std::uint8_t* target, std::uint32_t count, std::uint8_t mask);
    void ConvertBGRToBGR(TRowSources source, std::uint8_t* target, std::uint32_t count, std::uint8_t mask);
    void ConvertCMYKToRGB(TRowSources source, std::uint8_t* target, std::uint32_t count, std::uint8_t mask);
    void ConvertCMYKToBGR(TRowSources source, std::uint8_t* target, std::uint32_t count, std::uint8_t mask);
    void ConvertLabToRGB(TRowSources source, std::uint8_t* target, std::uint32_t count, std::uint8_t mask);
    void ConvertLabToBGR(TRowSources source, std::uint8_t* target, std::uint32_t count, std::uint8_t mask);
    void ConvertYCbCrToRGB(TRowSources source, std::uint8_t* target, std::uint32_t count, std::uint8_t mask);
    void ConvertYCbCrToBGR(TRowSources source, std::uint8_t* target, std::uint32_t count, std::uint8_t mask);
    void ConvertYCCToRGB(TRowSources source, std::uint8_t* target, std::uint32_t count, std::uint8_t mask);
    void ConvertYCCToBGR(TRowSources source, std::uint8_t* target, std::uint32_t count, std::uint8_t mask);

    // The shared bodies behind the routines named after their models.
    void ConvertColor(TRowSources source, std::uint8_t* target, std::uint32_t count, std::uint8_t mask,
                      bool swapOrder);
    void ConvertCMYK(TRowSources source, std::uint8_t* target, std::uint32_t count, std::uint8_t mask, bool bgr);
    void ConvertLab(TRowSources source, std::uint8_t* target, std::uint32_t count, std::uint8_t mask, bool bgr);
    void ConvertYCbCr(TRowSources source, std::uint8_t* target, std::uint32_t count, std::uint8_t mask, bool bgr);
    void ConvertIndexedBits(TRowSources source, std::uint8_t* target, std::uint32_t count, std::uint8_t mask,
                            bool source16, bool target16);

    bool m_needsSetup = true;
    std::uint8_t m_sourceBits = 8;
    std::uint8_t m_targetBits = 8;
    std::uint8_t m_sourceSamples = 3;
    std::uint8_t m_targetSamples = 3;
    float m_sourceGamma = 1.0f;
    float m_screenGamma = 2.2f;
    std::array<std::uint8_t, 256> m_gammaMap{};
    std::array<float, 3> m_lumaWeights{0.299f, 0.587f, 0.114f};
    std::uint8_t m_horzSubsampling = 1;
    std::uint8_t m_vertSubsampling = 1;
    std::array<std::int32_t, 256> m_crToRed{};
    std::array<std::int32_t, 256> m_cbToBlue{};
    std::array<std::int32_t, 256> m_crToGreen{};
    std::array<std::int32_t, 256> m_cbToGreen{};
    TColorModel m_sourceModel = cmRGB;
    TColorModel m_targetModel = cmBGR;
    TRowConverter m_rowConverter = nullptr;
};

// True when pixel i of a row is converted under mask.
constexpr bool MaskSelects(std::uint8_t mask, std::uint32_t i)
{
    return (mask >> (7 - (i & 7))) & 1;
}
