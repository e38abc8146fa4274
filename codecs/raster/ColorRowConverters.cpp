// The row routines of TColorManager; PrepareConversion picks one of them for the current settings.
#include "codecs/raster/ColorManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

std::uint16_t Load16(const std::uint8_t* p)
{
    std::uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

void Store16(std::uint8_t* p, std::uint32_t v)
{
    const auto value = static_cast<std::uint16_t>(v);
    std::memcpy(p, &value, 2);
}

std::uint16_t Swap16(std::uint16_t v)
{
    return static_cast<std::uint16_t>((v >> 8) | (v << 8));
}

std::uint8_t Clamp255(std::int64_t v)
{
    return static_cast<std::uint8_t>(std::clamp<std::int64_t>(v, 0, 255));
}

// One 8-bit target pixel in the order the target model asks for.
void PutPixel(std::uint8_t* target, std::uint8_t red, std::uint8_t green, std::uint8_t blue, bool bgr)
{
    target[0] = bgr ? blue : red;
    target[1] = green;
    target[2] = bgr ? red : blue;
}

// Reads the samples of consecutive pixels, interleaved in one row or one plane per sample.
class TSampleReader {
public:
    TSampleReader(TRowSources source, unsigned samplesPerPixel, bool wide, bool planar)
        : m_source(source), m_step(samplesPerPixel), m_bytes(wide ? 2 : 1), m_planar(planar)
    {
    }
    // The raw value of sample k of the current pixel, in host order.
    std::uint32_t Get(unsigned k) const
    {
        const std::uint8_t* p;
        if (m_planar) {
            if (k >= m_source.size())
                return 0;
            p = m_source[k] + m_pixel * m_bytes;
        } else {
            p = m_source[0] + (m_pixel * m_step + k) * m_bytes;
        }
        return m_bytes == 2 ? Load16(p) : *p;
    }
    void Next() { ++m_pixel; }

private:
    TRowSources m_source;
    std::size_t m_step;
    std::size_t m_bytes;
    bool m_planar;
    std::size_t m_pixel = 0;
};

// The inverse of L*a*b*'s companding function: a cube above (6/29)^3, the straight segment below.
long double LabInverse(long double t)
{
    constexpr long double kEdge = 6.0L / 29;
    return t > kEdge ? t * t * t : 3 * kEdge * kEdge * (t - 4.0L / 29);
}

}  // namespace

void TColorManager::ConvertColor(TRowSources source, std::uint8_t* target, std::uint32_t count, std::uint8_t mask,
                                 bool swapOrder)
{
    const bool source16 = m_sourceBits == 16;
    const bool target16 = m_targetBits == 16;
    if ((m_sourceBits != 8 && !source16) || (m_targetBits != 8 && !target16))
        return;
    const bool sourceAlpha = SourceFlags.Contains(cfHasAlpha);
    const bool targetAlpha = TargetFlags.Contains(cfHasAlpha);
    const bool gamma = TargetFlags.Contains(cfApplyGammaMap);
    const bool swap = SourceFlags.Contains(cfSwap16);
    // The common case of photos (interleaved 8-bit triples, every pixel) in one tight loop.
    if (!source16 && !target16 && !gamma && !sourceAlpha && !targetAlpha && mask == 0xFF && source.size() == 1) {
        const std::uint8_t* in = source[0];
        for (std::uint32_t i = 0; i < count; ++i, in += 3, target += 3) {
            const std::uint8_t first = in[0];
            target[1] = in[1];
            target[0] = swapOrder ? in[2] : first;
            target[2] = swapOrder ? first : in[2];
        }
        return;
    }
    TSampleReader reader(source, sourceAlpha ? 4 : 3, source16, source.size() > 1);
    const std::size_t targetStep = (targetAlpha ? 4 : 3) * (target16 ? 2 : 1);

    auto colour = [&](std::uint32_t v) -> std::uint32_t {
        if (source16) {
            if (swap)
                v = Swap16(static_cast<std::uint16_t>(v));
            if (target16)
                return v;
            v = v * 255 / 65535;
        } else if (target16) {
            return v * 257;
        }
        return gamma ? m_gammaMap[v] : v;
    };
    auto alpha = [&](std::uint32_t v) -> std::uint32_t {
        if (source16) {
            if (swap)
                v = Swap16(static_cast<std::uint16_t>(v));
            return target16 ? v : v * 255 / 65535;
        }
        return target16 ? v * 257 : v;
    };
    auto put = [&](std::uint8_t* p, unsigned k, std::uint32_t v) {
        if (target16)
            Store16(p + 2 * k, v);
        else
            p[k] = static_cast<std::uint8_t>(v);
    };

    for (std::uint32_t i = 0; i < count; ++i, target += targetStep) {
        if (!MaskSelects(mask, i))
            continue;
        const std::uint32_t first = colour(reader.Get(0));
        const std::uint32_t second = colour(reader.Get(1));
        const std::uint32_t third = colour(reader.Get(2));
        put(target, 0, swapOrder ? third : first);
        put(target, 1, second);
        put(target, 2, swapOrder ? first : third);
        if (sourceAlpha && targetAlpha)
            put(target, 3, alpha(reader.Get(3)));
        reader.Next();
    }
}

void TColorManager::ConvertRGBToRGB(TRowSources s, std::uint8_t* t, std::uint32_t c, std::uint8_t m) { ConvertColor(s, t, c, m, false); }
void TColorManager::ConvertRGBToBGR(TRowSources s, std::uint8_t* t, std::uint32_t c, std::uint8_t m) { ConvertColor(s, t, c, m, true); }
void TColorManager::ConvertBGRToRGB(TRowSources s, std::uint8_t* t, std::uint32_t c, std::uint8_t m) { ConvertColor(s, t, c, m, true); }
void TColorManager::ConvertBGRToBGR(TRowSources s, std::uint8_t* t, std::uint32_t c, std::uint8_t m) { ConvertColor(s, t, c, m, false); }

void TColorManager::ConvertIndexedBits(TRowSources source, std::uint8_t* target, std::uint32_t count,
                                       std::uint8_t mask, bool source16, bool target16)
{
    const unsigned sourceBits = m_sourceBits;
    const unsigned targetBits = m_targetBits;
    if ((!source16 && sourceBits > 8) || (!target16 && targetBits > 8))
        return;
    const bool swap = SourceFlags.Contains(cfSwap16);
    const std::uint8_t* in = source[0];
    if (mask == 0xFF && sourceBits == targetBits && !(source16 && swap)) {
        std::memcpy(target, in, (std::size_t(count) * sourceBits + 7) / 8);
        return;
    }
    const std::uint32_t sourceMax = source16 ? 65535 : (1u << sourceBits) - 1;
    const std::uint32_t targetMax = target16 ? 65535 : (1u << targetBits) - 1;
    const unsigned perByte = target16 ? 1 : 8 / targetBits;
    std::size_t bitPosition = 0;  // of the next source sample
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!MaskSelects(mask, i))
            continue;
        std::uint32_t v;
        if (source16) {
            v = Load16(in + bitPosition / 8);
            if (swap)
                v = Swap16(static_cast<std::uint16_t>(v));
            bitPosition += 16;
        } else {
            // Sizes that do not divide 8 (3, 5, 6, 7 bits) let a sample straddle two bytes.
            const unsigned offset = bitPosition % 8;
            const std::uint8_t* byte = in + bitPosition / 8;
            const unsigned window = offset + sourceBits > 8 ? (byte[0] << 8 | byte[1]) : byte[0] << 8;
            v = (window >> (16 - sourceBits - offset)) & sourceMax;
            bitPosition += sourceBits;
        }
        const std::uint32_t converted = sourceMax == targetMax ? v : v * targetMax / sourceMax;
        if (target16) {
            Store16(target + 2 * std::size_t(i), swap ? Swap16(static_cast<std::uint16_t>(converted)) : converted);
        } else {
            std::uint8_t& byte = target[i / perByte];
            const unsigned shift = 8 - targetBits * (i % perByte + 1);
            const auto fieldMask = static_cast<std::uint8_t>(targetMax << shift);
            byte = static_cast<std::uint8_t>((byte & ~fieldMask) | ((converted << shift) & fieldMask));
        }
    }
}

void TColorManager::ConvertIndexed(TRowSources s, std::uint8_t* t, std::uint32_t c, std::uint8_t m) { ConvertIndexedBits(s, t, c, m, false, false); }
void TColorManager::ConvertIndexed16(TRowSources s, std::uint8_t* t, std::uint32_t c, std::uint8_t m) { ConvertIndexedBits(s, t, c, m, true, true); }
void TColorManager::ConvertIndexed16ToSmall(TRowSources s, std::uint8_t* t, std::uint32_t c, std::uint8_t m) { ConvertIndexedBits(s, t, c, m, true, false); }
void TColorManager::ConvertIndexedSmallTo16(TRowSources s, std::uint8_t* t, std::uint32_t c, std::uint8_t m) { ConvertIndexedBits(s, t, c, m, false, true); }

void TColorManager::ConvertGray(TRowSources source, std::uint8_t* target, std::uint32_t count, std::uint8_t mask)
{
    const bool source16 = m_sourceBits == 16;
    const bool target16 = m_targetBits == 16;
    if ((m_sourceBits != 8 && !source16) || (m_targetBits != 8 && !target16))
        return;
    const bool swap = SourceFlags.Contains(cfSwap16);
    TSampleReader reader(source, SourceFlags.Contains(cfHasAlpha) ? 2 : 1, source16, source.size() > 1);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!MaskSelects(mask, i))
            continue;
        std::uint32_t v = reader.Get(0);
        reader.Next();
        if (source16 && swap)
            v = Swap16(static_cast<std::uint16_t>(v));
        if (target16)
            Store16(target + 2 * std::size_t(i), source16 ? v : v * 257);
        else
            target[i] = static_cast<std::uint8_t>(source16 ? v * 255 / 65535 : v);
    }
}

void TColorManager::ConvertCMYK(TRowSources source, std::uint8_t* target, std::uint32_t count, std::uint8_t mask,
                                bool bgr)
{
    const bool source16 = m_sourceBits == 16;
    if ((m_sourceBits != 8 && !source16) || m_targetBits != 8)
        return;
    TSampleReader reader(source, 4, source16, source.size() == 4);
    const std::size_t targetStep = TargetFlags.Contains(cfHasAlpha) ? 4 : 3;
    // 64-bit: the product of two 16-bit samples does not fit Windows' 32-bit long.
    auto colour = [&](std::int64_t ink, std::int64_t black) -> std::uint8_t {
        if (source16)
            return Clamp255(255 - ((ink + black - ink * black / 65535) * 255 / 65535));
        return Clamp255(255 - ink - black + ink * black / 255);
    };
    for (std::uint32_t i = 0; i < count; ++i, target += targetStep) {
        if (!MaskSelects(mask, i))
            continue;
        const std::int64_t black = reader.Get(3);
        const std::uint8_t red = colour(reader.Get(0), black);
        const std::uint8_t green = colour(reader.Get(1), black);
        const std::uint8_t blue = colour(reader.Get(2), black);
        reader.Next();
        PutPixel(target, red, green, blue, bgr);
    }
}

void TColorManager::ConvertCMYKToRGB(TRowSources s, std::uint8_t* t, std::uint32_t c, std::uint8_t m) { ConvertCMYK(s, t, c, m, false); }
void TColorManager::ConvertCMYKToBGR(TRowSources s, std::uint8_t* t, std::uint32_t c, std::uint8_t m) { ConvertCMYK(s, t, c, m, true); }

void TColorManager::ConvertLab(TRowSources source, std::uint8_t* target, std::uint32_t count, std::uint8_t mask,
                               bool bgr)
{
    const bool source16 = m_sourceBits == 16;
    if ((m_sourceBits != 8 && !source16) || m_targetBits != 8)
        return;
    const bool lightness255 = SourceFlags.Contains(cfLightness255);
    const bool chroma128 = SourceFlags.Contains(cfChroma128);
    TSampleReader reader(source, 3, source16, source.size() > 1);
    const std::size_t targetStep = TargetFlags.Contains(cfHasAlpha) ? 4 : 3;
    // 16-bit samples: L* over the whole range, a* and b* in 1/256 steps.
    auto lightness = [&](std::uint32_t v) -> long double {
        if (source16)
            return v / 655.35L;
        return lightness255 ? v / 2.55L : (long double)v;
    };
    auto chroma = [&](std::uint32_t v) -> long double {
        if (source16)
            return chroma128 ? (int(v) - 32768) / 256.0L : static_cast<std::int16_t>(v) / 256.0L;
        return chroma128 ? (long double)(int(v) - 128) : (long double)static_cast<std::int8_t>(v);
    };
    // The matrix gives linear light; the bitmap holds sRGB, whose transfer curve brightens the darks.
    auto channel = [](long double v) {
        if (v > 0.0031308L)
            v = 1.055L * std::pow(v, 1 / 2.4L) - 0.055L;
        else
            v *= 12.92L;
        return Clamp255(static_cast<long>(std::nearbyint(std::clamp(v, -1.0L, 2.0L) * 255)));
    };
    for (std::uint32_t i = 0; i < count; ++i, target += targetStep) {
        if (!MaskSelects(mask, i))
            continue;
        const long double l = lightness(reader.Get(0));
        const long double a = chroma(reader.Get(1));
        const long double b = chroma(reader.Get(2));
        reader.Next();
        // CIE L*a*b* to XYZ against the D65 white (the white point TIFF writers record), then the
        // sRGB primaries' standard matrix.
        const long double fy = (l + 16) / 116;
        const long double x = 0.95047L * LabInverse(fy + a / 500);
        const long double y = LabInverse(fy);
        const long double z = 1.08883L * LabInverse(fy - b / 200);
        const std::uint8_t red = channel(3.2404542L * x - 1.5371385L * y - 0.4985314L * z);
        const std::uint8_t green = channel(-0.9692660L * x + 1.8760108L * y + 0.0415560L * z);
        const std::uint8_t blue = channel(0.0556434L * x - 0.2040259L * y + 1.0572252L * z);
        PutPixel(target, red, green, blue, bgr);
    }
}

void TColorManager::ConvertLabToRGB(TRowSources s, std::uint8_t* t, std::uint32_t c, std::uint8_t m) { ConvertLab(s, t, c, m, false); }
void TColorManager::ConvertLabToBGR(TRowSources s, std::uint8_t* t, std::uint32_t c, std::uint8_t m) { ConvertLab(s, t, c, m, true); }

void TColorManager::ConvertYCbCr(TRowSources source, std::uint8_t* target, std::uint32_t count, std::uint8_t mask,
                                 bool bgr)
{
    const bool source16 = m_sourceBits == 16;
    if ((m_sourceBits != 8 && !source16) || m_targetBits != 8)
        return;
    TSampleReader reader(source, 3, source16, source.size() > 1);
    const std::size_t targetStep = TargetFlags.Contains(cfHasAlpha) ? 4 : 3;
    auto sample = [&](unsigned k) -> std::uint32_t {
        const std::uint32_t v = reader.Get(k);
        return source16 ? v * 255 / 65535 : v;
    };
    for (std::uint32_t i = 0; i < count; ++i, target += targetStep) {
        if (!MaskSelects(mask, i))
            continue;
        const long y = sample(0);
        const std::uint32_t cb = sample(1);
        const std::uint32_t cr = sample(2);
        reader.Next();
        const std::uint8_t blue = Clamp255(y + m_cbToBlue[cb]);
        const std::uint8_t green = Clamp255(y + m_cbToGreen[cb] + m_crToGreen[cr]);
        const std::uint8_t red = Clamp255(y + m_crToRed[cr]);
        PutPixel(target, red, green, blue, bgr);
    }
}

void TColorManager::ConvertYCbCrToRGB(TRowSources s, std::uint8_t* t, std::uint32_t c, std::uint8_t m) { ConvertYCbCr(s, t, c, m, false); }
void TColorManager::ConvertYCbCrToBGR(TRowSources s, std::uint8_t* t, std::uint32_t c, std::uint8_t m) { ConvertYCbCr(s, t, c, m, true); }
void TColorManager::ConvertYCCToRGB(TRowSources s, std::uint8_t* t, std::uint32_t c, std::uint8_t m) { ConvertYCbCr(s, t, c, m, false); }
void TColorManager::ConvertYCCToBGR(TRowSources s, std::uint8_t* t, std::uint32_t c, std::uint8_t m) { ConvertYCbCr(s, t, c, m, true); }
