#include "toolkit/graphics/JpegCodec.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

namespace {

struct TJpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void ErrorExit(j_common_ptr info)
{
    auto* error = reinterpret_cast<TJpegError*>(info->err);
    (*info->err->format_message)(info, error->message);
    std::longjmp(error->jump, 1);
}

// Warnings (a truncated file, a corrupt marker) are not printed to stderr: the data that could be
// decoded is kept, as image viewers do.
void OutputMessage(j_common_ptr) {}

void InitError(TJpegError& error)
{
    jpeg_std_error(&error.manager);
    error.manager.error_exit = ErrorExit;
    error.manager.output_message = OutputMessage;
    error.message[0] = '\0';
}

void ToBgr(const JSAMPLE* in, std::uint8_t* out, int width, int components, bool invertedCmyk)
{
    for (int x = 0; x < width; ++x, in += components, out += 3) {
        if (components == 1) {
            out[0] = out[1] = out[2] = in[0];
        } else if (components == 3) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
        } else {
            // Adobe writes CMYK inverted; either way the colour is C, M, Y scaled by K.
            const int c = invertedCmyk ? in[0] : 255 - in[0];
            const int m = invertedCmyk ? in[1] : 255 - in[1];
            const int y = invertedCmyk ? in[2] : 255 - in[2];
            const int k = invertedCmyk ? in[3] : 255 - in[3];
            out[0] = static_cast<std::uint8_t>(y * k / 255);
            out[1] = static_cast<std::uint8_t>(m * k / 255);
            out[2] = static_cast<std::uint8_t>(c * k / 255);
        }
    }
}

}  // namespace

std::string DecodeJpeg(const std::uint8_t* data, std::size_t size, const TJpegDecodeSink& sink)
{
    jpeg_decompress_struct info;
    TJpegError error;
    InitError(error);
    info.err = &error.manager;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return error.message;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : info.num_components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    const bool invertedCmyk = cmyk && info.saw_Adobe_marker;
    jpeg_start_decompress(&info);
    const int width = static_cast<int>(info.output_width);
    const int components = info.output_components;
    if (!sink.begin(sink.context, width, static_cast<int>(info.output_height))) {
        jpeg_destroy_decompress(&info);
        return "Out of memory for the JPEG image";
    }
    JSAMPARRAY buffer = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                   static_cast<JDIMENSION>(width * components), 1);
    while (info.output_scanline < info.output_height) {
        const int y = static_cast<int>(info.output_scanline);
        jpeg_read_scanlines(&info, buffer, 1);
        std::uint8_t* row = sink.row(sink.context, y);
        if (!row) {
            jpeg_destroy_decompress(&info);
            return "Cannot store the JPEG image";
        }
        ToBgr(buffer[0], row, width, components, invertedCmyk);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return {};
}

std::string EncodeJpeg(const TJpegEncodeSource& source, int quality, std::vector<std::uint8_t>& out)
{
    jpeg_compress_struct info;
    TJpegError error;
    InitError(error);
    info.err = &error.manager;
    // libjpeg allocates the output with malloc and moves it as it grows; after a jump the latest
    // address is read back from memory, where libjpeg stored it.
    unsigned char* buffer = nullptr;
    unsigned long bufferSize = 0;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        std::free(*static_cast<unsigned char* volatile*>(&buffer));
        return error.message;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &bufferSize);
    info.image_width = static_cast<JDIMENSION>(source.width);
    info.image_height = static_cast<JDIMENSION>(source.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                static_cast<JDIMENSION>(source.width * 3), 1);
    while (info.next_scanline < info.image_height) {
        const std::uint8_t* bgr = source.row(source.context, static_cast<int>(info.next_scanline));
        for (int x = 0; x < source.width; ++x) {
            row[0][3 * x] = bgr[3 * x + 2];
            row[0][3 * x + 1] = bgr[3 * x + 1];
            row[0][3 * x + 2] = bgr[3 * x];
        }
        jpeg_write_scanlines(&info, row, 1);
    }
    jpeg_finish_compress(&info);
    out.assign(buffer, buffer + bufferSize);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return {};
}
