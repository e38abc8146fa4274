#include "web/download/UrlDownloadOptions.h"

#include <array>

namespace {

constexpr std::array<std::uint32_t, 6> kBindF2Values{0x1, 0x2, 0x4, 0x8, 0x40000000, 0x80000000};
constexpr std::array<std::uint32_t, 2> kBindInfoFValues{0x1, 0x2};
constexpr std::array<std::uint32_t, 15> kBindInfoOptionValues{
    0x10000, 0x20000, 0x40000, 0x80000, 0x100000, 0x200000, 0x400000, 0x800000,
    0x1000000, 0x2000000, 0x8000000, 0x10000000, 0x40000000, 0x80000000, 0x20000000};

template <typename E, std::size_t N>
std::uint32_t MaskOf(const TSet<E>& options, const std::array<std::uint32_t, N>& values)
{
    std::uint32_t mask = 0;
    for (std::size_t i = 0; i < N; ++i)
        if (options.Contains(static_cast<E>(i)))
            mask |= values[i];
    return mask;
}

}  // namespace

std::uint32_t BindFMask(const TBindF_Options& options)
{
    std::uint32_t mask = 0;
    for (int i = 0; i <= static_cast<int>(TBindF::RestrictedSitesZone); ++i)
        if (options.Contains(static_cast<TBindF>(i)))
            mask |= std::uint32_t{1} << i;
    return mask;
}

TBindF_Options BindFFromMask(std::uint32_t mask)
{
    TBindF_Options options;
    for (int i = 0; i <= static_cast<int>(TBindF::RestrictedSitesZone); ++i)
        if (mask & (std::uint32_t{1} << i))
            options.Include(static_cast<TBindF>(i));
    return options;
}

std::uint32_t BindF2Mask(const TBindF2_Options& options)
{
    return MaskOf(options, kBindF2Values);
}

std::uint32_t BindInfoFMask(const TBindInfoF_Options& options)
{
    return MaskOf(options, kBindInfoFValues);
}

std::uint32_t BindInfoOptionsMask(const TBindInfoOptions_Options& options)
{
    return MaskOf(options, kBindInfoOptionValues);
}
