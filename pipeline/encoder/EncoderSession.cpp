#include "pipeline/encoder/EncoderSession.h"

#include "pipeline/encoder/EncoderError.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kOutputBufferSize = 64 * 1024;

AVStream* AddStream(AVFormatContext& container, const AVCodecContext& codec)
{
    AVStream* stream = avformat_new_stream(&container, nullptr);
    if (!stream)
        RaiseEncoderError("out of memory");
    CheckAv(avcodec_parameters_from_context(stream->codecpar, &codec), "adding a stream");
    stream->time_base = codec.time_base;
    return stream;
}

}  // namespace

void TOutputContainerFree::operator()(AVFormatContext* container) const noexcept
{
    if (container->pb) {
        av_freep(&container->pb->buffer);
        avio_context_free(&container->pb);
    }
    avformat_free_context(container);
}

TEncoderSession::TEncoderSession(const TEncoderFormat& format, const TVideoInput& video,
                                 const TVideoSettings& settings, const std::optional<TAudioInput>& audio,
                                 TEncoderOutput& output)
    : m_output(output)
{
    AVFormatContext* container = nullptr;
    CheckAv(avformat_alloc_output_context2(&container, nullptr, format.Muxer, nullptr), "choosing the container");
    m_container.reset(container);
    const bool globalHeader = (container->oformat->flags & AVFMT_GLOBALHEADER) != 0;
    m_video = std::make_unique<TVideoEncoder>(format, video, settings, globalHeader);
    m_videoStream = AddStream(*container, m_video->Context());
    if (audio) {
        m_audio = std::make_unique<TAudioEncoder>(format, *audio, globalHeader);
        m_audioStream = AddStream(*container, m_audio->Context());
    }

    auto* buffer = static_cast<unsigned char*>(av_malloc(kOutputBufferSize));
    if (!buffer)
        RaiseEncoderError("out of memory");
    container->pb = avio_alloc_context(buffer, kOutputBufferSize, 1, this, nullptr, &WriteBytes, &Seek);
    if (!container->pb) {
        av_free(buffer);
        RaiseEncoderError("out of memory");
    }
    Check(avformat_write_header(container, nullptr), "writing the header");
}

int TEncoderSession::WriteBytes(void* opaque, uint8_t* data, int size)
{
    auto& self = *static_cast<TEncoderSession*>(opaque);
    try {  // nothing may unwind through FFmpeg's C frames
        self.m_output.Write(self.m_position, data, size_t(size));
    } catch (...) {
        self.m_outputError = std::current_exception();
        return AVERROR(EIO);
    }
    self.m_position += uint64_t(size);
    self.m_size = std::max(self.m_size, self.m_position);
    return size;
}

int64_t TEncoderSession::Seek(void* opaque, int64_t offset, int whence)
{
    auto& self = *static_cast<TEncoderSession*>(opaque);
    int64_t target;
    switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE: return int64_t(self.m_size);
    case SEEK_SET: target = offset; break;
    case SEEK_CUR: target = int64_t(self.m_position) + offset; break;
    case SEEK_END: target = int64_t(self.m_size) + offset; break;
    default: return AVERROR(EINVAL);
    }
    if (target < 0)
        return AVERROR(EINVAL);
    self.m_position = uint64_t(target);
    return target;
}

void TEncoderSession::Check(int result, const char* step)
{
    if (result < 0 && m_outputError)
        std::rethrow_exception(std::exchange(m_outputError, nullptr));
    CheckAv(result, step);
}

void TEncoderSession::Mux(AVPacket& packet, AVStream& stream, AVRational codecTimeBase)
{
    packet.stream_index = stream.index;
    av_packet_rescale_ts(&packet, codecTimeBase, stream.time_base);
    Check(av_interleaved_write_frame(m_container.get(), &packet), "writing a packet");
}

void TEncoderSession::WriteVideo(const uint8_t* pixels, size_t size, int64_t start, int64_t stop)
{
    const std::lock_guard lock(m_lock);
    if (m_finished)
        return;
    m_video->Encode(pixels, size, start, stop,
                    [this](AVPacket& packet) { MuxVideo(packet); });
}

void TEncoderSession::WriteAudio(const uint8_t* data, size_t size, int64_t start)
{
    const std::lock_guard lock(m_lock);
    if (m_finished || !m_audio)
        return;
    m_audio->Encode(data, size, start,
                    [this](AVPacket& packet) { MuxAudio(packet); });
}

void TEncoderSession::Finish()
{
    const std::lock_guard lock(m_lock);
    if (m_finished)
        return;
    m_finished = true;  // a failure below leaves the file as far as it got; no second try
    m_video->Finish([this](AVPacket& packet) { MuxVideo(packet); });
    if (m_audio)
        m_audio->Finish([this](AVPacket& packet) { MuxAudio(packet); });
    Check(av_write_trailer(m_container.get()), "writing the trailer");
    avio_flush(m_container->pb);
    Check(m_container->pb->error, "writing the file");
}

bool TEncoderSession::Finished() const
{
    const std::lock_guard lock(m_lock);
    return m_finished;
}
