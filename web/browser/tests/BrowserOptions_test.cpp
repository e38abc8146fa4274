#include "web/browser/BrowserOptions.h"

#include <gtest/gtest.h>

TEST(BrowserOptions, DownloadMaskIsTheSumOfTheMembersBits)
{
    EXPECT_EQ(DownloadControlMask({DownloadImages, DownloadVideos, DownloadBGSounds}), 0x70u);
    EXPECT_EQ(DownloadControlMask({DontExecuteScripts, EnableUrlIfEncodingUTF8}), 0x80u | 0x40000u);
    // The last four jump to the high bits.
    EXPECT_EQ(DownloadControlMask({ForceOfflineMode, WorkOffline}), 0x90000000u);
    EXPECT_EQ(DownloadControlMask({}), 0u);
}

TEST(BrowserOptions, UserInterfaceMaskSkipsTheUnusedFlag)
{
    struct Case {
        TUserInterfaceOptions options;
        std::uint32_t mask;
    };
    const Case cases[] = {
        {{DisableTextSelect}, 0x1},
        {{DisableHelpMenu, DontUse3DBorders, DontUseScrollBars}, 0xE},  // Chatvault's welcome page
        {{EnablesFormsAutoComplete}, 0x4000},                            // the last one below 0x8000
        {{EnableInplaceNavigation}, 0x10000},                            // the first one above it
        {{EnablesFormsAutoComplete, EnableThemes}, 0x44000},             // the constructor's default
        {{ForceUserActivationOnActiveXJava}, 0x20000000},
    };
    for (const Case& each : cases)
        EXPECT_EQ(UserInterfaceMask(each.options), each.mask);
}

TEST(BrowserOptions, PopupMenuKindsAreSwitchedOffByTheirMemberOrAll)
{
    EXPECT_TRUE(IsPopupMenuDisabled({rcmImage}, 1));
    EXPECT_FALSE(IsPopupMenuDisabled({rcmImage}, 0));
    EXPECT_TRUE(IsPopupMenuDisabled({rcmAll}, 0));
    // Kinds without a member of their own only through rcmAll, never through rcmAll's position.
    EXPECT_TRUE(IsPopupMenuDisabled({rcmAll}, 99));
    EXPECT_FALSE(IsPopupMenuDisabled({rcmDebug}, 10));
    EXPECT_FALSE(IsPopupMenuDisabled({}, 3));
}

TEST(BrowserOptions, OnlyCtrlAloneMasksAKey)
{
    struct Case {
        unsigned message;
        unsigned key;
        bool ctrl, shift, alt;
        bool masked;
    };
    const Case cases[] = {
        {256, 'N', true, false, false, true},
        {256, 'N', true, true, false, false},   // Ctrl+Shift+N is the page's
        {256, 'N', true, false, true, false},   // and so is Ctrl+Alt+N
        {256, 'N', false, false, false, false},
        {257, 'N', true, false, false, false},  // key up
        {256, 'P', true, false, false, false},
        {256, 0, true, false, false, false},
    };
    for (const Case& each : cases)
        EXPECT_EQ(IsMaskedCtrlKey(each.message, each.key, each.ctrl, each.shift, each.alt, L"N"), each.masked)
            << each.key << " " << each.ctrl << each.shift << each.alt;
}

TEST(BrowserOptions, ChangedFeaturesAreOnlyThoseThatDiffer)
{
    // Switching one feature on must not switch the others (the engine's security ones) off.
    EXPECT_EQ(ChangedFeatures({}, {DisableNavigationSounds}), std::vector<TInternetFeatureList>{DisableNavigationSounds});
    EXPECT_EQ(ChangedFeatures({ZoneElevation, Feeds}, {ZoneElevation}), std::vector<TInternetFeatureList>{Feeds});
    EXPECT_TRUE(ChangedFeatures({ObjectCaching, EntryCount}, {ObjectCaching, EntryCount}).empty());
    EXPECT_EQ(ChangedFeatures({}, {EntryCount}).size(), 1u);
}
