#include "GraphicStreams.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Icon.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A 16 x 16 icon: red with a transparent left half (masked, and black in the colour image).
HICON MakeIcon()
{
    TBitmap color;
    color.SetPixelFormat(pf24bit);
    color.Canvas()->Brush()->SetColor(clRed);
    color.SetSize(16, 16);
    color.Canvas()->Brush()->SetColor(clBlack);
    color.Canvas()->FillRect(RECT{0, 0, 8, 16});
    TBitmap mask;
    mask.SetPixelFormat(pf1bit);
    mask.Canvas()->Brush()->SetColor(clBlack);
    mask.SetSize(16, 16);
    mask.Canvas()->Brush()->SetColor(clWhite);
    mask.Canvas()->FillRect(RECT{0, 0, 8, 16});
    ICONINFO info{TRUE, 0, 0, mask.Handle(), color.Handle()};
    return ::CreateIconIndirect(&info);
}

}  // namespace

TEST(Icon, AnIconMadeFromAHandleGoesThroughAnIcoFileAndDrawsTransparent)
{
    TIcon icon;
    icon.SetHandle(MakeIcon());
    EXPECT_EQ(icon.Width(), 16);
    EXPECT_EQ(icon.Height(), 16);
    EXPECT_TRUE(icon.Transparent());

    TIcon loaded;
    LoadBytes(loaded, SavedBytes(icon));
    EXPECT_EQ(loaded.Width(), 16);
    EXPECT_EQ(loaded.Height(), 16);

    TBitmap target;
    target.SetPixelFormat(pf24bit);
    target.Canvas()->Brush()->SetColor(clBlue);
    target.SetSize(16, 16);
    target.Canvas()->Draw(0, 0, &loaded);
    EXPECT_EQ(target.Canvas()->Pixels(12, 8), clRed);
    EXPECT_EQ(target.Canvas()->Pixels(3, 8), clBlue) << "the masked half shows the background";

    EXPECT_THROW(loaded.SetWidth(32), EInvalidGraphicOperation);
    HICON released = loaded.ReleaseHandle();
    EXPECT_NE(released, nullptr);
    EXPECT_TRUE(loaded.Empty());
    ::DestroyIcon(released);
}

TEST(Icon, TheSizeIsTheOneOfTheIconHeldNow)
{
    // Each icon taken replaces the size read of the one before: a colour icon, a monochrome one
    // (image and mask in one bitmap), a copy, and none.
    const std::vector<std::uint8_t> maskBits(32 * 20 / 8 * 2, 0xFF), imageBits(32 * 20 / 8 * 2, 0x00);
    TIcon icon;
    icon.SetHandle(MakeIcon());
    EXPECT_EQ(icon.Width(), 16);
    icon.SetHandle(::CreateIcon(nullptr, 32, 20, 1, 1, maskBits.data(), imageBits.data()));
    EXPECT_EQ(icon.Width(), 32);
    EXPECT_EQ(icon.Height(), 20);
    TIcon copy;
    copy.SetHandle(MakeIcon());
    copy.Assign(&icon);
    EXPECT_EQ(copy.Width(), 32);
    EXPECT_EQ(copy.Height(), 20);
    ::DestroyIcon(icon.ReleaseHandle());
    EXPECT_EQ(icon.Width(), 0);
    EXPECT_EQ(icon.Height(), 0);
}

TEST(Icon, BrokenIcoFilesRaiseInvalidGraphic)
{
    TIcon icon;
    icon.SetHandle(MakeIcon());
    const std::vector<std::uint8_t> valid = SavedBytes(icon);
    ASSERT_GT(valid.size(), 22u + 40u);
    auto patched = [&](std::size_t at, std::vector<std::uint8_t> bytes, std::size_t truncateTo = 0) {
        auto data = valid;
        std::copy(bytes.begin(), bytes.end(), data.begin() + at);
        if (truncateTo)
            data.resize(truncateTo);
        return data;
    };
    struct Case {
        const char* fault;
        std::vector<std::uint8_t> data;
    } cases[] = {
        {"empty", {}},
        {"cursor type", patched(2, {2, 0})},
        {"no images", patched(4, {0, 0})},
        {"more entries than the file holds", patched(4, {200, 0})},
        {"image size zero", patched(14, {0, 0, 0, 0})},
        {"image offset inside the directory", patched(18, {2, 0, 0, 0})},
        {"image past the end", patched(18, {0, 0, 0, 1})},
        {"truncated image", patched(0, {}, 60)},
        {"header claims a larger image", patched(22 + 4, {0, 1, 0, 0})},
        {"bit count 3", patched(22 + 14, {3, 0})},
    };
    for (const auto& c : cases) {
        TIcon broken;
        EXPECT_THROW(LoadBytes(broken, c.data), EInvalidGraphic) << c.fault;
        EXPECT_TRUE(broken.Empty()) << c.fault;
    }
}
