#include "pipeline/encoder/VideoEncoder.h"

#include "pipeline/encoder/EncoderError.h"

extern "C" {
#include <libavutil/cpu.h>
}

#include <algorithm>

namespace {

constexpr int64_t kTimeUnitsPerSecond = 10'000'000;
constexpr int kDefaultFrameRate = 10;  // the recorder's own rate
constexpr int kMaxFrameRate = 60;
constexpr int kMinFrameSize = 16;
// A jump in the time stamps longer than this is not filled with repeated frames: the file just skips.
constexpr int kMaxGapSeconds = 10;
constexpr int kMaxSliceThreads = 16;  // as many as FFmpeg starts of its own accord

int FrameRate(const TEncoderFormat& format, const TVideoInput& input)
{
    if (format.FixedFrameRate)
        return format.FixedFrameRate;
    if (input.FrameDuration <= 0)
        return kDefaultFrameRate;
    const auto rate = (kTimeUnitsPerSecond + input.FrameDuration / 2) / input.FrameDuration;
    return int(std::clamp<int64_t>(rate, 1, kMaxFrameRate));
}

// Quality 100 is the finest quantiser (2), 0 the coarsest (31).
int QuantiserForQuality(int quality)
{
    return 2 + (100 - std::clamp(quality, 0, 100)) * 29 / 100;
}

}  // namespace

TVideoEncoder::TVideoEncoder(const TEncoderFormat& format, const TVideoInput& input,
                             const TVideoSettings& settings, bool globalHeader)
    : m_input(input), m_packet(av_packet_alloc())
{
    for (TAvFramePtr& picture : m_pictures)
        if (!(picture = TAvFramePtr(av_frame_alloc())))
            RaiseEncoderError("out of memory");
    if (!m_packet)
        RaiseEncoderError("out of memory");
    if (!IsSupportedVideoInput(input))
        RaiseEncoderError("unsupported source frame format");
    // 4:2:0 pictures need even sizes: an odd last column or row is left out.
    const int width = (settings.Width > 0 ? settings.Width : input.Width) & ~1;
    const int height = (settings.Height > 0 ? settings.Height : input.Height) & ~1;
    if (width < kMinFrameSize || height < kMinFrameSize)
        RaiseEncoderError("frame size too small");

    const AVCodec* codec = nullptr;
    m_context = NewEncoderContext(format.VideoCodec, format.Name, codec);
    const int rate = FrameRate(format, input);
    m_context->width = width;
    m_context->height = height;
    m_context->pix_fmt = AV_PIX_FMT_YUV420P;
    m_context->time_base = AVRational{1, rate};
    m_context->framerate = AVRational{rate, 1};
    m_context->gop_size = settings.KeyFrameInterval > 0 ? settings.KeyFrameInterval : rate;
    // No B-frames: frames leave in the order they came, with no reordering delay in the file.
    m_context->max_b_frames = 0;
    // An MPEG-2 stream says so (low_delay in its sequence extension), and decoders show each picture as it
    // arrives instead of holding one back for a reordering that never comes. A held-back picture leaves the
    // decoder only when the stream ends, without a time, and the last picture of a program stream often has
    // none of its own: its packet starts in the middle of the muxer's pack.
    if (m_context->codec_id == AV_CODEC_ID_MPEG2VIDEO)
        m_context->flags |= AV_CODEC_FLAG_LOW_DELAY;
    m_context->codec_tag = format.VideoTag;
    // Slices on every core keep up with large captures in real time, and add no delay. One slice thread a
    // core, not FFmpeg's own choice of one more: the conversion of the next frame runs beside them.
    m_context->thread_count = std::min(av_cpu_count(), kMaxSliceThreads);
    m_context->thread_type = FF_THREAD_SLICE;
    if (settings.BitRate > 0) {
        m_context->bit_rate = settings.BitRate;
        if (format.LeastQuantiser > 0)
            m_context->qmin = format.LeastQuantiser;
    } else {
        m_context->flags |= AV_CODEC_FLAG_QSCALE;
        m_context->global_quality =
            FF_QP2LAMBDA * std::max(QuantiserForQuality(settings.Quality), format.LeastQuantiser);
    }
    if (globalHeader)
        m_context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    CheckAv(avcodec_open2(m_context.get(), codec, nullptr), "opening the video encoder");

    for (TAvFramePtr& picture : m_pictures)
        NewPicture(*picture);
    // One thread: the conversion already runs beside the encoder's; threads of its own only took cores from
    // the encoder, even beside FLV's encoder of one thread.
    m_converter = std::make_unique<TFrameConverter>(input, width, height);
}

void TVideoEncoder::NewPicture(AVFrame& picture)
{
    av_frame_unref(&picture);
    picture.format = m_context->pix_fmt;
    picture.width = m_context->width;
    picture.height = m_context->height;
    picture.quality = m_context->global_quality;
    CheckAv(av_frame_get_buffer(&picture, 0), "allocating a picture");
}

int64_t TVideoEncoder::ToFrameIndex(int64_t time) const
{
    return av_rescale_rnd(std::max<int64_t>(time, 0), m_context->time_base.den,
                          kTimeUnitsPerSecond * m_context->time_base.num, AV_ROUND_NEAR_INF);
}

void TVideoEncoder::Encode(const uint8_t* pixels, size_t size, int64_t start, int64_t stop,
                           const TPacketHandler& deliver)
{
    const int rowBytes = DibRowBytes(m_input.Width, m_input.Layout);
    if (size < size_t(rowBytes) * size_t(m_input.Height))
        RaiseEncoderError("video sample smaller than a frame");
    const int64_t index = ToFrameIndex(start);
    if (index < m_postedEnd)
        return;  // a second frame in the same slot of the output rate: the first one stays
    AVFrame& picture = *m_pictures[m_nextPicture];
    // The conversion writes every pixel: a picture the encoder still holds is replaced, not copied first.
    if (!av_frame_is_writable(&picture))
        NewPicture(picture);
    m_converter->Convert(pixels, size, picture);
    m_thread.Post([this, &picture, index, start, stop, deliver] { EncodeConverted(picture, index, start, stop, deliver); });
    m_postedEnd = index + 1;
    m_nextPicture = (m_nextPicture + 1) % m_pictures.size();
}

void TVideoEncoder::EncodeConverted(AVFrame& picture, int64_t index, int64_t start, int64_t stop,
                                    const TPacketHandler& deliver)
{
    if (m_nextIndex >= 0) {
        if (index - m_nextIndex <= int64_t(kMaxGapSeconds) * m_context->time_base.den)
            while (m_nextIndex < index) {
                m_last->pts = m_nextIndex++;
                Send(m_last, deliver);
            }
    }
    m_last = &picture;
    // The recording starts at time 0, with its sound. A first picture that came later (its grab held up while
    // a busy machine started the graph) also stands in the slots before it: otherwise the picture track
    // starts late, and a program stream, which counts its length in pictures, comes out short.
    const bool leadsLate = m_nextIndex < 0 && index <= int64_t(kMaxGapSeconds) * m_context->time_base.den;
    for (int64_t slot = leadsLate ? 0 : index; slot <= index; ++slot) {
        picture.pts = slot;
        Send(&picture, deliver);
    }
    m_nextIndex = index + 1;
    m_endIndex = std::max(m_nextIndex, stop > start ? ToFrameIndex(stop) : m_nextIndex);
}

void TVideoEncoder::Finish(const TPacketHandler& deliver)
{
    m_thread.Wait();
    // The last frame lasts until its stop time, as the frames before it did.
    if (m_nextIndex >= 0 && m_endIndex - m_nextIndex <= int64_t(kMaxGapSeconds) * m_context->time_base.den)
        while (m_nextIndex < m_endIndex) {
            m_last->pts = m_nextIndex++;
            Send(m_last, deliver);
        }
    Send(nullptr, deliver);
}

void TVideoEncoder::Send(const AVFrame* frame, const TPacketHandler& deliver)
{
    EncodeAndDeliver(*m_context, frame, *m_packet, [&](AVPacket& packet) {
        if (packet.duration == 0)  // one frame, so that the container knows how long the last one lasts
            packet.duration = 1;
        deliver(packet);
    });
}
