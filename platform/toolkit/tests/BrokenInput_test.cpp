#include "GraphicStreams.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Icon.h"
#include "toolkit/graphics/JpegImage.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Loads many damaged copies of a valid file: each load either succeeds or raises EInvalidGraphic;
// anything else (another exception, a crash, a hang) fails the test.
template <typename TGraphicClass>
void LoadDamagedCopies(const std::vector<std::uint8_t>& valid, unsigned seed)
{
    std::mt19937 random(seed);
    for (int round = 0; round < 400; ++round) {
        std::vector<std::uint8_t> damaged = valid;
        const int changes = 1 + static_cast<int>(random() % 8);
        for (int i = 0; i < changes; ++i) {
            // The headers are the interesting part: most damage goes to the first 64 bytes.
            const std::size_t limit = (random() % 4) ? std::min<std::size_t>(64, damaged.size()) : damaged.size();
            damaged[random() % limit] = static_cast<std::uint8_t>(random());
        }
        if (random() % 4 == 0)
            damaged.resize(random() % damaged.size());
        TGraphicClass graphic;
        try {
            LoadBytes(graphic, damaged);
            if (!graphic.Empty()) {
                TBitmap target;
                target.SetSize(8, 8);
                target.Canvas()->StretchDraw(RECT{0, 0, 8, 8}, &graphic);
            }
        } catch (const EInvalidGraphic&) {
        } catch (const std::exception& error) {
            FAIL() << "round " << round << ": " << error.what();
        }
    }
}

}  // namespace

TEST(BrokenInput, DamagedBitmapsIconsAndJpegsRaiseOnlyInvalidGraphic)
{
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf8bit);
    bitmap.SetSize(12, 7);
    bitmap.Canvas()->Ellipse(0, 0, 12, 7);
    LoadDamagedCopies<TBitmap>(SavedBytes(bitmap), 1);

    TIcon icon;
    icon.SetHandle(::CopyIcon(::LoadIconW(nullptr, IDI_APPLICATION)));
    LoadDamagedCopies<TIcon>(SavedBytes(icon), 2);

    TJPEGImage jpeg;
    bitmap.SetPixelFormat(pf24bit);
    jpeg.Assign(&bitmap);
    LoadDamagedCopies<TJPEGImage>(SavedBytes(jpeg), 3);
}
