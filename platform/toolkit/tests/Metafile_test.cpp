#include "GraphicStreams.h"
#include "rtl/MemoryStream.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Metafile.h"
#include "toolkit/graphics/Picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

std::vector<std::uint8_t> EnhancedFile()
{
    // 0.01 mm units: a frame of 10 x 10 mm with a red square filling it.
    const RECT frame{0, 0, 1000, 1000};
    HDC dc = ::CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    TOwnedBrush red(::CreateSolidBrush(RGB(255, 0, 0)));
    const RECT all{0, 0, 40, 40};
    ::FillRect(dc, &all, red.Get());
    HENHMETAFILE metafile = ::CloseEnhMetaFile(dc);
    std::vector<std::uint8_t> bits(::GetEnhMetaFileBits(metafile, 0, nullptr));
    ::GetEnhMetaFileBits(metafile, static_cast<UINT>(bits.size()), bits.data());
    ::DeleteEnhMetaFile(metafile);
    return bits;
}

std::vector<std::uint8_t> PlaceableWindowsFile()
{
    HDC dc = ::CreateMetaFileW(nullptr);
    ::SetWindowExtEx(dc, 100, 100, nullptr);
    TOwnedBrush blue(::CreateSolidBrush(RGB(0, 0, 255)));
    const RECT all{0, 0, 100, 100};
    ::FillRect(dc, &all, blue.Get());
    HMETAFILE metafile = ::CloseMetaFile(dc);
    std::vector<std::uint8_t> bits(::GetMetaFileBitsEx(metafile, 0, nullptr));
    ::GetMetaFileBitsEx(metafile, static_cast<UINT>(bits.size()), bits.data());
    ::DeleteMetaFile(metafile);
    // Placeable header: 100 x 100 units at 100 units per inch.
    const std::uint8_t header[] = {0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0, 100, 0, 100, 0, 100, 0,
                                   0, 0, 0, 0, 0, 0};
    std::vector<std::uint8_t> file(sizeof(header) + bits.size());
    std::copy(std::begin(header), std::end(header), file.begin());
    std::copy(bits.begin(), bits.end(), file.begin() + sizeof(header));
    return file;
}

TColor CentreAfterDrawing(TMetafile& metafile)
{
    TBitmap target;
    target.SetPixelFormat(pf24bit);
    target.SetSize(20, 20);
    target.Canvas()->StretchDraw(RECT{0, 0, 20, 20}, &metafile);
    return target.Canvas()->Pixels(10, 10);
}

}  // namespace

TEST(Metafile, EnhancedAndPlaceableWindowsFilesLoadAndDraw)
{
    TMetafile enhanced;
    LoadBytes(enhanced, EnhancedFile());
    EXPECT_FALSE(enhanced.Empty());
    EXPECT_GT(enhanced.Width(), 0);
    EXPECT_EQ(CentreAfterDrawing(enhanced), clRed);

    TMetafile windows;
    LoadBytes(windows, PlaceableWindowsFile());
    const TWindowDC screen(nullptr);
    EXPECT_EQ(windows.Width(), ::GetDeviceCaps(screen.Get(), LOGPIXELSX)) << "one inch wide";
    EXPECT_EQ(CentreAfterDrawing(windows), clBlue);

    TMemoryStream saved;
    windows.SaveToStream(&saved);
    EXPECT_EQ(saved.Size(), static_cast<std::int64_t>(PlaceableWindowsFile().size())) << "written back as read";

    EXPECT_EQ(TPicture::GraphicClassOfExtension(L"emf"), GraphicClassOf<TMetafile>());
    EXPECT_EQ(TPicture::GraphicClassOfExtension(L"wmf"), GraphicClassOf<TMetafile>());
}

TEST(Metafile, BrokenFilesRaiseInvalidGraphic)
{
    const auto emf = EnhancedFile();
    const auto wmf = PlaceableWindowsFile();
    const std::size_t firstRecord = emf[4] | (emf[5] << 8) | (emf[6] << 16);  // after the header
    auto patched = [](std::vector<std::uint8_t> data, std::size_t at, std::uint32_t value, std::size_t truncateTo = 0) {
        for (int i = 0; i < 4; ++i)
            data[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
        if (truncateTo)
            data.resize(truncateTo);
        return data;
    };
    struct Case {
        const char* fault;
        std::vector<std::uint8_t> data;
    } cases[] = {
        {"empty", {}},
        {"nothing known", std::vector<std::uint8_t>(100, 0x41)},
        {"enhanced: total size past the data", patched(emf, 48, 0x100000)},
        {"enhanced: truncated", patched(emf, 0, 1, emf.size() - 20)},
        {"enhanced: record of size zero", patched(emf, firstRecord + 4, 0)},
        {"windows: header size not 9 words", patched(wmf, 22, 0x00050001)},
        {"windows: size past the data", patched(wmf, 22 + 6, 0x7FFFFFFF)},
        {"windows: no units per inch", patched(wmf, 12, 0x00000064)},
    };
    for (const auto& c : cases) {
        TMetafile metafile;
        EXPECT_THROW(LoadBytes(metafile, c.data), EInvalidGraphic) << c.fault;
        EXPECT_TRUE(metafile.Empty()) << c.fault;
    }
}
