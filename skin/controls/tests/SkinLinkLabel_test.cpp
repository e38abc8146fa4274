// The link image and link label: clicks that run OnClick and then open the address (read back from
// the test prefix's stub browser), the label's colours, underline, glow and embossed looks with and
// without a skin, and its measured size.
#include "skin/controls/SkinLinkLabel.h"
#include "skin/controls/SkinCustomControl.h"
#include "skin/controls/tests/SkinControlTesting.h"
#include "skin/controls/SkinControlSupport.h"
#include "skin/files/SkinControlDescriptions.h"
#include "skin/form/SkinData.h"
#include "testing/MessagePump.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/objects/PropertyRegistry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using namespace skin_controls_test;

namespace {

// The test prefix's default browser logs each command line it gets to "stub-browser.log".
std::filesystem::path StubBrowserLog()
{
    wchar_t folder[MAX_PATH + 1] = {};
    ::GetTempPathW(MAX_PATH, folder);
    return std::filesystem::path(folder) / L"stub-browser.log";
}

// The stub browser's lines, once it has written one: it runs as a process of its own, so this waits for
// it with the limit that only a stuck start reaches. A click that should have opened nothing shows as a
// line more than the later clicks opened: the stub it would have started was started before theirs.
std::vector<std::string> StubBrowserLines()
{
    std::string logged;
    testing_support::PumpUntil([&] {
        if (std::FILE* file = _wfopen(StubBrowserLog().c_str(), L"rb")) {
            char buffer[4096] = {};
            logged.assign(buffer, std::fread(buffer, 1, sizeof(buffer) - 1, file));
            std::fclose(file);
        }
        return !logged.empty();
    });
    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = logged.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(logged.substr(start, end - start));
    return lines;
}

bool Near(TColor a, TColor b, int tolerance = 40) { return SameColor(ColorToRGB(a), ColorToRGB(b), tolerance); }

class SkinLinkLabel : public ::testing::Test {
protected:
    std::unique_ptr<TForm> form = MakeHostForm(300, 200);
    TBackgroundPanel* panel = nullptr;
    std::vector<std::string> events;

    void SetUp() override
    {
        panel = new TBackgroundPanel(form.get());
        panel->SetParent(form.get());
        panel->SetBounds(0, 0, 300, 200);
        std::filesystem::remove(StubBrowserLog());
    }
    TskSkinLinkLabel* AddLabel(const wchar_t* caption, int top = 10)
    {
        auto* label = new TskSkinLinkLabel(form.get());
        label->SetParent(panel);
        label->SetCaption(caption);
        label->SetLeft(10);
        label->SetTop(top);
        return label;
    }
    // The label's area as its parent paints it, a little larger than the label.
    TRect Area(TControl* label) const
    {
        return {label->Left(), label->Top(), label->Left() + label->Width() + 2, label->Top() + label->Height() + 2};
    }
    int CountNear(TControl* label, TColor colour, int tolerance = 40)
    {
        auto picture = Snapshot(panel);
        const TRect a = Area(label);
        int count = 0;
        for (int y = a.Top; y < a.Bottom; ++y)
            for (int x = a.Left; x < a.Right; ++x)
                count += Near(PixelAt(*picture, x, y), colour, tolerance);
        return count;
    }
    // The first row with ink (anything but the background) in the label's area, -1 for none.
    int FirstInkedRow(TControl* label)
    {
        auto picture = Snapshot(panel);
        const TRect a = Area(label);
        for (int y = a.Top; y < a.Bottom; ++y)
            for (int x = a.Left; x < a.Right; ++x)
                if (!Near(PixelAt(*picture, x, y), kBackground, 24))
                    return y - label->Top();
        return -1;
    }
    // The longest run of ink along any row: an underline runs the text's whole width.
    int LongestInkedRun(TControl* label)
    {
        auto picture = Snapshot(panel);
        const TRect a = Area(label);
        int longest = 0;
        for (int y = a.Top; y < a.Bottom; ++y) {
            int run = 0;
            for (int x = a.Left; x < a.Right; ++x) {
                run = Near(PixelAt(*picture, x, y), kBackground, 24) ? 0 : run + 1;
                longest = std::max(longest, run);
            }
        }
        return longest;
    }
    static void ClickParentAt(TWinControl* parent, int x, int y)
    {
        parent->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        parent->Perform(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }
};

TEST_F(SkinLinkLabel, ImageClickRunsOnClickThenOpensTheAddressAndADisabledImageTakesNoClick)
{
    auto* image = new TskSkinLinkImage(form.get());
    image->SetParent(panel);
    image->SetBounds(20, 20, 40, 30);
    EXPECT_EQ(image->Cursor(), crHandPoint);
    EXPECT_TRUE(IsPublishedProp(image, L"URL"));
    image->OnClick = [&](TObject*) {
        events.push_back("click");
        EXPECT_FALSE(std::filesystem::exists(StubBrowserLog())) << "OnClick comes before the address is opened";
    };

    ClickParentAt(panel, 30, 30);  // an empty URL opens nothing
    EXPECT_EQ((std::vector<std::string>{"click"}), events);

    image->SetEnabled(false);  // the programs' dialog logos
    image->SetURL(L"https://example.test/about");
    ClickParentAt(panel, 30, 30);
    EXPECT_EQ(events.size(), 1u);

    image->SetEnabled(true);
    ClickParentAt(panel, 30, 30);
    EXPECT_EQ(events.size(), 2u);
    const std::vector<std::string> lines = StubBrowserLines();
    ASSERT_EQ(lines.size(), 1u) << "only the enabled image with a URL opens it";
    EXPECT_NE(std::string::npos, lines[0].find("https://example.test/about")) << lines[0];
}

TEST_F(SkinLinkLabel, LabelClickOpensItsAddressAfterOnClick)
{
    auto* label = AddLabel(L"Sign Up");
    label->OnClick = [&](TObject*) { events.push_back("click"); };
    ClickParentAt(panel, 12, 12);  // a label that only does its OnClick opens nothing
    EXPECT_EQ(events.size(), 1u);
    label->SetURL(L"http://example.test/signup?a=1&b=2");
    ClickParentAt(panel, 12, 12);
    EXPECT_EQ(events.size(), 2u);
    const std::vector<std::string> lines = StubBrowserLines();
    ASSERT_EQ(lines.size(), 1u) << "only the click with a URL opens it";
    EXPECT_NE(std::string::npos, lines[0].find("http://example.test/signup?a=1&b=2")) << lines[0];
}

TEST_F(SkinLinkLabel, DefaultsAndPublishedProperties)
{
    auto* label = AddLabel(L"Home page");
    EXPECT_EQ(label->DefaultFont()->Name(), String(L"Arial"));
    EXPECT_EQ(label->DefaultFont()->Height(), 14);
    EXPECT_TRUE(label->DefaultFont()->Style().Contains(fsUnderline));
    EXPECT_EQ(label->Font()->Name(), String(L"Arial")) << "the font starts as the default font";
    EXPECT_TRUE(label->Transparent());
    EXPECT_EQ(label->Cursor(), crHandPoint);
    EXPECT_EQ(label->SkinDataName(), String(L"stdlabel"));
    EXPECT_EQ(label->GlowSize(), 7);
    EXPECT_FALSE(label->GlowEffect());
    EXPECT_TRUE(label->UseUnderLine());
    EXPECT_EQ(label->DefaultActiveFontColor(), clBlue);
    for (const wchar_t* name :
         {L"GlowEffect", L"GlowSize", L"UseUnderLine", L"UseSkinFont", L"DefaultActiveFontColor", L"URL", L"DefaultFont",
          L"SkinData", L"SkinDataName", L"Font", L"Caption", L"AutoSize", L"Alignment", L"Layout", L"WordWrap",
          L"ShowAccelChar", L"FocusControl", L"Enabled", L"OnClick", L"OnMouseDown", L"PopupMenu"})
        EXPECT_TRUE(IsPublishedProp(label, name)) << String(name).size();
}

TEST_F(SkinLinkLabel, PlainLabelTurnsBlueWhileHoveredAndUnderlinesOnlyWhenAsked)
{
    auto* label = AddLabel(L"Open the manual");
    const int text = CountNear(label, clBlack);
    EXPECT_GT(text, 20);
    EXPECT_EQ(CountNear(label, clBlue), 0);
    const int underlined = LongestInkedRun(label);
    EXPECT_GE(underlined, label->Width() - 2) << "underlined across the text";

    label->Perform(CM_MOUSEENTER, 0, 0);
    EXPECT_TRUE(label->Hovered());
    EXPECT_GT(CountNear(label, clBlue), text / 2);
    label->Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(label->Hovered());
    EXPECT_EQ(CountNear(label, clBlue), 0);

    label->SetUseUnderLine(false);
    EXPECT_LT(LongestInkedRun(label), underlined / 2) << "no underline although the default font has one";
}

TEST_F(SkinLinkLabel, GlowPutsTheTextLowerAndShowsTheActiveColourOnlyAsTheGlow)
{
    auto skin = LoadBuiltSkin(L"Default");
    auto* plain = AddLabel(L"Glowing link", 10);
    auto* glowing = AddLabel(L"Glowing link", 60);
    for (auto* label : {plain, glowing})
        label->SetSkinData(skin.get());
    glowing->SetGlowEffect(true);
    glowing->SetAutoSize(false);
    glowing->SetAutoSize(true);  // measures again with the glow
    EXPECT_EQ(glowing->Height(), plain->Height() + 2 * 7) << "room for the glow offset above and the glow below";
    EXPECT_EQ(FirstInkedRow(glowing), FirstInkedRow(plain) + 7) << "also when not hovered";

    auto* entry = dynamic_cast<TskDataSkinStdLabelControl*>(SkinEntryAt(skin.get(), skin->GetControlIndex(L"stdlabel")));
    ASSERT_NE(entry, nullptr);
    const TColor fontColour = static_cast<TColor>(entry->fontcolor);
    const TColor activeColour = static_cast<TColor>(entry->activefontcolor);
    plain->Perform(CM_MOUSEENTER, 0, 0);
    EXPECT_GT(CountNear(plain, activeColour, 30), 20) << "hovered without glow: the active colour";
    glowing->Perform(CM_MOUSEENTER, 0, 0);
    EXPECT_GT(CountNear(glowing, fontColour, 30), 20) << "the text keeps its colour";
    EXPECT_TRUE(MatchesGolden(*Snapshot(panel), L"linklabel_glow_Default.png"));

    glowing->SetGlowSize(-5);  // no radius: no glow and no offset, rather than text moved out of view
    glowing->SetAutoSize(false);
    glowing->SetAutoSize(true);
    EXPECT_EQ(glowing->Height(), plain->Height());
    EXPECT_EQ(FirstInkedRow(glowing), FirstInkedRow(plain));
}

TEST_F(SkinLinkLabel, DisabledTextIsEmbossed)
{
    auto* label = AddLabel(L"Unavailable");
    label->SetEnabled(false);
    EXPECT_GT(CountNear(label, clBtnShadow, 16), 20);
    EXPECT_GT(CountNear(label, clBtnHighlight, 16), 10);
    EXPECT_EQ(CountNear(label, clBlack, 16), 0);
}

TEST_F(SkinLinkLabel, EachBuiltInSkinGivesFontAndColours)
{
    for (const wchar_t* name : {L"Office2007", L"Default", L"Ember"}) {
        auto skin = LoadBuiltSkin(name);
        panel->SetSkinDataName(L"panel");  // the skin's own surface under its label colours
        panel->SetSkinData(skin.get());
        auto* normal = AddLabel(L"Visit the web site", 10);
        auto* hovered = AddLabel(L"Visit the web site", 40);
        auto* disabled = AddLabel(L"Visit the web site", 70);
        auto* glowing = AddLabel(L"Visit the web site", 100);
        glowing->SetGlowEffect(true);
        for (auto* label : {normal, hovered, disabled, glowing})
            label->SetSkinData(skin.get());
        ASSERT_NE(normal->SkinIndex(), -1);
        disabled->SetEnabled(false);
        hovered->Perform(CM_MOUSEENTER, 0, 0);
        glowing->Perform(CM_MOUSEENTER, 0, 0);
        auto* entry = dynamic_cast<TskDataSkinStdLabelControl*>(SkinEntryAt(skin.get(), normal->SkinIndex()));
        ASSERT_NE(entry, nullptr);
        EXPECT_GT(CountNear(normal, static_cast<TColor>(entry->fontcolor), 30), 20) << String(name).size();
        EXPECT_GT(CountNear(hovered, static_cast<TColor>(entry->activefontcolor), 30), 20);
        EXPECT_TRUE(MatchesGolden(*Snapshot(panel), String(L"linklabel_") + name + L".png"));
        for (auto* label : {normal, hovered, disabled, glowing})
            delete label;
        panel->SetSkinData(nullptr);
    }
}

}  // namespace
