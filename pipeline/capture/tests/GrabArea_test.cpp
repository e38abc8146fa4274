#include "pipeline/capture/GrabArea.h"

#include <gtest/gtest.h>

TEST(GrabArea, TheOriginIsCutToTheVirtualScreenNotToThePrimaryMonitor)
{
    const TGrabRect primaryOnly = {0, 0, 1920, 1080};
    const TGrabRect leftMonitor = {-1280, 0, 1920, 1080};    // a 1280-wide monitor left of the primary
    const TGrabRect upperMonitor = {0, -1024, 1920, 1080};   // a monitor above it
    const TGrabRect leftAndAbove = {-1280, -1024, 1920, 1080};
    const struct {
        const char* name;
        TGrabRect area, screen;
        std::optional<TGrabPoint> expected;
    } cases[] = {
        {"inside the primary", {100, 200, 420, 440}, primaryOnly, TGrabPoint{100, 200}},
        {"partly left of the only monitor", {-10, 50, 310, 290}, primaryOnly, TGrabPoint{0, 50}},
        {"partly above the only monitor", {40, -30, 360, 210}, primaryOnly, TGrabPoint{40, 0}},
        {"on a monitor left of the primary", {-900, 100, -580, 340}, leftMonitor, TGrabPoint{-900, 100}},
        {"across the left monitor's edge", {-1300, 100, -980, 340}, leftMonitor, TGrabPoint{-1280, 100}},
        {"on a monitor above the primary", {200, -700, 520, -460}, upperMonitor, TGrabPoint{200, -700}},
        {"across both far edges", {-1400, -1100, -1000, -800}, leftAndAbove, TGrabPoint{-1280, -1024}},
        {"straddling two monitors", {-160, 100, 160, 340}, leftMonitor, TGrabPoint{-160, 100}},
        {"where minimised windows are kept", {-32000, -32000, -31840, -31972}, leftAndAbove, std::nullopt},
        {"left of every monitor", {-1600, 100, -1280, 340}, leftMonitor, std::nullopt},
        {"right of every monitor", {1920, 100, 2240, 340}, primaryOnly, std::nullopt},
        {"below every monitor", {100, 1080, 420, 1320}, primaryOnly, std::nullopt},
        {"empty", {100, 100, 100, 340}, primaryOnly, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<TGrabPoint> origin = GrabOrigin(c.area, c.screen);
        ASSERT_EQ(c.expected.has_value(), origin.has_value()) << c.name;
        if (origin) {
            EXPECT_EQ(c.expected->X, origin->X) << c.name;
            EXPECT_EQ(c.expected->Y, origin->Y) << c.name;
        }
    }
}
