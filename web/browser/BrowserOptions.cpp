#include "web/browser/BrowserOptions.h"

namespace {

constexpr std::uint32_t kDownloadBits[] = {
    0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000, 0x4000, 0x8000, 0x10000, 0x20000, 0x40000,
    0x10000000, 0x20000000, 0x40000000, 0x80000000,
};
constexpr int kUserInterfaceOptionCount = static_cast<int>(ForceUserActivationOnActiveXJava) + 1;
// Menu kinds from this one on have no member of their own: only rcmAll switches them off.
constexpr std::uint32_t kFirstUnnamedMenuKind = 10;
constexpr unsigned kKeyDown = 256;

}  // namespace

std::uint32_t DownloadControlMask(const TDownloadControlOptions& options)
{
    std::uint32_t mask = 0;
    for (int i = 0; i < static_cast<int>(std::size(kDownloadBits)); ++i) {
        if (options.Contains(static_cast<TDownloadControlOption>(i)))
            mask |= kDownloadBits[i];
    }
    return mask;
}

std::uint32_t UserInterfaceMask(const TUserInterfaceOptions& options)
{
    std::uint32_t mask = 0;
    for (int i = 0; i < kUserInterfaceOptionCount; ++i) {
        if (options.Contains(static_cast<TUserInterfaceOption>(i)))
            mask |= std::uint32_t{1} << (i < 15 ? i : i + 1);  // 0x8000 has no flag of its own
    }
    return mask;
}

bool IsPopupMenuDisabled(const TIEPopupMenus& disabled, std::uint32_t menuKind)
{
    if (disabled.Contains(rcmAll))
        return true;
    return menuKind < kFirstUnnamedMenuKind && disabled.Contains(static_cast<TIEPopupMenu>(menuKind));
}

bool IsMaskedCtrlKey(unsigned message, unsigned virtualKey, bool ctrl, bool shift, bool alt, const String& masked)
{
    if (message != kKeyDown || !ctrl || shift || alt || virtualKey == 0 || virtualKey > 0xFFFF)
        return false;
    return masked.find(static_cast<wchar_t>(virtualKey)) != String::npos;
}

std::vector<TInternetFeatureList> ChangedFeatures(const TInternetFeatures& before, const TInternetFeatures& after)
{
    std::vector<TInternetFeatureList> changed;
    for (int i = 0; i < kInternetFeatureCount; ++i) {
        const auto feature = static_cast<TInternetFeatureList>(i);
        if (before.Contains(feature) != after.Contains(feature))
            changed.push_back(feature);
    }
    return changed;
}
