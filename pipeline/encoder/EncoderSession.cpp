#include "pipeline/encoder/EncoderSession.h"

#include "pipeline/encoder/EncoderError.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr int kOutputBufferSize = 64 * 1024;
constexpr size_t kHeaderKept = 4096;

// Where the value of the AMF number named `key` is in `bytes`: the key as an AMF string, the number's
// type marker, then eight bytes.
std::optional<size_t> FindAmfNumber(const std::vector<uint8_t>& bytes, std::string_view key)
{
    std::vector<uint8_t> pattern = {uint8_t(key.size() >> 8), uint8_t(key.size())};
    pattern.insert(pattern.end(), key.begin(), key.end());
    pattern.push_back(0);  // number
    const auto found = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
    if (found == bytes.end() || size_t(bytes.end() - found) < pattern.size() + 8)
        return std::nullopt;
    return size_t(found - bytes.begin()) + pattern.size();
}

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

std::unique_ptr<TVideoEncoder> OpenVideoEncoder(const TEncoderFormat& format, const TVideoInput& video,
                                                const TVideoSettings& settings)
{
    const AVOutputFormat* muxer = av_guess_format(format.Muxer, nullptr, nullptr);
    if (!muxer)
        RaiseEncoderError(std::string("no container ") + format.Muxer);
    return std::make_unique<TVideoEncoder>(format, video, settings, (muxer->flags & AVFMT_GLOBALHEADER) != 0);
}

TEncoderSession::TEncoderSession(const TEncoderFormat& format, const TVideoInput& video,
                                 const TVideoSettings& settings, const std::optional<TAudioInput>& audio,
                                 TEncoderOutput& output)
    : TEncoderSession(format, OpenVideoEncoder(format, video, settings), audio, output)
{
}

TEncoderSession::TEncoderSession(const TEncoderFormat& format, std::unique_ptr<TVideoEncoder> video,
                                 const std::optional<TAudioInput>& audio, TEncoderOutput& output)
    : m_output(output), m_video(std::move(video))
{
    AVFormatContext* container = nullptr;
    CheckAv(avformat_alloc_output_context2(&container, nullptr, format.Muxer, nullptr), "choosing the container");
    m_container.reset(container);
    const bool globalHeader = (container->oformat->flags & AVFMT_GLOBALHEADER) != 0;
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
    m_keepingHeader = std::string_view(format.Muxer) == "flv";
    Check(avformat_write_header(container, nullptr), "writing the header");
    avio_flush(container->pb);
    Check(container->pb->error, "writing the header");
    m_keepingHeader = false;
}

TEncoderSession::~TEncoderSession()
{
    m_video.reset();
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
    if (self.m_keepingHeader && self.m_position < kHeaderKept)
        self.m_header.insert(self.m_header.end(), data, data + std::min<size_t>(size_t(size), kHeaderKept - self.m_position));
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

void TEncoderSession::MuxVideo(AVPacket& packet)
{
    m_videoBytes += uint64_t(packet.size);
    if (packet.pts != AV_NOPTS_VALUE)
        m_videoEnd = std::max(m_videoEnd, packet.pts + std::max<int64_t>(packet.duration, 1));
    Mux(packet, *m_videoStream, m_video->Context().time_base);
}

void TEncoderSession::MuxVideoLocked(AVPacket& packet)
{
    const std::lock_guard lock(m_lock);
    MuxVideo(packet);
}

void TEncoderSession::DeclareVideoDataRate()
{
    const std::optional<size_t> at = FindAmfNumber(m_header, "videodatarate");
    const double seconds = double(m_videoEnd) * av_q2d(m_video->Context().time_base);
    if (!at || seconds <= 0)
        return;
    // In kilobits of 1024 bits a second, as the muxer states the requested rate; a big-endian double.
    const double rate = double(m_videoBytes) * 8 / seconds / 1024;
    uint64_t bits = 0;
    std::memcpy(&bits, &rate, sizeof bits);
    uint8_t bytes[8];
    for (int i = 0; i < 8; ++i)
        bytes[i] = uint8_t(bits >> (56 - 8 * i));
    m_output.Write(*at, bytes, sizeof bytes);
}

void TEncoderSession::WriteVideo(const uint8_t* pixels, size_t size, int64_t start, int64_t stop)
{
    const std::lock_guard video(m_videoLock);
    if (Finished())
        return;
    m_video->Encode(pixels, size, start, stop, [this](AVPacket& packet) { MuxVideoLocked(packet); });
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
    const std::lock_guard video(m_videoLock);
    {
        const std::lock_guard lock(m_lock);
        if (m_finished)
            return;
        m_finished = true;  // a failure below leaves the file as far as it got; no second try
    }
    m_video->Finish([this](AVPacket& packet) { MuxVideoLocked(packet); });
    const std::lock_guard lock(m_lock);
    if (m_audio)
        m_audio->Finish([this](AVPacket& packet) { MuxAudio(packet); });
    Check(av_write_trailer(m_container.get()), "writing the trailer");
    avio_flush(m_container->pb);
    Check(m_container->pb->error, "writing the file");
    DeclareVideoDataRate();
}

bool TEncoderSession::Finished() const
{
    const std::lock_guard lock(m_lock);
    return m_finished;
}
