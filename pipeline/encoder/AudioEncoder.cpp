#include "pipeline/encoder/AudioEncoder.h"

#include "pipeline/encoder/EncoderError.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int64_t kTimeUnitsPerSecond = 10'000'000;
constexpr int kPreferredSampleRate = 44100;
constexpr int kBitRatePerChannel = 64000;
constexpr int kDefaultFrameSize = 1024;
// A sound input's own unevenness, which is no gap in its sound.
constexpr int64_t kLeastGap = 30 * 10000;
// Beyond it a time stamp is taken for a fault of the input rather than a pause of the sound.
constexpr int64_t kLongestGap = 60 * kTimeUnitsPerSecond;

AVSampleFormat InputSampleFormat(const TAudioInput& input)
{
    if (input.Float)
        return AV_SAMPLE_FMT_FLT;
    return input.BitsPerSample == 8 ? AV_SAMPLE_FMT_U8 : input.BitsPerSample == 16 ? AV_SAMPLE_FMT_S16
                                                                                    : AV_SAMPLE_FMT_S32;
}

int ChooseSampleRate(const AVCodec& codec, int inputRate)
{
    if (!codec.supported_samplerates)
        return inputRate;
    int preferred = 0;
    for (const int* rate = codec.supported_samplerates; *rate; ++rate) {
        if (*rate == inputRate)
            return inputRate;
        if (*rate == kPreferredSampleRate)
            preferred = *rate;
    }
    return preferred ? preferred : codec.supported_samplerates[0];
}

}  // namespace

TAudioEncoder::TAudioEncoder(const TEncoderFormat& format, const TAudioInput& input, bool globalHeader)
    : m_inputFrameBytes(input.Channels * input.BitsPerSample / 8), m_inputRate(input.SampleRate),
      m_inputSilence(!input.Float && input.BitsPerSample == 8 ? 0x80 : 0),
      m_converted(av_frame_alloc()), m_frame(av_frame_alloc()), m_packet(av_packet_alloc())
{
    if (!m_converted || !m_frame || !m_packet)
        RaiseEncoderError("out of memory");
    if (!IsSupportedAudioInput(input))
        RaiseEncoderError("unsupported sound format");
    const AVSampleFormat inputFormat = InputSampleFormat(input);

    const AVCodec* codec = nullptr;
    m_context = NewEncoderContext(format.AudioCodec, format.Name, codec);
    const int channels = std::min(input.Channels, 2);  // more would only be mixed down by players
    m_context->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
    m_context->sample_rate = ChooseSampleRate(*codec, input.SampleRate);
    m_context->time_base = AVRational{1, m_context->sample_rate};
    av_channel_layout_default(&m_context->ch_layout, channels);
    m_context->bit_rate = int64_t(kBitRatePerChannel) * channels;
    if (globalHeader)
        m_context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    CheckAv(avcodec_open2(m_context.get(), codec, nullptr), "opening the sound encoder");

    AVChannelLayout inputLayout{};
    av_channel_layout_default(&inputLayout, input.Channels);
    SwrContext* resampler = nullptr;
    const int result = swr_alloc_set_opts2(&resampler, &m_context->ch_layout, m_context->sample_fmt,
                                           m_context->sample_rate, &inputLayout, inputFormat, input.SampleRate,
                                           0, nullptr);
    m_resampler.reset(resampler);
    av_channel_layout_uninit(&inputLayout);
    CheckAv(result, "setting up the resampler");
    CheckAv(swr_init(m_resampler.get()), "setting up the resampler");

    m_fifo.reset(av_audio_fifo_alloc(m_context->sample_fmt, channels, kDefaultFrameSize * 4));
    if (!m_fifo)
        RaiseEncoderError("out of memory");
    m_frame->format = m_context->sample_fmt;
    m_frame->nb_samples = m_context->frame_size > 0 ? m_context->frame_size : kDefaultFrameSize;
    CheckAv(av_channel_layout_copy(&m_frame->ch_layout, &m_context->ch_layout), "setting up sound frames");
    CheckAv(av_frame_get_buffer(m_frame.get(), 0), "setting up sound frames");
}

void TAudioEncoder::Encode(const uint8_t* data, size_t size, int64_t start, const TPacketHandler& deliver)
{
    const int count = int(std::min<size_t>(size / size_t(m_inputFrameBytes), INT32_MAX / 2));
    if (count == 0)
        return;  // an empty sample places nothing
    if (m_nextPts < 0)
        m_nextPts = 0;
    if (start >= 0)
        FillGapBefore(start, deliver);
    Convert(&data, count);
    m_inputSamples += count;
    SendFullFrames(deliver);
}

void TAudioEncoder::FillGapBefore(int64_t start, const TPacketHandler& deliver)
{
    const int64_t end = av_rescale(m_inputSamples, kTimeUnitsPerSecond, m_inputRate);
    if (start - end < kLeastGap || start - end > kLongestGap)
        return;
    int64_t missing = av_rescale_rnd(start - end, m_inputRate, kTimeUnitsPerSecond, AV_ROUND_NEAR_INF);
    const int piece = m_inputRate / 10;
    const std::vector<uint8_t> silence(size_t(piece) * size_t(m_inputFrameBytes), m_inputSilence);
    while (missing > 0) {
        const int count = int(std::min<int64_t>(missing, piece));
        const uint8_t* data = silence.data();
        Convert(&data, count);
        m_inputSamples += count;
        missing -= count;
        SendFullFrames(deliver);
    }
}

void TAudioEncoder::Finish(const TPacketHandler& deliver)
{
    if (m_nextPts >= 0) {
        Convert(nullptr, 0);  // what the resampler still holds
        SendFullFrames(deliver);
        const int rest = av_audio_fifo_size(m_fifo.get());
        if (rest > 0) {  // the last frame, filled up with silence
            CheckAv(av_frame_make_writable(m_frame.get()), "preparing sound");
            av_samples_set_silence(m_frame->data, 0, m_frame->nb_samples, m_frame->ch_layout.nb_channels,
                                   AVSampleFormat(m_frame->format));
            av_audio_fifo_read(m_fifo.get(), reinterpret_cast<void**>(m_frame->data), rest);
            m_frame->pts = m_nextPts;
            m_nextPts += m_frame->nb_samples;
            Send(m_frame.get(), deliver);
        }
    }
    Send(nullptr, deliver);
}

void TAudioEncoder::Convert(const uint8_t** data, int count)
{
    const int room = swr_get_out_samples(m_resampler.get(), count);
    if (room <= 0)
        return;
    av_frame_unref(m_converted.get());
    m_converted->format = m_context->sample_fmt;
    m_converted->nb_samples = room;
    CheckAv(av_channel_layout_copy(&m_converted->ch_layout, &m_context->ch_layout), "converting sound");
    CheckAv(av_frame_get_buffer(m_converted.get(), 0), "converting sound");
    const int got = CheckAv(swr_convert(m_resampler.get(), m_converted->data, room, data, count), "converting sound");
    if (got > 0 && av_audio_fifo_write(m_fifo.get(), reinterpret_cast<void**>(m_converted->data), got) < got)
        RaiseEncoderError("out of memory");
}

void TAudioEncoder::SendFullFrames(const TPacketHandler& deliver)
{
    while (av_audio_fifo_size(m_fifo.get()) >= m_frame->nb_samples) {
        CheckAv(av_frame_make_writable(m_frame.get()), "preparing sound");
        av_audio_fifo_read(m_fifo.get(), reinterpret_cast<void**>(m_frame->data), m_frame->nb_samples);
        m_frame->pts = m_nextPts;
        m_nextPts += m_frame->nb_samples;
        Send(m_frame.get(), deliver);
    }
}

void TAudioEncoder::Send(const AVFrame* frame, const TPacketHandler& deliver)
{
    EncodeAndDeliver(*m_context, frame, *m_packet, deliver);
}
