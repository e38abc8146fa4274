#include "skin/pixels/PlatformFlags.h"

#include "skin/pixels/DrawRoutines.h"
#include "skin/pixels/SkinImages.h"
#include "skin/pixels/tests/GdiTesting.h"

#include <gtest/gtest.h>

namespace {

// Puts the system's own flags back after a test forced others.
struct TRestoreFlags {
    ~TRestoreFlags() { ResetPlatformFlags(SystemPlatformProbe()); }
};

}  // namespace

TEST(PlatformFlags, TheSystemsEntryPointsAreFoundByName)
{
    const TskPlatformFlags& flags = PlatformFlags();
    EXPECT_NE(flags.SetLayeredWindowAttributes, nullptr);
    EXPECT_NE(flags.UpdateLayeredWindow, nullptr);
    EXPECT_NE(flags.MonitorFromWindow, nullptr);
    EXPECT_TRUE(flags.Msimg32Loaded);
    EXPECT_TRUE(Msimg32Available());
    EXPECT_TRUE(flags.NT);
    EXPECT_TRUE(IsWindows2000OrLater());
}

TEST(PlatformFlags, MissingEntryPointsAreLeftAlone)
{
    TRestoreFlags restore;
    TskPlatformProbe probe = SystemPlatformProbe();
    probe.LookupUser32 = [](const char*) -> FARPROC { return nullptr; };
    ResetPlatformFlags(probe);
    EXPECT_EQ(PlatformFlags().SetLayeredWindowAttributes, nullptr);
    SetLayeredAlpha(::GetDesktopWindow(), 128);  // does nothing without the entry point

    RECT area{1, 2, 3, 4}, desktop{};
    GetMonitorWorkArea(::GetDesktopWindow(), true, area);  // falls back to the desktop
    GetDesktopArea(true, desktop);
    EXPECT_TRUE(::EqualRect(&area, &desktop));
}

TEST(PlatformFlags, Msimg32LoadsOnlyFromWindows2000On)
{
    TRestoreFlags restore;
    int loads = 0;
    TskPlatformProbe probe = SystemPlatformProbe();
    probe.LoadMsimg32 = [&loads] {
        ++loads;
        return ::LoadLibraryA("msimg32.dll");
    };
    probe.Version = {4, 0};
    ResetPlatformFlags(probe);
    EXPECT_EQ(loads, 0);
    EXPECT_FALSE(Msimg32Available());

    probe.Version = {5, 0};
    ResetPlatformFlags(probe);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(Msimg32Available());

    probe.LoadMsimg32 = [] { return HMODULE{}; };  // a system without the library
    ResetPlatformFlags(probe);
    EXPECT_FALSE(Msimg32Available());
}

TEST(PlatformFlags, WideTextGoesThroughTheCodePageOffTheNTFamily)
{
    TRestoreFlags restore;
    auto measure = [] {
        auto bitmap = Filled24(80, 20, clWhite);
        bitmap->Canvas()->Font()->SetColor(clBlack);
        RECT r{0, 0, 80, 20};
        DrawWideText(bitmap->Canvas(), L"Wide", r, DT_LEFT | DT_TOP | DT_SINGLELINE);
        int ink = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 80; ++x)
                ink += bitmap->Canvas()->Pixels(x, y) != clWhite;
        return std::pair{WideTextWidth(bitmap->Canvas(), L"Wide"), ink};
    };
    const auto wide = measure();
    TskPlatformProbe probe = SystemPlatformProbe();
    probe.NT = false;
    ResetPlatformFlags(probe);
    const auto ansi = measure();
    EXPECT_GT(ansi.second, 0);
    EXPECT_EQ(ansi.first, wide.first);  // the same text either way
    EXPECT_EQ(ansi.second, wide.second);
}
