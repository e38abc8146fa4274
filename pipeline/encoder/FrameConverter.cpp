#include "pipeline/encoder/FrameConverter.h"

#include "pipeline/encoder/EncoderError.h"

extern "C" {
#include <libavutil/opt.h>
}

namespace {

AVPixelFormat SourcePixelFormat(TPixelLayout layout)
{
    switch (layout) {
    case TPixelLayout::Rgb555: return AV_PIX_FMT_RGB555LE;
    case TPixelLayout::Rgb565: return AV_PIX_FMT_RGB565LE;
    case TPixelLayout::Rgb24: return AV_PIX_FMT_BGR24;
    case TPixelLayout::Rgb32: return AV_PIX_FMT_BGR0;
    }
    return AV_PIX_FMT_NONE;
}

}  // namespace

TFrameConverter::TFrameConverter(const TVideoInput& input, int width, int height)
    : m_input(input), m_converter(sws_alloc_context()), m_source(av_frame_alloc())
{
    if (!m_converter || !m_source)
        RaiseEncoderError("out of memory");
    SwsContext* c = m_converter.get();
    const bool set = av_opt_set_int(c, "srcw", input.Width, 0) >= 0 && av_opt_set_int(c, "srch", input.Height, 0) >= 0 &&
                     av_opt_set_int(c, "src_format", SourcePixelFormat(input.Layout), 0) >= 0 &&
                     av_opt_set_int(c, "dstw", width, 0) >= 0 && av_opt_set_int(c, "dsth", height, 0) >= 0 &&
                     av_opt_set_int(c, "dst_format", AV_PIX_FMT_YUV420P, 0) >= 0 &&
                     av_opt_set_int(c, "sws_flags", SWS_BICUBIC, 0) >= 0 &&
                     av_opt_set_int(c, "threads", 1, 0) >= 0;
    if (!set || sws_init_context(c, nullptr, nullptr) < 0)
        RaiseEncoderError("no converter for the source frames");
}

void TFrameConverter::WrapSource(const uint8_t* pixels, size_t size)
{
    AVFrame& frame = *m_source;
    frame.buf[0] = av_buffer_create(const_cast<uint8_t*>(pixels), size, [](void*, uint8_t*) {}, nullptr,
                                    AV_BUFFER_FLAG_READONLY);
    if (!frame.buf[0])
        RaiseEncoderError("out of memory");
    const int rowBytes = DibRowBytes(m_input.Width, m_input.Layout);
    frame.data[0] = const_cast<uint8_t*>(pixels);
    frame.linesize[0] = rowBytes;
    if (!m_input.TopDown) {  // a bottom-up DIB: start at the last row and walk backwards
        frame.data[0] += size_t(rowBytes) * size_t(m_input.Height - 1);
        frame.linesize[0] = -rowBytes;
    }
    frame.width = m_input.Width;
    frame.height = m_input.Height;
    frame.format = SourcePixelFormat(m_input.Layout);
}

void TFrameConverter::Convert(const uint8_t* pixels, size_t size, AVFrame& picture)
{
    WrapSource(pixels, size);
    // The converter holds both frames only while it converts.
    const int result = sws_scale_frame(m_converter.get(), &picture, m_source.get());
    av_frame_unref(m_source.get());
    CheckAv(result, "converting a picture");
}
