#include "codecs/png/tests/PictureTesting.h"

#include "rtl/MemoryStream.h"
#include "toolkit/graphics/Canvas.h"

#include <cstdlib>

void LoadBytes(TGraphic& graphic, const TBytes& bytes)
{
    TMemoryStream stream;
    stream.Write(bytes.data(), static_cast<int64_t>(bytes.size()));
    stream.SetPosition(0);
    graphic.LoadFromStream(&stream);
}

std::unique_ptr<TBitmap> Background(int width, int height, TColor color)
{
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(pf24bit);
    bitmap->SetSize(width, height);
    bitmap->Canvas()->Brush()->SetColor(color);
    bitmap->Canvas()->FillRect(RECT{0, 0, width, height});
    return bitmap;
}

std::array<int, 3> RgbOf(TColor color)
{
    return {color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF};
}

bool Blended(TColor got, TColor s, TColor d, int a)
{
    const auto g = RgbOf(got), sc = RgbOf(s), dc = RgbOf(d);
    for (int c = 0; c < 3; ++c)
        if (std::abs(g[c] - (a * sc[c] + (255 - a) * dc[c] + 255) / 256) > 1)
            return false;
    return true;
}
