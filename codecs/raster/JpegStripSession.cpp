#include "codecs/raster/JpegStripSession.h"

#include <csetjmp>
#include <cstdio>
#include <new>

#include <jpeglib.h>

struct TJpegStripSession {
    jpeg_decompress_struct info;
    jpeg_error_mgr error;
    jpeg_source_mgr source;
    std::jmp_buf jump;
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    bool created = false;
    bool started = false;
    TJpegWarningSink warning = nullptr;
    void* context = nullptr;
};

namespace {

const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

TJpegStripSession* SessionOf(j_common_ptr info)
{
    return reinterpret_cast<TJpegStripSession*>(reinterpret_cast<char*>(info) - offsetof(TJpegStripSession, info));
}

void ErrorExit(j_common_ptr info)
{
    std::longjmp(SessionOf(info)->jump, 1);
}

void OutputMessage(j_common_ptr info)
{
    TJpegStripSession* session = SessionOf(info);
    char text[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, text);
    if (session->warning)
        session->warning(session->context, text);
}

void EmitMessage(j_common_ptr info, int level)
{
    // Only warnings (level -1) are worth telling; trace messages are not.
    if (level < 0) {
        ++info->err->num_warnings;
        OutputMessage(info);
    }
}

void InitSource(j_decompress_ptr info)
{
    TJpegStripSession* session = SessionOf(reinterpret_cast<j_common_ptr>(info));
    info->src->next_input_byte = session->data;
    info->src->bytes_in_buffer = session->size;
}

// The block ended before its end-of-image marker: decode what there is against an inserted one.
boolean FillInput(j_decompress_ptr info)
{
    TJpegStripSession* session = SessionOf(reinterpret_cast<j_common_ptr>(info));
    if (session->warning)
        session->warning(session->context, "JPEG decompression error. Unexpected end of input.");
    info->src->next_input_byte = kEndOfImage;
    info->src->bytes_in_buffer = 2;
    return TRUE;
}

void SkipInput(j_decompress_ptr info, long count)
{
    if (count <= 0)
        return;
    if (std::size_t(count) <= info->src->bytes_in_buffer) {
        info->src->next_input_byte += count;
        info->src->bytes_in_buffer -= std::size_t(count);
    } else {
        FillInput(info);
    }
}

void TermSource(j_decompress_ptr) {}

int Failed(TJpegStripSession* session)
{
    const int code = session->error.msg_code;
    return code > 0 ? code : 1;
}

}  // namespace

TJpegStripSession* JpegSessionCreate(TJpegWarningSink warning, void* context) noexcept
{
    auto* session = new (std::nothrow) TJpegStripSession;
    if (!session)
        return nullptr;
    session->warning = warning;
    session->context = context;
    session->info.err = jpeg_std_error(&session->error);
    session->error.error_exit = ErrorExit;
    session->error.output_message = OutputMessage;
    session->error.emit_message = EmitMessage;
    if (setjmp(session->jump)) {
        delete session;
        return nullptr;
    }
    jpeg_create_decompress(&session->info);
    session->created = true;
    session->source.init_source = InitSource;
    session->source.fill_input_buffer = FillInput;
    session->source.skip_input_data = SkipInput;
    session->source.resync_to_restart = jpeg_resync_to_restart;
    session->source.term_source = TermSource;
    session->source.bytes_in_buffer = 0;
    session->source.next_input_byte = nullptr;
    session->info.src = &session->source;
    return session;
}

void JpegSessionDestroy(TJpegStripSession* session) noexcept
{
    if (!session)
        return;
    if (session->created)
        jpeg_destroy_decompress(&session->info);
    delete session;
}

int JpegSessionReadTables(TJpegStripSession* session, const std::uint8_t* data, std::size_t size,
                          bool* tablesOnly) noexcept
{
    if (setjmp(session->jump))
        return Failed(session);
    session->data = data;
    session->size = size;
    *tablesOnly = jpeg_read_header(&session->info, FALSE) == JPEG_HEADER_TABLES_ONLY;
    return 0;
}

int JpegSessionReadHeader(TJpegStripSession* session, const std::uint8_t* data, std::size_t size,
                          TJpegFrameInfo* frame) noexcept
{
    if (setjmp(session->jump))
        return Failed(session);
    jpeg_abort_decompress(&session->info);
    session->started = false;
    session->data = data;
    session->size = size;
    session->source.bytes_in_buffer = 0;
    jpeg_read_header(&session->info, TRUE);
    frame->width = session->info.image_width;
    frame->height = session->info.image_height;
    frame->components = session->info.num_components;
    frame->precision = session->info.data_precision;
    const jpeg_component_info* components = session->info.comp_info;
    frame->firstHorzSampling = components[0].h_samp_factor;
    frame->firstVertSampling = components[0].v_samp_factor;
    frame->othersOneByOne = true;
    for (int i = 1; i < session->info.num_components; ++i)
        if (components[i].h_samp_factor != 1 || components[i].v_samp_factor != 1)
            frame->othersOneByOne = false;
    return 0;
}

int JpegSessionStart(TJpegStripSession* session, bool sourceIsYCbCr, std::size_t* rowBytes) noexcept
{
    if (setjmp(session->jump))
        return Failed(session);
    if (sourceIsYCbCr)
        session->info.jpeg_color_space = JCS_YCbCr;
    session->info.out_color_space = session->info.num_components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    session->info.raw_data_out = FALSE;
    jpeg_start_decompress(&session->info);
    session->started = true;
    *rowBytes = std::size_t(session->info.output_width) * std::size_t(session->info.output_components);
    return 0;
}

int JpegSessionReadRow(TJpegStripSession* session, std::uint8_t* row, unsigned* got) noexcept
{
    if (setjmp(session->jump))
        return Failed(session);
    JSAMPROW rows[1] = {row};
    *got = jpeg_read_scanlines(&session->info, rows, 1);
    return 0;
}

int JpegSessionFinish(TJpegStripSession* session) noexcept
{
    if (!session->started)
        return 0;
    session->started = false;
    if (setjmp(session->jump)) {
        jpeg_abort_decompress(&session->info);
        return Failed(session);
    }
    // Fewer rows read than the frame holds is libjpeg's error here.
    jpeg_finish_decompress(&session->info);
    return 0;
}
