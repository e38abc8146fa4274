// Skin buttons, caption buttons and animation objects against a double of their form.
#include "skin/form/tests/SkinObjectTesting.h"

#include "skin/form/SkinAnimateObject.h"
#include "skin/form/SkinButtonObjects.h"
#include "toolkit/controls/MenuItem.h"

#include <gtest/gtest.h>

namespace {

using Fixture = TObjectFixture;

// A button at (10, 10) of 20 x 20: normal (10, 10) of the picture; active (50, 5), down (50, 30) of
// active picture 0.
std::string Button(const std::string& name, const std::string& extra = "")
{
    return "[" + name + "]\nactivepictureindex=0\nskinrect=10,10,30,30\nactiveskinrect=50,5,70,25\ndownrect=50,30,70,50\n" +
           extra;
}

// The close, maximize and minimize caption buttons; maximize has restore looks at (120, 5) and on.
const std::string kCaptionButtons =
    "[SKINOBJECTS]\ncount=3\n0=close:stdbutton\n1=max:stdbutton\n2=min:stdbutton\n" + Button("close", "command=cmclose\n") +
    Button("max", "command=cmmaximize\nhint=Maximize\nrestorerect=120,5,140,25\nrestoreactiverect=150,5,170,25\n"
                  "restoredownrect=180,5,200,25\n") +
    Button("min", "command=cmminimize\nhint=Minimize\n");

TEST(SkinButtons, PushingASecondGroupButtonReleasesTheFirst)
{
    Fixture f("[SKINOBJECTS]\ncount=2\n0=a:button\n1=b:button\n" + Button("a", "groupindex=2\n") + Button("b", "groupindex=2\n"));
    auto* a = f.host.FindAs<TskSkinButtonObject>(L"a");
    auto* b = f.host.FindAs<TskSkinButtonObject>(L"b");
    a->MouseEnter();
    a->MouseDown(mbLeft, 15, 15);
    a->MouseUp(mbLeft, 15, 15);
    EXPECT_TRUE(a->Down()) << "a grouped button stays down";
    b->MouseDown(mbLeft, 15, 15);
    EXPECT_TRUE(b->Down());
    EXPECT_FALSE(a->Down());
    b->MouseDown(mbLeft, 15, 15);
    EXPECT_TRUE(b->Down()) << "pushing it again changes nothing";
}

TEST(SkinButtons, APushedButtonOutsideAGroupShowsItsDownLookOnlyUnderTheMouse)
{
    Fixture f("[SKINOBJECTS]\ncount=1\n0=a:button\n" + Button("a"));
    auto* a = f.host.FindAs<TskSkinButtonObject>(L"a");
    a->MouseEnter();
    a->MouseDown(mbLeft, 15, 15);
    EXPECT_EQ(SourceOf(f.host.Pixel(10, 10)).y, 30) << "down look";
    a->MouseLeave();
    a->Draw(f.host.surface.Canvas(), true);
    EXPECT_EQ(SourceOf(f.host.Pixel(10, 10)).picture, 64) << "outside it the normal look";
    a->MouseEnter();
    EXPECT_EQ(SourceOf(f.host.Pixel(10, 10)).y, 30);
    a->MouseUp(mbLeft, 15, 15);
    EXPECT_FALSE(a->Down());
}

TEST(SkinButtons, AButtonWhoseMenuHasNoItemsIsReleased)
{
    Fixture f("[SKINOBJECTS]\ncount=1\n0=a:button\n" + Button("a"));
    auto* a = f.host.FindAs<TskSkinButtonObject>(L"a");
    TMenuItem empty(nullptr);
    a->MenuItem = &empty;
    a->MouseEnter();
    a->MouseDown(mbLeft, 15, 15);
    EXPECT_TRUE(f.host.popups.empty()) << "nothing to drop";
    a->MouseUp(mbLeft, 15, 15);
    EXPECT_FALSE(a->Down());

    TMenuItem menu(nullptr);
    menu.Add(new TMenuItem(nullptr));
    a->MenuItem = &menu;
    a->MouseDown(mbLeft, 15, 15);
    ASSERT_EQ(f.host.popups.size(), 1u);
    EXPECT_EQ(f.host.popups[0].item, &menu);
    a->MouseUp(mbLeft, 15, 15);
    EXPECT_TRUE(a->Down()) << "a dropped menu keeps it down until the form's menu-closed handling";
    a->SetDown(false);
    EXPECT_FALSE(a->Down());
}

TEST(SkinButtons, GlowLayersAndRepaintsOnHover)
{
    Fixture f("[SKINOBJECTS]\ncount=3\n0=glow:button\n1=menu:button\n2=flat:button\n" +
              Button("glow", "glowlayerpictureindex=0\n") + Button("menu", "glowlayerpictureindex=0\n") +
              "[flat]\nskinrect=10,10,30,30\n");
    auto* glow = f.host.FindAs<TskSkinButtonObject>(L"glow");
    glow->MouseEnter();
    EXPECT_TRUE(f.host.GlowLayerShown(TskGlowLayer::Objects));
    glow->MouseLeave();
    EXPECT_FALSE(f.host.GlowLayerShown(TskGlowLayer::Objects));

    TMenuItem item(nullptr);
    auto* menu = f.host.FindAs<TskSkinButtonObject>(L"menu");
    menu->MenuItem = &item;
    menu->MouseEnter();
    EXPECT_TRUE(f.host.GlowLayerShown(TskGlowLayer::MenuObjects)) << "a button with a menu glows in the second layer";
    EXPECT_FALSE(f.host.GlowLayerShown(TskGlowLayer::Objects));
    menu->MouseLeave();

    f.skin->SetShowCaptionButtonGlowFrames(false);
    glow->MouseEnter();
    EXPECT_FALSE(f.host.GlowLayerShown(TskGlowLayer::Objects)) << "glow frames switched off";
    glow->MouseLeave();

    const int before = f.host.redraws;
    auto* flat = f.host.FindAs<TskSkinButtonObject>(L"flat");
    flat->MouseEnter();
    flat->MouseLeave();
    EXPECT_EQ(f.host.redraws, before) << "no hover look, no repaint";
    EXPECT_TRUE(f.host.Logged("enter:flat"));
    EXPECT_TRUE(f.host.Logged("leave:flat"));
}

TEST(CaptionButtons, ACommandRunsOnReleaseOverTheButtonOnly)
{
    Fixture f(kCaptionButtons);
    auto* close = f.host.FindAs<TskSkinStdButtonObject>(L"close");
    close->MouseEnter();
    close->MouseDown(mbLeft, 15, 15);
    EXPECT_FALSE(f.host.Logged("down:close")) << "caption buttons raise no mouse-down event";
    close->MouseLeave();
    close->MouseUp(mbLeft, 50, 50);
    EXPECT_FALSE(f.host.Logged("close")) << "released beside the button: the form stays";
    EXPECT_FALSE(close->Down());

    close->MouseEnter();
    close->MouseDown(mbLeft, 15, 15);
    close->MouseUp(mbLeft, 15, 15);
    ASSERT_TRUE(f.host.Logged("close"));
    EXPECT_FALSE(close->Down()) << "released before the form closes";
    EXPECT_EQ(f.host.log.back(), "close");
}

TEST(CaptionButtons, OnObjectCommandCancels)
{
    Fixture f(kCaptionButtons);
    auto* min = f.host.FindAs<TskSkinStdButtonObject>(L"min");
    f.host.onObjectCommand = [](TStdCommand command) { return command == cmMinimize; };
    min->MouseEnter();
    min->MouseDown(mbLeft, 15, 15);
    min->MouseUp(mbLeft, 15, 15);
    EXPECT_TRUE(f.host.Logged("command:2"));
    EXPECT_EQ(f.host.state, wsNormal) << "cancelled";
    EXPECT_FALSE(min->Down()) << "the button is released as usual";
}

TEST(CaptionButtons, WindowCommandsByState)
{
    struct Case {
        const char* button;
        TWindowState before;
        bool ncArea, alwaysTray;
        const char* result;
    } cases[] = {
        {"max", wsNormal, true, false, "state:2"},
        {"max", wsMaximized, true, false, "state:0"},
        {"min", wsNormal, true, false, "state:1"},
        {"min", wsMinimized, true, false, "state:0"},
        {"min", wsMinimized, false, false, "state:1"},  // without SupportNCArea it minimizes again
        {"min", wsNormal, true, true, "tray"},
    };
    for (const Case& c : cases) {
        Fixture f(kCaptionButtons);
        f.host.state = c.before;
        f.host.supportNCArea = c.ncArea;
        f.host.alwaysMinimizeToTray = c.alwaysTray;
        auto* button = f.host.FindAs<TskSkinStdButtonObject>(Utf8ToString(c.button));
        button->MouseEnter();
        button->MouseDown(mbLeft, 15, 15);
        button->MouseUp(mbLeft, 15, 15);
        EXPECT_TRUE(f.host.Logged(c.result)) << c.button << " from " << c.before;
        EXPECT_TRUE(f.host.Logged("leavehover")) << "the hover goes before the command";
    }
}

TEST(CaptionButtons, MaximizedFormShowsTheRestoreLookAndHint)
{
    Fixture f(kCaptionButtons);
    auto* max = f.host.FindAs<TskSkinStdButtonObject>(L"max");
    f.host.state = wsMaximized;
    max->MouseEnter();
    EXPECT_EQ(max->Hint, L"Restore");
    EXPECT_EQ(SourceOf(f.host.Pixel(10, 10)).x, 150) << "restore active look";
    max->MouseLeave();
    max->Draw(f.host.surface.Canvas(), true);
    EXPECT_EQ(SourceOf(f.host.Pixel(10, 10)).x, 120) << "restore look";

    // The handler may switch the look, but the hint follows the form's real state.
    f.host.onRestoreMode = [](TStdCommand, bool& restore) { restore = false; };
    max->MouseEnter();
    EXPECT_EQ(max->Hint, L"Restore");
    EXPECT_EQ(SourceOf(f.host.Pixel(10, 10)).x, 50) << "the plain active look";
}

TEST(CaptionButtons, DefaultButtonsWithoutASkinDrawThePlainLook)
{
    TFakeObjectHost host;
    TskSkinStdButtonObject close(&host, L"closebutton", cmClose);
    close.ObjectRect = {10, 10, 30, 28};
    close.Draw(host.surface.Canvas(), false);
    EXPECT_EQ(host.Pixel(10, 10), ColorToRGB(clBtnFace));
    close.MouseEnter();
    close.Draw(host.surface.Canvas(), false);
    EXPECT_EQ(host.Pixel(10, 10), RGB(0, 0, 0x80)) << "navy frame";
    EXPECT_EQ(host.Pixel(12, 12), RGB(0xB6, 0xBD, 0xD2)) << "hot face";
    close.MouseDown(mbLeft, 15, 15);
    close.Draw(host.surface.Canvas(), false);
    EXPECT_EQ(host.Pixel(12, 12), RGB(0x85, 0x93, 0xB5)) << "pressed face";
    // The glyph moves one pixel right and down when pressed: compare with the hot look.
    TFakeObjectHost hotHost;
    TskSkinStdButtonObject hot(&hotHost, L"closebutton", cmClose);
    hot.ObjectRect = close.ObjectRect;
    hot.MouseEnter();
    hot.Draw(hotHost.surface.Canvas(), false);
    const COLORREF face = RGB(0xB6, 0xBD, 0xD2), pressedFace = RGB(0x85, 0x93, 0xB5);
    int shifted = 0, glyph = 0;
    for (int y = 11; y < 27; ++y)
        for (int x = 11; x < 29; ++x)
            if (hotHost.Pixel(x, y) != face) {
                ++glyph;
                shifted += host.Pixel(x + 1, y + 1) != pressedFace;
            }
    EXPECT_GT(glyph, 5);
    EXPECT_EQ(shifted, glyph);
}

TEST(CaptionButtons, SystemMenuButtonWithTheIconNeverMorphsAndClosesOnDoubleClick)
{
    Fixture f("[SKINOBJECTS]\ncount=1\n0=sys:stdbutton\n" +
              Button("sys", "command=cmsysmenu\nskinrectinapicture=1\nmorphing=1\nactivemaskpictureindex=1\n"
                            "glowlayerpictureindex=0\n"));
    f.host.showIcon = true;
    auto* sys = f.host.FindAs<TskSkinStdButtonObject>(L"sys");
    sys->MouseEnter();
    EXPECT_FALSE(sys->IsMorphing());
    EXPECT_FALSE(f.host.Logged("glow"));
    EXPECT_TRUE(sys->HitTest(19, 19)) << "the whole icon hits, whatever the mask";
    sys->Draw(f.host.surface.Canvas(), true);
    EXPECT_EQ(f.host.Pixel(10, 10), RGB(1, 2, 3));
    sys->DblClick();
    EXPECT_TRUE(f.host.Logged("close"));
}

// --- Animation objects ----------------------------------------------------------------------------------

std::string Animation(const std::string& extra)
{
    // Frames of 20 x 20 side by side from (0, 60) of active picture 0.
    return "[SKINOBJECTS]\ncount=1\n0=anim:animate\n[anim]\nactivepictureindex=0\nskinrect=10,10,30,30\n"
           "activeskinrect=0,60,80,80\nbuttonstyle=1\n" +
           extra;
}

std::vector<int> RunFrames(TskSkinAnimateObject* anim, int ticks)
{
    std::vector<int> frames;
    for (int i = 0; i < ticks && anim->NeedsFrameTick(); ++i) {
        const int before = anim->CurrentFrame();
        anim->FrameTick();
        if (anim->CurrentFrame() != before)
            frames.push_back(anim->CurrentFrame());
    }
    return frames;
}

TEST(AnimationObjects, PlayForwardOnEnterStopAtTheEndAndBackOnLeave)
{
    Fixture f(Animation("countframes=4\ntimerinterval=10\n"));
    auto* anim = f.host.FindAs<TskSkinAnimateObject>(L"anim");
    EXPECT_EQ(anim->Interval, 25) << "an interval below 25 counts as 25";
    anim->MouseEnter();
    EXPECT_TRUE(f.host.frameTimer);
    EXPECT_EQ(RunFrames(anim, 20), (std::vector<int>{2, 3, 4}));
    EXPECT_FALSE(anim->NeedsFrameTick()) << "cycle off: it stays on the last frame";
    EXPECT_EQ(SourceOf(f.host.Pixel(10, 10)).x, 60);
    anim->MouseLeave();
    EXPECT_EQ(RunFrames(anim, 20), (std::vector<int>{3, 2, 1}));
}

TEST(AnimationObjects, TheFirstStepComesAfterTheIntervalIsCountedUp)
{
    Fixture f(Animation("countframes=3\ntimerinterval=75\ncycle=1\n"));
    auto* anim = f.host.FindAs<TskSkinAnimateObject>(L"anim");
    anim->MouseEnter();
    int ticks = 0;
    while (anim->CurrentFrame() == 1 && ticks < 10) {
        anim->FrameTick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 3) << "25 -> 50 -> 75, then the step";
    EXPECT_EQ(RunFrames(anim, 6), (std::vector<int>{3, 1})) << "cycling wraps to the first frame";
}

TEST(AnimationObjects, HostileFrameCountsStayOnTheStrip)
{
    Fixture f(Animation("countframes=0\n"));
    auto* anim = f.host.FindAs<TskSkinAnimateObject>(L"anim");
    anim->MouseEnter();
    RunFrames(anim, 10);
    anim->MouseLeave();
    RunFrames(anim, 10);
    EXPECT_EQ(anim->CurrentFrame(), 1);
}

TEST(AnimationObjects, CommandsRunOnReleaseWithoutAskingTheForm)
{
    Fixture f(Animation("countframes=2\ncommand=cmmaximize\n"));
    auto* anim = f.host.FindAs<TskSkinAnimateObject>(L"anim");
    f.host.onObjectCommand = [](TStdCommand) { return true; };
    anim->MouseEnter();
    anim->MouseDown(mbLeft, 15, 15);
    EXPECT_FALSE(f.host.Logged("state:2"));
    anim->MouseUp(mbLeft, 15, 15);
    EXPECT_TRUE(f.host.Logged("state:2"));
    EXPECT_FALSE(f.host.Logged("command:1"));
}

}  // namespace
