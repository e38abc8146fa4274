// Glow frames: the layered popup's state, bounds and opacity checked at the API (a bare virtual
// display has no compositor to look at), the fade driven by ticking its timer.
#include "skin/form/LayerManager.h"

#include "skin/pixels/PlatformFlags.h"
#include "skin/pixels/SkBitmap.h"
#include "skin/pixels/tests/GdiTesting.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/objects/Timer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every opacity UpdateLayeredWindow is given while it lives, passed on to the system's.
class TRecordedUpdates {
public:
    TRecordedUpdates()
    {
        s_self = this;
        TskPlatformProbe probe = SystemPlatformProbe();
        auto lookup = probe.LookupUser32;
        s_system = reinterpret_cast<TUpdateLayeredWindowProc>(reinterpret_cast<void*>(lookup("UpdateLayeredWindow")));
        probe.LookupUser32 = [lookup](const char* name) -> FARPROC {
            if (std::string(name) == "UpdateLayeredWindow")
                return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&Record));
            return lookup(name);
        };
        ResetPlatformFlags(probe);
    }
    ~TRecordedUpdates()
    {
        ResetPlatformFlags(SystemPlatformProbe());
        s_self = nullptr;
    }
    std::vector<int> alphas;
    std::vector<SIZE> sizes;
    // Pixels (0, 0) and (5, 1) of each picture handed over.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> firstPixels;
    // The source DC and the bitmap in it of each update.
    std::vector<std::pair<HDC, HGDIOBJ>> sources;
    int failures = 0;

private:
    static BOOL WINAPI Record(HWND window, HDC dest, POINT* position, SIZE* size, HDC source, POINT* sourcePosition,
                              COLORREF key, BLENDFUNCTION* blend, DWORD flags)
    {
        s_self->alphas.push_back(blend->SourceConstantAlpha);
        s_self->sizes.push_back(*size);
        s_self->sources.push_back({source, ::GetCurrentObject(source, OBJ_BITMAP)});
        DIBSECTION section{};
        ::GetObjectW(::GetCurrentObject(source, OBJ_BITMAP), sizeof(section), &section);
        if (const auto* bits = static_cast<const std::uint32_t*>(section.dsBm.bmBits))
            s_self->firstPixels.push_back({bits[0], bits[size->cx + 5]});
        const BOOL ok = s_system(window, dest, position, size, source, sourcePosition, key, blend, flags);
        if (!ok)
            ++s_self->failures;
        return ok;
    }
    static inline TRecordedUpdates* s_self = nullptr;
    static inline TUpdateLayeredWindowProc s_system = nullptr;
};

struct TGlow {
    std::unique_ptr<TBitmap> picture = Filled24(40, 30, 0x0000A5FF);
    std::unique_ptr<TBitmap> mask = MaskBitmap({
        "                                        ",
        "  XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX  ",
    });
    TGlow() { mask->SetSize(40, 30); }
};

// A light face under the glow, as a button's parent paints it.
void PaintLightFace(TCanvas* canvas)
{
    canvas->Brush()->SetColor(static_cast<TColor>(0x00F0F0F0));
    canvas->FillRect({0, 0, 40, 30});
}

TEST(LayerManager, ShowMakesALayeredToolPopupAtThePointWithoutActivatingIt)
{
    TRecordedUpdates updates;
    TGlow glow;
    TskLayerManager manager(nullptr);
    const HWND before = ::GetActiveWindow();
    manager.Show(120, 90, glow.picture.get(), glow.mask.get(), 200, PaintLightFace);
    ASSERT_TRUE(manager.Shown());
    ASSERT_NE(manager.LayerWindow(), nullptr);
    const HWND window = manager.LayerWindow()->Handle();
    EXPECT_TRUE(::IsWindowVisible(window));
    const LONG style = ::GetWindowLongW(window, GWL_STYLE);
    const LONG exStyle = ::GetWindowLongW(window, GWL_EXSTYLE);
    EXPECT_EQ(style & (WS_POPUP | WS_CHILD | WS_CAPTION), WS_POPUP);
    EXPECT_TRUE(exStyle & WS_EX_LAYERED);
    EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(exStyle & WS_EX_TOPMOST) << "stay on top is the default";
    RECT bounds{};
    ::GetWindowRect(window, &bounds);
    EXPECT_EQ(bounds.left, 120);
    EXPECT_EQ(bounds.top, 90);
    EXPECT_EQ(bounds.right - bounds.left, 40);
    EXPECT_EQ(bounds.bottom - bounds.top, 30);
    EXPECT_EQ(::GetActiveWindow(), before);
    EXPECT_EQ(::SendMessageW(window, WM_MOUSEACTIVATE, 0, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)), MA_NOACTIVATE);
    ASSERT_FALSE(updates.alphas.empty());
    EXPECT_EQ(updates.sizes.front().cx, 40);
    EXPECT_EQ(updates.failures, 0);
    ASSERT_FALSE(updates.firstPixels.empty());
    EXPECT_EQ(updates.firstPixels.front().first, 0xFFF0F0F0u) << "the glow arrives at opacity 0: only the face";
    EXPECT_EQ(updates.firstPixels.front().second, 0u) << "premultiplied: nothing where the mask is black";
    for (int tick = 0; tick < 20 && manager.CurrentAlpha() != manager.TargetAlpha(); ++tick)
        manager.FadeTimer()->Timer();
    EXPECT_EQ(updates.firstPixels.back().first, 0xFFFCB534u) << "at 200 of 255: the glow over the face, lighter";
    for (int alpha : updates.alphas)
        EXPECT_EQ(alpha, 255) << "the fade lies in the pixels, so a display that ignores the window's opacity fades too";
}

TEST(LayerManager, FadeStepsToTheTargetAndStops)
{
    const struct {
        BYTE alpha;
        std::vector<int> steps;
        const char* fault;
    } cases[] = {
        {255, {25, 50, 75, 100, 125, 150, 175, 200, 225, 250, 255}, "eleven ticks when the target is no multiple of 10"},
        {200, {20, 40, 60, 80, 100, 120, 140, 160, 180, 200}, "ten ticks of a tenth"},
        {5, {1, 2, 3, 4, 5}, "a faint glow still reaches its opacity instead of ticking at 0 for ever"},
    };
    TGlow glow;
    for (const auto& c : cases) {
        TRecordedUpdates updates;
        TskLayerManager manager(nullptr);
        manager.Show(10, 10, glow.picture.get(), glow.mask.get(), c.alpha);
        ASSERT_TRUE(manager.FadeTimer()->Enabled()) << c.fault;
        updates.alphas.clear();
        std::vector<int> steps;
        for (int tick = 0; tick < 20 && manager.FadeTimer()->Enabled(); ++tick) {
            manager.FadeTimer()->Timer();
            steps.push_back(manager.CurrentAlpha());
        }
        EXPECT_EQ(steps, c.steps) << c.fault;
        EXPECT_EQ(updates.alphas.size(), c.steps.size()) << "one picture handed over per step";
        EXPECT_FALSE(manager.FadeTimer()->Enabled()) << c.fault;
        EXPECT_EQ(manager.CurrentAlpha(), c.alpha) << c.fault;
    }
}

TEST(LayerManager, TheFadeKeepsOnePictureForAllItsSteps)
{
    TGlow glow;
    TRecordedUpdates updates;
    TskLayerManager manager(nullptr);
    manager.Show(10, 10, glow.picture.get(), glow.mask.get(), 200);
    for (int tick = 0; tick < 20 && manager.FadeTimer()->Enabled(); ++tick)
        manager.FadeTimer()->Timer();
    ASSERT_EQ(updates.sources.size(), 11u);
    for (const auto& source : updates.sources)
        EXPECT_EQ(source, updates.sources.front()) << "no bitmap or DC made per tick";
}

TEST(LayerManager, ASecondShowReplacesTheWindowAndRestartsTheFade)
{
    TGlow glow;
    TskLayerManager manager(nullptr);
    manager.Show(10, 10, glow.picture.get(), glow.mask.get(), 200);
    manager.FadeTimer()->Timer();
    manager.FadeTimer()->Timer();
    const HWND first = manager.LayerWindow()->Handle();
    manager.Show(50, 60, glow.picture.get(), glow.mask.get(), 200);
    EXPECT_FALSE(::IsWindow(first));
    EXPECT_EQ(manager.CurrentAlpha(), 0);
    EXPECT_TRUE(manager.FadeTimer()->Enabled());
    RECT bounds{};
    ::GetWindowRect(manager.LayerWindow()->Handle(), &bounds);
    EXPECT_EQ(bounds.left, 50);
}

TEST(LayerManager, HideRemovesTheWindowAndWithNothingShownOnlyClearsTheFlag)
{
    TGlow glow;
    TskLayerManager manager(nullptr);
    manager.Hide();
    EXPECT_FALSE(manager.Shown());
    EXPECT_FALSE(manager.FadeTimer()->Enabled());

    manager.SetStayOnTop(false);
    manager.Show(10, 10, glow.picture.get(), glow.mask.get(), 100);
    const HWND window = manager.LayerWindow()->Handle();
    EXPECT_FALSE(::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
    manager.Hide();
    EXPECT_FALSE(manager.Shown());
    EXPECT_EQ(manager.LayerWindow(), nullptr);
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_FALSE(manager.FadeTimer()->Enabled());
}

TEST(LayerManager, MaskBrightnessBecomesThePicturesAlpha)
{
    TGlow glow;
    TskBitmap dest;
    MakeAlphaBitmap(glow.picture.get(), glow.mask.get(), &dest);
    ASSERT_EQ(dest.Width(), 40);
    EXPECT_EQ(*dest.PixelAddress(0, 0) >> 24, 255u) << "white is opaque";
    EXPECT_EQ(*dest.PixelAddress(5, 1) >> 24, 0u) << "black is transparent";
    EXPECT_EQ(*dest.PixelAddress(5, 0) & 0x00FFFFFF, 0x00FFA500u) << "the picture's colour stays";
}

TEST(LayerManager, WithoutTheLayeredEntryPointTheWindowShowsNothingAndNothingFails)
{
    TskPlatformProbe probe = SystemPlatformProbe();
    auto lookup = probe.LookupUser32;
    probe.LookupUser32 = [lookup](const char* name) -> FARPROC {
        return std::string(name) == "UpdateLayeredWindow" ? nullptr : lookup(name);
    };
    ResetPlatformFlags(probe);
    TGlow glow;
    {
        TskLayerManager manager(nullptr);
        manager.Show(10, 10, glow.picture.get(), glow.mask.get(), 100);
        manager.FadeTimer()->Timer();
        manager.Hide();
    }
    ResetPlatformFlags(SystemPlatformProbe());
}

}  // namespace

TEST(LayerManager, TheGlowLetsTheMouseThroughToTheControlBeneath)
{
    // The glow lies over the very button the user is about to press: it must never take the click.
    TGlow glow;
    TskLayerManager manager(nullptr);
    manager.Show(120, 90, glow.picture.get(), glow.mask.get(), 200);
    ASSERT_NE(manager.LayerWindow(), nullptr);
    const HWND window = manager.LayerWindow()->Handle();
    EXPECT_EQ(HTTRANSPARENT, ::SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(140, 100)));
    const LONG_PTR style = ::GetWindowLongPtrW(window, GWL_EXSTYLE);
    EXPECT_EQ(WS_EX_LAYERED | WS_EX_TRANSPARENT, style & (WS_EX_LAYERED | WS_EX_TRANSPARENT));
    manager.Hide();
}
