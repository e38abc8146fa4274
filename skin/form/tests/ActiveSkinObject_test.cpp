// The active skin objects against a double of their form: looks drawn into a memory bitmap (the
// skin's pictures say where each pixel came from), hover and morph steps by injected ticks, and the
// events the objects raise.
#include "skin/form/tests/SkinObjectTesting.h"

#include "skin/form/SkinAnimateObject.h"
#include "skin/form/SkinButtonObjects.h"
#include "skin/form/SkinCaptionObject.h"
#include "skin/files/SkinDataObject.h"
#include "skin/form/SkinFrameObjects.h"
#include "skin/form/SkinMainMenuItem.h"
#include "skin/form/SkinObjectImages.h"
#include "skin/files/SkinObjectDescriptions.h"
#include "skin/form/SkinTrackBarObject.h"
#include "skin/form/SkinValueObjects.h"
#include "skin/pixels/SkEffectBmp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <typeinfo>

namespace {

// An object at (10, 10) of 20 x 20, normal look at (10, 10) of the main picture, active look at
// (50, 5) and inactive look at (90, 5) of active picture 0.
const char* const kPlainObject =
    "activepictureindex=0\nskinrect=10,10,30,30\nactiveskinrect=50,5,70,25\n";

using Fixture = TObjectFixture;

TEST(ActiveSkinObjects, EachTypeWordGetsItsObjectAndMenuWordsNone)
{
    struct Case { const char* word; const char* object; } cases[] = {
        {"userobject", "TskUserObject"},         {"label", "TskSkinLabelObject"},
        {"bitlabel", "TskSkinBitLabelObject"},   {"gauge", "TskSkinGaugeObject"},
        {"framegauge", "TskSkinFrameGaugeObject"}, {"frameregulator", "TskSkinFrameRegulatorObject"},
        {"switch", "TskSkinSwitchObject"},       {"trackbar", "TskSkinTrackBarObject"},
        {"button", "TskSkinButtonObject"},       {"stdbutton", "TskSkinStdButtonObject"},
        {"animate", "TskSkinAnimateObject"},     {"caption", "TskSkinCaptionObject"},
        {"menuitem", nullptr},                   {"mainmenubaritem", nullptr},
        {"mainmenubarbutton", nullptr},          {"mainmenuitem", nullptr},
    };
    for (const Case& c : cases) {
        auto description = CreateSkinObjectDescription(Utf8ToString(c.word), L"x");
        ASSERT_TRUE(description) << c.word;
        TFakeObjectHost host;
        auto object = CreateActiveSkinObject(&host, description.get());
        if (!c.object) {
            EXPECT_FALSE(object) << c.word;
            continue;
        }
        ASSERT_TRUE(object) << c.word;
        EXPECT_NE(std::string(typeid(*object).name()).find(c.object), std::string::npos)
            << c.word << " made " << typeid(*object).name();
    }
}

TEST(ActiveSkinObjects, AMissingActivePictureCostsTheObjectItsHoverLookButNotTheSkin)
{
    Fixture f("[SKINOBJECTS]\ncount=1\n0=b:userobject\n[b]\n");
    auto description = CreateSkinObjectDescription(L"button", L"nopicture");
    description->activepictureindex = 7;  // no such active picture
    description->activeskinrect = {50, 5, 70, 25};
    TskSkinButtonObject first(&f.host, static_cast<TskDataSkinButton*>(description.get()));
    EXPECT_TRUE(IsNullRect(first.ActiveSkinRect));
    // The shared description keeps its rectangle: the next form of the skin still has a hover look.
    EXPECT_EQ(description->activeskinrect, (TRect{50, 5, 70, 25}));
    description->activepictureindex = 0;
    TskSkinButtonObject second(&f.host, static_cast<TskDataSkinButton*>(description.get()));
    EXPECT_EQ(second.ActiveSkinRect, (TRect{50, 5, 70, 25}));
}

TEST(ActiveSkinObjects, MaskHitTestTakesBlackPixelsInsideTheMaskOnly)
{
    Fixture f(std::string("[SKINOBJECTS]\ncount=2\n0=masked:button\n1=whole:button\n[masked]\n") + kPlainObject +
              "activemaskpictureindex=1\n[whole]\n" + kPlainObject);
    auto* masked = f.host.Find(L"masked");
    struct Case { int x, y; bool hit; const char* why; } cases[] = {
        {0, 0, true, "black"},         {9, 19, true, "black"},
        {10, 0, false, "white"},       {19, 19, false, "white"},
        {20, 5, false, "X = width"},   {5, 20, false, "Y = height"},
        {-1, 5, false, "left of it"},  {5, -1, false, "above it"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(masked->HitTest(c.x, c.y), c.hit) << c.why << " " << c.x << "," << c.y;
    EXPECT_TRUE(f.host.Find(L"whole")->HitTest(19, 19));  // no mask: the whole rectangle
}

TEST(ActiveSkinObjects, LooksByStateAndPaint)
{
    Fixture f(std::string("[SKINOBJECTS]\ncount=1\n0=o:button\n[o]\n") + kPlainObject + "inactiveskinrect=90,5,110,25\n");
    auto* o = f.host.Find(L"o");
    const COLORREF background = RGB(255, 255, 255);

    f.host.FullPaint();
    EXPECT_EQ(f.host.Pixel(10, 10), background) << "an idle object in a full paint leaves the form's picture";
    o->Draw(f.host.surface.Canvas(), true);
    auto p = SourceOf(f.host.Pixel(10, 10));
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.y, 10);
    EXPECT_EQ(p.picture, 64) << "a repaint of the object alone copies its normal look";

    o->MouseEnter();
    EXPECT_TRUE(f.host.Logged("enter:o"));
    p = SourceOf(f.host.Pixel(10, 10));
    EXPECT_EQ(p.x, 50);
    EXPECT_EQ(p.picture, 128) << "the hover look comes from the active picture";

    f.host.formActive = false;
    o->Draw(f.host.surface.Canvas(), false);
    p = SourceOf(f.host.Pixel(29, 29));
    EXPECT_EQ(p.x, 109) << "an inactive form shows the inactive look whatever the hover state";
    EXPECT_EQ(p.y, 24);
}

// The morph every skinned look uses (objects, buttons, menu items) takes the skin's "morphkind" word
// to the pixel morph of that kind; a value past the list morphs plainly.
TEST(ActiveSkinObjects, TheMorphKindWordChoosesThePixelMorph)
{
    using TMorph = void (TskEffectBmp::*)(TskEffectBmp*, long double);
    const struct {
        TskMorphKind kind;
        TMorph morph;
    } cases[] = {{mkDefault, &TskEffectBmp::Morph},
                 {mkGradient, &TskEffectBmp::MorphGrad},
                 {mkLeftGradient, &TskEffectBmp::MorphLeftGrad},
                 {mkRightGradient, &TskEffectBmp::MorphRightGrad},
                 {mkLeftSlide, &TskEffectBmp::MorphLeftSlide},
                 {mkRightSlide, &TskEffectBmp::MorphRightSlide},
                 {mkPush, &TskEffectBmp::MorphPush},
                 {static_cast<TskMorphKind>(200), &TskEffectBmp::Morph}};
    for (const auto& c : cases) {
        TskEffectBmp normal(8, 2), active(8, 2), expected(8, 2);
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 2; ++y) {
                normal.SetPixel(x, y, 0x102030u * static_cast<std::uint32_t>(x + 1));
                expected.SetPixel(x, y, 0x102030u * static_cast<std::uint32_t>(x + 1));
                active.SetPixel(x, y, 0xF0E0D0u - 0x030201u * static_cast<std::uint32_t>(x));
            }
        MorphImage(normal, active, c.kind, 0.4);
        (expected.*c.morph)(&active, 0.4);
        EXPECT_EQ(std::memcmp(normal.Bits(), expected.Bits(), static_cast<std::size_t>(normal.Size())), 0)
            << static_cast<int>(c.kind);
    }
}

TEST(ActiveSkinObjects, AMorphBlendsInFiveTicksAndTurnsBackFromWhereItWas)
{
    Fixture f(std::string("[SKINOBJECTS]\ncount=1\n0=o:button\n[o]\n") + kPlainObject + "morphing=1\n");
    auto* o = f.host.Find(L"o");
    o->MouseEnter();
    EXPECT_TRUE(f.host.morphTimer);
    EXPECT_EQ(f.host.redraws, 0) << "a morphing object waits for the timer";
    f.host.MorphTick();
    f.host.MorphTick();
    EXPECT_NEAR(o->MorphFactor(), 0.4, 1e-9);
    // Half way, the red channel lies between the normal (10) and active (50) sources.
    const int red = GetRValue(f.host.Pixel(10, 10));
    EXPECT_GT(red, 15);
    EXPECT_LT(red, 45);
    o->MouseLeave();
    f.host.MorphTick();
    EXPECT_NEAR(o->MorphFactor(), 0.2, 1e-9) << "leaving turns back from where it was";
    o->MouseEnter();
    const int ticks = f.host.RunMorphTimer();
    EXPECT_EQ(o->MorphFactor(), 1.0);
    EXPECT_FALSE(f.host.morphTimer) << "the timer stops once the factor is exactly 1";
    EXPECT_LE(ticks, 6);

    f.skin->SetEnableSkinEffects(false);
    o->MouseLeave();
    EXPECT_EQ(SourceOf(f.host.Pixel(10, 10)).picture, 64) << "without skin effects the look changes at once";
}

TEST(ActiveSkinObjects, UserObjectsArePaintedByTheApplication)
{
    Fixture f("[SKINOBJECTS]\ncount=1\n0=u:userobject\n[u]\nskinrect=1,1,5,5\nhint=ignored\n");
    f.host.FullPaint();
    EXPECT_TRUE(f.host.Logged("paint:u"));
    EXPECT_TRUE(f.host.Find(L"u")->Hint.empty());
}

TEST(ActiveSkinObjects, LabelUnderTheMouseWithoutAnActiveLookDrawsNothing)
{
    Fixture f("[SKINOBJECTS]\ncount=2\n0=same:label\n1=other:label\n"
              "[same]\nskinrect=10,10,60,30\ntextvalue=Hello\nfontcolor=255\nactivefontcolor=255\n"
              "[other]\nskinrect=10,40,60,60\ntextvalue=Hello\nfontcolor=255\nactivefontcolor=65280\n");
    auto* same = f.host.Find(L"same");
    same->MouseEnter();
    EXPECT_EQ(f.host.redraws, 0) << "nothing to change: no repaint";
    f.host.FullPaint();
    EXPECT_EQ(f.host.Pixel(11, 11), RGB(255, 255, 255)) << "and a paint draws nothing over the form";
    f.host.Find(L"other")->MouseEnter();
    EXPECT_EQ(f.host.redraws, 1);
    bool green = false;
    for (int y = 40; y < 60; ++y)
        for (int x = 10; x < 60; ++x)
            green = green || f.host.Pixel(x, y) == RGB(0, 255, 0);
    EXPECT_TRUE(green) << "the hover colour";
}

TEST(ActiveSkinObjects, BitLabelCopiesSymbolCellsAndLeavesMissingOnesAsBackground)
{
    // Symbols of 10 x 10 in rows "0123" and "ABCD" from (100, 50) of active picture 0.
    Fixture f("[SKINOBJECTS]\ncount=1\n0=bits:bitlabel\n[bits]\nactivepictureindex=0\n"
              "skinrect=0,0,35,10\nactiveskinrect=100,50,140,70\nsymbolwidth=10\nsymbolheight=10\n"
              "symbolslinecount=2\nsymbolsline0=0123\nsymbolsline1=ABCD\ntextvalue=2?C1\n");
    f.host.FullPaint();
    auto p = SourceOf(f.host.Pixel(0, 0));
    EXPECT_EQ(p.x, 120);  // '2': column 2 of row 0
    EXPECT_EQ(p.y, 50);
    EXPECT_EQ(p.picture, 128);
    p = SourceOf(f.host.Pixel(10, 0));
    EXPECT_EQ(p.x, 10) << "'?' is not in the symbols: the background stays";
    EXPECT_EQ(p.picture, 64);
    p = SourceOf(f.host.Pixel(20, 0));
    EXPECT_EQ(p.x, 120);  // 'C': column 2 of row 1
    EXPECT_EQ(p.y, 60);
    p = SourceOf(f.host.Pixel(34, 9));
    EXPECT_EQ(p.x, 114) << "'1' is cut at the label's right edge";
}

TEST(ActiveSkinObjects, GaugeAtItsMinimumIsLeftToTheFormPicture)
{
    Fixture f("[SKINOBJECTS]\ncount=1\n0=g:gauge\n[g]\nactivepictureindex=0\nskinrect=10,10,110,20\n"
              "activeskinrect=100,50,200,60\nminvalue=0\nmaxvalue=10\n");
    auto* gauge = f.host.FindAs<TskSkinGaugeObject>(L"g");
    f.host.FullPaint();
    EXPECT_EQ(f.host.Pixel(10, 10), RGB(255, 255, 255));
    gauge->SetValue(5);
    EXPECT_EQ(SourceOf(f.host.Pixel(10, 10)).picture, 128) << "the filled half from the active picture";
    EXPECT_EQ(SourceOf(f.host.Pixel(59, 10)).x, 149);
    EXPECT_EQ(SourceOf(f.host.Pixel(60, 10)).picture, 64) << "the rest from the picture";
    EXPECT_EQ(SourceOf(f.host.Pixel(60, 10)).x, 60);
}

TEST(ActiveSkinObjects, HostileRangesAndFrameCountsDrawWithoutFaults)
{
    Fixture f("[SKINOBJECTS]\ncount=5\n0=g:gauge\n1=fg:framegauge\n2=knob:frameregulator\n3=t:trackbar\n4=slide:frameregulator\n"
              "[g]\nactivepictureindex=0\nskinrect=0,0,50,10\nactiveskinrect=0,0,50,10\nminvalue=5\nmaxvalue=5\n"
              "[fg]\nactivepictureindex=0\nskinrect=0,0,10,10\nactiveskinrect=0,0,50,10\ncountframes=0\n"
              "[knob]\nactivepictureindex=0\nskinrect=0,0,20,20\nactiveskinrect=0,0,20,20\ncountframes=1\nminvalue=0\nmaxvalue=100\n"
              "[t]\nactivepictureindex=0\nskinrect=0,0,50,10\nbuttonrect=0,0,5,5\nbeginpoint=5,5\nendpoint=45,5\nminvalue=3\nmaxvalue=3\n"
              "[slide]\nactivepictureindex=0\nskinrect=0,0,20,20\nactiveskinrect=0,0,20,20\ncountframes=-4\nkind=rkhorizontal\n");
    for (const auto& object : f.host.objects) {
        object->Draw(f.host.surface.Canvas(), true);
        object->MouseDown(mbLeft, object->ObjectRect.Left + 10, object->ObjectRect.Top + 10);  // the knob's centre
        object->MouseMove(object->ObjectRect.Left + 10, object->ObjectRect.Top + 10);
        object->MouseMove(object->ObjectRect.Left + 1, object->ObjectRect.Top + 19);
        object->MouseUp(mbLeft, 0, 0);
    }
    EXPECT_EQ(f.host.FindAs<TskSkinTrackBarObject>(L"t")->Value, 3);
    EXPECT_EQ(f.host.FindAs<TskSkinFrameRegulatorObject>(L"knob")->Value(), 0);
    EXPECT_EQ(f.host.LogCount("regulator:knob=0"), 0);
}

TEST(ActiveSkinObjects, SwitchTogglesOnLeftPressAndShowsItsState)
{
    Fixture f(std::string("[SKINOBJECTS]\ncount=1\n0=s:switch\n[s]\n") + kPlainObject);
    auto* s = f.host.FindAs<TskSkinSwitchObject>(L"s");
    s->MouseEnter();
    EXPECT_FALSE(s->Active) << "hovering does not switch the look";
    s->MouseDown(mbRight, 15, 15);
    EXPECT_EQ(s->State(), swsOff);
    s->MouseDown(mbLeft, 15, 15);
    EXPECT_EQ(s->State(), swsOn);
    EXPECT_TRUE(f.host.Logged("switch:s=0"));
    EXPECT_EQ(SourceOf(f.host.Pixel(10, 10)).picture, 128);
    s->MouseDown(mbLeft, 15, 15);
    EXPECT_TRUE(f.host.Logged("switch:s=1"));
    EXPECT_EQ(f.host.LogCount("down:s"), 3);
}

TEST(ActiveSkinObjects, TrackBarPressDragAndRange)
{
    // Track from (10, 5) to (90, 5) in a 100 x 10 object at (0, 80); thumb 10 x 10; values 0..80.
    const std::string track = "activepictureindex=0\nskinrect=0,80,100,90\nactiveskinrect=0,50,100,60\n"
                              "buttonrect=200,0,210,10\nbeginpoint=10,5\nendpoint=90,5\nminvalue=0\nmaxvalue=80\n";
    Fixture off("[SKINOBJECTS]\ncount=1\n0=t:trackbar\n[t]\n" + track);
    auto* t = off.host.FindAs<TskSkinTrackBarObject>(L"t");
    t->MouseDown(mbLeft, 60, 85);
    EXPECT_EQ(t->Value, 0) << "a press beside the thumb only reports";
    EXPECT_TRUE(off.host.Logged("down:t"));
    EXPECT_EQ(off.host.LogCount("track:t=0"), 0);

    Fixture on("[SKINOBJECTS]\ncount=1\n0=t:trackbar\n[t]\n" + track + "mousedownchangevalue=1\n");
    t = on.host.FindAs<TskSkinTrackBarObject>(L"t");
    t->MouseDown(mbLeft, 95, 85);
    EXPECT_EQ(t->ButtonPos, (TPoint{90, 5})) << "clamped to the end point";
    EXPECT_EQ(t->Value, 80);
    EXPECT_EQ(on.host.LogCount("track:t=80"), 1);

    // Drag the thumb from the begin: within the range it follows, beyond it stays.
    Fixture drag("[SKINOBJECTS]\ncount=1\n0=t:trackbar\n[t]\n" + track);
    t = drag.host.FindAs<TskSkinTrackBarObject>(L"t");
    t->MouseDown(mbLeft, 10, 85);
    ASSERT_TRUE(t->Pressed());
    t->MouseMove(50, 85);
    EXPECT_EQ(t->Value, 40);
    t->MouseMove(120, 85);
    EXPECT_EQ(t->ButtonPos, (TPoint{50, 5})) << "a drag beyond the end leaves the thumb";
    t->MouseUp(mbLeft, 120, 85);
    EXPECT_FALSE(t->Pressed());
    // The filled part comes from the active picture up to the thumb.
    t->Draw(drag.host.surface.Canvas(), true);
    EXPECT_EQ(SourceOf(drag.host.Pixel(20, 80)).picture, 128);
    EXPECT_EQ(SourceOf(drag.host.Pixel(70, 89)).picture, 64);
}

TEST(ActiveSkinObjects, RegulatorStepsAndSetValueRules)
{
    // A round knob of 40 x 40 with 5 frames of 8 px: angle step 90, value step 25.
    Fixture f("[SKINOBJECTS]\ncount=1\n0=k:frameregulator\n[k]\nactivepictureindex=0\nskinrect=0,0,40,40\n"
              "activeskinrect=0,60,40,100\ncountframes=5\nframesplacement=fpvertical\nminvalue=0\nmaxvalue=100\n");
    auto* k = f.host.FindAs<TskSkinFrameRegulatorObject>(L"k");
    k->MouseDown(mbLeft, 20, 40);  // straight below: 0 degrees
    k->MouseMove(0, 20);           // left: 90 degrees, one step up
    EXPECT_EQ(k->Value(), 25);
    EXPECT_TRUE(f.host.Logged("regulator:k=25"));
    k->MouseUp(mbLeft, 0, 20);
    k->SetValue(25);
    k->SetValue(101);
    EXPECT_EQ(std::count_if(f.host.log.begin(), f.host.log.end(),
                            [](const std::string& e) { return e.rfind("regulator:", 0) == 0; }),
              1)
        << "the same value or one outside the range raises no event";
    k->SetValue(100);
    k->Draw(f.host.surface.Canvas(), true);
    EXPECT_EQ(SourceOf(f.host.Pixel(0, 0)).y, 92) << "the last frame of the strip";
}

}  // namespace
