// The skinned labels: sizes against text measured in the same font (fonts differ under Wine), the
// skin's font and colour, the ellipsis, the embossed disabled text, the multi-line label's layout.
#include "rtl/StringList.h"
#include "skin/controls/SkinCustomControl.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/controls/SkinTextLabel.h"
#include "skin/controls/tests/SkinControlTesting.h"
#include "skin/form/SkinData.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/objects/PropertyRegistry.h"

#include <gtest/gtest.h>

using namespace skin_controls_test;

namespace {

constexpr TColor kSkinLabelColour = 0x00336699;

// What DrawText makes of text in a font: DT_CALCRECT from a rectangle width wide.
RECT Measure(TFont& font, const String& text, UINT flags, int width = 0)
{
    const HDC dc = ::GetDC(nullptr);
    const HGDIOBJ old = ::SelectObject(dc, font.Handle());
    RECT rect{0, 0, width, 0};
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, flags | DT_CALCRECT);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    return rect;
}

TFont SkinLabelFont()
{
    TFont font;
    font.SetName(L"Courier New");
    font.SetHeight(16);
    return font;
}

class SkinLabels : public ::testing::Test {
protected:
    std::unique_ptr<TskSkinData> skin = LoadTestSkin();
    std::unique_ptr<TForm> form = MakeHostForm();
    TBackgroundPanel* panel = nullptr;

    void SetUp() override
    {
        panel = new TBackgroundPanel(form.get());
        panel->SetParent(form.get());
        panel->SetBounds(0, 0, 300, 200);
    }
    template <typename L>
    L* Add(int left = 10, int top = 10)
    {
        auto* label = new L(form.get());
        label->SetParent(panel);
        label->SetLeft(left);
        label->SetTop(top);
        return label;
    }
    // Pixels of the label's area that are not the background.
    int InkedPixels(TControl* label, TColor colour = clNone, int tolerance = 40)
    {
        auto picture = Snapshot(panel);
        int count = 0;
        for (int y = label->Top(); y < label->Top() + label->Height() + 2; ++y)
            for (int x = label->Left(); x < label->Left() + label->Width() + 2; ++x) {
                const TColor pixel = PixelAt(*picture, x, y);
                if (colour == clNone ? !SameColor(pixel, kBackground, 8) : SameColor(pixel, colour, tolerance))
                    ++count;
            }
        return count;
    }
};

TEST_F(SkinLabels, StdLabelSizesToItsCaptionInTheSkinsFont)
{
    auto* label = Add<TskSkinStdLabel>();
    label->SetCaption(L"Recording settings");
    label->SetSkinData(skin.get());
    TFont font = SkinLabelFont();
    const RECT want = Measure(font, L"Recording settings", DT_EXPANDTABS);
    EXPECT_EQ(label->Width(), want.right);
    EXPECT_EQ(label->Height(), want.bottom);
    EXPECT_GT(InkedPixels(label, kSkinLabelColour, 60), 10) << "drawn in the skin's colour";

    label->SetUseSkinColor(false);
    label->Font()->SetColor(clBlack);
    label->Invalidate();
    EXPECT_EQ(InkedPixels(label, kSkinLabelColour, 20), 0) << "the label's own colour";
}

TEST_F(SkinLabels, StdLabelMeasuresAnEmptyCaptionAndALoneAmpersandWithASpace)
{
    auto* label = Add<TskSkinStdLabel>();
    label->SetSkinData(skin.get());
    TFont font = SkinLabelFont();
    struct {
        const wchar_t* caption;
        bool showAccelChar;
        const wchar_t* measured;
        UINT flags;
    } cases[] = {
        {L"", true, L" ", 0},
        {L"&", true, L"& ", 0},
        {L"&&x", false, L"&&x", DT_NOPREFIX},
    };
    for (const auto& c : cases) {
        label->SetShowAccelChar(c.showAccelChar);
        label->SetCaption(c.caption);
        label->ApplySkin();
        const RECT want = Measure(font, c.measured, DT_EXPANDTABS | c.flags);
        EXPECT_EQ(label->Width(), want.right) << String(c.caption).size();
        EXPECT_EQ(label->Height(), want.bottom);
    }
}

TEST_F(SkinLabels, StdLabelShortensWithTheEllipsisItIsGiven)
{
    const String caption = L"C:\\Recordings\\Messenger\\2026\\december\\conversation.avi";
    for (const auto& [type, flag] : {std::pair{sketEndEllips, UINT(DT_END_ELLIPSIS)}, std::pair{sketPathEllips, UINT(DT_PATH_ELLIPSIS)}}) {
        auto* label = Add<TskSkinStdLabel>();
        label->SetAutoSize(false);
        label->SetBounds(10, 10, 120, 20);
        label->SetCaption(caption);
        label->SetSkinData(skin.get());
        label->SetEllipsType(type);
        // The reference: DrawText with the same flag in the same font on the same background.
        auto picture = Snapshot(panel);
        TBitmap reference;
        reference.SetPixelFormat(pf24bit);
        reference.SetSize(120, 20);
        reference.Canvas()->Brush()->SetColor(kBackground);
        reference.Canvas()->FillRect({0, 0, 120, 20});
        TFont font = SkinLabelFont();
        const HDC dc = reference.Canvas()->Handle();
        const HGDIOBJ old = ::SelectObject(dc, font.Handle());
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, kSkinLabelColour);
        RECT r{0, 0, 120, 20};
        std::wstring text = caption + L"    ";
        ::DrawTextW(dc, text.data(), static_cast<int>(caption.size()), &r, DT_EXPANDTABS | flag);
        ::SelectObject(dc, old);
        int differing = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 120; ++x)
                if (!SameColor(PixelAt(*picture, 10 + x, 10 + y), PixelAt(reference, x, y), 8))
                    ++differing;
        EXPECT_EQ(differing, 0) << int(type);
        label->SetVisible(false);
    }
}

TEST_F(SkinLabels, DisabledTextIsEmbossedInTheSkinsColours)
{
    auto* label = Add<TskSkinStdLabel>();
    label->SetCaption(L"Disabled");
    label->SetSkinData(skin.get());
    label->SetEnabled(false);
    EXPECT_GT(InkedPixels(label, 0x00808080, 10), 10) << "cbtnshadow in place";
    EXPECT_GT(InkedPixels(label, 0x00FFFFFF, 10), 10) << "cbtnhighlight one pixel right and down";
    EXPECT_EQ(InkedPixels(label, kSkinLabelColour, 20), 0);
}

TEST_F(SkinLabels, UnskinnedLabelsDrawWithTheDefaultFont)
{
    auto* label = Add<TskSkinStdLabel>();
    label->DefaultFont()->SetName(L"Times New Roman");
    label->DefaultFont()->SetHeight(30);
    label->SetCaption(L"Big");
    TskSkinData empty(nullptr);
    label->SetSkinData(&empty);  // no skin: still measured again
    const RECT want = Measure(*label->DefaultFont(), L"Big", DT_EXPANDTABS);
    EXPECT_EQ(label->Height(), want.bottom);
    EXPECT_EQ(label->Width(), want.right);
}

TEST_F(SkinLabels, TextLabelIsAsHighAsItsLines)
{
    auto* label = Add<TskSkinTextLabel>();
    label->SetSkinData(skin.get());
    label->Lines()->Add(L"a");
    label->Lines()->Add(L"b");
    TFont font = SkinLabelFont();
    const RECT twoLines = Measure(font, L"a\r\nb", DT_EXPANDTABS);
    EXPECT_EQ(label->Height(), twoLines.bottom) << "two lines, not three";
    EXPECT_EQ(label->Width(), twoLines.right);
}

TEST_F(SkinLabels, RightAlignedTextLabelKeepsItsRightEdge)
{
    auto* label = Add<TskSkinTextLabel>(200, 10);
    label->SetSkinData(skin.get());
    label->SetAlignment(taRightJustify);
    label->Lines()->Add(L"short");
    const int right = label->Left() + label->Width();
    label->Lines()->Add(L"a much longer line");
    EXPECT_EQ(label->Left() + label->Width(), right);
    EXPECT_GT(label->Width(), Measure(*std::make_unique<TFont>(SkinLabelFont()).get(), L"short", 0).right);
}

TEST_F(SkinLabels, TextLabelCentresItsLinesVertically)
{
    auto* label = Add<TskSkinTextLabel>(10, 10);
    label->SetSkinData(skin.get());
    label->SetAutoSize(false);
    label->SetBounds(10, 10, 200, 100);
    label->Lines()->Add(L"HH");
    label->Lines()->Add(L"HH");
    label->SetLayout(tlCenter);
    TFont font = SkinLabelFont();
    const int textHeight = Measure(font, L"HH\r\nHH", 0).bottom;
    const int offset = (100 - textHeight) / 2;
    auto picture = Snapshot(panel);
    int firstRow = -1, lastRow = -1;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            if (!SameColor(PixelAt(*picture, 10 + x, 10 + y), kBackground, 8)) {
                if (firstRow < 0)
                    firstRow = y;
                lastRow = y;
            }
    EXPECT_GE(firstRow, offset);
    EXPECT_LT(firstRow, offset + textHeight / 2);
    EXPECT_LE(lastRow, offset + textHeight);
}

TEST_F(SkinLabels, WithoutAutoSizeChangingTheLinesOnlyRepaints)
{
    auto* label = Add<TskSkinTextLabel>();
    label->SetAutoSize(false);
    label->SetBounds(10, 10, 40, 30);
    label->Lines()->Add(L"a line longer than the label");
    EXPECT_EQ(label->Width(), 40);
    EXPECT_EQ(label->Height(), 30);
}

TEST_F(SkinLabels, AnAmpersandInLinesUnderlinesTheNextCharacter)
{
    auto* label = Add<TskSkinTextLabel>();
    label->SetSkinData(skin.get());
    label->Lines()->Add(L"a&&b");
    TFont font = SkinLabelFont();
    EXPECT_EQ(label->Width(), Measure(font, L"a&&b\r\n", DT_EXPANDTABS).right);
    EXPECT_EQ(label->Width(), Measure(font, L"a&b", DT_NOPREFIX).right) << "\"&&\" draws one \"&\"";
}

TEST_F(SkinLabels, SkinSwitchMeasuresAgainAndLosingTheSkinFallsBackToTheDefaultFont)
{
    auto* label = Add<TskSkinStdLabel>();
    label->SetCaption(L"Switch");
    label->SetSkinData(skin.get());
    const int skinnedHeight = label->Height();
    auto office = LoadBuiltSkin(L"Office2007");
    label->SetSkinData(office.get());
    EXPECT_EQ(label->SkinIndex(), office->GetControlIndex(L"stdlabel"));
    EXPECT_NE(label->Height(), skinnedHeight) << "the other skin's font";
    office.reset();
    EXPECT_EQ(label->SkinData(), nullptr);
    label->ApplySkin();
    EXPECT_EQ(label->SkinIndex(), -1);
}

TEST_F(SkinLabels, PublishedProperties)
{
    auto* std = Add<TskSkinStdLabel>();
    auto* text = Add<TskSkinTextLabel>();
    for (const wchar_t* name : {L"EllipsType", L"UseSkinFont", L"UseSkinColor", L"DefaultFont", L"SkinData",
                                L"SkinDataName", L"Caption", L"AutoSize", L"Layout", L"WordWrap", L"ShowAccelChar",
                                L"FocusControl", L"Alignment", L"Font", L"OnClick"})
        EXPECT_TRUE(IsPublishedProp(std, name)) << String(name).size();
    for (const wchar_t* name : {L"Lines", L"Alignment", L"Layout", L"WordWrap", L"AutoSize", L"UseSkinFont",
                                L"UseSkinColor", L"DefaultFont", L"SkinData", L"SkinDataName", L"Font", L"OnClick"})
        EXPECT_TRUE(IsPublishedProp(text, name)) << String(name).size();
    EXPECT_EQ(GetStrProp(std, L"SkinDataName"), L"stdlabel");
    EXPECT_EQ(text->Width(), 65);
}

}  // namespace
