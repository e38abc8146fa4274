#include "codecs/raster/ColorManager.h"

#include "codecs/raster/RasterErrors.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

const wchar_t* const kTextInvalidBits = L"Color depth is invalid. Bits per sample must be 1, 2, 4, 8 or 16.";
const wchar_t* const kTextInvalidSamples =
    L"Sample count per pixel does not correspond to the given color scheme.";
const wchar_t* const kTextInvalidSubsampling = L"Subsampling value is invalid. Allowed are 1, 2 and 4.";
const wchar_t* const kTextVerticalSubsampling = L"Vertical subsampling value must be <= horizontal subsampling value.";
const wchar_t* const kTextIndexedMix =
    L"Conversion between indexed and non-indexed pixel formats is not supported.";
const wchar_t* const kTextNoMethod = L"Color conversion failed. Could not find a proper method.";

[[noreturn]] void RaiseConversionError(const wchar_t* text)
{
    throw EColorConversionError(text);
}

template <typename T>
void Store(T& field, T value, bool& needsSetup)
{
    if (field != value) {
        field = value;
        needsSetup = true;
    }
}

bool IsRGBOrder(TColorModel model) { return model == cmRGB || model == cmRGBA; }
bool IsBGROrder(TColorModel model) { return model == cmBGR || model == cmBGRA; }
bool HasAlpha(TColorModel model) { return model == cmGrayAlpha || model == cmRGBA || model == cmBGRA; }

std::uint32_t MaxValue(unsigned bits)
{
    return (1u << bits) - 1;
}

}  // namespace

TColorManager::TColorManager()
{
    SetGamma(1.0f, 2.2f);
}

void TColorManager::SetSourceBits(std::uint8_t value)
{
    if (value == 0 || value > 16)
        RaiseConversionError(kTextInvalidBits);
    Store(m_sourceBits, value, m_needsSetup);
}

void TColorManager::SetTargetBits(std::uint8_t value)
{
    if (value == 0 || value > 16)
        RaiseConversionError(kTextInvalidBits);
    Store(m_targetBits, value, m_needsSetup);
}

void TColorManager::SetSourceSamples(std::uint8_t value)
{
    if (value == 0 || value > 4)
        RaiseConversionError(kTextInvalidSamples);
    Store(m_sourceSamples, value, m_needsSetup);
}

void TColorManager::SetTargetSamples(std::uint8_t value)
{
    if (value == 0 || value > 4)
        RaiseConversionError(kTextInvalidSamples);
    Store(m_targetSamples, value, m_needsSetup);
}

void TColorManager::SetSourceModel(TColorModel model) { Store(m_sourceModel, model, m_needsSetup); }
void TColorManager::SetTargetModel(TColorModel model) { Store(m_targetModel, model, m_needsSetup); }

void TColorManager::SetGamma(float sourceGamma, float screenGamma)
{
    m_sourceGamma = sourceGamma > 0 ? sourceGamma : 1.0f;
    m_screenGamma = screenGamma > 0 ? screenGamma : 2.2f;
    const double exponent = 1.0 / (double(m_sourceGamma) * double(m_screenGamma));
    const unsigned n = m_sourceBits >= 8 ? 255 : MaxValue(m_sourceBits);
    const unsigned m = m_targetBits >= 8 ? 255 : MaxValue(m_targetBits);
    m_gammaMap.fill(0);
    for (unsigned i = 0; i <= n; ++i)
        m_gammaMap[i] = static_cast<std::uint8_t>(std::nearbyint(std::pow(double(i) / n, exponent) * m));
}

void TColorManager::SetYCbCrParameters(std::initializer_list<float> weights, std::uint8_t horz, std::uint8_t vert)
{
    std::copy_n(weights.begin(), std::min<std::size_t>(weights.size(), 3), m_lumaWeights.begin());
    auto valid = [](std::uint8_t factor) { return factor == 1 || factor == 2 || factor == 4; };
    if (!valid(horz) || !valid(vert))
        RaiseConversionError(kTextInvalidSubsampling);
    if (vert > horz)
        RaiseConversionError(kTextVerticalSubsampling);
    m_horzSubsampling = horz;
    m_vertSubsampling = vert;
}

void TColorManager::ConvertRow(TRowSources source, std::uint8_t* target, std::uint32_t count, std::uint8_t mask)
{
    if (m_needsSetup)
        PrepareConversion();
    if (!m_rowConverter)
        RaiseConversionError(kTextNoMethod);
    if (source.empty() || count == 0)
        return;
    (this->*m_rowConverter)(source, target, count, mask);
}

void TColorManager::PrepareConversion()
{
    m_rowConverter = nullptr;
    const bool sourceIndexed = m_sourceModel == cmIndexed || m_sourceModel == cmGray || m_sourceModel == cmGrayAlpha;
    const bool targetIndexed = m_targetModel == cmIndexed || m_targetModel == cmGray;
    if (sourceIndexed != targetIndexed)
        RaiseConversionError(kTextIndexedMix);
    HasAlpha(m_sourceModel) ? SourceFlags.Include(cfHasAlpha) : SourceFlags.Exclude(cfHasAlpha);
    HasAlpha(m_targetModel) ? TargetFlags.Include(cfHasAlpha) : TargetFlags.Exclude(cfHasAlpha);

    const bool source16 = m_sourceBits == 16;
    const bool target16 = m_targetBits == 16;
    const bool toRGB = IsRGBOrder(m_targetModel);
    const bool toBGR = IsBGROrder(m_targetModel);
    switch (m_sourceModel) {
    case cmIndexed:
        if (source16 && target16)
            m_rowConverter = &TColorManager::ConvertIndexed16;
        else if (source16)
            m_rowConverter = &TColorManager::ConvertIndexed16ToSmall;
        else if (target16)
            m_rowConverter = &TColorManager::ConvertIndexedSmallTo16;
        else
            m_rowConverter = &TColorManager::ConvertIndexed;
        break;
    case cmGray:
        if (!source16 && !target16)
            m_rowConverter = &TColorManager::ConvertIndexed;
        else if (m_sourceBits >= 8 && m_targetBits >= 8)
            m_rowConverter = &TColorManager::ConvertGray;
        break;
    case cmGrayAlpha:
        if ((m_sourceBits == 8 || source16) && (m_targetBits == 8 || target16))
            m_rowConverter = &TColorManager::ConvertGray;
        break;
    case cmRGB:
    case cmRGBA:
        if (toRGB)
            m_rowConverter = &TColorManager::ConvertRGBToRGB;
        else if (toBGR)
            m_rowConverter = &TColorManager::ConvertRGBToBGR;
        break;
    case cmBGR:
    case cmBGRA:
        if (toRGB)
            m_rowConverter = &TColorManager::ConvertBGRToRGB;
        else if (toBGR)
            m_rowConverter = &TColorManager::ConvertBGRToBGR;
        break;
    case cmCMYK:
        if (toRGB)
            m_rowConverter = &TColorManager::ConvertCMYKToRGB;
        else if (toBGR)
            m_rowConverter = &TColorManager::ConvertCMYKToBGR;
        break;
    case cmCIELab:
        if (toRGB)
            m_rowConverter = &TColorManager::ConvertLabToRGB;
        else if (toBGR)
            m_rowConverter = &TColorManager::ConvertLabToBGR;
        break;
    case cmYCbCr:
        BuildYCbCrTables();
        if (toRGB)
            m_rowConverter = &TColorManager::ConvertYCbCrToRGB;
        else if (toBGR)
            m_rowConverter = &TColorManager::ConvertYCbCrToBGR;
        break;
    case cmPhotoYCC:
        BuildYCbCrTables();
        if (toRGB)
            m_rowConverter = &TColorManager::ConvertYCCToRGB;
        else if (toBGR)
            m_rowConverter = &TColorManager::ConvertYCCToBGR;
        break;
    default:
        break;
    }
    m_needsSetup = false;
}

void TColorManager::BuildYCbCrTables()
{
    const float kr = m_lumaWeights[0];
    const float kg = m_lumaWeights[1];
    const float kb = m_lumaWeights[2];
    const float cr = 2 - 2 * kr;
    const float cb = 2 - 2 * kb;
    const float crg = kr * cr / kg;
    const float cbg = kb * cb / kg;
    const bool photo = m_sourceModel == cmPhotoYCC;
    for (int i = 0; i < 256; ++i) {
        const float d1 = float(photo ? i - 156 : i - 128);
        const float d2 = float(photo ? i - 137 : i - 128);
        m_crToRed[i] = static_cast<std::int32_t>(std::nearbyint(d2 * cr));
        m_cbToBlue[i] = static_cast<std::int32_t>(std::nearbyint(d1 * cb));
        m_crToGreen[i] = -static_cast<std::int32_t>(std::nearbyint(d2 * crg));
        m_cbToGreen[i] = -static_cast<std::int32_t>(std::nearbyint(d1 * cbg));
    }
}

TRasterPixelFormat TColorManager::PixelFormatFor(int which) const
{
    const unsigned samples = which == 0 ? m_sourceSamples : m_targetSamples;
    const unsigned bits = which == 0 ? m_sourceBits : m_targetBits;
    switch (samples) {
    case 1:
        if (bits == 1)
            return TRasterPixelFormat::Bits1;
        if (bits <= 4)
            return TRasterPixelFormat::Bits4;
        if (bits <= 7)
            return TRasterPixelFormat::Custom;
        return TRasterPixelFormat::Bits8;
    case 3:
        return bits <= 5 ? TRasterPixelFormat::Bits15 : TRasterPixelFormat::Bits24;
    case 4:
        return bits <= 7 ? TRasterPixelFormat::Custom : TRasterPixelFormat::Bits32;
    default:
        return TRasterPixelFormat::Custom;
    }
}

TRasterPalette TColorManager::CreateColorPalette(std::span<const void* const> data, int layout, std::uint32_t count,
                                                 bool bgrOrder) const
{
    const bool wide = layout >= 4;
    const bool planar = (layout & 3) >= 2;
    const std::size_t needed = planar ? 3 : 1;
    if (layout < 0 || layout > 7 || data.size() < needed)
        return {};
    const bool gamma = TargetFlags.Contains(cfApplyGammaMap);
    const bool swap = SourceFlags.Contains(cfSwap16);
    auto value = [&](const void* base, std::size_t index) -> std::uint8_t {
        if (!wide) {
            const std::uint8_t v = static_cast<const std::uint8_t*>(base)[index];
            return gamma ? m_gammaMap[v] : v;
        }
        const auto* bytes = static_cast<const std::uint8_t*>(base) + 2 * index;
        std::uint16_t v;
        std::memcpy(&v, bytes, 2);
        if (swap)
            v = static_cast<std::uint16_t>((v >> 8) | (v << 8));
        const auto scaled = static_cast<std::uint8_t>(v * 255u / 65535u);
        return gamma ? m_gammaMap[scaled] : scaled;
    };

    // Room for every index the target rows can hold, zero beyond the file's entries.
    std::vector<TPaletteEntry> entries(256);
    const std::uint32_t used = std::min<std::uint32_t>(count, 256);
    const std::size_t stride = (layout & 3) == 1 ? 4 : 3;
    for (std::uint32_t i = 0; i < used; ++i) {
        TPaletteEntry& entry = entries[i];
        if (planar) {
            entry.red = value(data[0], i);
            entry.green = value(data[1], i);
            entry.blue = value(data[2], i);
        } else {
            const std::uint8_t first = value(data[0], i * stride);
            entry.green = value(data[0], i * stride + 1);
            const std::uint8_t third = value(data[0], i * stride + 2);
            entry.red = bgrOrder ? third : first;
            entry.blue = bgrOrder ? first : third;
        }
    }

    std::size_t size = used;
    if (m_targetBits <= 8 && m_sourceBits <= 8) {
        const std::uint32_t s = MaxValue(m_sourceBits);
        const std::uint32_t t = MaxValue(m_targetBits);
        if (s != t) {
            // Index values are rescaled by ConvertIndexed in the same way, so the colours stay put.
            if (s > t)
                for (std::uint32_t i = 0; i <= t; ++i)
                    entries[i] = entries[i * s / t];
            else
                for (std::uint32_t i = t + 1; i-- > 0;)
                    entries[i] = entries[i * s / t];
            size = t + 1;
        }
    }
    entries.resize(size);
    return entries;
}

TRasterPalette TColorManager::CreateGrayPalette(bool minIsWhite) const
{
    const unsigned bits = std::min<unsigned>(m_targetBits * m_targetSamples, 8);
    const unsigned size = 1u << bits;
    const unsigned step = size > 1 ? 255 / (size - 1) : 255;
    TRasterPalette entries(size);
    for (unsigned i = 0; i < size; ++i) {
        const auto level = static_cast<std::uint8_t>(i * step);
        const std::uint8_t grey = TargetFlags.Contains(cfApplyGammaMap) ? m_gammaMap[level] : level;
        entries[minIsWhite ? size - 1 - i : i] = TPaletteEntry{grey, grey, grey};
    }
    return entries;
}
