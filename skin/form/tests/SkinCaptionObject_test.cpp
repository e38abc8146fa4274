// The caption object and the frame main-menu items against a double of their form.
#include "skin/form/tests/SkinObjectTesting.h"

#include "skin/form/SkinCaptionObject.h"
#include "skin/form/SkinMainMenuItem.h"
#include "skin/files/SkinObjectDescriptions.h"
#include "toolkit/graphics/Brush.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/forms/Form.h"
#include "toolkit/controls/MenuItem.h"

#include <gtest/gtest.h>

namespace {

// A caption over (40, 5)-(160, 25) of the picture (120 x 20), its text in blue (active: green), its
// active look at (0, 30) of active picture 0.
std::string Caption(const std::string& extra)
{
    return "[SKINOBJECTS]\ncount=1\n0=cap:caption\n[cap]\nactivepictureindex=0\nskinrect=40,5,160,25\n"
           "textrect=4,2,116,18\nfontname=Tahoma\nfontheight=13\nfontcolor=16711680\nactivefontcolor=65280\n"
           "alignment=taleftjustify\n" +
           extra;
}

using Fixture = TObjectFixture;

// The columns in which the surface has pixels of colour, within rect.
std::pair<int, int> ColumnsOf(TFakeObjectHost& host, const TRect& r, COLORREF colour)
{
    int first = -1, last = -1;
    for (int x = r.Left; x < r.Right; ++x)
        for (int y = r.Top; y < r.Bottom; ++y)
            if (host.Pixel(x, y) == colour) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

int TextWidthOf(const String& text)
{
    TBitmap b;
    b.SetSize(1, 1);
    b.Canvas()->Font()->SetName(L"Tahoma");
    b.Canvas()->Font()->SetHeight(13);
    return b.Canvas()->TextWidth(text);
}

TEST(CaptionObject, AnMDIMainFormShowsItsMaximizedChildsCaption)
{
    Fixture f(Caption(""));
    f.form.SetCaption(L"Main");
    TForm child(nullptr);
    child.SetCaption(L"Document");
    f.host.maximizedChild = &child;
    f.host.formActive = false;
    auto* cap = f.host.FindAs<TskSkinCaptionObject>(L"cap");
    cap->ObjectRect = {40, 5, 160, 25};
    cap->Draw(f.host.surface.Canvas(), true);
    const auto [first, last] = ColumnsOf(f.host, cap->ObjectRect, RGB(0, 0, 255));
    ASSERT_GE(first, 0) << "the text is drawn in the font colour";
    // Measured widths, not pixels: the drawn text is longer than the form's caption with most of
    // the child's, and no longer than the whole.
    const int drawn = last - first + 1;
    EXPECT_GT(drawn, TextWidthOf(L"Main - [Docum"));
    EXPECT_LE(drawn, TextWidthOf(L"Main - [Document]") + 2);
}

TEST(CaptionObject, TooLongACaptionEndsInDotsInsideItsArea)
{
    Fixture f(Caption(""));
    f.form.SetCaption(L"A caption far too long for the hundred and twelve pixels of its area");
    f.host.formActive = false;
    auto* cap = f.host.FindAs<TskSkinCaptionObject>(L"cap");
    cap->Draw(f.host.surface.Canvas(), true);
    const auto [first, last] = ColumnsOf(f.host, cap->ObjectRect, RGB(0, 0, 255));
    ASSERT_GE(first, 0);
    EXPECT_NEAR(first, 44, 3) << "left aligned in its area";
    EXPECT_LT(last, 40 + 116) << "cut inside the area";
    EXPECT_GT(last, 40 + 116 - TextWidthOf(L"W...")) << "and filled up to it";
}

TEST(CaptionObject, AFormReadingRightToLeftPutsTheClosingMarkFirst)
{
    auto drawn = [](const wchar_t* caption, UINT bidiFlags) {
        Fixture f(Caption(""));
        f.form.SetCaption(caption);
        f.host.formActive = false;
        f.host.bidiFlags = bidiFlags;
        auto* cap = f.host.FindAs<TskSkinCaptionObject>(L"cap");
        cap->Draw(f.host.surface.Canvas(), true);
        std::vector<COLORREF> pixels;
        for (int y = cap->ObjectRect.Top; y < cap->ObjectRect.Bottom; ++y)
            for (int x = cap->ObjectRect.Left; x < cap->ObjectRect.Right; ++x)
                pixels.push_back(f.host.Pixel(x, y));
        return pixels;
    };
    const auto rightToLeft = drawn(L"Cap!", DT_RTLREADING);
    EXPECT_EQ(rightToLeft, drawn(L"!Cap", 0));
    EXPECT_NE(rightToLeft, drawn(L"Cap!", 0));
}

TEST(CaptionObject, CentredTextFollowsTheStretchedArea)
{
    std::string sections = Caption("");
    sections.replace(sections.find("alignment=taleftjustify"), 23, "alignment=tacenter");
    Fixture f(sections);
    f.form.SetCaption(L"Mid");
    f.host.formActive = false;
    auto* cap = f.host.FindAs<TskSkinCaptionObject>(L"cap");
    cap->ObjectRect = {40, 5, 240, 25};  // 80 px wider than the skin
    cap->Draw(f.host.surface.Canvas(), true);
    const auto [first, last] = ColumnsOf(f.host, cap->ObjectRect, RGB(0, 0, 255));
    ASSERT_GE(first, 0);
    const int areaCentre = 40 + (4 + 196) / 2;
    EXPECT_NEAR((first + last) / 2.0, areaCentre, 3);
}

TEST(CaptionObject, TheApplicationsCaptionPaintingStaysOnTop)
{
    Fixture f(Caption("activeskinrect=0,30,120,50\n"));
    f.form.SetCaption(L"Text");
    int calls = 0;
    f.host.onCaptionPaint = [&](TCanvas* canvas, const TRect& r, bool active) {
        ++calls;
        EXPECT_TRUE(active);
        canvas->Brush()->SetColor(static_cast<TColor>(RGB(7, 7, 7)));
        canvas->FillRect({r.Left + 2, r.Top + 2, r.Left + 12, r.Top + 12});
    };
    auto* cap = f.host.FindAs<TskSkinCaptionObject>(L"cap");
    cap->Draw(f.host.surface.Canvas(), true);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(f.host.Pixel(45, 10), RGB(7, 7, 7)) << "the object's image went under the handler's drawing";
    EXPECT_EQ(ColumnsOf(f.host, cap->ObjectRect, RGB(0, 255, 0)).first, -1) << "and no text of its own";
}

TEST(CaptionObject, FrameAnimationShowsTheActiveColoursWhileActive)
{
    // Two frames of 120 x 20 side by side at (0, 60).
    Fixture f(Caption("animateskinrect=0,60,240,80\nframecount=2\nanimateinterval=25\n"));
    f.form.SetCaption(L"Text");
    auto* cap = f.host.FindAs<TskSkinCaptionObject>(L"cap");
    cap->ActivationChanged(true);
    EXPECT_TRUE(f.host.frameTimer);
    ASSERT_EQ(cap->AnimationFrame(), 1);
    f.host.RedrawObject(cap);
    EXPECT_NE(ColumnsOf(f.host, cap->ObjectRect, RGB(0, 255, 0)).first, -1) << "active colour on an active form";
    EXPECT_EQ(SourceOf(f.host.Pixel(40, 5)).y, 60);
    std::vector<int> frames;
    for (int tick = 0; tick < 10 && cap->NeedsFrameTick(); ++tick) {
        cap->FrameTick();
        frames.push_back(cap->AnimationFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{2, 3})) << "frames once each, then the plain active look";

    f.host.formActive = false;
    cap->ActivationChanged(false);
    EXPECT_EQ(cap->AnimationFrame(), 0) << "without inactiveanimation the normal look returns at once";
}

TEST(CaptionObject, AFramePaintingFormWithoutAnActiveLookGetsOnlyTheText)
{
    Fixture f(Caption(""));
    f.form.SetCaption(L"Only text");
    auto* cap = f.host.FindAs<TskSkinCaptionObject>(L"cap");
    f.host.FullPaint();
    EXPECT_EQ(f.host.Pixel(40, 5), RGB(255, 255, 255)) << "no background";
    EXPECT_NE(ColumnsOf(f.host, cap->ObjectRect, RGB(0, 255, 0)).first, -1) << "the text in the active colour";
}

TEST(CaptionObject, ClientPaintedCaptionMovesTheForm)
{
    Fixture f(Caption(""));
    f.host.supportNCArea = false;
    auto* cap = f.host.FindAs<TskSkinCaptionObject>(L"cap");
    cap->MouseDown(mbLeft, 50, 10);
    cap->MouseUp(mbLeft, 50, 10);
    EXPECT_TRUE(f.host.Logged("drag:50,10"));
    EXPECT_TRUE(f.host.Logged("enddrag"));
    EXPECT_TRUE(f.host.Logged("up:cap")) << "raised whether or not the mouse is in";
    f.host.state = wsMaximized;
    f.host.log.clear();
    cap->MouseDown(mbLeft, 50, 10);
    EXPECT_FALSE(f.host.Logged("drag:50,10")) << "a maximized form does not move";
}

// --- Frame main-menu items ------------------------------------------------------------------------------

class TCountingItem : public TMenuItem {
public:
    using TMenuItem::TMenuItem;
    void Click() override { ++clicks; }
    int clicks = 0;
};

struct MenuFixture {
    MenuFixture()
        : skin(MakeObjectSkin("[SKINOBJECTS]\ncount=1\n0=MAINMENUITEM:mainmenuitem\n[MAINMENUITEM]\nactivepictureindex=0\n"
                              "skinrect=0,0,30,20\nactiveskinrect=0,30,30,50\ntextrect=5,0,25,20\n"
                              "itemleftoffset=5\nitemrightoffset=5\nfontname=Tahoma\nfontheight=13\n"
                              "unenabledfontcolor=8421504\n"))
    {
        host.skinData = skin.get();
        host.supportNCArea = false;
        auto* description = static_cast<TskDataSkinMainMenuItem*>(skin->ObjectList()[0].get());
        const wchar_t* captions[] = {L"File", L"Edit", L"Help"};
        for (int i = 0; i < 3; ++i) {
            auto* item = new TCountingItem(nullptr);
            item->SetCaption(captions[i]);
            root.Add(item);
            if (i < 2)
                item->Add(new TMenuItem(nullptr));
            item->SetName(captions[i]);
            auto object = std::make_unique<TskSkinMainMenuItem>(&host, description, item);
            EXPECT_EQ(object->IDName, captions[i]);
            host.objects.push_back(std::move(object));
        }
    }
    TskSkinMainMenuItem* Item(int i) { return static_cast<TskSkinMainMenuItem*>(host.objects[i].get()); }
    std::unique_ptr<TskSkinData> skin;
    TFakeObjectHost host;
    TMenuItem root{nullptr};
};

TEST(FrameMainMenu, ItemsThatNoLongerFitAreDisabledUntilThereIsRoomAgain)
{
    MenuFixture m;
    m.host.FullPaint();
    const int right2 = m.Item(1)->ObjectRect.Right;
    EXPECT_EQ(m.Item(1)->ObjectRect.Left, m.Item(0)->ObjectRect.Right) << "side by side";
    EXPECT_EQ(m.Item(0)->ObjectRect.Left, m.host.mainMenuRect.Left);
    m.host.mainMenuRect.Right = right2 + 5;
    m.host.FullPaint();
    EXPECT_FALSE(m.Item(2)->Fits());
    EXPECT_FALSE(m.Item(2)->Enabled);
    EXPECT_EQ(m.host.Pixel(right2 + 2, m.host.mainMenuRect.Top + 5), RGB(255, 255, 255)) << "not drawn";
    m.host.mainMenuRect.Right = 400;
    m.host.FullPaint();
    EXPECT_TRUE(m.Item(2)->Fits());
    EXPECT_TRUE(m.Item(2)->Enabled) << "back with its former enabled state";
    EXPECT_NE(m.host.Pixel(right2 + 2, m.host.mainMenuRect.Top + 5), RGB(255, 255, 255));
}

TEST(FrameMainMenu, PressingOpensAndTheMenuFollowsTheMouse)
{
    MenuFixture m;
    m.host.FullPaint();
    m.Item(0)->MouseEnter();
    m.Item(0)->MouseDown(mbLeft, 10, 40);
    EXPECT_TRUE(m.Item(0)->Down());
    ASSERT_EQ(m.host.popups.size(), 1u);
    EXPECT_TRUE(m.host.popups[0].mainMenuItem);
    EXPECT_TRUE(m.host.Logged("mainmenuenter"));
    m.Item(0)->MouseLeave();
    m.Item(1)->MouseEnter();
    EXPECT_FALSE(m.Item(0)->Down());
    EXPECT_TRUE(m.Item(1)->Down());
    EXPECT_EQ(m.host.popups.size(), 2u);
    EXPECT_EQ(m.host.LogCount("mainmenuenter"), 1);

    auto* help = static_cast<TCountingItem*>(m.Item(2)->MenuItem);
    m.Item(1)->SetDown(false);
    m.Item(2)->MouseEnter();
    m.Item(2)->MouseDown(mbLeft, 0, 0);
    EXPECT_EQ(help->clicks, 1) << "an item without sub-items runs its command at once";
    EXPECT_FALSE(m.Item(2)->Down());
}

}  // namespace
