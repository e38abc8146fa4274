#pragma once
// The BMP file format, apart from GDI: a file in memory becomes a bottom-up device-independent
// image that CreateDIBSection can take as it is, and back. Every field of the file is checked
// before it is used, so a broken file raises EInvalidGraphic and never reads out of bounds.
#include <cstddef>
#include <cstdint>
#include <vector>

struct TDibImage {
    int width = 0;
    int height = 0;
    int bitCount = 0;  // 1, 4, 8, 16, 24 or 32
    // Channel masks of 16-bit images (5-6-5 or 5-5-5); 0 for the other depths.
    std::uint32_t redMask = 0, greenMask = 0, blueMask = 0;
    // Blue, green, red, reserved: RGBQUAD order. 2^bitCount entries at 8 bits per pixel or less.
    std::vector<std::uint32_t> colorTable;
    // Bottom row first; each row padded to a multiple of 4 bytes.
    std::vector<std::uint8_t> pixels;

    std::size_t Stride() const { return ((static_cast<std::size_t>(width) * bitCount + 31) / 32) * 4; }
};

// A file is read in three steps, as far as its headers say: the first kBitmapFilePrefix bytes give
// the size of both headers, the headers give the size of the whole file.
constexpr std::size_t kBitmapFilePrefix = 18;
std::size_t BitmapHeadersSize(const std::uint8_t* prefix);
std::size_t BitmapFileSize(const std::uint8_t* headers, std::size_t size);
// Reads a whole BMP file (file header included) from memory.
TDibImage DecodeBitmapFile(const std::uint8_t* data, std::size_t size);
// The same, but rows that a DIB section takes as they stand (uncompressed, with no masks or with
// 5-6-5 ones) are left in the file instead of copied into image.pixels: rows points at the file's
// first stored row, each image.Stride() bytes, bottom row first unless topDown. For the other
// files rows is null and image.pixels holds the pixels. The file must outlive rows.
struct TBitmapFileRows {
    TDibImage image;
    const std::uint8_t* rows = nullptr;
    bool topDown = false;
};
TBitmapFileRows DecodeBitmapFileRows(const std::uint8_t* data, std::size_t size);
// Writes image as an uncompressed BMP file with a BITMAPINFOHEADER.
std::vector<std::uint8_t> EncodeBitmapFile(const TDibImage& image);
