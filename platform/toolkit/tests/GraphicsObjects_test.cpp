#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Brush.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/Pen.h"

#include <gtest/gtest.h>

namespace {

struct TChangeCounter {
    int count = 0;
    void Changed(TObject*) { ++count; }
};

}  // namespace

TEST(GraphicsObjects, FontReportsEachRealChangeAndMakesANewHandleOnlyWhenItMustChange)
{
    TFont font;
    TChangeCounter counter;
    font.OnChange = TNotifyEvent(&counter, &TChangeCounter::Changed);
    HFONT first = font.Handle();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(font.Handle(), first) << "a handle is made once, not per call";

    font.SetName(font.Name());
    font.SetHeight(font.Height());
    EXPECT_EQ(counter.count, 0) << "setting a value it already has is no change";

    font.SetColor(clRed);
    EXPECT_EQ(counter.count, 1);
    EXPECT_EQ(font.Handle(), first) << "the colour is not part of the HFONT";

    font.SetStyle({fsBold, fsItalic});
    EXPECT_EQ(counter.count, 2);
    HFONT bold = font.Handle();
    LOGFONTW logFont{};
    ASSERT_EQ(::GetObjectW(bold, sizeof(logFont), &logFont), static_cast<int>(sizeof(logFont)));
    EXPECT_EQ(logFont.lfWeight, FW_BOLD);
    EXPECT_TRUE(logFont.lfItalic);
    EXPECT_EQ(logFont.lfHeight, font.Height());
}

TEST(GraphicsObjects, FontSizeIsTheNegativeHeightAtItsResolution)
{
    TFont font;
    font.SetPixelsPerInch(96);
    font.SetSize(12);
    EXPECT_EQ(font.Height(), -16);
    EXPECT_EQ(font.Size(), 12);
    font.SetPixelsPerInch(120);
    font.SetSize(9);
    EXPECT_EQ(font.Height(), -15);
}

TEST(GraphicsObjects, FontAssignCopiesEveryPropertyAndTakesADescriptionFromAHandle)
{
    TFont source;
    source.SetName(L"Arial");
    source.SetHeight(-20);
    source.SetStyle({fsUnderline, fsStrikeOut});
    source.SetColor(clBlue);
    source.SetCharset(ANSI_CHARSET);
    source.SetPitch(fpVariable);
    TFont copy;
    copy.Assign(&source);
    EXPECT_EQ(copy.Name(), L"Arial");
    EXPECT_EQ(copy.Height(), -20);
    EXPECT_TRUE(copy.Style() == (TFontStyles{fsUnderline, fsStrikeOut}));
    EXPECT_EQ(copy.Color(), clBlue);
    EXPECT_EQ(copy.Charset(), ANSI_CHARSET);
    EXPECT_EQ(copy.Pitch(), fpVariable);

    TFont fromHandle;
    fromHandle.SetHandle(source.Handle());
    EXPECT_EQ(fromHandle.Name(), L"Arial");
    EXPECT_EQ(fromHandle.Height(), -20);
    EXPECT_TRUE(fromHandle.Style() == (TFontStyles{fsUnderline, fsStrikeOut}));
}

TEST(GraphicsObjects, PenAndBrushDescribeTheirHandles)
{
    TPen pen;
    TChangeCounter penChanges;
    pen.OnChange = TNotifyEvent(&penChanges, &TChangeCounter::Changed);
    pen.SetColor(clLime);
    pen.SetWidth(3);
    pen.SetMode(pmXor);
    EXPECT_EQ(penChanges.count, 3);
    LOGPEN logPen{};
    ASSERT_EQ(::GetObjectW(pen.Handle(), sizeof(logPen), &logPen), static_cast<int>(sizeof(logPen)));
    EXPECT_EQ(logPen.lopnStyle, static_cast<UINT>(PS_SOLID));
    EXPECT_EQ(logPen.lopnWidth.x, 3);
    EXPECT_EQ(logPen.lopnColor, RGB(0, 255, 0));
    pen.SetStyle(psClear);
    ASSERT_EQ(::GetObjectW(pen.Handle(), sizeof(logPen), &logPen), static_cast<int>(sizeof(logPen)));
    EXPECT_EQ(logPen.lopnStyle, static_cast<UINT>(PS_NULL));
    EXPECT_EQ(pen.Rop2(), R2_XORPEN);

    TBrush brush;
    TChangeCounter brushChanges;
    brush.OnChange = TNotifyEvent(&brushChanges, &TChangeCounter::Changed);
    HBRUSH solid = brush.Handle();
    brush.SetStyle(bsDiagCross);
    brush.SetColor(clBtnFace);
    EXPECT_EQ(brushChanges.count, 2);
    LOGBRUSH logBrush{};
    ASSERT_EQ(::GetObjectW(brush.Handle(), sizeof(logBrush), &logBrush), static_cast<int>(sizeof(logBrush)));
    EXPECT_NE(brush.Handle(), solid);
    EXPECT_EQ(logBrush.lbStyle, static_cast<UINT>(BS_HATCHED));
    EXPECT_EQ(logBrush.lbHatch, static_cast<ULONG_PTR>(HS_DIAGCROSS));
    EXPECT_EQ(logBrush.lbColor, ::GetSysColor(COLOR_BTNFACE)) << "system colours are resolved";

    brush.SetStyle(bsClear);
    ASSERT_EQ(::GetObjectW(brush.Handle(), sizeof(logBrush), &logBrush), static_cast<int>(sizeof(logBrush)));
    EXPECT_EQ(logBrush.lbStyle, static_cast<UINT>(BS_HOLLOW));
}

TEST(GraphicsObjects, ACanvasDrawsWithTheToolsAsTheyAreAfterAChange)
{
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(20, 20);
    TCanvas* canvas = bitmap.Canvas();
    canvas->Brush()->SetColor(clRed);
    canvas->FillRect(RECT{0, 0, 10, 20});
    canvas->Brush()->SetColor(clBlue);  // the red brush is selected at this moment
    canvas->FillRect(RECT{10, 0, 20, 20});
    EXPECT_EQ(canvas->Pixels(5, 5), clRed);
    EXPECT_EQ(canvas->Pixels(15, 5), clBlue);

    canvas->Font()->SetHeight(-10);
    const int small = canvas->TextWidth(L"WWWWWWWW");
    canvas->Font()->SetHeight(-30);
    EXPECT_GT(canvas->TextWidth(L"WWWWWWWW"), small) << "the new font was selected for measuring";

    canvas->Pen()->SetColor(clLime);
    canvas->MoveTo(0, 19);
    canvas->LineTo(20, 19);
    EXPECT_EQ(canvas->Pixels(3, 19), clLime);
}
