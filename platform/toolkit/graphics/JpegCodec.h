#pragma once
// The bridge to libjpeg. libjpeg reports fatal errors by calling error_exit, which must not return;
// ours jumps back (longjmp) into the one function that called libjpeg, which holds nothing with a
// destructor. Pixels go in and out through plain callbacks that must not throw, so no C++ frame
// ever lies between the jump and its target.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct TJpegDecodeSink {
    void* context;
    // Called once with the image size; false stops decoding (as an error).
    bool (*begin)(void* context, int width, int height) noexcept;
    // Where row y (top row 0) goes: width pixels of blue, green, red; nullptr stops decoding.
    std::uint8_t* (*row)(void* context, int y) noexcept;
};

struct TJpegEncodeSource {
    void* context;
    int width;
    int height;
    // Row y (top row 0): width pixels of blue, green, red.
    const std::uint8_t* (*row)(void* context, int y) noexcept;
};

// Each returns an empty string on success, else libjpeg's message.
std::string DecodeJpeg(const std::uint8_t* data, std::size_t size, const TJpegDecodeSink& sink);
std::string EncodeJpeg(const TJpegEncodeSource& source, int quality, std::vector<std::uint8_t>& out);
