#include "skin/pixels/SkEffectBmp.h"

#include "skin/pixels/GdiGeometry.h"

#include <cstring>

namespace {

BITMAPINFO Info(int width, int height) { return TopDownDibInfo(width, height, 24); }

TBgrImage PixelsOf(const TskEffectBmp* bitmap) { return bitmap ? bitmap->Pixels() : TBgrImage{}; }

}  // namespace

TskEffectBmp::TskEffectBmp(int width, int height) { Allocate(width, height); }

TskEffectBmp::TskEffectBmp(HBITMAP bitmap)
{
    BITMAP header{};
    if (!bitmap || !::GetObjectW(bitmap, sizeof(header), &header))
        return;
    Allocate(header.bmWidth, std::abs(header.bmHeight));
    if (!m_bits)
        return;
    BITMAPINFO info = Info(m_width, m_height);
    TWindowDC screen(nullptr);
    ::GetDIBits(screen.Get(), bitmap, 0, m_height, m_bits, &info, DIB_RGB_COLORS);
}

void TskEffectBmp::Allocate(int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    BITMAPINFO info = Info(width, height);
    void* bits = nullptr;
    m_handle.Reset(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!m_handle || !bits) {
        m_handle.Reset();
        return;
    }
    m_bits = static_cast<std::uint8_t*>(bits);
    m_width = width;
    m_height = height;
}

void TskEffectBmp::Draw(HDC dc, int x, int y)
{
    if (!m_bits)
        return;
    BITMAPINFO info = Info(m_width, m_height);
    ::SetDIBitsToDevice(dc, x, y, m_width, m_height, 0, 0, 0, m_height, m_bits, &info, DIB_RGB_COLORS);
}

std::uint32_t TskEffectBmp::GetPixel(int x, int y) const
{
    const TBgrImage p = Pixels();
    return !p.Empty() && p.Contains(x, y) ? BgrPixelValue(p.Pixel(x, y)) : 0;
}

void TskEffectBmp::SetPixel(int x, int y, std::uint32_t color)
{
    const TBgrImage p = Pixels();
    if (!p.Empty() && p.Contains(x, y))
        SetBgrPixelValue(p.Pixel(x, y), color);
}

void TskEffectBmp::GetRow(int y, void* buffer) const
{
    if (m_bits && y >= 0 && y < m_height)
        std::memcpy(buffer, RowAddress(y), 3 * static_cast<std::size_t>(m_width));
}

void TskEffectBmp::SetRow(int y, const void* buffer)
{
    if (m_bits && y >= 0 && y < m_height)
        std::memcpy(RowAddress(y), buffer, 3 * static_cast<std::size_t>(m_width));
}

void TskEffectBmp::Morph(TskEffectBmp* other, long double k) { EffectPixels::Morph(Pixels(), PixelsOf(other), k); }
void TskEffectBmp::MorphRect(TskEffectBmp* other, const RECT& rect, long double k, int srcX, int srcY)
{
    EffectPixels::MorphRect(Pixels(), PixelsOf(other), ToSkinRect(rect), k, srcX, srcY);
}
void TskEffectBmp::MorphGrad(TskEffectBmp* other, long double k) { EffectPixels::MorphGrad(Pixels(), PixelsOf(other), k); }
void TskEffectBmp::MorphLeftGrad(TskEffectBmp* other, long double k) { EffectPixels::MorphLeftGrad(Pixels(), PixelsOf(other), k); }
void TskEffectBmp::MorphRightGrad(TskEffectBmp* other, long double k) { EffectPixels::MorphRightGrad(Pixels(), PixelsOf(other), k); }
void TskEffectBmp::MorphLeftSlide(TskEffectBmp* other, long double k) { EffectPixels::MorphLeftSlide(Pixels(), PixelsOf(other), k); }
void TskEffectBmp::MorphRightSlide(TskEffectBmp* other, long double k) { EffectPixels::MorphRightSlide(Pixels(), PixelsOf(other), k); }
void TskEffectBmp::MorphPush(TskEffectBmp* other, long double k) { EffectPixels::MorphPush(Pixels(), PixelsOf(other), k); }

void TskEffectBmp::Brightness(long double k) { EffectPixels::Brightness(Pixels(), k); }
void TskEffectBmp::Darkness(long double k) { EffectPixels::Darkness(Pixels(), k); }
void TskEffectBmp::GrayScale() { EffectPixels::GrayScale(Pixels()); }
void TskEffectBmp::Noise(int amount) { EffectPixels::Noise(Pixels(), amount, RandSeed()); }
void TskEffectBmp::SplitBlur(int amount) { EffectPixels::SplitBlur(Pixels(), amount); }
void TskEffectBmp::Invert() { EffectPixels::Invert(Pixels()); }

void TskEffectBmp::RotateLeft(TskEffectBmp* target) { EffectPixels::RotateLeft(Pixels(), PixelsOf(target)); }
void TskEffectBmp::RotateRight(TskEffectBmp* target) { EffectPixels::RotateRight(Pixels(), PixelsOf(target)); }
void TskEffectBmp::FlipVert(TskEffectBmp* target) { EffectPixels::FlipVert(Pixels(), PixelsOf(target)); }

std::uint32_t& TskEffectBmp::RandSeed()
{
    static std::uint32_t seed = 0;
    return seed;
}
