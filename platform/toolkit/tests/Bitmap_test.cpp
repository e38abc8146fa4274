#include "GraphicStreams.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A 4 x 2 BMP file of run-length data (8 or 4 bits per pixel) with the given colour table.
std::vector<std::uint8_t> RleFile(int bitCount, const std::vector<std::uint8_t>& data,
                                  const std::vector<std::uint32_t>& colors)
{
    std::vector<std::uint8_t> file(14 + 40 + 4 * colors.size(), 0);
    file[0] = 'B';
    file[1] = 'M';
    Put32(file, 2, static_cast<std::uint32_t>(file.size() + data.size()));
    Put32(file, 10, static_cast<std::uint32_t>(file.size()));
    Put32(file, 14, 40);
    Put32(file, 18, 4);
    Put32(file, 22, 2);
    file[26] = 1;
    file[28] = static_cast<std::uint8_t>(bitCount);
    Put32(file, 30, bitCount == 8 ? 1 : 2);  // BI_RLE8, BI_RLE4
    Put32(file, 34, static_cast<std::uint32_t>(data.size()));
    Put32(file, 46, static_cast<std::uint32_t>(colors.size()));
    for (std::size_t i = 0; i < colors.size(); ++i)
        Put32(file, 54 + 4 * i, colors[i]);
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

// A 3 x 2 24-bit BMP file: top row red, green, blue; bottom row white, black, 0x302010 (as TColor).
std::vector<std::uint8_t> TrueColourFile(bool topDown)
{
    const std::uint8_t top[12] = {0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0};
    const std::uint8_t bottom[12] = {255, 255, 255, 0, 0, 0, 0x30, 0x20, 0x10, 0, 0, 0};
    std::vector<std::uint8_t> file(14 + 40, 0);
    file[0] = 'B';
    file[1] = 'M';
    Put32(file, 2, 14 + 40 + 24);
    Put32(file, 10, 14 + 40);
    Put32(file, 14, 40);
    Put32(file, 18, 3);
    Put32(file, 22, topDown ? static_cast<std::uint32_t>(-2) : 2);
    file[26] = 1;
    file[28] = 24;
    const std::uint8_t* rows[2] = {topDown ? top : bottom, topDown ? bottom : top};
    for (const std::uint8_t* row : rows)
        file.insert(file.end(), row, row + 12);
    return file;
}

}  // namespace

TEST(Bitmap, ScanLineRowsCountFromTheTopInEveryPixelFormat)
{
    // A pixel set through GDI at (x, 1) must show in ScanLine(1) at the byte of x; the bit or byte
    // pattern says which format packs it there.
    struct Case {
        TPixelFormat format;
        int x;
        std::size_t byte;
        std::uint8_t mask;  // bits of the pixel within that byte (black is 0 in every format)
    } cases[] = {
        {pf1bit, 9, 1, 0x40},  {pf4bit, 3, 1, 0x0F},  {pf8bit, 5, 5, 0xFF},  {pf15bit, 2, 4, 0xFF},
        {pf16bit, 2, 4, 0xFF}, {pf24bit, 3, 9, 0xFF}, {pf32bit, 3, 12, 0xFF},
    };
    for (const auto& c : cases) {
        TBitmap bitmap;
        bitmap.SetPixelFormat(c.format);
        bitmap.SetSize(16, 3);
        ASSERT_EQ(bitmap.PixelFormat(), c.format);
        EXPECT_EQ(bitmap.HandleType(), bmDIB);
        bitmap.Canvas()->Brush()->SetColor(clBlack);
        bitmap.Canvas()->FillRect(RECT{0, 0, 16, 3});
        bitmap.Canvas()->SetPixels(c.x, 1, clWhite);
        const auto* row1 = static_cast<const std::uint8_t*>(bitmap.ScanLine(1));
        EXPECT_NE(row1[c.byte] & c.mask, 0) << "format " << c.format;
        const auto* row0 = static_cast<const std::uint8_t*>(bitmap.ScanLine(0));
        const auto* row2 = static_cast<const std::uint8_t*>(bitmap.ScanLine(2));
        EXPECT_EQ(row0[c.byte] & c.mask, 0) << "format " << c.format << ": top row untouched";
        EXPECT_EQ(row2[c.byte] & c.mask, 0) << "format " << c.format << ": bottom row untouched";
        EXPECT_THROW(bitmap.ScanLine(3), EInvalidGraphic);
        EXPECT_THROW(bitmap.ScanLine(-1), EInvalidGraphic);
    }
}

TEST(Bitmap, ScanLineOfAnAdoptedTopDownDibIsTheTopRowToo)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = 4;
    info.bmiHeader.biHeight = -3;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP dib = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(dib, nullptr);
    static_cast<std::uint32_t*>(bits)[0] = 0x00FF0000;  // memory row 0 is the top row here
    TBitmap bitmap;
    bitmap.SetHandle(dib);
    EXPECT_EQ(bitmap.PixelFormat(), pf32bit);
    EXPECT_EQ(bitmap.Height(), 3);
    EXPECT_EQ(static_cast<std::uint32_t*>(bitmap.ScanLine(0))[0], 0x00FF0000u);
    EXPECT_EQ(bitmap.Canvas()->Pixels(0, 0), clRed);
}

TEST(Bitmap, WritingThroughScanLineShowsOnTheCanvas)
{
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(3, 2);
    auto* bottom = static_cast<std::uint8_t*>(bitmap.ScanLine(1));
    bottom[3] = 0x11;  // blue, green, red of pixel 1
    bottom[4] = 0x22;
    bottom[5] = 0x33;
    EXPECT_EQ(bitmap.Canvas()->Pixels(1, 1), RGBColor(0x33, 0x22, 0x11));
}

TEST(Bitmap, SetSizeKeepsTheOldPixelsAndFillsTheRestWithTheBrush)
{
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf15bit);
    bitmap.Canvas()->Brush()->SetColor(clBlack);
    bitmap.SetSize(4, 4);
    EXPECT_EQ(bitmap.Canvas()->Pixels(3, 3), clBlack) << "a new image takes the brush colour";
    bitmap.Canvas()->SetPixels(1, 1, clRed);
    bitmap.Canvas()->Brush()->SetColor(clBlue);
    bitmap.SetSize(8, 6);
    EXPECT_EQ(bitmap.PixelFormat(), pf15bit);
    EXPECT_EQ(bitmap.Canvas()->Pixels(1, 1), clRed);
    EXPECT_EQ(bitmap.Canvas()->Pixels(3, 3), clBlack);
    EXPECT_EQ(bitmap.Canvas()->Pixels(7, 5), clBlue);
    bitmap.SetSize(0, 5);
    EXPECT_TRUE(bitmap.Empty());
}

TEST(Bitmap, TheCanvasKeepsItsDrawingStateAcrossANewImage)
{
    // The grab thread sets the half-tone stretch mode once, before the first size.
    TBitmap bitmap;
    ::SetStretchBltMode(bitmap.Canvas()->Handle(), HALFTONE);
    bitmap.SetPixelFormat(pf15bit);
    bitmap.SetSize(8, 8);
    EXPECT_EQ(::GetStretchBltMode(bitmap.Canvas()->Handle()), HALFTONE);
    bitmap.SetSize(16, 8);
    EXPECT_EQ(::GetStretchBltMode(bitmap.Canvas()->Handle()), HALFTONE);
}

TEST(Bitmap, PalettePixelsAndColoursSurviveSavingAndLoading)
{
    struct Case {
        TPixelFormat format;
        std::vector<RGBQUAD> colors;
    } cases[] = {
        {pf1bit, {{0x10, 0x20, 0x30, 0}, {0xF0, 0xE0, 0xD0, 0}}},
        {pf8bit, {{1, 2, 3, 0}, {200, 100, 50, 0}, {7, 8, 9, 0}}},
    };
    for (const auto& c : cases) {
        TBitmap bitmap;
        bitmap.SetPixelFormat(c.format);
        bitmap.SetSize(13, 5);
        bitmap.SetColorTable(c.colors);
        const std::uint8_t index = c.format == pf1bit ? 0x80 : 2;  // pixel 0 = entry 1 (1-bit), 2 (8-bit)
        static_cast<std::uint8_t*>(bitmap.ScanLine(4))[0] = index;
        static_cast<std::uint8_t*>(bitmap.ScanLine(0))[1] = c.format == pf1bit ? 0x01 : 1;

        TBitmap loaded;
        LoadBytes(loaded, SavedBytes(bitmap));
        ASSERT_EQ(loaded.PixelFormat(), c.format);
        EXPECT_EQ(loaded.Width(), 13);
        EXPECT_EQ(loaded.Height(), 5);
        const auto table = loaded.ColorTable();
        ASSERT_GE(table.size(), c.colors.size());
        for (std::size_t i = 0; i < c.colors.size(); ++i) {
            EXPECT_EQ(table[i].rgbRed, c.colors[i].rgbRed) << "entry " << i;
            EXPECT_EQ(table[i].rgbGreen, c.colors[i].rgbGreen);
            EXPECT_EQ(table[i].rgbBlue, c.colors[i].rgbBlue);
        }
        EXPECT_EQ(static_cast<std::uint8_t*>(loaded.ScanLine(4))[0], index);
        EXPECT_EQ(static_cast<std::uint8_t*>(loaded.ScanLine(0))[1], c.format == pf1bit ? 0x01 : 1);
        const RGBQUAD& shown = c.colors[c.format == pf1bit ? 1 : 2];
        EXPECT_EQ(loaded.Canvas()->Pixels(0, 4), RGBColor(shown.rgbRed, shown.rgbGreen, shown.rgbBlue));
        EXPECT_NE(loaded.Palette(), nullptr);
    }
}

TEST(Bitmap, TrueColourFormatsRoundTripThroughBmp)
{
    for (TPixelFormat format : {pf15bit, pf16bit, pf24bit, pf32bit}) {
        TBitmap bitmap;
        bitmap.SetPixelFormat(format);
        bitmap.SetSize(5, 3);
        bitmap.Canvas()->SetPixels(4, 2, clRed);
        bitmap.Canvas()->SetPixels(0, 0, clBlue);
        TBitmap loaded;
        LoadBytes(loaded, SavedBytes(bitmap));
        EXPECT_EQ(loaded.PixelFormat(), format);
        EXPECT_EQ(loaded.Canvas()->Pixels(4, 2), clRed) << "format " << format;
        EXPECT_EQ(loaded.Canvas()->Pixels(0, 0), clBlue) << "format " << format;
        EXPECT_EQ(loaded.Canvas()->Pixels(2, 1), clWhite) << "format " << format;
    }
}

TEST(Bitmap, ReadsBottomUpAndTopDownRowsFromMemoryAndFromAStream)
{
    for (const bool topDown : {false, true}) {
        const std::vector<std::uint8_t> file = TrueColourFile(topDown);
        TBitmap fromMemory, fromStream;
        fromMemory.Canvas()->Brush()->SetColor(clYellow);  // a new image is filled with it
        fromMemory.LoadFromBmpBytes(file.data(), file.size());
        LoadBytes(fromStream, file);
        for (TBitmap* bitmap : {&fromMemory, &fromStream}) {
            ASSERT_EQ(bitmap->PixelFormat(), pf24bit);
            ASSERT_EQ(bitmap->Width(), 3);
            ASSERT_EQ(bitmap->Height(), 2);
            TCanvas* canvas = bitmap->Canvas();
            EXPECT_EQ(canvas->Pixels(0, 0), clRed) << "top-down " << topDown;
            EXPECT_EQ(canvas->Pixels(1, 0), clLime) << "top-down " << topDown;
            EXPECT_EQ(canvas->Pixels(2, 0), clBlue) << "top-down " << topDown;
            EXPECT_EQ(canvas->Pixels(0, 1), clWhite) << "top-down " << topDown;
            EXPECT_EQ(canvas->Pixels(1, 1), clBlack) << "top-down " << topDown;
            EXPECT_EQ(canvas->Pixels(2, 1), static_cast<TColor>(0x302010)) << "top-down " << topDown;
        }
    }
}

TEST(Bitmap, ReadsRunLengthEncodedFiles)
{
    // 4 x 2, 8 bits: bottom row "run of 3 x index 1, index 2", top row "absolute 2, 1, 0, 1".
    const std::vector<std::uint32_t> colors = {0x000000, 0x0000FF, 0xFF0000};
    TBitmap bitmap;
    LoadBytes(bitmap, RleFile(8, {3, 1, 1, 2, 0, 0, 0, 4, 2, 1, 0, 1, 0, 1}, colors));
    EXPECT_EQ(bitmap.PixelFormat(), pf8bit);
    const std::uint8_t bottom[] = {1, 1, 1, 2};
    const std::uint8_t top[] = {2, 1, 0, 1};
    EXPECT_EQ(std::memcmp(bitmap.ScanLine(1), bottom, 4), 0);
    EXPECT_EQ(std::memcmp(bitmap.ScanLine(0), top, 4), 0);
    EXPECT_EQ(bitmap.Canvas()->Pixels(3, 1), clRed);

    // The same picture at 4 bits: a run alternates the two nibbles of its byte.
    TBitmap four;
    LoadBytes(four, RleFile(4, {3, 0x11, 1, 0x22, 0, 0, 0, 4, 0x21, 0x01, 0, 1}, colors));
    EXPECT_EQ(four.PixelFormat(), pf4bit);
    const std::uint8_t bottom4[] = {0x11, 0x12};
    const std::uint8_t top4[] = {0x21, 0x01};
    EXPECT_EQ(std::memcmp(four.ScanLine(1), bottom4, 2), 0);
    EXPECT_EQ(std::memcmp(four.ScanLine(0), top4, 2), 0);
}

TEST(Bitmap, BrokenFilesRaiseInvalidGraphic)
{
    TBitmap good;
    good.SetPixelFormat(pf8bit);
    good.SetSize(8, 8);
    const std::vector<std::uint8_t> valid = SavedBytes(good);
    struct Case {
        const char* fault;
        std::size_t at;
        std::uint32_t value;
        std::size_t truncateTo;  // 0: keep the length
    } cases[] = {
        {"no signature", 0, 0x5858, 0},
        {"header size unknown", 14, 200, 0},
        {"zero width", 18, 0, 0},
        {"negative width", 18, 0xFFFFFFF0, 0},
        {"zero height", 22, 0, 0},
        {"huge image", 18, 0x7FFFFFFF, 0},
        {"bit count 7", 28, 7 | (0 << 16), 0},
        {"compression JPEG", 30, 4, 0},
        {"pixel data offset inside the header", 10, 20, 0},
        {"pixel data offset past the end", 10, 0x00FFFFFF, 0},
        {"truncated pixel rows", 0, 'B' | ('M' << 8), 14 + 40 + 1024 + 10},
        {"truncated header", 0, 'B' | ('M' << 8), 20},
        {"empty", 0, 'B' | ('M' << 8), 1},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> broken = valid;
        if (c.at == 28) {
            broken[28] = static_cast<std::uint8_t>(c.value);
        } else if (c.at == 0) {
            broken[0] = static_cast<std::uint8_t>(c.value);
            broken[1] = static_cast<std::uint8_t>(c.value >> 8);
        } else {
            Put32(broken, c.at, c.value);
        }
        if (c.truncateTo)
            broken.resize(c.truncateTo);
        TBitmap bitmap;
        EXPECT_THROW(LoadBytes(bitmap, broken), EInvalidGraphic) << c.fault;
    }
}

TEST(Bitmap, BrokenRunLengthDataRaisesInvalidGraphic)
{
    struct Case {
        const char* fault;
        std::vector<std::uint8_t> data;
    } cases[] = {
        {"run past the row end", {9, 1, 0, 1}},
        {"delta past the last row", {0, 2, 0, 5, 1, 1, 0, 1}},
        {"absolute run past the data", {0, 40, 1, 2}},
        {"no end marker", {2, 1}},
    };
    for (const auto& c : cases) {
        const auto file = RleFile(8, c.data, {0x000000, 0xFFFFFF});
        TBitmap bitmap;
        EXPECT_THROW(LoadBytes(bitmap, file), EInvalidGraphic) << c.fault;
    }
}

TEST(Bitmap, LowerPixelFormatsKeepTheNearestColour)
{
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf32bit);
    bitmap.SetSize(2, 1);
    bitmap.Canvas()->SetPixels(0, 0, clRed);
    bitmap.Canvas()->SetPixels(1, 0, RGBColor(250, 250, 250));
    bitmap.SetPixelFormat(pf4bit);
    EXPECT_EQ(bitmap.Canvas()->Pixels(0, 0), clRed);
    EXPECT_EQ(bitmap.Canvas()->Pixels(1, 0), clWhite);
    bitmap.SetMonochrome(true);
    EXPECT_EQ(bitmap.PixelFormat(), pf1bit);
    EXPECT_TRUE(bitmap.Monochrome());
}

TEST(Bitmap, AssignCopiesPixelsPaletteAndTransparency)
{
    TBitmap source;
    source.SetPixelFormat(pf8bit);
    source.SetSize(3, 3);
    source.SetColorTable({{0, 0, 0, 0}, {0, 0, 255, 0}});
    static_cast<std::uint8_t*>(source.ScanLine(1))[1] = 1;
    source.SetTransparentColor(clLime);
    source.SetTransparent(true);
    TBitmap copy;
    copy.Assign(&source);
    EXPECT_EQ(copy.PixelFormat(), pf8bit);
    EXPECT_EQ(copy.Canvas()->Pixels(1, 1), clRed);
    EXPECT_TRUE(copy.Transparent());
    EXPECT_EQ(copy.TransparentColor(), clLime);
    EXPECT_EQ(copy.TransparentMode(), tmFixed);
    source.Canvas()->SetPixels(1, 1, clBlack);
    EXPECT_EQ(copy.Canvas()->Pixels(1, 1), clRed) << "a copy, not a shared image";
}

TEST(Bitmap, TransparentDrawingLeavesTheKeyColourOut)
{
    TBitmap sprite;
    sprite.SetPixelFormat(pf24bit);
    sprite.SetSize(2, 2);
    sprite.Canvas()->Brush()->SetColor(clFuchsia);
    sprite.Canvas()->FillRect(RECT{0, 0, 2, 2});
    sprite.Canvas()->SetPixels(0, 0, clBlue);
    EXPECT_EQ(sprite.TransparentColor(), clFuchsia) << "tmAuto: the bottom-left pixel";
    sprite.SetTransparent(true);

    TBitmap target;
    target.SetPixelFormat(pf24bit);
    target.Canvas()->Brush()->SetColor(clYellow);
    target.SetSize(4, 4);
    target.Canvas()->Draw(1, 1, &sprite);
    EXPECT_EQ(target.Canvas()->Pixels(1, 1), clBlue);
    EXPECT_EQ(target.Canvas()->Pixels(2, 2), clYellow);
    target.Canvas()->StretchDraw(RECT{0, 0, 4, 4}, &sprite);
    EXPECT_EQ(target.Canvas()->Pixels(1, 1), clBlue);
    EXPECT_EQ(target.Canvas()->Pixels(3, 3), clYellow);
}

TEST(Bitmap, GoesThroughTheClipboardFormatAsACopy)
{
    // A new device bitmap stays selected into its canvas: the copy must still be made.
    for (const TPixelFormat format : {pf24bit, pfDevice}) {
        TBitmap bitmap;
        bitmap.SetPixelFormat(format);
        bitmap.SetSize(3, 2);
        if (format == pf24bit)
            bitmap.Canvas()->SetPixels(2, 1, clNavy);
        UINT clipboardFormat = 0;
        HANDLE data = nullptr;
        HPALETTE palette = nullptr;
        bitmap.SaveToClipboardFormat(clipboardFormat, data, palette);
        EXPECT_EQ(clipboardFormat, static_cast<UINT>(CF_BITMAP));
        TOwnedBitmap clipboardCopy(static_cast<HBITMAP>(data));
        TOwnedPalette clipboardPalette(palette);
        ASSERT_NE(clipboardCopy.Get(), nullptr) << "format " << format;
        ASSERT_NE(clipboardCopy.Get(), static_cast<HBITMAP>(bitmap.Handle()));

        TBitmap loaded;
        loaded.LoadFromClipboardFormat(clipboardFormat, clipboardCopy.Get(), palette);
        EXPECT_EQ(loaded.Width(), 3);
        EXPECT_EQ(loaded.Canvas()->Pixels(2, 1), format == pf24bit ? clNavy : clWhite) << "format " << format;
        EXPECT_NE(::GetObjectType(clipboardCopy.Get()), 0u) << "the clipboard keeps its own bitmap";
        EXPECT_THROW(loaded.LoadFromClipboardFormat(CF_TEXT, nullptr, nullptr), EInvalidGraphic);
    }
}

TEST(Bitmap, ANewDeviceBitmapIsWhiteAndFreeForAnotherDC)
{
    TBitmap bitmap;
    bitmap.SetSize(5, 4);
    ASSERT_EQ(bitmap.PixelFormat(), pfDevice);
    EXPECT_EQ(bitmap.Canvas()->Pixels(4, 3), clWhite);
    TOwnedDC dc(::CreateCompatibleDC(nullptr));
    const TSelectObject select(dc.Get(), bitmap.Handle());
    EXPECT_NE(select.Previous(), nullptr) << "the canvas let go of the new image";
    EXPECT_EQ(::GetPixel(dc.Get(), 4, 3), RGB(255, 255, 255));
}

TEST(Bitmap, ReleaseHandleGivesTheImageAwayAndHandleFreesTheCanvasSelection)
{
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(3, 3);
    bitmap.Canvas()->SetPixels(0, 0, clRed);
    // The handle can be used by other DCs right away, although the canvas had it selected.
    TOwnedDC dc(::CreateCompatibleDC(nullptr));
    {
        const TSelectObject select(dc.Get(), bitmap.Handle());
        EXPECT_NE(select.Previous(), nullptr);
        EXPECT_EQ(::GetPixel(dc.Get(), 0, 0), RGB(255, 0, 0));
    }
    TOwnedBitmap released(bitmap.ReleaseHandle());
    EXPECT_NE(released.Get(), nullptr);
    EXPECT_TRUE(bitmap.Empty());
    EXPECT_EQ(bitmap.PixelFormat(), pfDevice);
    EXPECT_EQ(bitmap.Handle(), nullptr);
}

namespace {

class BitmapSectionPool : public ::testing::Test {
protected:
    void SetUp() override { TBitmap::EmptySectionPool(); }
    void TearDown() override { TBitmap::EmptySectionPool(); }
};

// The image a bitmap's canvas has selected, seen without asking the bitmap for its handle (which
// would keep the image out of the pool).
HBITMAP ImageOf(TBitmap& bitmap)
{
    return static_cast<HBITMAP>(::GetCurrentObject(bitmap.Canvas()->Handle(), OBJ_BITMAP));
}

// A 24-bit BMP file of width x height (rows padded), bottom-up, each byte `seed` plus its index.
std::vector<std::uint8_t> PatternFile(int width, int height, std::uint8_t seed)
{
    const std::size_t stride = (static_cast<std::size_t>(width) * 24 + 31) / 32 * 4;
    std::vector<std::uint8_t> file(14 + 40, 0);
    file[0] = 'B';
    file[1] = 'M';
    Put32(file, 2, static_cast<std::uint32_t>(14 + 40 + stride * height));
    Put32(file, 10, 14 + 40);
    Put32(file, 14, 40);
    Put32(file, 18, static_cast<std::uint32_t>(width));
    Put32(file, 22, static_cast<std::uint32_t>(height));
    file[26] = 1;
    file[28] = 24;
    for (std::size_t i = 0; i < stride * height; ++i)
        file.push_back(static_cast<std::uint8_t>(seed + i));
    return file;
}

// Every byte of every row, the rows' padding included, top row first.
std::vector<std::uint8_t> RowBytes(TBitmap& bitmap)
{
    const std::size_t stride = (static_cast<std::size_t>(bitmap.Width()) * 24 + 31) / 32 * 4;
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < bitmap.Height(); ++y) {
        const auto* row = static_cast<const std::uint8_t*>(bitmap.ScanLine(y));
        bytes.insert(bytes.end(), row, row + stride);
    }
    return bytes;
}

}  // namespace

// A skin's pictures loaded again take the sections the last ones let go of, and hold exactly their
// own pixels, padding included; a new blank image on a kept section is what a fresh one would be.
TEST_F(BitmapSectionPool, AFreedSectionIsTakenAgainByTheNextImageOfItsShapeAndHoldsOnlyItsPixels)
{
    const std::vector<std::uint8_t> first = PatternFile(37, 5, 1), second = PatternFile(37, 5, 99);
    HBITMAP freed = nullptr;
    {
        TBitmap bitmap;
        bitmap.LoadFromBmpBytes(first.data(), first.size());
        freed = ImageOf(bitmap);
    }
    TBitmap loaded;
    loaded.LoadFromBmpBytes(second.data(), second.size());
    EXPECT_EQ(ImageOf(loaded), freed);
    TBitmap fresh;
    TBitmap::EmptySectionPool();
    fresh.LoadFromBmpBytes(second.data(), second.size());
    EXPECT_EQ(RowBytes(loaded), RowBytes(fresh));

    // A blank image on a kept section: the brush's colour over what a fresh section holds, not
    // over the last owner's bytes.
    auto blank = [&first](bool onKeptSection) {
        HBITMAP kept = nullptr;
        {
            TBitmap junk;
            junk.LoadFromBmpBytes(first.data(), first.size());
            kept = ImageOf(junk);
        }
        if (!onKeptSection)
            TBitmap::EmptySectionPool();
        TBitmap bitmap;
        bitmap.SetPixelFormat(pf24bit);
        bitmap.Canvas()->Brush()->SetColor(clTeal);
        bitmap.SetSize(37, 5);
        EXPECT_EQ(ImageOf(bitmap) == kept, onKeptSection);
        return RowBytes(bitmap);
    };
    EXPECT_EQ(blank(true), blank(false));
}

struct TPoolCase {
    const char* Name;
    // Makes the image of bitmap and does to it what the case says; returns whether the section, once
    // the bitmap is gone, may go to the next bitmap.
    bool (*Use)(TBitmap& bitmap, TOwnedBitmap& keptByTest);
    // The image's shape, which the next bitmap takes.
    TPixelFormat Format = pf24bit;
    int Width = 20, Height = 10;
};

class BitmapSectionPoolCase : public BitmapSectionPool, public ::testing::WithParamInterface<TPoolCase> {};

// A section anyone else may still hold (its handle asked for or given away, or not ours), or one
// whose memory is fixed to something a new owner would not want, never goes to another bitmap.
TEST_P(BitmapSectionPoolCase, OnlyASectionNoOneElseHasSeenIsPassedOn)
{
    const TPoolCase& c = GetParam();
    TOwnedBitmap keptByTest;
    HBITMAP image = nullptr;
    bool passedOn = false;
    {
        TBitmap bitmap;
        passedOn = c.Use(bitmap, keptByTest);
        image = keptByTest ? keptByTest.Get() : ImageOf(bitmap);
        ASSERT_NE(image, nullptr);
    }
    if (!keptByTest) {
        EXPECT_EQ(::GetObjectType(image) != 0, passedOn) << "kept, or else deleted with its bitmap";
    }
    TBitmap next;
    next.SetPixelFormat(c.Format == pfDevice ? pf24bit : c.Format);
    next.SetSize(c.Width, c.Height);
    EXPECT_EQ(ImageOf(next) == image, passedOn);
    if (keptByTest) {
        EXPECT_NE(::GetObjectType(keptByTest.Get()), 0u) << "the caller's bitmap stays the caller's";
    }
}

namespace {

TBitmap& Sized(TBitmap& bitmap, TPixelFormat format, int width, int height)
{
    bitmap.SetPixelFormat(format);
    bitmap.SetSize(width, height);
    return bitmap;
}

const TPoolCase kPoolCases[] = {
    {"Made24Bit", [](TBitmap& b, TOwnedBitmap&) { Sized(b, pf24bit, 20, 10); return true; }},
    {"Made32Bit", [](TBitmap& b, TOwnedBitmap&) { Sized(b, pf32bit, 20, 10); return true; }, pf32bit},
    {"ResizedAway",
     [](TBitmap& b, TOwnedBitmap&) {
         // The first image goes when the bitmap takes a new size; the test looks at the last one.
         Sized(b, pf24bit, 20, 10).SetSize(21, 10);
         return true;
     },
     pf24bit, 21, 10},
    {"HandleAskedFor", [](TBitmap& b, TOwnedBitmap&) { Sized(b, pf24bit, 20, 10).Handle(); return false; }},
    {"HandleReleased",
     [](TBitmap& b, TOwnedBitmap& kept) {
         Sized(b, pf24bit, 20, 10);
         kept.Reset(b.ReleaseHandle());
         return false;
     }},
    {"AdoptedHandle",
     [](TBitmap& b, TOwnedBitmap&) {
         TBitmap other;
         b.SetHandle(Sized(other, pf24bit, 20, 10).ReleaseHandle());
         return false;
     }},
    {"ColourTable", [](TBitmap& b, TOwnedBitmap&) { Sized(b, pf8bit, 20, 10); return false; }, pf8bit},
    {"BitFields", [](TBitmap& b, TOwnedBitmap&) { Sized(b, pf16bit, 20, 10); return false; }, pf16bit},
    {"DeviceBitmap", [](TBitmap& b, TOwnedBitmap&) { Sized(b, pfDevice, 20, 10); return false; }, pfDevice},
    {"TooLarge", [](TBitmap& b, TOwnedBitmap&) { Sized(b, pf32bit, 256, 256); return false; }, pf32bit, 256, 256},
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Sections, BitmapSectionPoolCase, ::testing::ValuesIn(kPoolCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The pool keeps a few sections; those beyond are deleted, not hoarded.
TEST_F(BitmapSectionPool, KeepsNoMoreThanItsLimit)
{
    std::vector<HBITMAP> images;
    {
        std::vector<TBitmap> bitmaps(TBitmap::kPoolSections + 3);
        for (TBitmap& bitmap : bitmaps)
            images.push_back(ImageOf(Sized(bitmap, pf24bit, 8, 8)));
    }
    std::size_t alive = 0;
    for (HBITMAP image : images)
        alive += ::GetObjectType(image) == OBJ_BITMAP ? 1 : 0;
    EXPECT_EQ(alive, TBitmap::kPoolSections);
}
