#pragma once
// The bridge between the JPEG-in-TIFF decoder and libjpeg. libjpeg reports a fatal error by calling
// error_exit, which must not return: ours jumps back (longjmp) into the session function that called
// libjpeg. Those functions hold nothing with a destructor and only return a status, so no C++ frame
// with destructors ever lies between the jump and its target; the decoder raises afterwards.
#include <cstddef>
#include <cstdint>

struct TJpegStripSession;

// Warnings (libjpeg's own and a strip that ends early) go here; the callback must not throw.
using TJpegWarningSink = void (*)(void* context, const char* message) noexcept;

struct TJpegFrameInfo {
    unsigned width;
    unsigned height;
    int components;
    int precision;
    int firstHorzSampling;
    int firstVertSampling;
    bool othersOneByOne;  // every component after the first is sampled 1 x 1
};

// Every function returns 0 on success, else libjpeg's message code (at least 1).
TJpegStripSession* JpegSessionCreate(TJpegWarningSink warning, void* context) noexcept;
void JpegSessionDestroy(TJpegStripSession* session) noexcept;
// A tables-only stream; *tablesOnly tells whether it was one.
int JpegSessionReadTables(TJpegStripSession* session, const std::uint8_t* data, std::size_t size,
                          bool* tablesOnly) noexcept;
// Aborts what ran before and reads the header of a new block.
int JpegSessionReadHeader(TJpegStripSession* session, const std::uint8_t* data, std::size_t size,
                          TJpegFrameInfo* info) noexcept;
// Output is always RGB (or grey for one component), whole scan lines.
int JpegSessionStart(TJpegStripSession* session, bool sourceIsYCbCr, std::size_t* rowBytes) noexcept;
// Reads one scan line into row (rowBytes as Start answered); *got is 0 when none came.
int JpegSessionReadRow(TJpegStripSession* session, std::uint8_t* row, unsigned* got) noexcept;
int JpegSessionFinish(TJpegStripSession* session) noexcept;
