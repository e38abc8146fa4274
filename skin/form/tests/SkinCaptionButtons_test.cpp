// The caption buttons of the skins we ship: drawn from the buttons picture and laid out by the form,
// so a form shows only the buttons its border icons ask for, closed up against the right edge, with
// the caption's background where the missing ones would be.
#include "skin/form/tests/SkinFormTesting.h"

#include "skin/form/SkinButtonObjects.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr int kWidth = 400, kHeight = 300;

TskSkinStdButtonObject* Button(TskSkinForm& skinForm, const String& idName)
{
    for (int i = 0; i < skinForm.ObjectCount(); ++i)
        if (skinForm.Object(i)->IDName == idName)
            return dynamic_cast<TskSkinStdButtonObject*>(skinForm.Object(i));
    return nullptr;
}

bool Near(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= 2 && std::abs(GetGValue(a) - GetGValue(b)) <= 2 &&
           std::abs(GetBValue(a) - GetBValue(b)) <= 2;
}

void PaintFrame(TSkinnedTestForm& f, TMemoryDC& memory)
{
    ::SendMessageW(f.form.Handle(), WM_SKIN_PAINT_TO_DC, reinterpret_cast<WPARAM>(memory.dc()), 0);
}

// The rows of rect that differ from the caption's background, taken from the column at x.
int RowsUnlikeColumn(const TMemoryDC& memory, const TRect& rect, int x)
{
    int differing = 0;
    for (int y = rect.Top; y < rect.Bottom; ++y)
        for (int px = rect.Left; px < rect.Right; ++px)
            if (!Near(memory.Pixel(px, y), memory.Pixel(x, y))) {
                ++differing;
                break;
            }
    return differing;
}

class SkinCaptionButtons : public testing::TestWithParam<const wchar_t*> {};

TEST_P(SkinCaptionButtons, AFormWithoutMinimizeAndMaximizeShowsOnlyItsCloseButton)
{
    TSkinnedTestForm normal(GetParam(), kWidth, kHeight);
    TMemoryDC normalFrame(kWidth, kHeight);
    PaintFrame(normal, normalFrame);
    auto* close = Button(*normal.skinForm, L"close");
    auto* maximize = Button(*normal.skinForm, L"maximize");
    auto* minimize = Button(*normal.skinForm, L"minimize");
    ASSERT_TRUE(close && maximize && minimize);
    EXPECT_TRUE(minimize->Visible && maximize->Visible && close->Visible);
    EXPECT_EQ(close->ObjectRect.Right, kWidth - 1) << "the buttons keep their place against the right border";
    EXPECT_EQ(maximize->ObjectRect.Right, close->ObjectRect.Left);
    EXPECT_EQ(minimize->ObjectRect.Right, maximize->ObjectRect.Left);
    const TRect missing{minimize->ObjectRect.Left, minimize->ObjectRect.Top, maximize->ObjectRect.Right,
                        maximize->ObjectRect.Bottom};
    const int background = missing.Left - 3;  // between the caption's text and the buttons
    EXPECT_GT(RowsUnlikeColumn(normalFrame, missing, background), 0) << "a normal form shows their glyphs";

    TSkinnedTestForm box(GetParam(), kWidth, kHeight);
    box.skinForm->SetBorderIcons({TskBorderIcon::biSystemMenu});
    TMemoryDC boxFrame(kWidth, kHeight);
    PaintFrame(box, boxFrame);
    EXPECT_FALSE(Button(*box.skinForm, L"minimize")->Visible);
    EXPECT_FALSE(Button(*box.skinForm, L"maximize")->Visible);
    ASSERT_TRUE(Button(*box.skinForm, L"close")->Visible);
    EXPECT_EQ(Button(*box.skinForm, L"close")->ObjectRect, close->ObjectRect) << "no gap before the close button";
    EXPECT_EQ(RowsUnlikeColumn(boxFrame, missing, background), 0)
        << "the caption's background runs on where the minimize and maximize buttons would be";
    const TRect closeRect = close->ObjectRect;
    int closeDiffers = 0;
    for (int y = closeRect.Top; y < closeRect.Bottom; ++y)
        for (int x = closeRect.Left; x < closeRect.Right; ++x)
            closeDiffers += normalFrame.Pixel(x, y) != boxFrame.Pixel(x, y);
    EXPECT_EQ(closeDiffers, 0) << "the close button looks as on a normal form";
}

INSTANTIATE_TEST_SUITE_P(Skins, SkinCaptionButtons, testing::Values(L"Default", L"Office2007", L"Ember"));

// A button whose normal look a skin paints into the frame picture cannot leave it: it stays, disabled,
// while the buttons the form lays out close up without it.
TEST(SkinCaptionButtonsInTheFrame, AButtonPaintedIntoTheFrameStaysVisibleDisabled)
{
    TSkinnedTestForm f(L"Default", kWidth, kHeight);
    TskSkinIniContent& content = f.data.Content();
    const int index = content.GetObjectIndex(L"maximize");
    ASSERT_GE(index, 0);
    content.ObjectList[index]->skinrectinapicture = false;
    content.ObjectList[index]->skinrect = {251, 1, 285, 29};
    ::SendMessageW(f.form.Handle(), WM_SKINDATA_LOADED, reinterpret_cast<WPARAM>(&f.data), kSkinMessageLParam);

    f.skinForm->SetBorderIcons({TskBorderIcon::biSystemMenu, TskBorderIcon::biMinimize});
    TMemoryDC memory(kWidth, kHeight);
    PaintFrame(f, memory);
    EXPECT_TRUE(Button(*f.skinForm, L"maximize")->Visible);
    EXPECT_FALSE(Button(*f.skinForm, L"maximize")->Enabled);
    EXPECT_TRUE(Button(*f.skinForm, L"minimize")->Visible);
    EXPECT_EQ(Button(*f.skinForm, L"minimize")->ObjectRect.Right, Button(*f.skinForm, L"close")->ObjectRect.Left);
}

}  // namespace
