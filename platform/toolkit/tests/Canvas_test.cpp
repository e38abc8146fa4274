#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/MeasuringCanvas.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace {

// A 24-bit bitmap filled with white, for reading drawings back pixel by pixel.
std::unique_ptr<TBitmap> WhiteBitmap(int width, int height)
{
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(pf24bit);
    bitmap->SetSize(width, height);
    bitmap->Canvas()->Brush()->SetColor(clWhite);
    bitmap->Canvas()->FillRect(RECT{0, 0, width, height});
    return bitmap;
}

}  // namespace

TEST(Canvas, ShapesLandOnTheBitmapWithPenAndBrush)
{
    auto bitmap = WhiteBitmap(40, 40);
    TCanvas* canvas = bitmap->Canvas();
    canvas->Pen()->SetColor(clRed);
    canvas->Brush()->SetColor(clBlue);
    canvas->Rectangle(5, 5, 15, 15);
    EXPECT_EQ(canvas->Pixels(5, 5), clRed) << "outline";
    EXPECT_EQ(canvas->Pixels(14, 14), clRed) << "the right and bottom edges are inside";
    EXPECT_EQ(canvas->Pixels(15, 15), clWhite) << "and the rect's right/bottom are excluded";
    EXPECT_EQ(canvas->Pixels(10, 10), clBlue) << "fill";

    canvas->Brush()->SetColor(clLime);
    canvas->Ellipse(20, 20, 40, 40);
    EXPECT_EQ(canvas->Pixels(30, 30), clLime);
    EXPECT_EQ(canvas->Pixels(20, 20), clWhite) << "corners stay outside the ellipse";

    canvas->Brush()->SetStyle(bsClear);
    canvas->Pen()->SetColor(clBlack);
    canvas->Polygon({{0, 30}, {10, 30}, {10, 39}});
    EXPECT_EQ(canvas->Pixels(0, 30), clBlack);

    canvas->SetPixels(39, 0, clFuchsia);
    EXPECT_EQ(canvas->Pixels(39, 0), clFuchsia);
    canvas->SetPixels(1, 1, clBtnFace);
    EXPECT_EQ(canvas->Pixels(1, 1), ColorToRGB(clBtnFace));
    EXPECT_EQ(canvas->PenPos().x, 0) << "the polygon leaves the pen position alone";
}

TEST(Canvas, Frame3DDrawsTwoColouredEdgesAndShrinksTheRect)
{
    struct Case {
        int width;
        RECT expectedInner;
    } cases[] = {{1, RECT{11, 11, 29, 19}}, {2, RECT{12, 12, 28, 18}}};
    for (const auto& c : cases) {
        auto bitmap = WhiteBitmap(40, 30);
        RECT rect{10, 10, 30, 20};
        Frame3D(bitmap->Canvas(), rect, clRed, clBlue, c.width);
        EXPECT_TRUE(::EqualRect(&rect, &c.expectedInner)) << "width " << c.width;
        TCanvas* canvas = bitmap->Canvas();
        for (int i = 0; i < c.width; ++i) {
            EXPECT_EQ(canvas->Pixels(10 + i, 10 + i), clRed) << "top-left corner, ring " << i;
            EXPECT_EQ(canvas->Pixels(20, 10 + i), clRed) << "top edge";
            EXPECT_EQ(canvas->Pixels(10 + i, 15), clRed) << "left edge";
            EXPECT_EQ(canvas->Pixels(29 - i, 15), clBlue) << "right edge";
            EXPECT_EQ(canvas->Pixels(20, 19 - i), clBlue) << "bottom edge";
            EXPECT_EQ(canvas->Pixels(29 - i, 10 + i), clBlue) << "the top-right corner belongs to the bottom colour";
            EXPECT_EQ(canvas->Pixels(10 + i, 19 - i), clBlue) << "so does the bottom-left corner";
        }
        EXPECT_EQ(canvas->Pixels(20, 15), clWhite) << "the inside is not painted";
        EXPECT_EQ(canvas->Pixels(30, 15), clWhite) << "nothing right of the rect";
        EXPECT_EQ(canvas->Pixels(20, 20), clWhite) << "nothing below the rect";
    }
}

TEST(Canvas, TextRectClipsToTheRectAndFillsItUnlessTheBrushIsClear)
{
    auto bitmap = WhiteBitmap(200, 40);
    TCanvas* canvas = bitmap->Canvas();
    canvas->Font()->SetColor(clBlack);
    canvas->Font()->SetHeight(-20);
    canvas->Brush()->SetColor(clYellow);
    const RECT clip{10, 5, 30, 35};
    canvas->TextRect(clip, 12, 8, L"WWWWWWWWWWWWWW");
    EXPECT_EQ(canvas->Pixels(29, 6), clYellow) << "the opaque brush fills the rect";
    bool inked = false;
    for (int x = 10; x < 30 && !inked; ++x)
        for (int y = 8; y < 30 && !inked; ++y)
            inked = canvas->Pixels(x, y) == clBlack;
    EXPECT_TRUE(inked) << "text drawn inside";
    for (int x = 30; x < 200; ++x)
        for (int y = 0; y < 40; ++y)
            ASSERT_EQ(canvas->Pixels(x, y), clWhite) << "nothing past the right edge at " << x << "," << y;

    canvas->Brush()->SetStyle(bsClear);
    canvas->TextRect(RECT{100, 5, 150, 35}, 100, 8, L"i");
    EXPECT_EQ(canvas->Pixels(149, 6), clWhite) << "a clear brush leaves the background";
}

TEST(Canvas, FormattedTextRectMeasuresAndShortens)
{
    auto bitmap = WhiteBitmap(50, 20);
    TCanvas* canvas = bitmap->Canvas();
    String text = L"A rather long caption";
    RECT measured{0, 0, 0, 0};
    canvas->TextRect(measured, text, {tfCalcRect, tfSingleLine});
    EXPECT_EQ(measured.right, canvas->TextWidth(text));
    EXPECT_EQ(measured.bottom, canvas->TextHeight(text));
    EXPECT_EQ(canvas->Pixels(0, 0), clWhite) << "measuring draws nothing";

    RECT narrow{0, 0, 50, 20};
    canvas->TextRect(narrow, text, {tfSingleLine, tfEndEllipsis, tfModifyString});
    EXPECT_NE(text, L"A rather long caption");
    EXPECT_NE(text.find(L"..."), String::npos) << "the shortened text comes back: " << std::string(text.begin(), text.end());
}

TEST(Canvas, CopyRectStretchesWithTheCopyMode)
{
    auto source = WhiteBitmap(2, 2);
    source->Canvas()->SetPixels(0, 0, clRed);
    source->Canvas()->SetPixels(1, 1, clBlue);
    auto target = WhiteBitmap(10, 10);
    target->Canvas()->CopyRect(RECT{0, 0, 10, 10}, source->Canvas(), RECT{0, 0, 2, 2});
    EXPECT_EQ(target->Canvas()->Pixels(2, 2), clRed);
    EXPECT_EQ(target->Canvas()->Pixels(7, 7), clBlue);
    EXPECT_EQ(target->Canvas()->Pixels(7, 2), clWhite);

    target->Canvas()->SetCopyMode(NOTSRCCOPY);
    target->Canvas()->CopyRect(RECT{0, 0, 2, 2}, source->Canvas(), RECT{0, 0, 2, 2});
    EXPECT_EQ(target->Canvas()->Pixels(0, 0), RGBColor(0, 255, 255)) << "inverted red";
}

TEST(Canvas, BrushCopyPaintsTheBrushWhereTheBitmapHasTheColour)
{
    auto glyph = WhiteBitmap(4, 1);
    glyph->Canvas()->SetPixels(1, 0, clRed);
    glyph->Canvas()->SetPixels(2, 0, clBlue);
    auto target = WhiteBitmap(4, 1);
    target->Canvas()->Brush()->SetColor(clLime);
    target->Canvas()->BrushCopy(RECT{0, 0, 4, 1}, glyph.get(), RECT{0, 0, 4, 1}, clWhite);
    EXPECT_EQ(target->Canvas()->Pixels(0, 0), clLime);
    EXPECT_EQ(target->Canvas()->Pixels(1, 0), clRed);
    EXPECT_EQ(target->Canvas()->Pixels(2, 0), clBlue);
    EXPECT_EQ(target->Canvas()->Pixels(3, 0), clLime);
}

TEST(Canvas, ToolsAndImagesReplacedWhileSelectedAreDeletedNotLeaked)
{
    // GDI refuses to delete an object selected into a DC; each replaced one must be taken out first.
    auto bitmap = WhiteBitmap(10, 10);
    TCanvas* canvas = bitmap->Canvas();
    canvas->TextOut(0, 0, L"x");
    canvas->Rectangle(0, 0, 5, 5);
    const HGDIOBJ font = canvas->Font()->Handle();
    const HGDIOBJ brush = canvas->Brush()->Handle();
    const HGDIOBJ pen = canvas->Pen()->Handle();
    const HGDIOBJ image = bitmap->Handle();
    canvas->FillRect(RECT{0, 0, 1, 1});  // the image is selected again

    canvas->Font()->SetHeight(-30);
    canvas->Brush()->SetColor(clRed);
    canvas->Pen()->SetWidth(2);
    canvas->TextOut(0, 0, L"x");
    canvas->Rectangle(0, 0, 5, 5);
    bitmap->SetSize(12, 12);
    canvas->FillRect(RECT{0, 0, 1, 1});
    for (HGDIOBJ old : {font, brush, pen, image})
        EXPECT_EQ(::GetObjectType(old), 0u) << "still alive: " << old;
}

TEST(Canvas, AMeasuringCanvasMeasuresTextAsABitmapsCanvasDoes)
{
    struct Case { const wchar_t* face; int height; bool bold; const wchar_t* text; };
    const Case cases[] = {
        {L"", 0, false, L"File"},  // the canvas's own font
        {L"Arial", 14, true, L"Einstellungen"},
        {L"Tahoma", -11, false, L"Enregistrer…"},
        {L"Arial", -24, false, L""},
    };
    TBitmap scratch;
    scratch.SetSize(1, 1);
    for (const Case& c : cases) {
        TMeasuringCanvas measuring;
        for (TCanvas* canvas : {static_cast<TCanvas*>(&measuring), scratch.Canvas()}) {
            TFont font;
            if (*c.face) {
                font.SetName(c.face);
                font.SetHeight(c.height);
                font.SetStyle(c.bold ? TFontStyles{fsBold} : TFontStyles{});
            }
            canvas->SetFont(&font);
        }
        EXPECT_EQ(measuring.TextWidth(c.text), scratch.Canvas()->TextWidth(c.text)) << c.face << " " << c.text;
        EXPECT_EQ(measuring.TextHeight(c.text), scratch.Canvas()->TextHeight(c.text)) << c.face << " " << c.text;
    }
}

TEST(Canvas, AHandleLessCanvasRefusesToDraw)
{
    TCanvas canvas;
    EXPECT_THROW(canvas.FillRect(RECT{0, 0, 1, 1}), EInvalidOperation);
}

TEST(Canvas, LockMakesAnotherThreadWaitUntilTheHolderIsDone)
{
    auto bitmap = WhiteBitmap(8, 8);
    TCanvas* canvas = bitmap->Canvas();
    std::promise<void> locked;
    std::promise<void> tried;
    std::thread worker([&] {
        canvas->Lock();
        locked.set_value();
        tried.get_future().wait_for(std::chrono::seconds(30));
        canvas->Brush()->SetColor(clRed);
        canvas->FillRect(RECT{0, 0, 8, 8});
        canvas->Unlock();
    });
    ASSERT_EQ(locked.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_FALSE(canvas->TryLock()) << "held by the worker";
    EXPECT_EQ(canvas->LockCount(), 1);
    tried.set_value();
    canvas->Lock();  // returns only once the worker has finished its drawing
    EXPECT_EQ(canvas->Pixels(7, 7), clRed);
    EXPECT_EQ(canvas->LockCount(), 1);
    canvas->Unlock();
    worker.join();
    EXPECT_TRUE(canvas->TryLock());
    canvas->Unlock();
    EXPECT_EQ(canvas->LockCount(), 0);
}

TEST(Canvas, AReaderUnderTheLockNeverSeesHalfADrawing)
{
    // As the grab thread and the streaming thread share a bitmap: one paints the whole picture in
    // two steps under the lock, the other reads it under the lock.
    auto bitmap = WhiteBitmap(16, 16);
    TCanvas* canvas = bitmap->Canvas();
    std::atomic<bool> stop{false};
    std::thread painter([&] {
        for (int round = 0; !stop; ++round) {
            canvas->Lock();
            const TColor color = round % 2 ? clRed : clBlue;
            canvas->Brush()->SetColor(color);
            canvas->FillRect(RECT{0, 0, 16, 8});
            canvas->FillRect(RECT{0, 8, 16, 16});
            canvas->Unlock();
        }
    });
    int torn = 0;
    for (int i = 0; i < 300; ++i) {
        canvas->Lock();
        const auto* top = static_cast<const std::uint8_t*>(bitmap->ScanLine(0));
        const auto* bottom = static_cast<const std::uint8_t*>(bitmap->ScanLine(15));
        if (top[0] != bottom[0] || top[2] != bottom[2])
            ++torn;
        canvas->Unlock();
    }
    stop = true;
    painter.join();
    EXPECT_EQ(torn, 0);
}
