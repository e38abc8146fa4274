#pragma once
// TskEffectBmp: a 24-bit top-down DIB section on which a control's pictures morph between their
// normal and active looks, a form's pictures take their inactive look, and tab pictures turn.
// It keeps no link to the picture it was copied from.
#include "rtl/Object.h"
#include "skin/pixels/EffectPixels.h"
#include "skin/pixels/SkinPixels.h"
#include "toolkit/objects/Owned.h"

#include <windows.h>

#include <cstdint>

class TskEffectBmp : public TObject {
public:
    // An all-black picture of width x height (no pixels when the DIB cannot be made).
    TskEffectBmp(int width, int height);
    // A copy of bitmap's pixels as 24-bit rows.
    explicit TskEffectBmp(HBITMAP bitmap);
    TskEffectBmp(const TskEffectBmp&) = delete;
    TskEffectBmp& operator=(const TskEffectBmp&) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Bytes of pixel data: stride x Height.
    int Size() const { return static_cast<int>(BgrStride(m_width) * m_height); }
    HBITMAP Handle() const { return m_handle.Get(); }
    std::uint8_t* Bits() const { return m_bits; }
    TBgrImage Pixels() const { return {m_bits, m_width, m_height, BgrStride(m_width)}; }

    void Draw(HDC dc, int x, int y);
    // Blue in the lowest byte, then green, then red. Pixels outside the picture read 0 and ignore writes.
    std::uint32_t GetPixel(int x, int y) const;
    void SetPixel(int x, int y, std::uint32_t color);
    void GetRow(int y, void* buffer) const;
    void SetRow(int y, const void* buffer);
    std::uint8_t* RowAddress(int y) const { return Pixels().Row(y); }

    void Morph(TskEffectBmp* other, long double k);
    void MorphRect(TskEffectBmp* other, const RECT& rect, long double k, int srcX, int srcY);
    void MorphGrad(TskEffectBmp* other, long double k);
    void MorphLeftGrad(TskEffectBmp* other, long double k);
    void MorphRightGrad(TskEffectBmp* other, long double k);
    void MorphLeftSlide(TskEffectBmp* other, long double k);
    void MorphRightSlide(TskEffectBmp* other, long double k);
    void MorphPush(TskEffectBmp* other, long double k);

    void Brightness(long double k);
    void Darkness(long double k);
    void GrayScale();
    void Noise(int amount);
    void SplitBlur(int amount);
    void Invert();

    // The targets are made by the caller with the turned size.
    void RotateLeft(TskEffectBmp* target);
    void RotateRight(TskEffectBmp* target);
    void FlipVert(TskEffectBmp* target);

    // The run-time generator state that Noise draws from (process-wide, like the library's).
    static std::uint32_t& RandSeed();

private:
    void Allocate(int width, int height);

    int m_width = 0;
    int m_height = 0;
    TOwnedBitmap m_handle;
    std::uint8_t* m_bits = nullptr;
};
